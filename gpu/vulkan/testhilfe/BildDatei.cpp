// Test-only: PNG files of what a test drew, for a person to look at.
#include <filesystem>
#include <vector>

#include "basis/testhilfe/Png.h"
#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu::test {

void SchreibePng(const std::filesystem::path& datei, const std::vector<std::uint8_t>& bgra, int breite, int hoehe) {
  std::vector<std::uint8_t> rgba(bgra.size());
  for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
    rgba[i] = bgra[i + 2];
    rgba[i + 1] = bgra[i + 1];
    rgba[i + 2] = bgra[i];
    rgba[i + 3] = bgra[i + 3];
  }
  basis::test::SchreibePng(datei, rgba, breite, hoehe);
}

}  // namespace varnek::gpu::test
