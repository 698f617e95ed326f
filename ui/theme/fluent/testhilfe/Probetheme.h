#pragma once
// Tests only: a theme in which every brush key has a colour of its own, so that a test reads
// back by name which key a state function chose; keys can be left out, measures added.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "ui/theme/Fluent.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui::test {

using Pinselschluessel = RessourcenSchluessel<std::shared_ptr<const Brush>>;

inline std::map<std::uint32_t, std::string>& Farbnamen() {
  static std::map<std::uint32_t, std::string> namen;
  return namen;
}

// Every Fluent and Theme brush key but those left out, each as an opaque colour of its own.
inline std::shared_ptr<Theme> Probetheme(std::initializer_list<const Pinselschluessel*> ohne = {}) {
  auto theme = Theme::Neu("Probe");
  std::uint32_t n = 1;
  auto trage = [&](const Pinselschluessel* s) {
    const std::uint32_t argb = 0xFF000000u | (n++ * 0x0101u);
    Farbnamen()[argb] = s->Name();
    for (const auto* weg : ohne)
      if (weg == s) return;
    theme->Ressourcen().Setze(s, std::shared_ptr<const Brush>(Fluent::Pinsel(argb)));
  };
  for (const auto* s : Fluent_Farben::Alle()) trage(s);
  for (const auto& s : ThemeFarben::Alle())
    if (const auto* const* p = std::get_if<const Pinselschluessel*>(&s)) trage(*p);
  return theme;
}

// The key name of a brush of the probe theme; "" for none, "?" for any other brush.
inline std::string Name(const std::shared_ptr<const Brush>& pinsel) {
  if (!pinsel) return "";
  const auto* voll = dynamic_cast<const SolidColorBrush*>(pinsel.get());
  if (!voll) return "?";
  const Color c = voll->Color();
  const std::uint32_t argb = (std::uint32_t{c.A} << 24) | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
  const auto it = Farbnamen().find(argb);
  return it == Farbnamen().end() ? "?" : it->second;
}

}  // namespace varnek::ui::test
