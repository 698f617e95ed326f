// Arbitrary UTF-16 through the word boundaries (every stop within the text and moving the
// right way), path shortening (the result fits or is the end cut) and character trimming of a
// text block at random widths; no crash, no hang.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Pfadkuerzung.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/Wortgrenzen.h"

namespace {

using namespace varnek::ui;

// Created on the first call and shared by all later runs, so the font file is read once. Without
// that file the library stays empty and the run goes on.
std::shared_ptr<varnek::text::Schriftbibliothek> Bibliothek() {
  static const auto b = [] {
    auto neu = std::make_shared<varnek::text::Schriftbibliothek>();
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(dejavu)) neu->HinzufuegenDatei(dejavu, 1);
    return neu;
  }();
  return b;
}

void Pruefe(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

// Byte 0 picks the width, bit 0 of byte 1 turns on the text block part and bit 1 its trimming. The
// rest is little-endian code units, unpaired surrogates included; an odd last byte is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge < 2) return 0;
  const double breiten[] = {0, 1, 17.5, 80, 240, 1e6, INFINITY, -5};
  const double breite = breiten[daten[0] % 8];
  const bool block = daten[1] & 1;
  std::u16string text;
  for (std::size_t i = 2; i + 1 < laenge && text.size() < 4096; i += 2)
    text.push_back(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8)));
  const auto n = static_cast<std::int32_t>(text.size());
  namespace W = Wortgrenzen;
  // Starts one before the text and ends one past it. The answers are compared with the clamped
  // position q, so p = -1 must behave like 0.
  for (std::int32_t p = -1; p <= n + 1; ++p) {
    const std::int32_t q = std::clamp(p, 0, n);
    const auto vor = W::NaechsteGrenze(text, p), zurueck = W::VorigeGrenze(text, p);
    // Away from the end the next boundary must lie strictly further on, otherwise a caller
    // stepping through the text would never finish. The word stops below may stay where they are.
    Pruefe(vor >= q && vor <= n && (q == n || vor > q));
    Pruefe(zurueck <= q && zurueck >= 0 && (q == 0 || zurueck < q));
    const auto wv = W::NaechstesWort(text, p), wz = W::VorigesWort(text, p);
    Pruefe(wv >= q && wv <= n && wz <= q && wz >= 0);
    const auto [a, e] = W::WortBei(text, p);
    Pruefe(0 <= a && a <= e && e <= n);
  }
  auto pfad = std::make_shared<const std::u16string>(text);
  // Every code unit counts as one wide, so a width of 17.5 leaves room for 17 units.
  auto kurz = Pfadkuerzung::Kuerze(pfad, breite, [](std::u16string_view s) { return double(s.size()); });
  // At width -5 nothing fits, so only the unchanged pointer or a text ending in the ellipsis
  // passes.
  Pruefe(kurz && (kurz == pfad || double(kurz->size()) <= breite || kurz->back() == u'\u2026'));
  if (block) {
    auto t = FrameworkElement::Neu<TextBlock>();
    t->SetValue(TextElement::SchriftbibliothekProperty, Bibliothek());
    t->SetText(std::u16string_view(text).substr(0, 256));
    t->SetTextTrimming(daten[1] & 2 ? TextTrimming::PathEllipsis : TextTrimming::CharacterEllipsis);
    // Layout gets 50 in place of the infinite and the negative width.
    const double w = std::isfinite(breite) && breite >= 0 ? breite : 50;
    t->Measure({w, 100});
    t->Arrange({0, 0, w, 100});
    if (t->Layout()) Pruefe(std::isfinite(t->Layout()->Breite()));
  }
  return 0;
}
