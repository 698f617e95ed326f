#pragma once
// Tests only: a Window with a column of elements shown on the headless host, fed with keys
// through the headless window as the system would.
#include <memory>
#include <vector>

#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/fenster/Window.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui::test {

struct Hostfenster {
  HeadlessHost Host;
  std::shared_ptr<Window> Fenster;
  std::shared_ptr<StackPanel> Spalte = FrameworkElement::Neu<StackPanel>();
  std::int64_t Zeit = 0;

  explicit Hostfenster(const std::vector<std::shared_ptr<FrameworkElement>>& kinder = {}) {
    TextBlock::AlsTextanzeige();
    Fenster = FrameworkElement::Neu<Window>();
    for (const auto& k : kinder) Spalte->Children().Add(k);
    Fenster->SetContent(Objekt(Spalte));
  }
  // A shown window lives until it closes (its connection holds it, as the host would).
  ~Hostfenster() {
    try {
      if (Fenster && !Fenster->Geschlossen()) Fenster->Close();
    } catch (...) {
    }
  }
  Hostfenster(const Hostfenster&) = delete;
  Hostfenster& operator=(const Hostfenster&) = delete;

  void Zeige() {
    Fenster->Show(Host);
    Lege();
  }
  void Lege() { Lege(Hf().Groesse()); }
  void Lege(Size groesse) { LayoutManager::Aktualisiere(&Fenster->Verbindung()->Bindung().Fensterwurzel(), groesse); }
  EingabeVerwaltung& Eingabe() const { return Fenster->Verbindung()->Bindung().Eingabe(); }
  HeadlessFenster& Hf() const { return *Host.Fenster().at(0); }
  // Down and up; the answer is whether the down record was handled.
  bool Tippe(Key taste, ModifierKeys mod = ModifierKeys::None) {
    // Held as the host's input path holds it: a key may close the window.
    const auto halter = Fenster->Verbindung()->Bindung().shared_from_this();
    const bool behandelt = Eingabe().Verarbeite(EingabeEreignis::Taste(true, taste, mod, false, ++Zeit, 0));
    if (Fenster->Verbindung())
      Fenster->Verbindung()->Bindung().Eingabe().Verarbeite(
          EingabeEreignis::Taste(false, taste, mod, false, ++Zeit, 0));
    return behandelt;
  }
};

}  // namespace varnek::ui::test
