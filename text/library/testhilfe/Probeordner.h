#pragma once
// Test helper: a fresh folder under the temporary folder, removed again at the end, and
// small files written into it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace varnek::text::probe {

class Probeordner {
public:
  explicit Probeordner(std::string_view name) {
    static std::atomic<int> zaehler{0};
    pfad_ = std::filesystem::temp_directory_path() /
            (std::string("varnek_bibliothek_") + std::string(name) + "_" + std::to_string(zaehler++));
    std::filesystem::remove_all(pfad_);
    std::filesystem::create_directories(pfad_);
  }
  ~Probeordner() {
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
  }
  Probeordner(const Probeordner&) = delete;
  Probeordner& operator=(const Probeordner&) = delete;

  const std::filesystem::path& Pfad() const noexcept { return pfad_; }

  // Writes the bytes to the relative path, making the folders on the way.
  std::filesystem::path Schreibe(const std::filesystem::path& relativ, std::string_view inhalt) const {
    const auto ziel = pfad_ / relativ;
    std::filesystem::create_directories(ziel.parent_path());
    std::ofstream aus(ziel, std::ios::binary);
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    EXPECT_TRUE(aus.good()) << ziel;
    return ziel;
  }

private:
  std::filesystem::path pfad_;
};

}  // namespace varnek::text::probe
