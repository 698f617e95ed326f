// Toolbars, status bars, tabs and splitters in the Fluent themes, in headless windows: the
// separator lines across a row and along a column, the overflow list opened and used by
// scripted presses, and a gallery light and dark (tabs on four sides, split containers, a dock
// splitter, toolbars at three widths with the overflow open, status bars).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/more/Popup.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/SplitContainer.h"
#include "ui/controls/more/Splitter.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/TabItem.h"
#include "ui/controls/more/ToolBar.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;

// The window size of one gallery cell, also used when the pictures are joined.
constexpr int Zellbreite = 360, Zellhoehe = 240;

// Wraps an element into a control that can be the content of a stage. Stretching hands it the
// whole window, so its own size and alignment decide where it sits.
std::shared_ptr<Control> Halter(std::shared_ptr<UIElement> inhalt) {
  auto h = FrameworkElement::Neu<ContentControl>();
  h->SetContent(std::move(inhalt));
  h->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Stretch);
  h->SetValue(Control::VerticalContentAlignmentProperty, VerticalAlignment::Stretch);
  return h;
}

// The centre of the element's outer rectangle, used as a pointer position on the stage. A
// rectangle at 10, 20 of 100 by 30 gives 60, 35.
Point Mitte(const UIElement& e) {
  const Rect r = Popup::Huelle(e);
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// The pointer moves first so that the target is already under it when the press arrives. The ticks
// afterwards let the window take up the result before the caller checks it.
void Klicke(Knopfbuehne& b, Point p) {
  b.Bewege(p);
  b.Druecke(p);
  b.Loslassen(p);
  b.Takte(4);
}

// A toolbar with five buttons and a separator, and a counter for their clicks. The click handlers
// hold a pointer to this object, so it must stay where it was built and outlive any click on its
// buttons; a copy would leave the counting with the first object.
struct Leiste {
  std::shared_ptr<ToolBar> Bar = FrameworkElement::Neu<ToolBar>();
  std::vector<std::shared_ptr<ButtonBase>> Knoepfe;
  std::shared_ptr<Separator> Trenner = FrameworkElement::Neu<Separator>();
  int Klicks = 0;

  // The size given runs along the bar: the width of a row, the height of a column.
  explicit Leiste(double breite, Orientation richtung = Orientation::Horizontal) {
    Bar->SetOrientation(richtung);
    // Keeps the bar at its own size in the corner, although the holder stretches its content.
    Bar->SetHorizontalAlignment(HorizontalAlignment::Left);
    Bar->SetVerticalAlignment(VerticalAlignment::Top);
    if (richtung == Orientation::Horizontal)
      Bar->SetWidth(breite);
    else
      Bar->SetHeight(breite);
    for (const char16_t* text : {u"Neu", u"Öffnen", u"Speichern", u"Fett", u"Drucken"}) {
      std::shared_ptr<ButtonBase> b;
      // The first letter picks the kind: "Fett" becomes a checked toggle, the others plain
      // buttons.
      if (text[0] == u'F') {
        auto t = FrameworkElement::Neu<ToggleButton>();
        t->SetIsChecked(true);
        b = t;
      } else {
        b = FrameworkElement::Neu<Button>();
      }
      b->SetContent(Objekt(std::u16string(text)));
      b->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++Klicks; }));
      Knoepfe.push_back(b);
      Bar->Items().Add(Objekt(std::shared_ptr<UIElement>(b)));
      // The separator follows "Speichern", so the items are three buttons, the separator, then
      // "Fett" and "Drucken".
      if (text[0] == u'S') Bar->Items().Add(Objekt(std::shared_ptr<UIElement>(Trenner)));
    }
  }
  // The part exists only once the template has been applied, so the bar must stand on a stage
  // before this is called.
  Button& Ueberlauf() const { return *Bar->GetTemplateChild<Button>(u"PART_Ueberlauf", true); }
};

