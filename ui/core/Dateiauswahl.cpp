/*
 * Checks and normalises the paths of files, folders and folder requests, and derives their display
 * names. The two path-backed classes and the start-path check share the same test for a full path
 * and the same normalisation, but differ on failure: constructors raise ArgumentFehler, while an
 * unusable start path simply becomes none. Names are cut from the normalised path.
 */
#include "ui/core/Dateiauswahl.h"

#include <functional>

#include "basis/Fehler.h"
#include "basis/Leerraum.h"
#include "basis/Pfad.h"
#include "basis/Plattform.h"
#include "basis/Textform.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {

bool Trenner(char16_t c) { return c == u'/' || c == u'\\'; }
bool Buchstabe(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Replacing bad surrogates keeps this test from raising; Normiert is the place that refuses them.
bool Leer(std::u16string_view text) { return basis::IstLeerOderLeerraum(basis::Utf8(text, basis::Schlecht::Ersetzen)); }

// The normalised full path; none when the path cannot be normalised.
std::optional<std::u16string> Normiert(std::u16string_view pfad) {
  try {
    const std::string utf8 = basis::Utf8(pfad, basis::Schlecht::Ablehnen);
    return basis::Utf16(basis::VollerPfad(utf8), basis::Schlecht::Ablehnen);
  } catch (const basis::ArgumentFehler&) {
    return std::nullopt;
  } catch (const basis::NichtUnterstuetztFehler&) {
    return std::nullopt;
  } catch (const basis::DatenFehler&) {  // an unpaired surrogate
    return std::nullopt;
  }
}

// Both failures give the same message, so the caller sees one rule. It runs in the constructors'
// initialiser lists, so no object comes to exist with a bad path.
std::u16string GepruefterPfad(std::u16string_view pfad, const char* nachricht) {
  if (Leer(pfad) || !Dateiauswahlhilfe::VollQualifiziert(pfad)) throw basis::ArgumentFehler(nachricht, "pfad");
  auto voll = Normiert(pfad);
  if (!voll) throw basis::ArgumentFehler(nachricht, "pfad");
  return *voll;
}

// The last component; empty for a root. Windows-form paths also split at "\\" and after
// the drive, the others at "/" only.
std::u16string_view LetzterTeil(std::u16string_view pfad) {
  const bool windows = basis::IstWindowsForm(basis::Utf8(pfad, basis::Schlecht::Ersetzen));
  std::size_t i = pfad.size();
  while (i > 0) {
    const char16_t c = pfad[i - 1];
    if (c == u'/' || (windows && (c == u'\\' || c == u':'))) break;
    --i;
  }
  // A view into the argument, which must outlive it. "D:\Briefe" gives "Briefe"; for "D:\" the
  // loop stops at once and the result is empty.
  return pfad.substr(i);
}

}  // namespace

// An absent title or start path adds a fixed value instead of a string hash, and equal options
// still hash alike, as operator== requires.
std::size_t OrdnerOptionen::Hash() const {
  std::size_t h = Titel ? std::hash<std::u16string>{}(*Titel) : 0x9e3779b9u;
  h = h * 31 + (Mehrfach ? 1 : 0);
  h = h * 31 + (Startpfad ? std::hash<std::u16string>{}(*Startpfad) : 0x7f4a7c15u);
  return h;
}

std::string OrdnerOptionen::Text() const {
  return basis::Textform("OrdnerOptionen")
      .Feld("Titel", Titel)
      .Feld("Mehrfach", Mehrfach)
      .Feld("Startpfad", Startpfad)
      .Ende();
}

OrdnerOptionen OrdnerOptionen::Geprueft() const {
  OrdnerOptionen o;
  o.Mehrfach = Mehrfach;
  // Cuts without an error: 300 units become the first 256.
  o.Titel = Titel ? Titel->substr(0, HoechsteTitellaenge) : std::u16string();
  o.Startpfad = Dateiauswahlhilfe::Startpfad(Startpfad);
  return o;
}

// A drive needs a separator after the colon, so "C:brief.pdf" fails, as does a single leading
// backslash. Drive and share forms pass on every system.
bool Dateiauswahlhilfe::VollQualifiziert(std::u16string_view p) {
  if (p.size() >= 3 && Buchstabe(p[0]) && p[1] == u':' && Trenner(p[2])) return true;
  if (p.size() >= 2 && Trenner(p[0]) && Trenner(p[1])) return true;
  return !basis::AufWindows && !p.empty() && p[0] == u'/';
}

std::optional<std::u16string> Dateiauswahlhilfe::Startpfad(const std::optional<std::u16string>& pfad) {
  // The cheap checks come first, so an overlong, blank or relative path never reaches the
  // normalisation.
  if (!pfad || pfad->size() > HoechstePfadlaenge || Leer(*pfad) || !VollQualifiziert(*pfad)) return std::nullopt;
  return Normiert(*pfad);
}

std::string Datei::Text() const {
  const auto p = Pfad();
  return p ? basis::Utf8(LetzterTeil(*p), basis::Schlecht::Ersetzen) : std::string();
}

Pfaddatei::Pfaddatei(std::u16string_view pfad)
    : pfad_(GepruefterPfad(pfad, "Eine Pfaddatei braucht einen vollen Pfad.")) {}

std::string Ordner::Text() const { return basis::Utf8(Name(), basis::Schlecht::Ersetzen); }

Pfadordner::Pfadordner(std::u16string_view pfad)
    : pfad_(GepruefterPfad(pfad, "Ein Pfadordner braucht einen vollen Pfad.")) {}

std::u16string Pfadordner::Name() const {
  const std::u16string_view teil = LetzterTeil(pfad_);
  // A root such as "/" has no last component and therefore shows its whole path.
  return teil.empty() ? pfad_ : std::u16string(teil);
}

}  // namespace varnek::ui
