#pragma once
// The built-in month and weekday names of the toolkit's languages, built once, Sunday first.
#include <array>
#include <string>
#include <string_view>

namespace varnek::ui {

struct Kalendertextsatz {
  std::u16string sprache;
  std::array<std::u16string, 12> monate;
  std::array<std::u16string, 12> monateKurz;
  std::array<std::u16string, 7> wochentage;
  std::array<std::u16string, 7> wochentageKurz;
  std::array<std::u16string, 7> wochentageKnapp;
  std::array<std::u16string, 7> wochentageBuchstabe;
  std::u16string woche;
};

namespace Kalendertexte {
// "de", "fr", "it" give their sets; any other code the English one.
const Kalendertextsatz& Fuer(std::u16string_view sprache) noexcept;
// Reached only through the "de-AT" template.
const Kalendertextsatz& Oesterreich() noexcept;
}  // namespace Kalendertexte

}  // namespace varnek::ui