// Texts and separators alternate: the texts are items 0, 2 and 4, the separators 1 and 3. The
// separator line test relies on item 1 being a separator.
std::shared_ptr<StatusBar> Statusleiste() {
  auto status = FrameworkElement::Neu<StatusBar>();
  status->SetVerticalAlignment(VerticalAlignment::Bottom);
  for (const char16_t* text : {u"Bereit", u"Zeile 12, Spalte 4", u"UTF-8"}) {
    auto t = FrameworkElement::Neu<TextBlock>();
    t->SetText(text);
    t->SetMargin({6, 2, 6, 2});
    status->Items().Add(Objekt(std::shared_ptr<UIElement>(t)));
    // The last text, "UTF-8", gets no separator after it.
    if (text[0] != u'U') status->Items().Add(Objekt(std::shared_ptr<UIElement>(FrameworkElement::Neu<Separator>())));
  }
  return status;
}

// The line's own rectangle: the separator's template root.
Rect Linie(const Separator& s) {
  auto* linie = dynamic_cast<const UIElement*>(s.GetVisualChild(0));
  return linie ? Popup::Huelle(*linie) : Rect{};
}

// Looks at the same separator in three hosts, a toolbar row, a toolbar column and a status bar, in
// the light and the dark theme. The line must be exactly 1 thick across its direction and clearly
// longer along it.
TEST(FluentToolBar, SeparatorLinesAcrossTheRowAndAlongTheColumn) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (const bool dunkel : {false, true}) {
    Leiste waagrecht(600);
    Knopfbuehne b(Halter(waagrecht.Bar), Fluent::Standardtheme(dunkel), schriften, 640, 120);
    // The first button stands in for the height of the row.
    const Rect zeile = Popup::Huelle(*waagrecht.Knoepfe[0]);
    const Rect l = Linie(*waagrecht.Trenner);
    EXPECT_EQ(l.Width, 1) << dunkel;
    // The row's height less the margin of 6 above and below.
    EXPECT_EQ(l.Height, waagrecht.Trenner->Lage().Height) << dunkel;
    // The 2 beyond the margins is tolerance: a button 32 high asks for a line of at least 18.
    EXPECT_GE(l.Height, zeile.Height - 2 * 6 - 2) << dunkel;
    EXPECT_GT(l.Height, 8) << dunkel;

    Leiste senkrecht(400, Orientation::Vertical);
    Knopfbuehne c(Halter(senkrecht.Bar), Fluent::Standardtheme(dunkel), schriften, 200, 440);
    const Rect m = Linie(*senkrecht.Trenner);
    // In a column the line lies flat, so height and width change roles.
    EXPECT_EQ(m.Height, 1) << dunkel;
    EXPECT_GT(m.Width, 20) << dunkel;

    auto status = Statusleiste();
    Knopfbuehne d(Halter(status), Fluent::Standardtheme(dunkel), schriften, 400, 80);
    // Child 1 of the host is the separator after "Bereit".
    auto* trenner = dynamic_cast<Separator*>(status->ElementHost()->GetVisualChild(1));
    ASSERT_NE(trenner, nullptr);
    const Rect n = Linie(*trenner);
    EXPECT_EQ(n.Width, 1) << dunkel;
    EXPECT_GT(n.Height, 6) << dunkel;
    // The line is painted: its middle pixel differs from the bar beside it.
    const auto& f = *d.Fenster->LetzteFlaeche();
    const auto px = [&](double x, double y) {
      return f
          .Pixel()[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite()) + static_cast<std::size_t>(x)];
    };
    EXPECT_NE(px(n.X, n.Y + n.Height / 2), px(n.X + 3, n.Y + n.Height / 2)) << dunkel;
  }
}

