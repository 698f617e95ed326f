#pragma once
// Tests only: the fixture of the menu screen tests — the menu page in a real window, pointer
// steps written down for the headless page (which takes a frame after every input), and the X
// clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/more/Popup.h"
#include "ui/controls/more/Textmenue.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Menueseite.h"

namespace varnek::ui::test {

inline MenuItem* Finde(ItemsControl& menue, std::u16string_view kopf) {
  for (std::int32_t i = 0; i < menue.Items().Count(); ++i)
    if (auto* e = dynamic_cast<MenuItem*>(menue.Items()[i].Element()); e && e->Header().Textform() == kopf) return e;
  return nullptr;
}

class MenueFenster : public Seitenfenster<Menueseite> {
protected:
  MenueFenster() : Seitenfenster("varnek-menue", Size{420, 380}) {}

  // A screen point in the window's units, as the host hands it on: the headless page gets the
  // very same position.
  Point Einheit(POINT g) const {
    ScreenToClient(fenster->Griff(), &g);
    const double s = fenster->Fenster().Skalierung();
    return {g.x / s, g.y / s};
  }
  void Zeige(POINT g) {
    Zeiger(g);
    kopflos.push_back(Zeigerereignis(EingabeArt::ZeigerBewegt, Einheit(g), ZeigerTasten::None, ZeigerTasten::None));
  }
  void Rechtsklick(POINT g) {
    Zeige(g);
    Xdo({"click", "3"});
    const Point p = Einheit(g);
    kopflos.push_back(Zeigerereignis(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Rechts, ZeigerTasten::Rechts));
    kopflos.push_back(Zeigerereignis(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::None, ZeigerTasten::Rechts));
  }
  void Klick(POINT g) {
    Zeiger(g);
    Xdo({"click", "1"});
    // So that the next click does not count as a double click.
    treiber->Warte(0.5);
  }
  // The page's bottom-right corner: a place where the pointer hovers nothing.
  void ZeigerWeg() {
    Zeige(Bildschirm(*seite->Wurzel, seite->Wurzel->Lage().Width - 2, seite->Wurzel->Lage().Height - 2));
  }
  // Off the window altogether, for the pictures at rest.
  void ZeigerHinaus() {
    RECT r{};
    ASSERT_TRUE(GetWindowRect(fenster->Griff(), &r));
    Xdo({"mousemove", r.right + 20, r.bottom + 20});
  }
  static EingabeEreignis Zeigerereignis(EingabeArt art, Point p, ZeigerTasten gehalten, ZeigerTasten geaendert) {
    return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, gehalten, geaendert, ModifierKeys::None, 0, 0.5f);
  }
  // The screenshot against the headless page given the same input, a frame after each.
  void Vergleiche(const std::string& name) {
    Menueseite kopie(schriften);
    const auto a = fenster->Vergleiche(name, kopie.Wurzel, kopflos, true);
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }
  ContextMenu& Textmenue() { return *Textmenue::Von(*seite->Feld).Menue(); }
  std::string LiesAblage(const std::string& erwartet) { return treiber->LiesAblage(erwartet); }
  ToolTipService::Dienst* Tipdienst() {
    const Visual* v = seite->Wurzel.get();
    while (v->VisualParent()) v = v->VisualParent();
    auto* wurzel = dynamic_cast<Fensterwurzel*>(const_cast<Visual*>(v));
    return wurzel ? ToolTipService::Von(wurzel).get() : nullptr;
  }
  // The scroll viewer of a submenu, above its first entry.
  static ScrollViewer* Rollfeld(MenuItem& kopf) {
    auto* erster = dynamic_cast<Visual*>(kopf.Generator().ContainerFromIndex(0));
    for (Visual* v = erster; v; v = v->VisualParent())
      if (auto* s = dynamic_cast<ScrollViewer*>(v)) return s;
    return nullptr;
  }

  // The input the headless page gets before its picture.
  std::vector<EingabeEreignis> kopflos;
};

}  // namespace varnek::ui::test
