#include "basis/Leerraum.h"

#include <algorithm>
#include <iterator>

#include "basis/Utf.h"

namespace varnek::basis {

namespace {

struct Bereich {
  char32_t Von;
  char32_t Bis;
};

constexpr Bereich kLeerraum[] = {
#include "basis/Leerraum.inc"
};

}  // namespace

bool IstLeerraum(char32_t c) noexcept {
  auto it = std::upper_bound(std::begin(kLeerraum), std::end(kLeerraum), c,
                             [](char32_t x, const Bereich& b) { return x < b.Von; });
  return it != std::begin(kLeerraum) && c <= std::prev(it)->Bis;
}

bool IstLeerOderLeerraum(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    bool gueltig = true;
    const char32_t c = LiesUtf8(text, pos, &gueltig);
    if (!gueltig || !IstLeerraum(c)) return false;
  }
  return true;
}

}  // namespace varnek::basis
