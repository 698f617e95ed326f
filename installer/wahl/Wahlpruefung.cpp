/*
 * Judges a finished or half-finished Installationswahl and answers with the first complaint found,
 * or with none. Small checks look at one field or one topic; Ordner, Land and Alles chain them in
 * a fixed order, and that order decides which complaint a choice with several faults gets. Folder,
 * password and group name rules are delegated to helpers, whose text is passed on, partly with a
 * prefix saying what it concerns. No state is kept between calls.
 */
#include "installer/wahl/Wahlpruefung.h"

#include <algorithm>
#include <unordered_map>

#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/http/Adresse.h"
#include "installer/wahl/FeiertageCh.h"
#include "installer/wahl/FeiertageDe.h"
#include "installer/wahl/Gruppe.h"
#include "installer/wahl/Kennworthash.h"
#include "installer/wahl/Ocrsprachen.h"
#include "installer/wahl/Ordnerpruefung.h"

namespace varnek::fristwerk::installer {

namespace {

using Meldung = Wahlpruefung::Meldung;

// Passes "no complaint" through untouched, so that a prefix alone never looks like an error.
Meldung Mit(const char* vorsatz, Meldung m) {
  if (!m) return m;
  return vorsatz + *m;
}

// A value of blanks alone counts as missing, just like an absent one.
bool Leer(const std::optional<std::string>& t) { return !t || basis::Getrimmt(*t).empty(); }

}  // namespace

Meldung Wahlpruefung::Programmordner(const Installationswahl& w) {
  return Mit("Programmordner: ", Ordnerpruefung::Fehler(w.Programmordner, std::nullopt, {}, {}, true));
}

// Compared with the Programmordner as well, so a letter folder inside the program folder is
// refused here and not by the check of the program folder.
Meldung Wahlpruefung::Briefordner(const Installationswahl& w) {
  return Mit("Briefordner: ",
             Ordnerpruefung::Fehler(w.Briefordner, std::nullopt, {{"Programmordner", w.Programmordner}}, {}, true));
}

Meldung Wahlpruefung::Port(const Installationswahl& w) {
  if (w.Port >= 1024 && w.Port <= 65535) return std::nullopt;
  return "Der Port muss zwischen 1024 und 65535 liegen.";
}

Meldung Wahlpruefung::Ordner(const Installationswahl& w) {
  if (auto m = Programmordner(w)) return m;
  if (auto m = Briefordner(w)) return m;
  return Port(w);
}

// Looks only at the fields of the chosen way; leftovers of another way, such as a bad Ollama
// address beside an API key, do not matter.
Meldung Wahlpruefung::Ki(const Installationswahl& w) {
  switch (w.Ki) {
    case KiWeg::ApiSchluessel: {
      const auto& bekannt = Installationswahl::BekannteAnbieter();
      if (!w.Anbieter || std::find(bekannt.begin(), bekannt.end(), *w.Anbieter) == bekannt.end())
        return "Bitte einen Anbieter wählen.";
      if (Leer(w.Schluessel)) return "Bitte den API-Schlüssel eingeben.";
      return std::nullopt;
    }
    case KiWeg::Ollama:
      if (!w.OllamaAdresse || !IstWebadresse(*w.OllamaAdresse))
        return "Bitte die Adresse von Ollama angeben, etwa http://127.0.0.1:11434/v1.";
      return std::nullopt;
    case KiWeg::Lokal:
      if (!w.LokalesLesemodell && !w.LokalesTextmodell)
        return "Das lokale Modell im Programm braucht ein Modell: bitte auf der Seite „Textmodell“ (oder "
               "„Lesemodell“) herunterladen wählen.";
      return std::nullopt;
    // ClaudeAbo ends here, as it needs no further entry.
    default: return std::nullopt;
  }
}

Meldung Wahlpruefung::NurLand(const Installationswahl& w) {
  if (w.Land == "CH" || w.Land == "DE" || w.Land == "AT") return std::nullopt;
  return "Bitte die Schweiz, Deutschland oder Österreich wählen.";
}

// Has a say only for CH and DE. Other countries pass with whatever region is set, so NurLand has
// to run first to catch an unknown country.
Meldung Wahlpruefung::Region(const Installationswahl& w) {
  const std::string region = w.Region.value_or("");
  if (w.Land == "CH" && !FeiertageCh::Kantone().contains(region)) return "Bitte einen Kanton wählen.";
  if (w.Land == "DE" && !FeiertageDe::Laender().contains(region)) return "Bitte ein Bundesland wählen.";
  return std::nullopt;
}

Meldung Wahlpruefung::Sprachen(const Installationswahl& w) {
  if (w.Sprachen.empty()) return "Bitte mindestens eine Sprache der Briefe wählen.";
  const auto& liste = Ocrsprachen::Liste();
  // The first unknown code in the order of the choice is the one named; codes are compared
  // exactly.
  for (const std::string& c : w.Sprachen)
    if (std::none_of(liste.begin(), liste.end(), [&](const auto& p) { return p.first == c; }))
      return "Die Sprache „" + c + "“ kennt Fristwerk nicht.";
  return std::nullopt;
}

Meldung Wahlpruefung::Land(const Installationswahl& w) {
  if (auto m = NurLand(w)) return m;
  if (auto m = Region(w)) return m;
  return Sprachen(w);
}

// Takes the groups in order and holds each against the two main folders and the groups accepted
// before it. Name faults quote the name as typed, folder faults the cleaned name.
Meldung Wahlpruefung::Gruppen(const Installationswahl& w) {
  const std::vector<std::pair<std::string, std::string>> titel = {{"Programmordner", w.Programmordner},
                                                                  {"Briefordner", w.Briefordner}};
  std::vector<Gruppe> geprueft;
  // Upper-cased cleaned name → the first group of that name, so that each name is compared
  // once rather than with every earlier group.
  std::unordered_map<std::string, std::size_t> namen;
  for (const auto& g : w.Gruppen) {
    // Gets an empty list of existing names, because clashes are found through the map below.
    if (auto m = installer::Gruppen::Pruefe(g.Name, {})) return "Gruppe „" + g.Name + "“: " + *m;
    Gruppe c;
    c.Name = installer::Gruppen::Bereinige(g.Name).value_or("");
    // geprueft.size() is the index this group will take once it is pushed. With "Steuern" at 0, a
    // later "  steuern " meets the key STEUERN, is not inserted, and the message quotes entry 0.
    const auto [frueher, neu] = namen.try_emplace(basis::Grossbuchstaben(c.Name), geprueft.size());
    if (!neu) return "Gruppe „" + g.Name + "“: Eine Gruppe „" + geprueft[frueher->second].Name + "“ gibt es schon.";
    c.Id = basis::Guid::Neu();
    std::vector<std::string> ordner;
    for (const std::string& o : g.Ordner) {
      // The group itself, with its folders so far, joins the comparison for this one check.
      Gruppe bisher = c;
      bisher.Ordner = std::make_shared<const std::vector<std::string>>(ordner);
      geprueft.push_back(std::move(bisher));
      auto m = Ordnerpruefung::Fehler(o, std::nullopt, titel, geprueft, false);
      // Taken off before the result is looked at, so geprueft again holds finished groups only and
      // its size stays a valid index for namen.
      geprueft.pop_back();
      if (m) return "Gruppe „" + c.Name + "“: " + *m;
      // Added only after passing, so a folder is not compared with itself but is with the ones
      // before it.
      ordner.push_back(o);
    }
    c.Ordner = std::make_shared<const std::vector<std::string>>(std::move(ordner));
    geprueft.push_back(std::move(c));
  }
  return std::nullopt;
}

// A fault of the password itself is told before a mismatch with the repetition.
Meldung Wahlpruefung::Kennwort(const std::optional<std::string>& kennwort,
                               const std::optional<std::string>& wiederholung) {
  if (auto m = Kennworthash::Fehler(kennwort)) return m;
  if (kennwort != wiederholung) return "Die Kennwörter sind verschieden.";
  return std::nullopt;
}

// Leaving both fields blank means no password. Filling just one of them is treated as an attempt
// and gets the full check.
Meldung Wahlpruefung::KennwortFreiwillig(const std::optional<std::string>& kennwort,
                                         const std::optional<std::string>& wiederholung) {
  if (kennwort.value_or("").empty() && wiederholung.value_or("").empty()) return std::nullopt;
  return Kennwort(kennwort, wiederholung);
}

Meldung Wahlpruefung::Alles(const Installationswahl& w) {
  if (auto m = Ordner(w)) return m;
  if (auto m = Ki(w)) return m;
  if (auto m = Land(w)) return m;
  if (auto m = Gruppen(w)) return m;
  // The choice holds no repetition, so only the password's own rules apply; absent or empty means
  // none is wanted.
  if (w.Kennwort && !w.Kennwort->empty()) return Kennworthash::Fehler(w.Kennwort);
  return std::nullopt;
}

bool Wahlpruefung::BrauchtRegion(const Installationswahl& w) { return w.Land == "CH" || w.Land == "DE"; }

}  // namespace varnek::fristwerk::installer
