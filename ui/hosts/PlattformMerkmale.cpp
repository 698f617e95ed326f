#include "ui/hosts/PlattformMerkmale.h"

#include "basis/Textform.h"
#include "basis/Umgebungsvariable.h"

namespace varnek::ui {

namespace {

bool IstLeer(const std::optional<std::string>& wert) {
  if (!wert) return true;
  for (char c : *wert)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
  return true;
}

}  // namespace

PlattformMerkmale PlattformMerkmale::Aktuell() {
  PlattformMerkmale m;
  m.Desktop = basis::Umgebungsvariable("XDG_CURRENT_DESKTOP");
  if (IstLeer(m.Desktop)) m.Desktop = basis::Umgebungsvariable("DESKTOP_SESSION");
  if (IstLeer(m.Desktop)) m.Desktop.reset();
  m.ThemeVorgabe = basis::Umgebungsvariable("VARNEK_UI_THEME");
  m.Art = EigenePlattform();
  return m;
}

std::string PlattformMerkmale::Text() const {
  return basis::Textform("PlattformMerkmale")
      .Feld("Desktop", Desktop)
      .Feld("ThemeVorgabe", ThemeVorgabe)
      .Feld("Art", static_cast<int>(Art))
      .Ende();
}

}  // namespace varnek::ui
