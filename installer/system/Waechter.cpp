/*
 * Derives the watcher's mutex name from the program folder, so that different spellings of one
 * folder give the same name.
 */
#include "installer/system/Waechter.h"

#include "basis/Utf.h"

namespace varnek::fristwerk::installer {

std::string Waechter::Mutexname(const std::string& app) {
  std::string_view ordner = app;
  while (!ordner.empty() && (ordner.back() == '\\' || ordner.back() == '/')) ordner.remove_suffix(1);
  std::string name = "Local\\Varnek.Fristwerk.Waechter.";
  // One "_" per UTF-16 unit, as the watcher counts them.
  const std::u16string einheiten = basis::Utf16(ordner, basis::Schlecht::Ersetzen);
  for (char16_t c : einheiten) {
    // Folds ASCII letters only: "B" becomes "b", whereas "Ü" and "ü" both end as "_" below.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    name += (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ? static_cast<char>(c) : '_';
  }
  return name;
}

}  // namespace varnek::fristwerk::installer
