#pragma once
// Tests only: the main window on the headless host over test pages, with the engine's runs
// and the system's openers replaced by what the test gives, and keys fed as input records.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Probesystem.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "installer/wizard/testhilfe/Lauftakt.h"
#include "installer/wizard/testhilfe/Testseite.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace varnek::fristwerk::installer::wizard::test {

struct Fensterprobe {
  Pumpe pumpe;
  Probeordner ordner;
  Umgebung u;
  std::shared_ptr<installer::test::Probesystem> system = std::make_shared<installer::test::Probesystem>();
  // The lists the next runs get; a list function that raises stands for a package step that
  // cannot be built.
  std::function<Vorgaenge::Liste(const Umgebung&)> installieren = [](const Umgebung&) { return Vorgaenge::Liste{}; };
  std::function<Vorgaenge::Liste(const Umgebung&)> aktualisieren = [](const Umgebung&) { return Vorgaenge::Liste{}; };
  std::function<std::string(Kontext&, bool)> entfernen = [](Kontext&, bool) { return std::string("Entfernt."); };
  std::vector<std::shared_ptr<Testseite>> seiten;
  int seitenGebaut = 0;
  std::mutex m;
  std::vector<std::string> geoeffnet;  // "Programm <ordner> <port>" and "Ort <ziel>"
  ui::HeadlessHost host;
  std::shared_ptr<Hauptfenster> f;
  std::int64_t zeit = 0;

  explicit Fensterprobe(Art art = Art::Fenster, bool ohneAutostart = false) {
    ui::TextBlock::AlsTextanzeige();
    ui::FluentStile::Verbinde();
    u.Auftrag.Art = art;
    u.Auftrag.Programmordner = ordner.Unter("Programm");
    u.Auftrag.Briefe = ordner.Unter("Briefe");
    u.Auftrag.Port = 18123;
    u.Auftrag.OhneAutostart = ohneAutostart;
    u.Protokolldatei = ordner.Unter("installer.log");
    u.NebenInstaller = ordner.Unter("neben");
    u.System = system;
    seiten = {std::make_shared<Testseite>("Ordner"), std::make_shared<Testseite>("Zusammenfassung")};
  }
  ~Fensterprobe() {
    try {
      if (f && !f->Geschlossen()) {
        // A run still going would hold the window: let it end first.
        if (f->LaufendeSeite()) f->LaufendeSeite()->Abbrechen();
        pumpe.Bis([&] { return f->Laufend() == Hauptfenster::Lauf::Keiner; });
        f->Close();
      }
    } catch (...) {
    }
  }
  Fensterprobe(const Fensterprobe&) = delete;
  Fensterprobe& operator=(const Fensterprobe&) = delete;

  Hauptfenster::Dienste Dienste() {
    Hauptfenster::Dienste d;
    d.Installieren = [this](const Umgebung& x) { return installieren(x); };
    d.Aktualisieren = [this](const Umgebung& x) { return aktualisieren(x); };
    d.Entfernen = [this](Kontext& k, bool alles) { return entfernen(k, alles); };
    d.Oeffnen = [this](ISystem* s, const std::string& o, std::int32_t port) {
      std::lock_guard l(m);
      geoeffnet.push_back(std::string(s ? "Programm " : "Programm ohne System ") + o + " " + std::to_string(port));
      return false;
    };
    d.OeffneOrt = [this](const std::string& ziel) {
      std::lock_guard l(m);
      geoeffnet.push_back("Ort " + ziel);
    };
    return d;
  }

  // Makes and shows the window; `laden` posts nothing, it loads at once.
  void Oeffne(bool laden = true) {
    f = ui::FrameworkElement::Neu<Hauptfenster>(
        &u,
        [this](WahlZustand&) {
          ++seitenGebaut;
          return std::vector<std::shared_ptr<AssistentSeite>>(seiten.begin(), seiten.end());
        },
        Dienste());
    f->SetTheme(ui::Fluent::Hell());
    f->Show(host);
    if (laden) f->Lade();
    Lege();
  }
  ui::HeadlessFenster& Hf() const { return *host.Fenster().at(0); }
  void Lege() {
    if (f->Verbindung()) ui::LayoutManager::Aktualisiere(&f->Verbindung()->Bindung().Fensterwurzel(), Hf().Groesse());
  }
  // The installation a silent run leaves: version, settings, the program's folder.
  void Installiere(const std::string& fassung = "2.4.0\n") const {
    ordner.Schreibe("Programm/FASSUNG", fassung);
    ordner.Schreibe("Programm/einstellungen.env", "FWK_PORT=18090\nFWK_BRIEFE=" + ordner.Unter("Briefe") + "\n");
    ordner.Schreibe("Programm/programm/app/README", "app");
  }
  // Enter on the button as the keyboard gives it: focus, then down (maybe an auto-repeat) and up.
  void Enter(ui::Button& b, bool wiederholung = false) {
    ASSERT_TRUE(b.Focus());
    Hf().Gib(ui::EingabeEreignis::Taste(true, ui::Key::Enter, ui::ModifierKeys::None, wiederholung, ++zeit, 0));
    if (!f->Geschlossen())
      Hf().Gib(ui::EingabeEreignis::Taste(false, ui::Key::Enter, ui::ModifierKeys::None, false, ++zeit, 0));
    pumpe.Leere();
    if (!f->Geschlossen()) Lege();
  }
  template <typename T>
  T* Bildschirm() const {
    return dynamic_cast<T*>(f->Inhalt().Content().Element());
  }
  std::string Protokoll() const { return basis::LiesDatei(basis::PfadAus(u.Protokolldatei)); }
  std::vector<std::string> Geoeffnet() {
    std::lock_guard l(m);
    return geoeffnet;
  }
};

// The shown texts below an element in tree order (buttons by their content), once laid out.
inline void SammleTexte(const ui::Visual& v, std::vector<std::u16string>& aus) {
  if (v.Visibility() != ui::Visibility::Visible) return;
  if (const auto* t = dynamic_cast<const ui::TextBlock*>(&v); t && !t->Text().empty()) aus.push_back(t->Text());
  for (std::int32_t i = 0; i < v.KinderZahl(); ++i)
    if (const ui::Visual* k = v.GetVisualChild(i)) SammleTexte(*k, aus);
}
inline std::vector<std::u16string> Texte(const ui::Visual& wurzel) {
  std::vector<std::u16string> aus;
  SammleTexte(wurzel, aus);
  return aus;
}

}  // namespace varnek::fristwerk::installer::wizard::test
