// Combo boxes, tree rows and search boxes drawn by the rasteriser in headless windows, light and
// dark: the box at rest, under the pointer, disabled, focused, open below and, near the window's
// bottom, above; editable and right to left; tree rows with depth, expander and a locked check
// box; the search box empty, with text and focused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/controls/listen/SearchBox.h"
#include "ui/controls/listen/TreeView.h"
#include "ui/controls/more/Popup.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"
#include "ui/theme/fluent/testhilfe/Komponentenbaum.h"

namespace varnek::ui {
namespace {

using test::Baumzeilen;
using test::Knopfbuehne;

// The size of each headless window and of each cell in the composed picture. The height also
// decides whether a drop-down finds room below its box.
constexpr int Zellbreite = 240, Zellhoehe = 220;

// Width and alignment are fixed so that the box keeps its own size in the cell and leaves room
// below for the list. The tests count on the five items and on the selection at index 2.
std::shared_ptr<ComboBox> Box(bool editierbar = false) {
  auto box = FrameworkElement::Neu<ComboBox>();
  box->SetWidth(180);
  box->SetHorizontalAlignment(HorizontalAlignment::Left);
  box->SetVerticalAlignment(VerticalAlignment::Top);
  box->SetIsEditable(editierbar);
  for (const char16_t* stadt : {u"Berlin", u"Hamburg", u"München", u"Köln", u"Frankfurt"})
    box->Items().Add(Objekt(std::u16string(stadt)));
  box->SetSelectedIndex(2);
  return box;
}

// Wraps an element that is not a Control, such as a panel, because a cell and its stage hold a
// Control. Both content alignments stretch, so the element fills the cell as it would fill a
// window.
std::shared_ptr<Control> Halter(std::shared_ptr<UIElement> inhalt) {
  auto h = FrameworkElement::Neu<ContentControl>();
  h->SetContent(std::move(inhalt));
  h->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Stretch);
  h->SetValue(Control::VerticalContentAlignmentProperty, VerticalAlignment::Stretch);
  return h;
}

// The rows stand in a plain StackPanel without a TreeView, so their indentation has to come from
// the items themselves.
std::shared_ptr<Control> Baum(const std::vector<std::shared_ptr<TreeViewItem>>& zeilen) {
  auto spalte = FrameworkElement::Neu<StackPanel>();
  for (const auto& z : zeilen) spalte->FuegeHinzu(z);
  return Halter(spalte);
}

// Null leaves the text untouched, which is how the empty search box is made.
std::shared_ptr<SearchBox> Suche(const char16_t* text) {
  auto s = FrameworkElement::Neu<SearchBox>();
  s->SetWidth(200);
  s->SetHorizontalAlignment(HorizontalAlignment::Left);
  s->SetVerticalAlignment(VerticalAlignment::Top);
  if (text) s->SetText(text);
  return s;
}

// Each value passes through both switches in Baue: the first picks the control, the second the
// input. A value named in neither gives the plain box at rest, so a new case needs its entry there
// as well as a place in the grid below.
enum class Fall : std::uint8_t {
  Ruhe,
  Ueber,
  Aus,
  Fokus,
  OffenUnten,
  OffenOben,
  Editierbar,
  EditierbarFokus,
  RechtsNachLinks,
  RechtsNachLinksOffen,
  Platzhalter,
  Baum,
  BaumMitHaken,
  SucheLeer,
  SucheText,
  SucheFokus,
  SucheTextFokus,
  EditierbarRechts,
};
// Three rows of six hold each of the 18 cases once. The row length is fixed, so a row with fewer
// entries would be filled up with the value 0, which is Ruhe, without any message.
constexpr Fall Zeilen[][6] = {
    {Fall::Ruhe, Fall::Ueber, Fall::Aus, Fall::Fokus, Fall::OffenUnten, Fall::OffenOben},
    {Fall::Editierbar, Fall::EditierbarFokus, Fall::RechtsNachLinks, Fall::RechtsNachLinksOffen, Fall::Platzhalter,
     Fall::Baum},
    {Fall::BaumMitHaken, Fall::SucheLeer, Fall::SucheText, Fall::SucheFokus, Fall::SucheTextFokus,
     Fall::EditierbarRechts},
};

// Keeps the control, its stage and the tree rows together for as long as a test inspects them.
// Members are destroyed in reverse order, so the cell lets go of its stage before the control
// shown on it.
struct Zelle {
  std::shared_ptr<Control> Element;
  std::unique_ptr<Knopfbuehne> Buehne;
  // Filled for the two tree cases only.
  std::vector<std::shared_ptr<TreeViewItem>> Zeilen;
};

// Works in three steps: build the control, put it on a stage with theme and fonts, then feed it
// input. Input has to come last, because pointer positions and the Tab key need a control that is
// already in a window.
Zelle Baue(Fall f, bool dunkel, const std::shared_ptr<text::Schriftbibliothek>& schriften) {
  std::shared_ptr<Control> e;
  std::vector<std::shared_ptr<TreeViewItem>> zeilen;
  switch (f) {
    case Fall::Editierbar:
    case Fall::EditierbarFokus:
    case Fall::EditierbarRechts: e = Box(true); break;
    case Fall::Platzhalter: {
      auto box = Box();
      // Without a selection there is no item text, so the placeholder can show.
      box->SetSelectedIndex(-1);
      box->SetPlaceholderText(std::make_shared<const std::u16string>(u"Stadt wählen"));
      e = box;
      break;
    }
    case Fall::OffenOben: {
      auto box = Box();
      // At the bottom of the cell the list has no room below, which forces it to open above the
      // box.
      box->SetVerticalAlignment(VerticalAlignment::Bottom);
      e = box;
      break;
    }
    case Fall::Baum:
    case Fall::BaumMitHaken:
      zeilen = Baumzeilen(f == Fall::BaumMitHaken);
      e = Baum(zeilen);
      break;
    case Fall::SucheLeer:
    case Fall::SucheFokus: e = Suche(nullptr); break;
    case Fall::SucheText:
    case Fall::SucheTextFokus: e = Suche(u"Treiber"); break;
    default: e = Box(); break;
  }
  // Set before the stage is built, so that the first layout is already mirrored.
  if (f == Fall::RechtsNachLinks || f == Fall::RechtsNachLinksOffen || f == Fall::EditierbarRechts)
    e->SetFlowDirection(FlowDirection::RightToLeft);
  Zelle z{e, std::make_unique<Knopfbuehne>(e, Fluent::Standardtheme(dunkel), schriften, Zellbreite, Zellhoehe),
          std::move(zeilen)};
  Knopfbuehne& b = *z.Buehne;
  const Point mitte = b.Mitte();
  switch (f) {
    case Fall::SucheText:
    case Fall::SucheTextFokus:
      // The box's text does not reach its text part yet: written there as typed.
      e->GetTemplateChild<TextBox>(u"PART_TextBox", true)->SetText(u"Treiber");
      if (f == Fall::SucheTextFokus) b.Taste(Key::Tab);
      break;
    case Fall::Ueber: b.Bewege(mitte); break;
    // Disabled once it is on the stage, so the picture shows the change of a live control.
    case Fall::Aus: e->SetIsEnabled(false); break;
    case Fall::Fokus:
    case Fall::EditierbarFokus:
    case Fall::SucheFokus: b.Taste(Key::Tab); break;
    case Fall::OffenUnten:
    case Fall::OffenOben:
    case Fall::RechtsNachLinksOffen:
      // Opened by a press, as the user does; the pointer then leaves the box.
      b.Bewege(mitte);
      b.Druecke(mitte);
      b.Loslassen(mitte);
      b.Bewege({2, 2});
      break;
    default: break;
  }
  // Runs after the input, so that the picture and the measured rectangles show its effect.
  b.Takte(20);
  return z;
}

Rect Huelle(const UIElement& e) { return Popup::Huelle(e); }

// The device pixels of a rectangle in root units.
std::vector<std::uint32_t> Ausschnitt(const Knopfbuehne& b, Rect r) {
  // Root units are used directly as pixel indices, one to one. The surface is the last frame
  // drawn, which Baue has brought about by the time it returns.
  const auto& f = *b.Fenster->LetzteFlaeche();
  std::vector<std::uint32_t> px;
  // Bounds are cut to whole pixels and to the surface: X 10.6 with width 20 covers the columns 10
  // to 29, and a start of -3 becomes 0. A rectangle wholly outside gives an empty list. Pixels lie
  // row by row, so the index is y times the width plus x.
  for (int y = std::max(0, static_cast<int>(r.Y)); y < std::min(f.Hoehe(), static_cast<int>(r.Y + r.Height)); ++y)
    for (int x = std::max(0, static_cast<int>(r.X)); x < std::min(f.Breite(), static_cast<int>(r.X + r.Width)); ++x)
      px.push_back(
          f.Pixel()[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite()) + static_cast<std::size_t>(x)]);
  return px;
}

