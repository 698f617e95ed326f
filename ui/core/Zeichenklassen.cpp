#include "ui/core/Zeichenklassen.h"

#include <algorithm>
#include <iterator>

namespace varnek::ui {

namespace {

struct Bereich {
  char32_t Von;
  char32_t Bis;
};

#include "ui/core/Zeichenklassen.inc"

template <std::size_t N>
bool Liegt(const Bereich (&tabelle)[N], char32_t c) {
  auto it = std::upper_bound(std::begin(tabelle), std::end(tabelle), c,
                             [](char32_t x, const Bereich& b) { return x < b.Von; });
  return it != std::begin(tabelle) && c <= std::prev(it)->Bis;
}

}  // namespace

bool IstBuchstabe(char32_t c) noexcept { return Liegt(kBuchstaben, c); }
bool IstDezimalziffer(char32_t c) noexcept { return Liegt(kZiffern, c); }

}  // namespace varnek::ui
