// The assembled modules checked by the SPIR-V tools: valid for a Vulkan 1.1 device, and
// disassembled to the text kept in testdaten (which shows the programs instruction by
// instruction).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "gpu/vulkan/Spirv.h"

namespace varnek::gpu {
namespace {

// A file that cannot be opened yields an empty string, so a missing reference text appears as a
// mismatch.
std::string Lies(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Vorhanden(const char* programm) {
  return std::system((std::string("command -v ") + programm + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Spirv_posixTest, GueltigUndWieDerAufbewahrteText) {
  if (!Vorhanden("spirv-val") || !Vorhanden("spirv-dis")) GTEST_SKIP() << "spirv-tools fehlt";
  const char* testdaten = std::getenv("VARNEK_TESTDATEN_GPU");
  ASSERT_NE(testdaten, nullptr);
  // The process id keeps test runs going on at the same time out of each other's files.
  const auto ordner = std::filesystem::temp_directory_path() / ("gpu-spirv-" + std::to_string(getpid()));
  std::filesystem::create_directories(ordner);
  struct Fall {
    const char* name;
    std::vector<std::uint8_t> modul;
  } faelle[] = {{"ecke", Spirv::Ecke()}, {"pixel", Spirv::Pixel()}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto spv = ordner / (std::string(f.name) + ".spv");
    const auto text = ordner / (std::string(f.name) + ".spvasm");
    {
      // The inner block closes the stream, so that all bytes are on disk before the tools read
      // them.
      std::ofstream aus(spv, std::ios::binary);
      aus.write(reinterpret_cast<const char*>(f.modul.data()), static_cast<std::streamsize>(f.modul.size()));
    }
    EXPECT_EQ(std::system(("spirv-val --target-env vulkan1.1 " + spv.string()).c_str()), 0);
    // Raw ids keep the numbers given by NeueId, so even a reordering of id requests in Ecke or
    // Pixel changes the text. Failure ends the test here, since there would be nothing to compare.
    ASSERT_EQ(std::system(("spirv-dis --raw-id " + spv.string() + " -o " + text.string()).c_str()), 0);
    EXPECT_EQ(Lies(text), Lies(std::filesystem::path(testdaten) / (std::string(f.name) + ".spvasm")));
  }
  // Not reached after a failed ASSERT, in which case the generated files stay behind.
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::gpu
