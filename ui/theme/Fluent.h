#pragma once
// Builds and caches the toolkit's two themes, "Fluent hell" and "Fluent dunkel", each at most
// once per process. The light one answers for every element without a theme of its own and
// for every resource look-up that no element dictionary answers.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ui/graphics/Brush.h"
#include "ui/graphics/Color.h"
#include "ui/theme/RessourcenSchluessel.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {

struct Fluentoptionen {
  std::optional<Color> Akzent;
};

// The 33 base colour keys, "Fluent." + the name.
struct Fluent_Farben {
  using Schluessel = RessourcenSchluessel<std::shared_ptr<const Brush>>;
#define VARNEK_FLUENTFARBE(name) static const Schluessel name;
#include "ui/theme/FluentFarben.inc"
#undef VARNEK_FLUENTFARBE

  // The 33 keys in declaration order.
  static std::span<const Schluessel* const> Alle();
};

namespace Fluent {

inline constexpr std::uint32_t AkzentHell = 0xFF005FB8;
inline constexpr std::uint32_t AkzentDunkel = 0xFF60CDFF;

const std::shared_ptr<Theme>& Hell();
std::shared_ptr<Theme> Standardtheme(bool dunkel);
std::shared_ptr<Theme> Baue(bool dunkel, const Fluentoptionen& optionen, const std::u16string& schriftfamilie);
void Befuelle(ResourceDictionary& woerterbuch, bool dunkel, const Fluentoptionen& optionen,
              const std::u16string& schriftfamilie);
Color Abgeleitet(Color farbe, bool dunkel);
std::shared_ptr<const SolidColorBrush> Pinsel(std::uint32_t argb);
void PruefeWiedereintritt();
}  // namespace Fluent

}  // namespace varnek::ui
