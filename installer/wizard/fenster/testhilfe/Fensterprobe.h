#pragma once
// Tests only: the main window on the headless host over test pages (or the pages the test
// gives), with the engine's runs and the system's openers replaced by what the test gives,
// clicks and keys fed as input records, and the drawn frame as a PNG in the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/Ausgabe.h"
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
#include "ui/graphics/testhilfe/Flaechenbild.h"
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
  // When set, the wizard's pages instead of `seiten`.
  Hauptfenster::Seitenquelle seitenquelle;
  int seitenGebaut = 0;
  std::mutex m;
  std::vector<std::string> geoeffnet;  // "Programm <ordner> <port>" and "Ort <ziel>"
  ui::HeadlessHost host;
  std::shared_ptr<Hauptfenster> f;
  std::int64_t zeit = 0;

  // The folders of the run go below `unter`, by default into the temporary folder.
  explicit Fensterprobe(Art art = Art::Fenster, bool ohneAutostart = false, const std::filesystem::path& unter = {})
      : ordner(unter) {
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
    Oeffne(host, laden);
    Lege();
  }
  // The same on another host (the Windows host of the window tests), which lays out itself.
  void Oeffne(ui::IVarnekHost& auf, bool laden = true) {
    f = ui::FrameworkElement::Neu<Hauptfenster>(
        &u,
        [this](WahlZustand& z) {
          ++seitenGebaut;
          if (seitenquelle) return seitenquelle(z);
          return std::vector<std::shared_ptr<AssistentSeite>>(seiten.begin(), seiten.end());
        },
        Dienste());
    f->SetTheme(ui::Fluent::Hell());
    f->Show(auf);
    if (laden) f->Lade();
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
    Nach();
  }
  // The text faces the pictures are drawn with.
  void Schriften(const std::shared_ptr<varnek::text::Schriftbibliothek>& schriften) {
    f->SetValue(ui::TextElement::SchriftbibliothekProperty, schriften);
    f->SetValue(ui::TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    f->SetValue(ui::TextElement::FontSizeProperty, 14.0);
  }
  // The window as drawn once its animations have ended, written as `datei` (.png) into the
  // build folder.
  void Foto(const std::string& datei) {
    Lege();
    Hf().Takte(std::chrono::milliseconds(zeit += 16));
    Hf().Takte(std::chrono::milliseconds(zeit += 400));
    ASSERT_TRUE(Hf().LetzteFlaeche()) << datei;
    const ui::PixelFlaeche& bild = *Hf().LetzteFlaeche();
    EXPECT_EQ(bild.Breite(), 900) << datei;
    ui::test::SchreibePng(bild, basis::test::Ausgabepfad(datei + ".png"));
  }

  // A left click at the element's centre, as the mouse gives it: move, press, release.
  void Klicke(const ui::UIElement& e) {
    const ui::Point mitte = e.LokalZuWurzel().Transform({e.Lage().Width / 2, e.Lage().Height / 2});
    const auto zeiger = [&](ui::EingabeArt art, ui::ZeigerTasten tasten, ui::ZeigerTasten geaendert) {
      Hf().Gib(ui::EingabeEreignis::Zeiger(art, 1, ui::ZeigerArt::Maus, mitte, tasten, geaendert,
                                           ui::ModifierKeys::None, ++zeit, 0.5f));
    };
    zeiger(ui::EingabeArt::ZeigerBewegt, ui::ZeigerTasten::None, ui::ZeigerTasten::None);
    zeiger(ui::EingabeArt::ZeigerGedrueckt, ui::ZeigerTasten::Links, ui::ZeigerTasten::Links);
    if (!f->Geschlossen()) zeiger(ui::EingabeArt::ZeigerLosgelassen, ui::ZeigerTasten::None, ui::ZeigerTasten::Links);
    Nach();
  }
  // One key pressed and released.
  void Taste(ui::Key taste, ui::ModifierKeys mit = ui::ModifierKeys::None) {
    Hf().Gib(ui::EingabeEreignis::Taste(true, taste, mit, false, ++zeit, 0));
    if (!f->Geschlossen()) Hf().Gib(ui::EingabeEreignis::Taste(false, taste, mit, false, ++zeit, 0));
    Nach();
  }
  // Characters into the focused element, one scalar value each.
  void Tippe(std::u32string_view text) {
    for (char32_t z : text)
      Hf().Gib(ui::EingabeEreignis::Text(static_cast<std::int32_t>(z), ui::ModifierKeys::None, ++zeit));
    Nach();
  }
  // Tab until the element has the focus; false when it is not reached in a round of 60.
  bool TabBis(const ui::UIElement& e) {
    for (int i = 0; i < 60 && !e.IsFocused(); ++i) Taste(ui::Key::Tab);
    return e.IsFocused();
  }
  template <typename T>
  T* Bildschirm() const {
    return dynamic_cast<T*>(f->Inhalt().Content().Element());
  }
  // What the input set off, then the new layout.
  void Nach() {
    pumpe.Leere();
    if (!f->Geschlossen()) Lege();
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
