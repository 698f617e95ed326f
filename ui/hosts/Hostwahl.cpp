/*
 * Decides the host kind from the platform and an override text. Aktuell reads both from the
 * process and hands them to Waehle, which normalises the text and lets only "headless" override;
 * any other text falls through to the platform mapping, which can give none.
 */
#include "ui/hosts/Hostwahl.h"

#include <string>

#include "basis/Umgebungsvariable.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {

std::optional<HostArt> AusPlattform(Plattform plattform) {
  // Switches on the raw number, so values without a host, such as 4 or 255, reach the default.
  switch (static_cast<std::uint8_t>(plattform)) {
    case 1: return HostArt::Windows;
    case 2: return HostArt::MacOS;
    case 3: return HostArt::Linux;
    case 5: return HostArt::Android;
    case 6: return HostArt::IOS;
    case 7: return HostArt::Browser;
    default: return std::nullopt;
  }
}

bool IstLeerraum(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Only the comparison with "headless" matters, so ASCII lower-casing decides it exactly.
std::u16string Normiert(std::optional<std::string_view> variable) {
  if (!variable) return {};
  const std::u16string text = basis::Utf16(*variable, basis::Schlecht::Ersetzen);
  // Measured before trimming, so blanks count: 25 blanks and 8 letters are 33 units and read as
  // unset.
  if (text.size() > 32) return {};
  std::size_t anfang = 0;
  std::size_t ende = text.size();
  while (anfang < ende && IstLeerraum(text[anfang])) ++anfang;
  while (ende > anfang && IstLeerraum(text[ende - 1])) --ende;
  std::u16string klein = text.substr(anfang, ende - anfang);
  for (char16_t& c : klein)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return klein;
}

}  // namespace

std::optional<HostArt> Hostwahl::Waehle(Plattform plattform, std::optional<std::string_view> variable) {
  if (Normiert(variable) == u"headless") return HostArt::Headless;
  return AusPlattform(plattform);
}

std::optional<HostArt> Hostwahl::Aktuell() {
  const std::optional<std::string> variable = basis::Umgebungsvariable("VARNEK_UI_HOST");
  const Plattform plattform = PlattformMerkmale::Aktuell().Plattformart;
  if (!variable) return Waehle(plattform, std::nullopt);
  // The view stays valid because variable lives until the call returns.
  return Waehle(plattform, std::string_view(*variable));
}

}  // namespace varnek::ui
