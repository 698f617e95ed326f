#include "installer/schritte/Einstellungen.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "basis/Zufall.h"
#include "installer/ablauf/Kontext.h"
#include "installer/produkt/Einstellungsdatei.h"
#include "installer/produkt/Installiert.h"
#include "installer/system/Ordnerschutz.h"
#include "installer/system/Ports.h"
#include "installer/wahl/Einrichtungsangaben.h"
#include "installer/wahl/Kennworthash.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

const char* const Unterordner[] = {"NewDokument", "Import", "ablage"};

// A text file as UTF-8: a byte-order mark is dropped, ill-formed bytes become U+FFFD.
std::string LiesText(const fs::path& datei) {
  std::string text = basis::LiesDatei(datei);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (!basis::IstUtf8(text))
    text = basis::Utf8(basis::Utf16(text, basis::Schlecht::Ersetzen), basis::Schlecht::Ersetzen);
  return text;
}

bool Gibt(const fs::path& pfad) {
  std::error_code ec;
  return fs::exists(pfad, ec);
}

void ErzeugeOrdner(const fs::path& ordner) {
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (ec) {
    basis::WirfSystemfehler("Der Ordner „" + basis::PfadText(ordner) + "“ lässt sich nicht anlegen", ec);
  }
}

void Leere(std::string& geheim) {
  volatile char* p = geheim.data();
  for (std::size_t i = 0; i < geheim.size(); ++i) p[i] = 0;
  geheim.clear();
}

// Only a folder this run creates, or one that holds an installation, gets the protected
// list: replacing the rules of some other existing folder would cut the inheritance of
// everything the user keeps in it.
void SchuetzeProgrammordner(const std::string& app) {
  if (!Gibt(basis::PfadAus(app)) || Installiert::Lies(app)) Ordnerschutz::Programmordner(app);
}

// The same rule for the letters folder, which the user may have chosen among their files.
void Briefordner(const std::string& briefe, const std::function<void(const Stand&)>& p) {
  const fs::path ordner = basis::PfadAus(briefe);
  try {
    if (!Gibt(ordner))
      Ordnerschutz::Briefordner(briefe);
    else
      Ordnerschutz::NurFuerMich(briefe);
    for (const char* unter : Unterordner) Ordnerschutz::NurFuerMich(basis::PfadText(ordner / unter));
  } catch (const basis::ZugriffFehler&) {
    for (const char* unter : Unterordner) ErzeugeOrdner(ordner / unter);
    p(Stand{"Die Rechte des Briefordners " + briefe + " lassen sich nicht auf diese Person beschränken."});
  }
}

}  // namespace

std::string Einstellungen::Zufall(int anzahl) {
  if (anzahl < 0) throw basis::BereichFehler("anzahl");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(anzahl));
  basis::ZufallsBytes(bytes);
  std::string text(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = Alphabet[bytes[i] % Alphabet.size()];
  volatile std::uint8_t* b = bytes.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) b[i] = 0;
  return text;
}

void Einstellungen::SchreibeNurFuerMich(const std::string& datei, std::string_view text) {
  if (!basis::IstUtf8(text)) throw basis::ArgumentFehler("Der Text für " + datei + " ist kein gültiges UTF-8.", "text");
  const fs::path ziel = basis::PfadAus(datei);
  const fs::path neu = basis::NeuPfad(ziel);
  std::error_code ec;
  fs::remove(neu, ec);
  if (ec) {
    basis::WirfSystemfehler("Die Datei " + basis::PfadText(neu) + " lässt sich nicht löschen", ec);
  }
  {
    const auto aus = NeuWindows(basis::PfadText(neu));
    aus->Schreibe({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    aus->Schliesse();
  }
  basis::ErsetzeDurch(neu, ziel);
}

void Einstellungen::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch&) {
  if (!p) throw basis::ArgumentNullFehler("p");
  const std::string app = k.Wahl().Programmordner;
  const fs::path ordner = basis::PfadAus(app);
  SchuetzeProgrammordner(app);

  const fs::path beispielpfad = (k.Paket() ? basis::PfadAus(*k.Paket()) : ordner) / "einstellungen.beispiel";
  const std::string beispiel = Gibt(beispielpfad) ? LiesText(beispielpfad) : std::string();
  const fs::path env = ordner / "einstellungen.env";
  const std::string envText = basis::PfadText(env);

  if (Gibt(env)) {
    k.SetNeu(false);
    SchreibeNurFuerMich(envText, Einstellungsdatei::Ergaenzen(LiesText(env), beispiel));
  } else {
    k.SetNeu(true);
    Installationswahl w = k.Wahl();
    const std::int32_t port = Ports::ErsterFreier(w.Port);
    if (port != w.Port) {
      p(Stand{"Port " + std::to_string(w.Port) + " ist belegt, Fristwerk nimmt " + std::to_string(port) + "."});
      w.Port = port;
      k.SetWahl(w);
    }
    std::int32_t datenbank = Ports::ErsterFreier(Datenbankport);
    if (datenbank == port) datenbank = Ports::ErsterFreier(port + 1);

    std::string saKennwort = Zufall(24);
    std::string inhalt = Einstellungsdatei::Neu(beispiel, w, saKennwort, datenbank);
    Leere(saKennwort);
    SchreibeNurFuerMich(envText, inhalt);
    Leere(inhalt);

    Einrichtungsangaben angaben;
    if (w.Kennwort && !w.Kennwort->empty()) angaben.KennwortHash = Kennworthash::Erzeuge(w.Kennwort);
    angaben.Gruppen = w.Gruppen;
    SchreibeNurFuerMich(basis::PfadText(ordner / "einrichtung.json"), Einrichtungsangaben::Schreibe(angaben));
    for (const auto& gruppe : w.Gruppen)
      for (const auto& eingang : gruppe.Ordner) ErzeugeOrdner(basis::PfadAus(eingang));
  }

  Installiert gelesen;
  gelesen.Einstellungen = Einstellungsdatei::Lies(LiesText(env));
  k.SetPort(gelesen.Port());
  const std::optional<std::string> eigener = gelesen.Briefordner();
  const std::string briefe = eigener && !basis::Getrimmt(*eigener).empty() ? *eigener : k.Wahl().Briefordner;
  Briefordner(briefe, p);
}

}  // namespace varnek::fristwerk::installer