// An empty list counts as one colour, since all_of then never calls the predicate and front() is
// not touched. The checks that something was drawn therefore also fail on an area without pixels.
bool Einfarbig(const std::vector<std::uint32_t>& px) {
  return std::all_of(px.begin(), px.end(), [&](std::uint32_t p) { return p == px.front(); });
}

// Writes one picture per theme for looking at. What it asserts itself is only that every cell has
// a drawn surface; the tests below check the details.
TEST(FluentKlappfeldGalerie, BoxBaumUndSuche) {
  // Each test here makes this call before Baue creates its first theme.
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel);
    std::vector<std::vector<std::vector<std::uint8_t>>> bilder;
    for (const auto& zeile : Zeilen) {
      std::vector<std::vector<std::uint8_t>> reihe;
      for (Fall f : zeile) {
        // The cell lives for one round of the loop; only the bytes of its picture are kept.
        const Zelle z = Baue(f, dunkel, schriften);
        ASSERT_TRUE(z.Buehne->Fenster->LetzteFlaeche());
        reihe.push_back(z.Buehne->Bild());
      }
      bilder.push_back(std::move(reihe));
    }
    int w = 0, h = 0;
    const auto bild = test::Zusammensetzen(bilder, Zellbreite, Zellhoehe, 2, 128, w, h);
    basis::test::SchreibePng(basis::test::Ausgabepfad(dunkel ? "klappfeld_dunkel.png" : "klappfeld_hell.png"), bild, w,
                             h);
  }
}