// Opens the list with a press on the overflow button, then uses it twice: once by pressing an
// entry, once by pressing outside. The click counter tells the two apart.
TEST(FluentToolBar, OverflowListTakesPressesLikeTheRow) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  // At 150 the five buttons do not fit, which leaves enough hidden items for the list.
  Leiste l(150);
  Knopfbuehne b(Halter(l.Bar), Fluent::Standardtheme(false), schriften, 400, 300);
  ASSERT_TRUE(l.Bar->HasOverflowItems());
  Klicke(b, Mitte(l.Ueberlauf()));
  ASSERT_TRUE(l.Bar->IsOverflowOpen());
  // Compares the items hidden from the row with the entries shown for them; there must be one
  // entry for each.
  const auto versteckt = l.Bar->Ueberlaufelemente();
  const auto eintraege = l.Bar->Listeneintraege();
  ASSERT_EQ(eintraege.size(), versteckt.size());
  ASSERT_GE(eintraege.size(), 3u);
  // The entries wear the toolbar button look, as wide as the widest.
  for (UIElement* e : eintraege) {
    // Separators may be listed too and are passed over.
    if (auto* k = dynamic_cast<ButtonBase*>(e)) {
      EXPECT_EQ(k->Style(), FluentVorlagen::LeistenknopfStil());
      // The last entry serves as the measure; comparing each button with it shows that all are
      // equally wide.
      EXPECT_EQ(Popup::Huelle(*k).Width, Popup::Huelle(*eintraege.back()).Width);
    }
  }
  // "Drucken", the last item, is the last entry; a press on it runs its click once.
  UIElement* drucken = eintraege.back();
  EXPECT_EQ(*static_cast<ContentControl*>(drucken)->Content().Text(), u"Drucken");
  Klicke(b, Mitte(*drucken));
  // The handler was added to the toolbar's own button, so a count of 1 shows that pressing the
  // entry reaches it exactly once. The press also closes the list.
  EXPECT_EQ(l.Klicks, 1);
  EXPECT_FALSE(l.Bar->IsOverflowOpen());
  // The checked toggle is listed checked; a press outside closes without a click.
  Klicke(b, Mitte(l.Ueberlauf()));
  // Stays false if no toggle is listed, so a missing entry fails the test just like an unchecked
  // one.
  bool fett = false;
  for (UIElement* e : l.Bar->Listeneintraege())
    if (auto* t = dynamic_cast<ToggleButton*>(e)) fett = t->IsChecked() == std::optional<bool>(true);
  EXPECT_TRUE(fett);
  // Near the lower right corner of the 400 by 300 window, away from the toolbar and its list.
  Klicke(b, {390, 290});
  EXPECT_FALSE(l.Bar->IsOverflowOpen());
  EXPECT_EQ(l.Klicks, 1);
}

// A gallery picture in two steps: Mache builds the control, and Stelle, which may be empty, brings
// it into its state once it stands on a stage. Mache runs once for each theme, so it must build a
// new control every time.
struct Zelle {
  std::function<std::shared_ptr<Control>()> Mache;
  std::function<void(Knopfbuehne&)> Stelle;
};

// The tab stands without a tab control around it, so the side of its strip is set by hand.
std::shared_ptr<TabItem> Reiter(const char16_t* kopf, TabStripPlacement seite) {
  auto t = FrameworkElement::Neu<TabItem>();
  t->SetHeader(Objekt(std::u16string(kopf)));
  t->SetzeLeistenseite(seite);
  return t;
}

