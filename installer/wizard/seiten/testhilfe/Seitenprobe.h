#pragma once
// Tests only: a set-up choice with its two folders in a fresh temporary folder, the shared
// state the pages edit, and the look-up of a page's controls in the order the page built them.
#include <memory>
#include <string>
#include <vector>

#include "basis/Pfad.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/wahl/Installationswahl.h"
#include "installer/wizard/AssistentSeite.h"
#include "installer/wizard/WahlZustand.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/ScrollViewer.h"

namespace varnek::fristwerk::installer::wizard::test {

struct Seitenprobe {
  Probeordner Ordner;
  WahlZustand Zustand{nullptr, Installationswahl::Vorgabe({Ordner.Unter("Programm"), Ordner.Unter("Briefe")})};
  // Change reports of the pages made through Mache.
  int Meldungen = 0;

  template <typename Seite>
  std::shared_ptr<Seite> Mache() {
    auto s = ui::FrameworkElement::Neu<Seite>(&Zustand);
    s->Geaendert().Abonniere([this](AssistentSeite&) { ++Meldungen; }).Behalten();
    return s;
  }
};

// Every element of type T under `e` (itself included), depth first in child order: panels'
// children, a scroll viewer's content, a content control's element content.
template <typename T>
void Sammle(ui::UIElement* e, std::vector<T*>& aus) {
  if (!e) return;
  if (auto* t = dynamic_cast<T*>(e)) aus.push_back(t);
  if (auto* p = dynamic_cast<ui::Panel*>(e)) {
    for (std::int32_t i = 0; i < p->Children().Count(); ++i) Sammle(p->Children()[i], aus);
  } else if (auto* s = dynamic_cast<ui::ScrollViewer*>(e)) {
    Sammle(s->Content(), aus);
  } else if (auto* c = dynamic_cast<ui::ContentControl*>(e)) {
    Sammle(c->Content().Element(), aus);
  }
}

template <typename T>
std::vector<T*> Alle(ui::UIElement& e) {
  std::vector<T*> aus;
  Sammle(&e, aus);
  return aus;
}

}  // namespace varnek::fristwerk::installer::wizard::test
