// Menus and tooltips in the Fluent themes, in headless windows reached by scripted pointer
// records: a text box's menu with spelling suggestions, a context menu with checks, an icon,
// gesture texts and two nested submenus opened by hovering, once to the right and once flipped
// to the left at the window's edge, and a tooltip flipped above its pointer at the bottom edge;
// light and dark, at scale 1 and 1.5.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "text/unicode/IRechtschreibpruefer.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Popup.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/Textmenue.h"
#include "ui/controls/more/ToolTip.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;

constexpr int Zellbreite = 560, Zellhoehe = 300;

class Probepruefer : public text::IRechtschreibpruefer {
public:
  bool IstRichtig(std::u16string_view w) override { return w != u"Fehlr"; }
  std::int32_t Aenderungen() const override { return 0; }
  std::vector<std::u16string> Vorschlaege(std::u16string_view) override { return {u"Fehler", u"Fehlern", u"Fehl_er"}; }
  void IgnoriereUeberall(std::u16string_view) override {}
  void NimmAuf(std::u16string_view) override {}
};

Point Mitte(const UIElement& e) {
  const Rect r = Popup::Huelle(e);
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

void Rechtsklick(Knopfbuehne& b, Point p) {
  b.Bewege(p);
  b.Zeiger(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Rechts, ZeigerTasten::Rechts);
  b.Zeiger(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::None, ZeigerTasten::Rechts);
  b.Takte(4);
}

std::shared_ptr<MenuItem> Eintrag(const char16_t* kopf, const char16_t* geste = u"") {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(Objekt(kopf));
  e->SetInputGestureText(geste);
  return e;
}

struct Zelle {
  std::function<std::shared_ptr<Control>()> Mache;
  std::function<void(Knopfbuehne&)> Stelle;
};

std::shared_ptr<Grid> Flaeche(std::shared_ptr<FrameworkElement> kind) {
  auto g = FrameworkElement::Neu<Grid>();
  g->Children().Add(std::move(kind));
  return g;
}

std::shared_ptr<Control> Halter(std::shared_ptr<UIElement> inhalt) {
  auto h = FrameworkElement::Neu<ContentControl>();
  h->SetContent(std::move(inhalt));
  h->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Stretch);
  h->SetValue(Control::VerticalContentAlignmentProperty, VerticalAlignment::Stretch);
  return h;
}

// A text box with a misspelt word: a click puts the caret into it, a right-click opens its menu.
Zelle Textmenuezelle() {
  auto feld = std::make_shared<std::shared_ptr<TextBox>>();
  return {[=] {
            auto t = FrameworkElement::Neu<TextBox>();
            t->SetText(u"Ein Fehlr im Satz");
            t->SetIsSpellCheckEnabled(true);
            t->SetSpellCheckDictionary(std::make_shared<Probepruefer>());
            t->SetWidth(220);
            t->SetHorizontalAlignment(HorizontalAlignment::Left);
            t->SetVerticalAlignment(VerticalAlignment::Top);
            *feld = t;
            return Halter(Flaeche(t));
          },
          [=](Knopfbuehne& b) {
            const Rect r = Popup::Huelle(**feld);
            const Point wort{r.X + 52, r.Y + r.Height / 2};
            b.Bewege(wort);
            b.Druecke(wort);
            b.Loslassen(wort);
            b.Takte(4);
            Rechtsklick(b, wort);
            b.Takte(20);
            // Also when it is the first menu of the process.
            EXPECT_TRUE(Textmenue::Von(**feld).Menue()->IsOpen());
          }};
}

