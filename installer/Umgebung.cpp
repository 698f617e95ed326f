#include "installer/Umgebung.h"

#include <chrono>
#include <filesystem>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "basis/Zufall.h"
#include "installer/ablauf/Protokolle.h"
#include "installer/integration/ISystem.h"
#include "installer/produkt/Installiert.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/system/Benutzerorte.h"
#include "installer/system/Dateiwerk.h"
#include "installer/system/Ports.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {
std::string Verbunden(const std::string& ordner, std::initializer_list<const char*> teile) {
  fs::path p = basis::PfadAus(ordner);
  for (const char* t : teile) p /= t;
  return basis::PfadText(p);
}

bool IstTrenner(char c) { return c == '/' || c == '\\'; }

void Schreibe(const std::string& datei, std::string_view text) {
  try {
    Protokolle::HaengeAn(datei, Protokolle::Zeile(text, std::chrono::system_clock::now()));
  } catch (const basis::EinAusgabeFehler&) {
  } catch (const basis::ZugriffFehler&) {
  }
}

bool IstAdresszeichen(char c) {
  return static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != '"' && c != '<' && c != '>' && c != '\\' &&
         c != '^' && c != '`' && c != '{' && c != '|' && c != '}';
}

// A removal started from a program folder that lost part of itself examines that folder and
// names it, rather than the default folder the user never chose.
bool RestEinerInstallation(Art art, const std::string& ordner) {
  if (art != Art::Entfernen && art != Art::StillEntfernen) return false;
  const fs::path o = basis::PfadAus(ordner);
  return Dateiwerk::Da(o / "FASSUNG") || Dateiwerk::Da(o / "einstellungen.env");
}

}  // namespace

Umgebung Umgebung::Eigene(const installer::Auftrag& auftrag) {
  static const std::shared_ptr<const HttpFabrik> fabrik =
      std::make_shared<const HttpFabrik>([] { return NeuerHttpKlient(std::chrono::minutes(30)); });
  Umgebung u;
  u.Auftrag = auftrag;
  u.System = Systeme::Eigenes();
  u.Http = fabrik;
  u.Protokolldatei = Protokollort(Benutzerorte::Temp(), Benutzerorte::Heim(), Benutzerorte::Variable("XDG_STATE_HOME"),
                                  Benutzerorte::IstWindows(), Benutzerorte::IstMac());
  u.NebenInstaller = NebenOrdner();
  return u;
}

std::string Umgebung::Protokollort(const std::string& temp, const std::optional<std::string>& heim,
                                   const std::optional<std::string>& xdg, bool windows, bool mac) {
  if (windows) return Verbunden(temp, {"fristwerk-installer.log"});
  const bool mitHeim = heim && !heim->empty();
  std::optional<std::string> ordner;
  if (mac && mitHeim)
    ordner = Verbunden(*heim, {"Library", "Logs", "Fristwerk"});
  else if (xdg && !xdg->empty() && basis::PfadAus(*xdg).is_absolute())
    ordner = Verbunden(*xdg, {"fristwerk"});
  else if (mitHeim)
    ordner = Verbunden(*heim, {".local", "state", "fristwerk"});

  // Only failures of the file system lead to the fallbacks; anything else is a fault.
  const auto versuche = [](auto&& tu) -> std::optional<std::string> {
    try {
      return tu();
    } catch (const fs::filesystem_error&) {
    } catch (const basis::EinAusgabeFehler&) {
    } catch (const basis::ZugriffFehler&) {
    }
    return std::nullopt;
  };
  if (ordner)
    if (auto p = versuche([&] {
          NurFuerMich(*ordner);
          return Verbunden(*ordner, {"installer.log"});
        }))
      return *p;
  if (auto p = versuche([&] {
        return Verbunden(Benutzerorte::ErstelleNeuenOrdner(temp, "fristwerk-installer-"), {"installer.log"});
      }))
    return *p;
  return basis::PfadText(basis::PfadAus(temp) / ("fristwerk-installer-" + basis::ZufallsKennung()) / "installer.log");
}

void Umgebung::NurFuerMich(const std::string& ordner) { Benutzerorte::ErstelleEigenenOrdner(ordner); }

std::string Umgebung::NebenOrdner() {
  std::string basisordner;
  if (auto selbst = Benutzerorte::EigenerPfad())
    basisordner = basis::PfadText(basis::PfadAus(*selbst).parent_path());
  else
    basisordner = basis::PfadText(fs::current_path());
  return NebenOrdner(basisordner);
}

