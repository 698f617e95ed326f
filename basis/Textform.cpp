#include "basis/Textform.h"

#include "basis/Utf.h"

namespace varnek::basis {

std::string TextformUtf16(std::u16string_view text) { return Utf8(text, Schlecht::Ersetzen); }

// PfadText's rule, written here so that the form needs nothing of the path rules.
std::string TextformPfad(const std::filesystem::path& pfad) {
  const std::u8string u = pfad.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace varnek::basis