// The box's face in each state: hover, focus and disabled each change it, and disabled also
// the text.
TEST(FluentKlappfeldGalerie, ZustaendeAendernDieFlaeche) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel);
    // Builds a new cell for each state and cuts out the box alone, so that changes elsewhere in
    // the window do not count. The lists are compared as a whole, so a box of another size would
    // also count as different.
    auto flaeche = [&](Fall f) {
      const Zelle z = Baue(f, dunkel, schriften);
      return Ausschnitt(*z.Buehne, Huelle(*z.Element));
    };
    const auto ruhe = flaeche(Fall::Ruhe);
    EXPECT_NE(flaeche(Fall::Ueber), ruhe);
    EXPECT_NE(flaeche(Fall::Aus), ruhe);
    EXPECT_NE(flaeche(Fall::Fokus), ruhe);
    EXPECT_FALSE(Einfarbig(ruhe)) << "the selected item's text is drawn";
  }
}

// The drop-down opens below the box, or above it where the window's bottom leaves no room; it is
// drawn where it lies, and right to left it keeps the box's edge.
TEST(FluentKlappfeldGalerie, KlappeUntenObenUndGespiegelt) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (Fall f : {Fall::OffenUnten, Fall::OffenOben, Fall::RechtsNachLinksOffen}) {
    SCOPED_TRACE(static_cast<int>(f));
    const Zelle z = Baue(f, false, schriften);
    auto& box = static_cast<ComboBox&>(*z.Element);
    ASSERT_TRUE(box.IsDropDownOpen());
    ASSERT_NE(box.Klappfenster()->Kind(), nullptr);
    const Rect feld = Huelle(box);
    // The popup's child is measured, in the same root units as the box, so the two rectangles can
    // be compared directly.
    const Rect klappe = Huelle(*box.Klappfenster()->Kind());
    EXPECT_GT(klappe.Height, 5 * 16.0) << "five rows";
    if (f == Fall::OffenOben)
      EXPECT_LE(klappe.Y + klappe.Height, feld.Y);
    else
      EXPECT_GE(klappe.Y, feld.Y + feld.Height);
    // With the next check this keeps the list within the cell's 220 units, whichever side it opens
    // on.
    EXPECT_LE(klappe.Y + klappe.Height, Zellhoehe);
    EXPECT_GE(klappe.Y, 0);
    EXPECT_NEAR(klappe.X, feld.X, 1.0);
    EXPECT_FALSE(Einfarbig(Ausschnitt(*z.Buehne, klappe))) << "the list is drawn";
    // The theme's style gives the box its button height, and the rows are list rows.
    EXPECT_GE(feld.Height, 32);
    // The container is looked up through the generator, at index 2, the item Box() selects.
    auto* zeile = dynamic_cast<ComboBoxItem*>(box.Generator().ContainerFromIndex(2));
    ASSERT_NE(zeile, nullptr);
    auto flaeche = zeile->GetTemplateChild<Border>(u"PART_Flaeche", true);
    ASSERT_NE(flaeche, nullptr) << "the list row template";
    const auto* ist = dynamic_cast<const SolidColorBrush*>(flaeche->Background().get());
    // Opened, the highlight stands on the selected item.
    ASSERT_EQ(box.Hervorgehoben(), 2);
    // The expected brush is resolved from the row itself, so the test holds no colour of its own.
    // The colours are compared rather than the pointers, as the two brushes may be different
    // objects. The highlight checked above is a precondition: without it the row would carry
    // another fill.
    const auto* soll =
        dynamic_cast<const SolidColorBrush*>(FluentVorlagen::Pinsel(*zeile, ThemeFarben::ZeileGewaehltUeber).get());
    ASSERT_TRUE(ist && soll);
    EXPECT_EQ(ist->Color(), soll->Color()) << "the selected item's row under the highlight";
  }
}