std::string Umgebung::NebenOrdner(std::string_view basisordner) {
  std::string ordner(basisordner);
  while (ordner.size() > 1 && IstTrenner(ordner.back()) && !(ordner.size() == 3 && ordner[1] == ':')) ordner.pop_back();
  // "….app" + separator + "Contents" + separator + "MacOS"
  static constexpr std::string_view innen = "Contents";
  static constexpr std::string_view macos = "MacOS";
  const std::size_t laenge = 4 + 1 + innen.size() + 1 + macos.size();
  if (ordner.size() >= laenge) {
    const std::string_view ende = std::string_view(ordner).substr(ordner.size() - laenge);
    if (ende.substr(0, 4) == ".app" && IstTrenner(ende[4]) && ende.substr(5, innen.size()) == innen &&
        IstTrenner(ende[5 + innen.size()]) && ende.substr(6 + innen.size()) == macos) {
      std::string bundle = ordner.substr(0, ordner.size() - (laenge - 4));  // ends in ".app"
      const std::size_t trenner = bundle.find_last_of("/\\");
      if (trenner == std::string::npos) return ordner;
      return trenner == 0 ? bundle.substr(0, 1) : bundle.substr(0, trenner);
    }
  }
  return ordner;
}

const std::string& Umgebung::StandardQuelle() { return PaketFinden::StandardQuelle(); }

Installationswahl Umgebung::Vorgabe() const {
  const Orte orte = Orte::Vorgabe();
  std::string programmordner;
  if (Auftrag.Programmordner)
    programmordner = *Auftrag.Programmordner;
  else if (!NebenInstaller.empty() &&
           (Installiert::Lies(NebenInstaller) || RestEinerInstallation(Auftrag.Art, NebenInstaller)))
    programmordner = NebenInstaller;
  else
    programmordner = orte.Programmordner;
  const std::string briefordner = Auftrag.Briefe.value_or(orte.Briefordner);

  Installationswahl w = Installationswahl::Vorgabe(Orte{programmordner, briefordner});
  if (Auftrag.Port)
    w.Port = *Auftrag.Port;
  else if (!Ports::Frei(w.Port))
    w.Port = Ports::ErsterFreier(w.Port);
  if (Auftrag.OhneAutostart) {
    w.Autostart = false;
    w.Verknuepfungen = false;
  }
  return w;
}

std::string Umgebung::Quelle() const {
  if (!Auftrag.Quelle) return StandardQuelle();
  std::string adresse = *Auftrag.Quelle;
  if (adresse.empty() || adresse.back() != '/') adresse += '/';
  const std::size_t trenner = adresse.find("://");
  bool gut = trenner != std::string::npos && (basis::GleichOhneFallAscii(adresse.substr(0, trenner), "https") ||
                                              basis::GleichOhneFallAscii(adresse.substr(0, trenner), "http"));
  if (gut) {
    const std::size_t hostanfang = trenner + 3;
    const std::size_t hostende = adresse.find_first_of("/?#", hostanfang);
    std::string_view host = std::string_view(adresse).substr(hostanfang, hostende - hostanfang);
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    gut = !host.empty() && host[0] != ':';
    for (char c : adresse) gut = gut && IstAdresszeichen(c);
  }
  if (!gut) throw basis::DatenFehler("Adresse: „" + *Auftrag.Quelle + "“ ist keine absolute http- oder https-Adresse.");
  return adresse;
}

installer::Kontext Umgebung::Kontext(const Installationswahl& wahl,
                                     std::function<void(const std::string&)> weiter) const {
  std::string datei = Protokolldatei;
  auto protokoll = [datei = std::move(datei), weiter = std::move(weiter)](const std::string& text) {
    Schreibe(datei, text);
    if (weiter) weiter(text);
  };
  std::shared_ptr<HttpKlient> http;
  if (Http && *Http) http = (*Http)();
  installer::Kontext k(wahl, System, std::move(protokoll), std::move(http), Zeitgeber::System());
  k.SetTestmodus(Auftrag.OhneAutostart);
  return k;
}

std::shared_ptr<PaketFinden> Umgebung::Paket() const {
  return std::make_shared<PaketFinden>(Auftrag.Paket, NebenInstaller, Quelle(), EigeneFassung());
}

void Umgebung::Protokolliere(std::string_view text) const { Schreibe(Protokolldatei, text); }

std::string Umgebung::Text() const {
  return basis::Textform("Umgebung")
      .Feld("Auftrag", Auftrag)
      .Feld("System", std::string(System ? "ISystem" : ""))
      .Feld("Http", std::string(Http ? "HttpFabrik" : ""))
      .Feld("Protokolldatei", Protokolldatei)
      .Feld("NebenInstaller", NebenInstaller)
      .Ende();
}

}  // namespace varnek::fristwerk::installer
