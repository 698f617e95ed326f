#pragma once
// The languages the user may name for the letters, and their Tesseract language data names.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnek::fristwerk::installer {

struct Ocrsprachen {
  // (code, German name), 29 entries in their fixed order.
  static const std::vector<std::pair<std::string, std::string>>& Liste();
  // Tesseract's name for a code (letter case ignored); none for codes without one.
  static std::optional<std::string> Tesseract(std::string_view code);
};

}  // namespace varnek::fristwerk::installer
