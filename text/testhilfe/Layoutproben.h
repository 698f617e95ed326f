#pragma once
// Test helper: Debian's DejaVu and Noto faces by path (the same path reads under Wine through
// drive Z:), a font library over them, and the invariants every layout keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basis/Bytespeicher.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"
#include "text/library/Schriftbibliothek.h"
#include "text/unicode/Zeilenumbruch.h"

namespace varnek::text::layoutproben {

inline const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kArabisch = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
inline const char* const kHebraeisch = "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf";
inline const char* const kDevanagari = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
inline const char* const kThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
inline const char* const kNoto = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline const char* const kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Each file once per test binary; null when the package is missing.
inline std::shared_ptr<const Schrift> Lade(const char* pfad) {
  static std::map<std::string, std::shared_ptr<const Schrift>> geladen;
  auto& s = geladen[pfad];
  if (!s) {
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    s = Schrift::Laden(basis::Bytespeicher(std::move(bytes)), 0);
  }
  return s;
}

#define VARNEK_SCHRIFT(name, pfad)                            \
  const auto name = ::varnek::text::layoutproben::Lade(pfad); \
  if (!name) GTEST_SKIP() << pfad << " fehlt (fonts-dejavu-core, fonts-noto-core)"

// A library holding the corpus faces, in pool 1.
inline std::shared_ptr<Schriftbibliothek> Bibliothek() {
  static std::shared_ptr<Schriftbibliothek> b = [] {
    auto neu = std::make_shared<Schriftbibliothek>();
    for (const char* p : {kDejaVu, kNoto, kArabisch, kHebraeisch, kDevanagari, kThai, kEmoji})
      if (std::filesystem::exists(p)) neu->HinzufuegenDatei(p, 1);
    return neu;
  }();
  return b;
}

// Lines cover the code points without gaps, every edge is finite, no line is wider than the
// wrapping width unless it holds one cluster, the caret at a caret's own point is that caret,
// and a selection of everything covers exactly the non-zero edge spans of each line.
inline void PruefeInvarianten(const TextLayout& l, std::u16string_view text, double maxBreite, bool ohneEinzug) {
  const auto& z = l.Zeilen();
  ASSERT_FALSE(z.empty());
  std::int32_t naechster = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    SCOPED_TRACE("Zeile " + std::to_string(i));
    EXPECT_EQ(z[i].Beginn(), naechster);
    naechster = z[i].Beginn() + z[i].Anzahl();
    EXPECT_TRUE(std::isfinite(z[i].X()) && std::isfinite(z[i].Breite()));
    if (ohneEinzug && std::isfinite(maxBreite)) {
      std::int32_t cluster = 0;
      for (std::int32_t k = z[i].Beginn(); k < naechster; ++k) {
        const char16_t u = text[static_cast<std::size_t>(l.Utf16VonCp()[k])];
        if (l.Graphemanfaenge()[k] && !Zeilenumbruch::IstLeerraum(u) && !l.HarteUmbrueche()[k]) ++cluster;
      }
      if (cluster > 1) {
        EXPECT_LE(z[i].Breite(), std::max(maxBreite, 0.0) + 1e-6);
      }
    }
    for (const auto& lauf : z[i].Laeufe()) {
      EXPECT_EQ(lauf.Glyphen().size(), lauf.Positionen().size());
      EXPECT_EQ(lauf.Glyphen().size(), lauf.Cluster().size());
    }
  }
  EXPECT_EQ(naechster, l.Anzahl());
  for (std::int32_t k = 0; k < l.Anzahl(); ++k) {
    ASSERT_TRUE(std::isfinite(l.KanteLinks()[k]) && std::isfinite(l.KanteRechts()[k])) << "Zeichen " << k;
    EXPECT_LE(l.KanteLinks()[k], l.KanteRechts()[k] + 1e-9);
  }
  const auto laenge = static_cast<std::int32_t>(text.size());
  for (std::int32_t u = 0; u <= laenge; ++u) {
    const ui::Rect c = l.Caret(u);
    const std::int32_t zurueck = l.IndexBei({c.X, c.Y + c.Height / 2});
    const ui::Rect c2 = l.Caret(zurueck);
    EXPECT_NEAR(c2.X, c.X, 1e-6) << "Index " << u << " -> " << zurueck;
  }
  std::vector<ui::Rect> alles;
  l.Auswahl(0, laenge, &alles);
  const auto vereinigt = [](std::vector<std::pair<double, double>> spannen) {
    std::sort(spannen.begin(), spannen.end());
    double summe = 0, bis = -1e300;
    for (auto [a, b] : spannen) {
      if (a > bis) {
        summe += b - a;
        bis = b;
      } else if (b > bis) {
        summe += b - bis;
        bis = b;
      }
    }
    return summe;
  };
  double flaeche = 0, kanten = 0;
  for (const auto& zeile : z) {
    std::vector<std::pair<double, double>> rechtecke, spannen;
    for (const auto& r : alles)
      if (r.Y == zeile.Oben() && r.Height == zeile.Hoehe()) rechtecke.push_back({r.X, r.X + r.Width});
    for (std::int32_t k = zeile.Beginn(); k < zeile.Beginn() + zeile.Anzahl(); ++k)
      if (l.KanteRechts()[k] - l.KanteLinks()[k] > 1e-6) spannen.push_back({l.KanteLinks()[k], l.KanteRechts()[k]});
    flaeche += vereinigt(rechtecke);
    kanten += vereinigt(spannen);
  }
  EXPECT_NEAR(flaeche, kanten, 1e-6 * (1 + kanten));
}

}  // namespace varnek::text::layoutproben