// A strip of three tabs on one side of a content area; the first selected, the last disabled;
// the second comes under the pointer.
Zelle Reiterzelle(TabStripPlacement seite, const RessourcenSchluessel<double>* schluessel = nullptr, double wert = 0) {
  // Slots shared by the two functions: building fills them, posing reads them. The functions copy
  // only the outer pointer, so both see the same slot, and the first must have run before the
  // second.
  auto zweiter = std::make_shared<std::shared_ptr<TabItem>>();
  auto flaeche = std::make_shared<std::shared_ptr<Border>>();
  return {[=] {
            const bool waagrecht = seite == TabStripPlacement::Top || seite == TabStripPlacement::Bottom;
            auto streifen = FrameworkElement::Neu<StackPanel>();
            streifen->SetOrientation(waagrecht ? Orientation::Horizontal : Orientation::Vertical);
            int n = 0;
            for (const char16_t* kopf : {u"Allgemein", u"Netz", u"Profil"}) {
              auto t = Reiter(kopf, seite);
              if (n == 0) t->SetValue(Selector::IsSelectedProperty, true);
              if (n == 1) *zweiter = t;
              if (n == 2) t->SetIsEnabled(false);
              streifen->FuegeHinzu(t);
              ++n;
            }
            // Indexed by the numeric value of the side, so the order must match that of
            // TabStripPlacement.
            static const Dock docks[] = {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right};
            DockPanel::SetDock(streifen.get(), docks[static_cast<int>(seite)]);
            auto inhalt = FrameworkElement::Neu<Border>();
            inhalt->SetBorderThickness({1, 1, 1, 1});
            *flaeche = inhalt;
            auto feld = FrameworkElement::Neu<DockPanel>();
            // The strip takes its side first and the content border fills what is left.
            feld->FuegeHinzu(streifen);
            feld->FuegeHinzu(inhalt);
            auto h = Halter(feld);
            // The changed measure sits in the holder's own resources and so applies to this cell
            // alone. The key is kept as a pointer and must outlive the cell.
            if (schluessel) {
              auto eigen = ResourceDictionary::Neu();
              eigen->Setze(schluessel, wert);
              h->SetResources(eigen);
            }
            return h;
          },
          [zweiter, flaeche](Knopfbuehne& b) {
            // The content area in the theme's surface and line colours.
            Border& f = **flaeche;
            // Looked up only now, because the border has to stand in the window to find the
            // colours of the stage's theme.
            f.SetBackground(FluentVorlagen::Pinsel(f, Fluent_Farben::Flaeche));
            f.SetBorderBrush(FluentVorlagen::Pinsel(f, ThemeFarben::Trennlinie));
            b.Bewege(Mitte(**zweiter));
            b.Takte(20);
          }};
}

// The two short labels show in the picture which panel is which.
std::shared_ptr<Control> Teilung(Orientation richtung, double abstand) {
  auto c = FrameworkElement::Neu<SplitContainer>();
  c->SetOrientation(richtung);
  c->SetSplitterDistance(abstand);
  auto eins = FrameworkElement::Neu<TextBlock>();
  eins->SetText(u"Ordner");
  eins->SetMargin({8, 8, 8, 8});
  auto zwei = FrameworkElement::Neu<TextBlock>();
  zwei->SetText(u"Dateien");
  zwei->SetMargin({8, 8, 8, 8});
  c->SetPanel1(Objekt(std::shared_ptr<UIElement>(eins)));
  c->SetPanel2(Objekt(std::shared_ptr<UIElement>(zwei)));
  return c;
}

// A dock splitter between a side panel and the rest, with a grip of 24; hovered when asked.
Zelle Dockzelle(bool ueber) {
  // Carries the splitter from the building step to the posing step, as in Reiterzelle.
  auto teiler = std::make_shared<std::shared_ptr<Splitter>>();
  return {[=] {
            auto feld = FrameworkElement::Neu<DockPanel>();
            auto seite = FrameworkElement::Neu<TextBlock>();
            seite->SetText(u"Seite");
            seite->SetWidth(120);
            DockPanel::SetDock(seite.get(), Dock::Left);
            auto s = FrameworkElement::Neu<Splitter>();
            DockPanel::SetDock(s.get(), Dock::Left);
            *teiler = s;
            // Both are docked left, so the order puts the splitter to the right of the 120 wide
            // panel; the empty border takes the rest.
            feld->FuegeHinzu(seite);
            feld->FuegeHinzu(s);
            feld->FuegeHinzu(FrameworkElement::Neu<Border>());
            auto h = Halter(feld);
            auto eigen = ResourceDictionary::Neu();
            eigen->Setze(&ThemeMasse::TeilerGriffLaenge, 24.0);
            eigen->Setze(&ThemeMasse::TeilerBreite, 6.0);
            h->SetResources(eigen);
            return h;
          },
          [=](Knopfbuehne& b) {
            if (!ueber) return;
            b.Bewege(Mitte(**teiler));
            b.Takte(20);
          }};
}

