#include "installer/Still.h"

#include <filesystem>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Umgebungsvariable.h"
#include "installer/ablauf/Schrittfolge.h"
#include "installer/produkt/Installiert.h"
#include "installer/produkt/Programmort.h"
#include "installer/wahl/Wahldatei.h"
#include "installer/wahl/Wahlpruefung.h"

namespace varnek::fristwerk::installer {

namespace {
// A UTF-16 byte-order mark, or a NUL byte among the first few (UTF-16 without one): no JSON
// text in UTF-8 holds either.
bool IstUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  return text.substr(0, 64).find('\0') != std::string_view::npos;
}
}  // namespace

std::int32_t Still::LaufeAsync(const Umgebung& u, const Melde& melde, const basis::Abbruch& abbruch,
                               const Vorgangsquelle& vorgaenge) {
  if (!melde) throw basis::ArgumentNullFehler("melde");
  const Auftrag& a = u.Auftrag;
  if (a.Art != Art::StillInstallieren && a.Art != Art::StillEntfernen) {
    melde(Gebrauch);
    return 2;
  }
  Installationswahl w = u.Vorgabe();

  if (a.Art == Art::StillEntfernen) {
    Kontext k = u.Kontext(w);
    melde(vorgaenge.Entfernen(k, a.Alles, abbruch));
    return 0;
  }

  if (a.WahlDatei) {
    try {
      std::string text = basis::LiesDatei(basis::PfadAus(*a.WahlDatei), Wahldatei::HoechstGroesse);
      if (IstUtf16(text)) {
        melde("Die Wahl " + *a.WahlDatei +
              " lässt sich nicht lesen: Die Datei ist in UTF-16 gespeichert; sie muss UTF-8 sein.");
        return 2;
      }
      if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
      w = Wahldatei::Lies(text, w);
    } catch (const basis::DatenFehler& f) {
      melde("Die Wahl " + *a.WahlDatei + " lässt sich nicht lesen: " + f.what());
      return 2;
    } catch (const basis::EinAusgabeFehler& f) {
      melde("Die Wahl " + *a.WahlDatei + " lässt sich nicht lesen: " + f.what());
      return 2;
    } catch (const basis::ZugriffFehler& f) {
      melde("Die Wahl " + *a.WahlDatei + " lässt sich nicht lesen: " + f.what());
      return 2;
    }
    // The command line wins over the file.
    if (a.Programmordner) w.Programmordner = *a.Programmordner;
    if (a.Briefe) w.Briefordner = *a.Briefe;
    if (a.Port) w.Port = *a.Port;
  }
  if (const auto kennwort = basis::Umgebungsvariable("FWK_KENNWORT"); kennwort && !kennwort->empty())
    w.Kennwort = kennwort;

  Vorgaenge::Liste liste;
  if (const auto inst = Installiert::Lies(w.Programmordner)) {
    melde("Fristwerk " + inst->Fassung + " ist installiert in " + inst->Ordner + ": aktualisiere.");
    w = inst->AlsWahl(w);
    liste = vorgaenge.Aktualisieren(u);
  } else {
    if (const auto fehler = Wahlpruefung::Alles(w)) {
      melde(*fehler);
      return 2;
    }
    liste = vorgaenge.Installieren(u);
  }

  Kontext k = u.Kontext(w);
  const std::string anzahl = std::to_string(liste.size());
  const Ausgang ausgang = Schrittfolge::LaufeAsync(
      liste, k,
      [&](int index, std::optional<Ausgang> ende, const Stand& stand) {
        if (!ende) return;
        melde("[" + std::to_string(index + 1) + "/" + anzahl + "] " + liste[static_cast<std::size_t>(index)]->Name() +
              ": " + stand.Text);
      },
      abbruch);
  if (ausgang != Ausgang::Fertig) {
    melde("Nicht fertig (" + Text(ausgang) + "). Protokoll: " + u.Protokolldatei);
    return 1;
  }
  const std::string programm = Programmort::Pfad(k.App(), "win-x64");
  std::error_code ec;
  if (std::filesystem::exists(basis::PfadAus(programm), ec))
    melde("Fertig. Fristwerk " + k.Fassung() + " ist eingerichtet. Das Programm: " + programm);
  else
    melde("Fertig. Fristwerk " + k.Fassung() +
          " läuft (ohne Programm auf diesem System): " + Programmort::Ersatzadresse(k.Port()));
  return 0;
}

}  // namespace varnek::fristwerk::installer