// A context menu on an area at one edge; hovering opens "Ansicht", then "Zoom" inside it.
Zelle Untermenuezelle(bool rechtsAmRand) {
  auto ziel = std::make_shared<std::shared_ptr<Border>>();
  auto ansicht = std::make_shared<std::shared_ptr<MenuItem>>();
  auto zoom = std::make_shared<std::shared_ptr<MenuItem>>();
  return {[=] {
            auto z = FrameworkElement::Neu<Border>();
            z->SetWidth(60);
            z->SetHeight(40);
            z->SetHorizontalAlignment(rechtsAmRand ? HorizontalAlignment::Right : HorizontalAlignment::Left);
            z->SetVerticalAlignment(VerticalAlignment::Top);
            z->SetBackground(std::make_shared<SolidColorBrush>(Color{40, 128, 128, 128}));
            auto menue = FrameworkElement::Neu<ContextMenu>();
            auto umbruch = Eintrag(u"_Zeilenumbruch");
            umbruch->SetIsCheckable(true);
            umbruch->SetIsChecked(true);
            auto bild = Eintrag(u"_Bild speichern", u"Strg+S");
            bild->SetIcon(PathGeometry::Parse(u"M 2 2 L 14 2 L 14 14 L 2 14 Z"));
            auto aus = Eintrag(u"_Drucken", u"Strg+P");
            aus->SetIsEnabled(false);
            auto a = Eintrag(u"_Ansicht");
            auto zm = Eintrag(u"_Zoom");
            for (const char16_t* s : {u"50 %", u"100 %", u"200 %"}) {
              auto e = Eintrag(s);
              e->SetIsCheckable(true);
              e->SetIsChecked(s[0] == u'1');
              zm->Items().Add(Objekt(e));
            }
            a->Items().Add(Objekt(Eintrag(u"_Groß")));
            a->Items().Add(Objekt(zm));
            a->Items().Add(Objekt(Eintrag(u"_Klein")));
            for (auto& e : {Eintrag(u"_Kopieren", u"Strg+C"), umbruch, bild, aus}) menue->Items().Add(Objekt(e));
            menue->Items().Add(Objekt(FrameworkElement::Neu<Separator>()));
            menue->Items().Add(Objekt(a));
            ContextMenuService::SetContextMenu(z.get(), menue);
            *ziel = z;
            *ansicht = a;
            *zoom = zm;
            return Halter(Flaeche(z));
          },
          [=](Knopfbuehne& b) {
            Rechtsklick(b, Mitte(**ziel));
            b.Takte(10);
            b.Bewege(Mitte(**ansicht));
            b.Takte(40);
            b.Bewege(Mitte(**zoom));
            b.Takte(40);
            ASSERT_TRUE((*zoom)->IsSubmenuOpen());
            const Rect kopf = Popup::Huelle(**ansicht);
            const Rect unter = Popup::Huelle(**zoom);
            auto* erster = dynamic_cast<UIElement*>((*zoom)->Items().Element(0).Element());
            ASSERT_TRUE(erster);
            const Rect innen = Popup::Huelle(*erster);
            // The first level opens on the side with room: right, or left at the right edge; the
            // nested one to the right of its header wherever that has room, inside the window.
            if (rechtsAmRand)
              EXPECT_LE(unter.X + unter.Width, kopf.X + 1);
            else
              EXPECT_GE(unter.X, kopf.X + kopf.Width - 1);
            EXPECT_GE(innen.X, unter.X + unter.Width - 1);
            EXPECT_LE(innen.X + innen.Width, Zellbreite + 0.5);
          }};
}

// A button at the bottom right whose tooltip has no room below the pointer.
Zelle Tooltipzelle() {
  auto knopf = std::make_shared<std::shared_ptr<Button>>();
  return {[=] {
            auto k = FrameworkElement::Neu<Button>();
            k->SetContent(u"Speichern");
            k->SetHorizontalAlignment(HorizontalAlignment::Right);
            k->SetVerticalAlignment(VerticalAlignment::Bottom);
            ToolTipService::SetToolTip(k.get(), Objekt(u"Speichert alle geänderten Dateien"));
            *knopf = k;
            return Halter(Flaeche(k));
          },
          [=](Knopfbuehne& b) {
            b.Bewege(Mitte(**knopf));
            b.Takte(50);
          }};
}

TEST(FluentMenueGalerie, TextMenuSubmenusAndTooltip) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  const std::vector<Zelle> zellen = {Textmenuezelle(), Untermenuezelle(false), Untermenuezelle(true), Tooltipzelle()};
  for (const double skalierung : {1.0, 1.5}) {
    std::vector<std::vector<std::vector<std::uint8_t>>> bilder;
    for (const bool dunkel : {false, true}) {
      std::vector<std::vector<std::uint8_t>> reihe;
      for (const Zelle& z : zellen) {
        Knopfbuehne b(z.Mache(), Fluent::Standardtheme(dunkel), schriften, Zellbreite, Zellhoehe);
        b.Fenster->SetzeSkalierung(skalierung);
        b.Takte(2);
        z.Stelle(b);
        b.Takte(4);
        ASSERT_TRUE(b.Fenster->LetzteFlaeche());
        reihe.push_back(b.Bild());
      }
      bilder.push_back(std::move(reihe));
    }
    const int zb = static_cast<int>(Zellbreite * skalierung), zh = static_cast<int>(Zellhoehe * skalierung);
    int w = 0, h = 0;
    const auto bild = test::Zusammensetzen(bilder, zb, zh, 2, 128, w, h);
    basis::test::SchreibePng(basis::test::Ausgabepfad(skalierung == 1 ? "menue_galerie.png" : "menue_galerie_1_5.png"),
                             bild, w, h);
  }
}

}  // namespace
}  // namespace varnek::ui