Zelle Leistenzelle(double breite, bool offen) {
  // Keeps the toolbar object alive after Mache returns: its click handlers point to it and Stelle
  // still needs it. The next Mache call replaces it.
  auto leiste = std::make_shared<std::shared_ptr<Leiste>>();
  return {[=] {
            *leiste = std::make_shared<Leiste>(breite);
            return Halter((*leiste)->Bar);
          },
          [=](Knopfbuehne& b) {
            if (!offen) return;
            // Checked before the press, since without hidden items there would be no list to open.
            EXPECT_TRUE((*leiste)->Bar->HasOverflowItems()) << breite;
            Klicke(b, Mitte((*leiste)->Ueberlauf()));
            EXPECT_TRUE((*leiste)->Bar->IsOverflowOpen()) << breite;
            const auto eintraege = (*leiste)->Bar->Listeneintraege();
            // The pointer rests on the first listed button.
            for (UIElement* e : eintraege)
              if (dynamic_cast<ButtonBase*>(e)) {
                // Entries that are no buttons, such as a separator, are skipped. One hovered entry
                // is enough for the picture.
                b.Bewege(Mitte(*e));
                break;
              }
            b.Takte(20);
          }};
}

// Builds a sheet of four rows with four cells for each theme and writes it as a picture. What it
// checks itself is that every cell was painted and that the overflow lists open; the look is left
// to the eye.
TEST(FluentLeistenGalerie, TabsSplittersToolbarsAndStatusBars) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  const std::vector<std::vector<Zelle>> zeilen = {
      {Reiterzelle(TabStripPlacement::Top), Reiterzelle(TabStripPlacement::Bottom),
       Reiterzelle(TabStripPlacement::Left), Reiterzelle(TabStripPlacement::Right)},
      {Reiterzelle(TabStripPlacement::Top, &ThemeMasse::ReiterStrich, 0),
       Reiterzelle(TabStripPlacement::Left, &ThemeMasse::MarkeBreite, 0),
       {[] { return Teilung(Orientation::Vertical, 120); }, nullptr},
       {[] { return Teilung(Orientation::Horizontal, 80); }, nullptr}},
      {Dockzelle(false), Dockzelle(true), Leistenzelle(340, false), Leistenzelle(280, true)},
      {Leistenzelle(200, true),
       Leistenzelle(110, true),
       {[] { return Halter(Statusleiste()); }, nullptr},
       {[] {
          auto s = Statusleiste();
          s->SetWidth(200);
          // Without this the bar would not sit at the left edge with its 200 in a window 360 wide.
          s->SetHorizontalAlignment(HorizontalAlignment::Left);
          return Halter(s);
        },
        nullptr}},
  };
  for (const bool dunkel : {false, true}) {
    std::vector<std::vector<std::vector<std::uint8_t>>> bilder;
    for (const auto& zeile : zeilen) {
      std::vector<std::vector<std::uint8_t>> reihe;
      for (const Zelle& z : zeile) {
        // Each cell gets a new control and a new stage, which lives until its picture has been
        // taken, so no pointer position or open list carries over to the next.
        Knopfbuehne b(z.Mache(), Fluent::Standardtheme(dunkel), schriften, Zellbreite, Zellhoehe);
        if (z.Stelle) z.Stelle(b);
        // Also run for cells without a posing step, so that a frame has been painted before the
        // surface is asked for.
        b.Takte(4);
        // A failure here ends the test before the sheet of this theme is written.
        ASSERT_TRUE(b.Fenster->LetzteFlaeche());
        reihe.push_back(b.Bild());
      }
      bilder.push_back(std::move(reihe));
    }
    // Filled in by the joining call and then needed to write the picture.
    int w = 0, h = 0;
    const auto bild = test::Zusammensetzen(bilder, Zellbreite, Zellhoehe, 2, 128, w, h);
    basis::test::SchreibePng(basis::test::Ausgabepfad(dunkel ? "leisten_dunkel.png" : "leisten_hell.png"), bild, w, h);
  }
}

}  // namespace
}  // namespace varnek::ui
