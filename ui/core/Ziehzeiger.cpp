#include "ui/core/Ziehzeiger.h"

#include <array>
#include <string_view>
#include <vector>

#include "basis/Fehler.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

namespace {

constexpr std::uint32_t Schwarz = 0xFF000000u;
constexpr std::uint32_t Weiss = 0xFFFFFFFFu;
constexpr std::int32_t Seite = 32;

constexpr std::array<std::string_view, 19> Pfeil = {
    "#",         "##",        "#.#",        "#..#",        "#...#",        "#....#",   "#.....#",
    "#......#",  "#.......#", "#........#", "#.........#", "#......#####", "#...#..#", "#..##..#",
    "#.#  #..#", "##   #..#", "#     #..#", "      #..#",  "       ##"};

}  // namespace

std::shared_ptr<const Cursor> Ziehzeiger::Erzeuge(std::int32_t art) {
  if (art < 0 || art > 2) throw basis::BereichFehler("Es gibt nur die Ziehzeiger 0, 1 und 2.", "art");
  std::vector<std::uint32_t> px(static_cast<std::size_t>(Seite * Seite), 0);
  auto setze = [&](std::int32_t zeile, std::int32_t spalte, std::uint32_t farbe) {
    px[static_cast<std::size_t>(zeile * Seite + spalte)] = farbe;
  };
  for (std::size_t zeile = 0; zeile < Pfeil.size(); ++zeile)
    for (std::size_t spalte = 0; spalte < Pfeil[zeile].size(); ++spalte) {
      const char c = Pfeil[zeile][spalte];
      if (c != ' ')
        setze(static_cast<std::int32_t>(zeile), static_cast<std::int32_t>(spalte), c == '#' ? Schwarz : Weiss);
    }
  for (std::int32_t zeile = 19; zeile <= 31; ++zeile)
    for (std::int32_t spalte = 12; spalte <= 24; ++spalte) {
      const bool rand = spalte == 12 || spalte == 24 || zeile == 19 || zeile == 31;
      std::uint32_t farbe = Weiss;
      if (rand) farbe = art == 0 && (zeile + spalte) % 3 == 0 ? Weiss : Schwarz;
      setze(zeile, spalte, farbe);
    }
  if (art == 1) {
    for (std::int32_t spalte = 15; spalte <= 21; ++spalte) setze(25, spalte, Schwarz);
    for (std::int32_t zeile = 22; zeile <= 28; ++zeile) setze(zeile, 18, Schwarz);
  } else if (art == 2) {
    for (std::int32_t i = 0; i <= 6; ++i) setze(28 - i, 15 + i, Schwarz);
    for (std::int32_t spalte = 18; spalte <= 21; ++spalte) setze(22, spalte, Schwarz);
    for (std::int32_t zeile = 22; zeile <= 25; ++zeile) setze(zeile, 21, Schwarz);
  }
  return Cursor::AusBild(BitmapSource::Create(Seite, Seite, px, 96, 96), 0, 0);
}

const std::shared_ptr<const Cursor>& Cursors::Ziehen(std::int32_t art) {
  static const std::array<std::shared_ptr<const Cursor>, 3> alle = {Ziehzeiger::Erzeuge(0), Ziehzeiger::Erzeuge(1),
                                                                    Ziehzeiger::Erzeuge(2)};
  if (art < 0 || art > 2) throw basis::BereichFehler("Es gibt nur die Ziehzeiger 0, 1 und 2.", "art");
  return alle[static_cast<std::size_t>(art)];
}

}  // namespace varnek::ui
