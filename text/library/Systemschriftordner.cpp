/*
 * Builds the list of font folders for a platform kind and, for the running process, keeps those
 * that exist. Fuer works only on the environment lookup, home folder and subfolder lister handed
 * to it, so any kind can be worked out on any machine. Ermittle supplies the real ones and checks
 * each candidate on disk. The order of the candidates is kept throughout, and of equal paths the
 * first stays.
 */
#include "text/library/Systemschriftordner.h"

#include <filesystem>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Leerraum.h"
#include "basis/Pfad.h"
#include "basis/Umgebungsvariable.h"

namespace varnek::text::Systemschriftordner {

namespace {

// Unset and blank variables count the same, so both lead to the fallback or to no folder.
bool Leer(const std::optional<std::string>& wert) { return !wert || basis::IstLeerOderLeerraum(*wert); }

// The result is a view into the argument, so the text behind it must outlive it.
std::string_view OhneEnde(std::string_view text, char zeichen) {
  while (!text.empty() && text.back() == zeichen) text.remove_suffix(1);
  return text;
}

// All separators at the end of the base are replaced by one: "/a///" and "b" give "/a/b", and "/"
// becomes empty first and gives "/b".
std::string Verbinde(std::string_view basis, std::string_view teil, char trenner) {
  std::string ergebnis(OhneEnde(basis, trenner));
  ergebnis += trenner;
  ergebnis += teil;
  return ergebnis;
}

// With `ohneFall` the upper-case form serves only as the comparison key; the path keeps the
// spelling of its first occurrence.
std::vector<std::string> OhneWiederholung(std::vector<std::string> pfade, bool ohneFall) {
  std::vector<std::string> ergebnis;
  std::vector<std::string> schluessel;
  for (auto& pfad : pfade) {
    std::string s = ohneFall ? basis::Grossbuchstaben(pfad) : pfad;
    bool schonDa = false;
    for (const auto& k : schluessel) schonDa = schonDa || k == s;
    if (schonDa) continue;
    schluessel.push_back(std::move(s));
    ergebnis.push_back(std::move(pfad));
  }
  return ergebnis;
}

}  // namespace

std::optional<std::string> Absolut(const std::optional<std::string>& text) {
  if (Leer(text) || (*text)[0] != '/') return std::nullopt;
  return text;
}

std::string Unix(std::string_view basis, std::string_view teil) { return Verbinde(basis, teil, '/'); }

std::string Windows(std::string_view basis, std::string_view teil) { return Verbinde(basis, teil, '\\'); }

std::vector<std::string> Fuer(std::int32_t art, const Umgebung& umgebung, std::string_view heim,
                              const Unterordnerliste& unterordner) {
  // Checked before the switch, so the error also comes for kinds that never ask the environment.
  if (!umgebung) throw basis::ArgumentNullFehler("umgebung");
  const bool heimDa = !basis::IstLeerOderLeerraum(heim);
  std::vector<std::string> pfade;
  switch (art) {
    case 1: {
      if (auto windir = umgebung("WINDIR"); !Leer(windir)) pfade.push_back(Windows(*windir, "Fonts"));
      if (auto lokal = umgebung("LOCALAPPDATA"); !Leer(lokal))
        pfade.push_back(Windows(*lokal, "Microsoft\\Windows\\Fonts"));
      break;
    }
    case 2: {
      // A relative XDG_DATA_HOME counts as unset and falls back to the home folder.
      if (auto daten = Absolut(umgebung("XDG_DATA_HOME")))
        pfade.push_back(Unix(*daten, "fonts"));
      else if (heimDa)
        pfade.push_back(Unix(Unix(heim, ".local/share"), "fonts"));
      auto ordner = umgebung("XDG_DATA_DIRS");
      // `rest` and `teil` are views into this string, so it has to live as long as the loop.
      const std::string liste = Leer(ordner) ? std::string("/usr/local/share:/usr/share") : *ordner;
      std::string_view rest = liste;
      // "/a::rel:/b//" splits into "/a", "", "rel" and "/b//"; the empty and the relative part are
      // dropped, leaving "/a/fonts" and "/b/fonts".
      while (true) {
        const auto doppelpunkt = rest.find(':');
        const std::string_view teil = rest.substr(0, doppelpunkt);
        if (!teil.empty()) {
          if (auto absolut = Absolut(std::string(teil))) pfade.push_back(Unix(*absolut, "fonts"));
        }
        if (doppelpunkt == std::string_view::npos) break;
        rest.remove_prefix(doppelpunkt + 1);
      }
      if (heimDa) pfade.push_back(Unix(heim, ".fonts"));
      break;
    }
    case 3: {
      pfade.push_back("/System/Library/Fonts");
      pfade.push_back("/Library/Fonts");
      if (heimDa) pfade.push_back(Unix(heim, "Library/Fonts"));
      if (unterordner) {
        constexpr std::string_view kAnfang = "com_apple_MobileAsset_Font";
        for (auto& pfad : unterordner("/System/Library/AssetsV2")) {
          const std::string_view ohne = OhneEnde(pfad, '/');
          const auto schnitt = ohne.rfind('/');
          const std::string_view letzter = schnitt == std::string_view::npos ? ohne : ohne.substr(schnitt + 1);
          // `letzter` points into `pfad`, so the move may come only after this test. The path is
          // added as listed, with any slash at its end.
          if (letzter.starts_with(kAnfang)) pfade.push_back(std::move(pfad));
        }
      }
      break;
    }
    case 4: pfade.push_back("/System/Library/Fonts"); break;
    case 5: pfade.push_back("/system/fonts"); break;
    default: break;
  }
  return OhneWiederholung(std::move(pfade), art == 1);
}

std::vector<std::string> Unterordner(const std::string& ordner) {
  std::vector<std::string> ergebnis;
  std::error_code fehler;
  std::filesystem::directory_iterator it(basis::PfadAus(ordner), fehler);
  if (fehler) return {};
  for (const std::filesystem::directory_iterator ende; it != ende;) {
    // A separate error code: an entry whose type cannot be read is left out without ending the
    // listing.
    std::error_code art;
    if (it->is_directory(art)) ergebnis.push_back(basis::PfadText(it->path()));
    // The increment with an error code does not throw on a file system error as ++ would; a
    // failure here discards the names gathered so far.
    it.increment(fehler);
    if (fehler) return {};
  }
  return ergebnis;
}

std::vector<std::string> Ermittle() {
  const auto pfade = Fuer(
      Aktuelle(), [](std::string_view name) { return basis::Umgebungsvariable(name); }, Heim(),
      [](const std::string& ordner) { return Unterordner(ordner); });
  std::vector<std::string> da;
  for (const auto& pfad : pfade) {
    std::error_code fehler;
    // A path that cannot be queried yields false and is dropped like a missing one.
    if (std::filesystem::is_directory(basis::PfadAus(pfad), fehler)) da.push_back(pfad);
  }
  return da;
}

}  // namespace varnek::text::Systemschriftordner
