#pragma once
// The design profile: fills a theme's dictionary with the colours, measures, counts, switches
// and symbols that the control templates read by key. What it writes depends on the theme's
// profile byte, its dark flag, whether it draws edges in its text colour, an optional
// replacement palette and the base colours the theme builder stored before.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/graphics/Brush.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {

// A replacement palette: 0 surfaces, 1 foreground, 2 accent, 3 text on the accent, 6 links and
// code strings, 7 secondary text; 4 and 5 are not read.
struct Gestaltfarben {
  std::array<Color, 8> Farben{};

  bool operator==(const Gestaltfarben&) const = default;
  std::string Text() const;
};

namespace Gestalt {

// Every control family's keys, then whether the profile draws the assistant's circles, then
// the change marks.
void TrageFamilien(Theme& theme, const std::optional<Gestaltfarben>& palette);
// The general measures (corner radius, button height, padding, borders, focus, bars, tool tips).
void TrageMasse(ResourceDictionary& woerterbuch, std::uint8_t profil);

// Profile bytes 2 to 7 select the table columns 1 to 6; every other byte column 0.
std::uint8_t Spalte(std::uint8_t profil) noexcept;
std::shared_ptr<const SolidColorBrush> Pinsel(std::uint32_t argb);
// A new brush of the brush's colour with that alpha; none unless it is a solid colour brush.
std::shared_ptr<const SolidColorBrush> Akzentanteil(const std::shared_ptr<const Brush>& pinsel, std::uint8_t alpha);
// Reverses the byte order: a colour whose bytes lie in memory as A, R, G, B into ARGB and back.
std::uint32_t Argb(std::uint32_t wert) noexcept;

// The built-in calendar sheet and clock face (16 by 16) that the date and time fields show;
// the icon set hands out these same objects.
const std::shared_ptr<const PathGeometry>& Kalendersymbol();
const std::shared_ptr<const PathGeometry>& Uhrsymbol();
}  // namespace Gestalt

}  // namespace varnek::ui