// Right to left the chevron stands at the left end.
TEST(FluentKlappfeldGalerie, PfeilGespiegelt) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (Fall f : {Fall::Ruhe, Fall::RechtsNachLinks}) {
    const Zelle z = Baue(f, false, schriften);
    auto& box = static_cast<ComboBox&>(*z.Element);
    // The chevron has no part name here. It is found as the first child of the panel that holds
    // the editor host, so the order in that panel matters.
    auto* dock = dynamic_cast<Panel*>(box.EditierHost()->VisualParent());
    ASSERT_NE(dock, nullptr);
    const Rect pfeil = Huelle(*static_cast<const UIElement*>(dock->GetVisualChild(0)));
    const Rect feld = Huelle(box);
    // Compares centres: in a box 180 wide the chevron counts as left when its middle is less than
    // 90 from the box's left edge.
    const bool links = pfeil.X + pfeil.Width / 2 < feld.X + feld.Width / 2;
    EXPECT_EQ(links, f == Fall::RechtsNachLinks);
  }
}

// The search field follows its text part's focus; with text it shows the clear button.
TEST(FluentKlappfeldGalerie, SuchfeldFokusUndLoeschknopf) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (Fall f : {Fall::SucheLeer, Fall::SucheText, Fall::SucheFokus, Fall::SucheTextFokus}) {
    SCOPED_TRACE(static_cast<int>(f));
    const Zelle z = Baue(f, false, schriften);
    auto& s = static_cast<SearchBox&>(*z.Element);
    const bool fokus = f == Fall::SucheFokus || f == Fall::SucheTextFokus;
    EXPECT_EQ(s.GetTemplateChild<TextBox>(u"PART_TextBox", true)->IsFocused(), fokus) << "Tab goes to the text part";
    // The text part holds the real focus, and the search box has to report it as its own so that
    // its frame can follow.
    EXPECT_EQ(s.FeldFokussiert(), fokus);
    auto loeschen = s.GetTemplateChild<FrameworkElement>(u"PART_Loeschknopf", true);
    ASSERT_NE(loeschen, nullptr);
    // The clear button depends on the text alone: focus on an empty field must not bring it up.
    EXPECT_EQ(loeschen->Visibility() == Visibility::Visible, f == Fall::SucheText || f == Fall::SucheTextFokus);
  }
}

// Each tree row stands its indentation further right; the locked row's check box is disabled.
TEST(FluentKlappfeldGalerie, BaumzeilenEinzugUndSperre) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  const Zelle z = Baue(Fall::BaumMitHaken, false, schriften);
  std::vector<double> links;
  for (std::size_t i = 0; i < z.Zeilen.size(); ++i) {
    auto& zeile = *z.Zeilen[i];
    auto kaestchen = zeile.GetTemplateChild<Border>(u"PART_Kaestchen", true);
    ASSERT_NE(kaestchen, nullptr);
    // The indentation is measured at the check box, which moves with the depth of its row.
    links.push_back(Huelle(*kaestchen).X);
    EXPECT_GE(Huelle(zeile).Height, 32) << "the theme's row height";
    auto* haken = dynamic_cast<UIElement*>(kaestchen->Child().get());
    ASSERT_NE(haken, nullptr);
    EXPECT_EQ(haken->IsEnabled(), !zeile.IsLocked()) << i;
  }
  // Stops before the indices below could reach past the end.
  ASSERT_EQ(links.size(), 6u);
  // Each level adds 16. Row 1 lies one level under row 0 and row 3 one level under row 1, so 32 in
  // from row 0, while row 5 is back at the depth of row 0.
  EXPECT_NEAR(links[1] - links[0], 16, 0.5);
  EXPECT_NEAR(links[3] - links[1], 16, 0.5);
  EXPECT_NEAR(links[5], links[0], 0.5);
}

}  // namespace
}  // namespace varnek::ui
