#include "ui/hosts/VarnekApp.h"

#include "basis/Ereignis.h"
#include "basis/Fehler.h"
#include "ui/hosts/Plattformhost.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {

namespace {

// The build switch "Varnek.UI.App.Windows".
#ifndef VARNEK_UI_APP_WINDOWS
#define VARNEK_UI_APP_WINDOWS 1
#endif
constexpr bool WindowsHostEingeschaltet = VARNEK_UI_APP_WINDOWS != 0;

basis::Abo& Verbindung() {
  static basis::Abo abo;
  return abo;
}

[[noreturn]] void NichtVerfuegbar(HostArt art) {
  throw basis::NichtUnterstuetztFehler(
      "Der Host " + Text(art) +
      " läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier abgeschaltet).");
}

}  // namespace

void VarnekApp::Beende() { Verbindung().Kuendigen(); }

void VarnekApp::Verbinde(const std::shared_ptr<VarnekApp>& anwendung, HostArt art) {
  Beende();
  std::weak_ptr<VarnekApp> schwach = anwendung;
  Verbindung() = Anwendung::UnhandledException().Abonniere([schwach](UnbehandelteAusnahmeEventArgs& args) {
    const bool behandelt = args.Behandelt;
    if (auto app = schwach.lock()) app->BeiUnbehandelterAusnahme(args);
    args.Behandelt = behandelt;
  });
}

std::unique_ptr<IVarnekHost> VarnekApp::ErzeugeHost(HostArt art) {
  switch (art) {
    case HostArt::Windows: {
      if (!WindowsHostEingeschaltet) NichtVerfuegbar(art);
      std::unique_ptr<IVarnekHost> host = ErzeugePlattformhost(art);
      if (!host) NichtVerfuegbar(art);
      return host;
    }
    case HostArt::Linux:
    case HostArt::MacOS:
    case HostArt::Browser: NichtVerfuegbar(art);
    case HostArt::Android:
      throw basis::NichtUnterstuetztFehler(
          "Auf Android startet die Anwendung über ihre eigene Einstiegsklasse "
          "Varnek.UI.App.VarnekAppActivity, nicht über VarnekApp.Starte.");
    case HostArt::IOS:
      throw basis::NichtUnterstuetztFehler(
          "Auf iOS startet die Anwendung über ihre eigene Einstiegsklasse "
          "Varnek.UI.App.VarnekAppDelegate, nicht über VarnekApp.Starte.");
    case HostArt::Headless: return std::make_unique<HeadlessHost>();
  }
  NichtVerfuegbar(art);
}

void VarnekApp::Zeige(IVarnekHost& host, VarnekApp& anwendung) {
  anwendung.BeimStart(host);
  if (!anwendung.MitHauptfenster()) return;
  const std::shared_ptr<IHauptfenster> fenster = anwendung.ErzeugeHauptfenster();
  if (!fenster) throw basis::OperationFehler("ErzeugeHauptfenster hat kein Fenster geliefert.");
  fenster->Show(host);
}

void VarnekApp::Laufe(IVarnekHost& host, const std::shared_ptr<VarnekApp>& anwendung) {
  IVarnekHost* h = &host;
  std::shared_ptr<VarnekApp> app = anwendung;
  host.Starte([h, app] { Zeige(*h, *app); });
}

std::int32_t VarnekApp::Starte(const std::shared_ptr<VarnekApp>& anwendung, std::optional<HostArt> wahl) {
  if (!anwendung) throw basis::ArgumentNullFehler("anwendung");
  HostArt art = HostArt::Headless;
  if (anwendung->MitHauptfenster()) {
    if (!wahl)
      throw basis::NichtUnterstuetztFehler(
          "Varnek.UI kennt diese Plattform nicht; mit VARNEK_UI_HOST=headless läuft die "
          "Anwendung ohne Fenster.");
    art = *wahl;
  }
  Verbinde(anwendung, art);
  const std::unique_ptr<IVarnekHost> host = ErzeugeHost(art);
  Laufe(*host, anwendung);
  return 0;
}

}  // namespace varnek::ui
