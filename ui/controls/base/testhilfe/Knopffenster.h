/*
 * Lets a test click and type at controls without a host window. The constructor stacks the
 * elements at the top left, builds the root and the input manager on it, and runs a first layout.
 * After that the pointer and key helpers build input events and pass them to the manager. Befehl
 * stands in for a button's command and records the calls it gets.
 */
#pragma once
// Tests only: a window without a host holding a column of elements, each 100 × 30, with its
// input manager; pointer and key records fed as a host would; a command whose can-execute is
// set by the test.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/ICommand.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui::test {

// A filled surface around the content, so that the pointer hits the button.
inline std::shared_ptr<ControlTemplate> Flaechenvorlage() {
  // Built on the first call and then shared by every button that gets it.
  static const auto vorlage =
      std::make_shared<ControlTemplate>(&ButtonBase::KlassenTyp(), [](Control&, VorlagenKontext& k) {
        auto flaeche = FrameworkElement::Neu<Border>();
        flaeche->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200}));
        flaeche->SetChild(ContentControl::Darsteller(&k));
        return std::shared_ptr<FrameworkElement>(flaeche);
      });
  return vorlage;
}

struct Knopffenster {
  std::shared_ptr<StackPanel> Inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Built on a raw pointer to the root. It is declared after Wurzel and is therefore destroyed
  // before it.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  // Goes up by one with each event, so later events carry later times.
  std::int64_t Zeit = 0;

  explicit Knopffenster(const std::vector<std::shared_ptr<FrameworkElement>>& kinder) {
    Inhalt->SetUseLayoutRounding(false);
    Inhalt->SetHorizontalAlignment(HorizontalAlignment::Left);
    Inhalt->SetVerticalAlignment(VerticalAlignment::Top);
    // The fixed size makes hit points easy to work out: the second child covers y 30 to 60, so its
    // centre is (50, 45). Ten children fill the height of 300 used in Lege.
    for (const auto& k : kinder) {
      k->SetWidth(100);
      k->SetHeight(30);
      // A control that already has a template or a template root keeps it, and toggle switches
      // don't get the plain surface.
      if (auto* c = dynamic_cast<Control*>(k.get()); c && !c->Template() && !c->Vorlagenwurzel())
        if (dynamic_cast<ButtonBase*>(c) && !dynamic_cast<ToggleSwitch*>(c)) c->SetTemplate(Flaechenvorlage());
      Inhalt->Children().Add(k);
    }
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }

  bool Zeiger(EingabeArt art, Point p, std::uint32_t id = 1, ZeigerTasten taste = ZeigerTasten::Links) {
    // Held describes the state after the event: a press reports the button as held and changed, a
    // release as changed only, and a move reports neither.
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::None;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : taste;
    return Verwaltung->Verarbeite(
        EingabeEreignis::Zeiger(art, id, ZeigerArt::Maus, p, gehalten, geaendert, ModifierKeys::None, ++Zeit, 0.5f));
  }
  bool Druecke(Point p, std::uint32_t id = 1) { return Zeiger(EingabeArt::ZeigerGedrueckt, p, id); }
  bool Bewege(Point p, std::uint32_t id = 1) { return Zeiger(EingabeArt::ZeigerBewegt, p, id); }
  bool Lasse(Point p, std::uint32_t id = 1) { return Zeiger(EingabeArt::ZeigerLosgelassen, p, id); }
  bool Taste(bool runter, Key key, ModifierKeys mod = ModifierKeys::None, bool wiederholt = false) {
    return Verwaltung->Verarbeite(EingabeEreignis::Taste(runter, key, mod, wiederholt, ++Zeit, 0));
  }
  // Returns the result of the press; that of the release is dropped.
  bool Tippe(Key key, ModifierKeys mod = ModifierKeys::None) {
    const bool runter = Taste(true, key, mod);
    Taste(false, key, mod);
    return runter;
  }
};

// A command with a switchable can-execute that counts its executions and parameters.
class Befehl : public ICommand {
public:
  bool Kann = true;
  int Ausgefuehrt = 0;
  Objekt LetzterParameter;
  std::vector<Handler> Handler;

  bool CanExecute(const Objekt&) override { return Kann; }
  // Doesn't look at Kann, so a call made while it is false is counted too and a test can notice
  // it.
  void Execute(const Objekt& p) override {
    ++Ausgefuehrt;
    LetzterParameter = p;
  }
  void AddCanExecuteChanged(const ICommand::Handler& h) override { Handler.push_back(h); }
  void RemoveCanExecuteChanged(const ICommand::Handler& h) override {
    // Searches from the back and removes one match, so a handler added twice stays registered
    // once; an unknown one changes nothing.
    for (auto it = Handler.end(); it != Handler.begin();)
      if (*--it == h) {
        Handler.erase(it);
        return;
      }
  }
  void Melde(bool kann) {
    Kann = kann;
    // Kann is already set, so a handler that asks CanExecute gets the new answer. Looping over a
    // copy lets handlers add or remove registrations without invalidating the iteration.
    const auto kopie = Handler;
    for (const auto& h : kopie) (*h)();
  }
};

}  // namespace varnek::ui::test
