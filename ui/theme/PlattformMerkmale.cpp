/*
 * Collects the platform traits from environment variables and the platform function linked into
 * the build, and renders them as text.
 */
#include "ui/theme/PlattformMerkmale.h"

#include "basis/Textform.h"
#include "basis/Umgebungsvariable.h"

namespace varnek::ui {

namespace {

// An unset variable, an empty one and one holding only ASCII whitespace all count as blank.
bool IstLeer(const std::optional<std::string>& wert) {
  if (!wert) return true;
  for (char c : *wert)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
  return true;
}

}  // namespace

PlattformMerkmale PlattformMerkmale::Aktuell() {
  PlattformMerkmale m;
  m.Desktopname = basis::Umgebungsvariable("XDG_CURRENT_DESKTOP");
  // With XDG_CURRENT_DESKTOP set to a single space, DESKTOP_SESSION is asked; if that is blank
  // too, the name is dropped instead of keeping the spaces.
  if (IstLeer(m.Desktopname)) m.Desktopname = basis::Umgebungsvariable("DESKTOP_SESSION");
  if (IstLeer(m.Desktopname)) m.Desktopname.reset();
  m.Themenvorgabe = basis::Umgebungsvariable("VARNEK_UI_THEME");
  m.Plattformart = EigenePlattform();
  return m;
}

std::string PlattformMerkmale::Text() const {
  return basis::Textform("PlattformMerkmale")
      .Feld("Desktopname", Desktopname)
      .Feld("Themenvorgabe", Themenvorgabe)
      .Feld("Plattformart", static_cast<int>(Plattformart))
      .Ende();
}

}  // namespace varnek::ui
