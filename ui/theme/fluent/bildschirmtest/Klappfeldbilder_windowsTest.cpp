// Combo boxes, tree rows and search boxes in a real window on the X server under Wine, light and
// dark: the screenshots at rest (with a disabled and a right-to-left box), with the pointer over a box, with the real
// drop-down open below and, near the window's bottom, above, and with the search box focused each equal the headless
// window given the same input. Access keys typed with xdotool focus a box and an editable box's
// edit field, and the screen shows the focus as the headless window does after the same keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/fenster/Window.h"
#include "ui/controls/fenster/Zugriffstaste.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/controls/listen/SearchBox.h"
#include "ui/controls/listen/TreeView.h"
#include "ui/controls/more/Popup.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Komponentenbaum.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::Treiber;

constexpr Size Groesse{320, 540};
// A point of the window's padding, right of the boxes and above everything that hovers.
constexpr Point Frei{Groesse.Width - 6, 6};

std::shared_ptr<ComboBox> Stadtfeld(bool editierbar) {
  auto box = FrameworkElement::Neu<ComboBox>();
  box->SetWidth(200);
  box->SetHorizontalAlignment(HorizontalAlignment::Left);
  box->SetIsEditable(editierbar);
  for (const char16_t* stadt : {u"Berlin", u"Hamburg", u"München", u"Köln", u"Frankfurt"})
    box->Items().Add(Objekt(std::u16string(stadt)));
  box->SetSelectedIndex(editierbar ? -1 : 2);
  return box;
}

// The page in a window: a box with a selection, an editable box, an empty search box and one
// with text, a disabled box, a right-to-left one, a component tree (depth 0 to 2, open and closed expanders, checked,
// mixed, unchecked and a locked row, one selected) and, at the window's bottom, a box whose drop-down opens above.
struct Klappfenster {
  std::shared_ptr<Window> fenster = FrameworkElement::Neu<Window>();
  std::shared_ptr<ComboBox> Box = Stadtfeld(false), Feld = Stadtfeld(true), Aus = Stadtfeld(false),
                            Rtl = Stadtfeld(false), Unten = Stadtfeld(false);
  std::shared_ptr<SearchBox> Leer = FrameworkElement::Neu<SearchBox>(), Voll = FrameworkElement::Neu<SearchBox>();
  std::vector<std::shared_ptr<TreeViewItem>> Zeilen;

  Klappfenster(const std::u16string& titel, bool dunkel, Size groesse) {
    TextBlock::AlsTextanzeige();
    const auto theme = Fluent::Standardtheme(dunkel);
    auto wurzel = FrameworkElement::Neu<Border>();
    wurzel->SetTheme(theme);
    wurzel->SetPadding({12, 12, 12, 12});
    wurzel->SetBackground(FluentVorlagen::Pinsel(*wurzel, Fluent_Farben::FensterHintergrund));
    auto gitter = FrameworkElement::Neu<Grid>();
    wurzel->SetChild(gitter);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(8);
    spalte->SetVerticalAlignment(VerticalAlignment::Top);
    for (auto* s : {Leer.get(), Voll.get()}) {
      s->SetWidth(200);
      s->SetHorizontalAlignment(HorizontalAlignment::Left);
    }
    spalte->FuegeHinzu(Box);
    spalte->FuegeHinzu(Feld);
    spalte->FuegeHinzu(Leer);
    spalte->FuegeHinzu(Voll);
    Aus->SetIsEnabled(false);
    Rtl->SetFlowDirection(FlowDirection::RightToLeft);
    spalte->FuegeHinzu(Aus);
    spalte->FuegeHinzu(Rtl);
    Zeilen = test::Baumzeilen(true);
    auto baum = FrameworkElement::Neu<StackPanel>();
    for (const auto& z : Zeilen) baum->FuegeHinzu(z);
    spalte->FuegeHinzu(baum);
    gitter->FuegeHinzu(spalte);
    Unten->SetVerticalAlignment(VerticalAlignment::Bottom);
    gitter->FuegeHinzu(Unten);
    fenster->SetContent(Objekt(wurzel));
    fenster->SetTheme(theme);
    fenster->SetValue(TextElement::SchriftbibliothekProperty, test::Probebibliothek());
    fenster->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    fenster->SetValue(TextElement::FontSizeProperty, 14.0);
    fenster->SetWidth(groesse.Width);
    fenster->SetHeight(groesse.Height);
    fenster->SetTitle(titel);
  }
  ~Klappfenster() {
    try {
      if (fenster->Gezeigt() && !fenster->Geschlossen()) fenster->Close();
    } catch (...) {
    }
  }
  Klappfenster(const Klappfenster&) = delete;
  Klappfenster& operator=(const Klappfenster&) = delete;

  // Once the templates stand: the text parts' carets keep still (a blink would differ between
  // the screen and the headless frame), and the search text is typed into its text part, which
  // the box's own text does not reach.
  bool Richte() {
    std::vector<TextBox*> felder{Feld->Textfeld()};
    for (auto* s : {Leer.get(), Voll.get()})
      felder.push_back(s->GetTemplateChild<TextBox>(u"PART_TextBox", true).get());
    for (TextBox* t : felder) {
      if (!t) return false;
      t->SetCaretBlinkzeit(0);
    }
    felder.back()->SetText(u"Treiber");
    return true;
  }
  void Tasten() {
    Zugriffstaste::SetTaste(Box.get(), std::u16string(u"Alt+S"));
    Zugriffstaste::SetTaste(Feld.get(), std::u16string(u"Alt+O"));
  }
};

struct Ablauf {
  bool Dunkel = false;
  bool Tasten = false;
  std::vector<EingabeEreignis> Eingaben;
};

// The same page drawn by the headless host at the real window's client size and scale, after
// the same input.
std::shared_ptr<const PixelFlaeche> Kopflos(Size groesse, double skalierung, const Ablauf& ablauf) {
  HeadlessHost host;
  Klappfenster k(u"Vorlage", ablauf.Dunkel, groesse);
  k.fenster->Show(host);
  HeadlessFenster& hf = *host.Fenster().at(0);
  hf.SetzeSkalierung(skalierung);
  hf.Takte(Zeitspanne{0});
  if (!k.Richte()) return nullptr;
  if (ablauf.Tasten) k.Tasten();
  hf.Takte(std::chrono::milliseconds(16));
  // A second apart, so that no two presses make a double click.
  std::int64_t zeit = 0;
  for (EingabeEreignis e : ablauf.Eingaben) {
    e.Zeit = zeit += 1000;
    hf.Gib(e);
    hf.Takte(std::chrono::milliseconds(16));
  }
  hf.Takte(std::chrono::milliseconds(400));
  return hf.LetzteFlaeche();
}

class KlappfeldBilder : public testing::Test {
protected:
  void SetUp() override {
    static const bool verbunden = (FluentStile::Verbinde(), true);
    ASSERT_TRUE(verbunden);
    treiber = Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    if (!test::Probebibliothek()) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  void TearDown() override {
    seite.reset();
    Runde(100ms);
  }

  bool Runde(const std::function<bool()>& fertig, std::chrono::milliseconds hoechstens = 5s) {
    const auto ende = std::chrono::steady_clock::now() + hoechstens;
    MSG m;
    while (!fertig()) {
      if (std::chrono::steady_clock::now() > ende) return false;
      dispatcher->Abarbeiten();
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
  }
  void Runde(std::chrono::milliseconds dauer) {
    Runde([] { return false; }, dauer);
  }
  WindowsFenster& Host() const { return dynamic_cast<WindowsFenster&>(seite->fenster->Verbindung()->Hostfenster()); }
  HWND Griff() const { return static_cast<HWND>(Host().Griff()); }

  // Shows the page on the Windows host and waits for its first frame on the screen.
  void Zeige(const std::string& titel, bool dunkel) {
    ablauf = Ablauf{dunkel, false, {}};
    seite = std::make_unique<Klappfenster>(std::u16string(titel.begin(), titel.end()), dunkel, Groesse);
    seite->fenster->Show(host);
    ASSERT_TRUE(Runde([&] { return Host().Zaehlerstand().Blits > 0; }));
    ASSERT_TRUE(seite->Richte());
    Xdo({"windowfocus", "--sync", "{fenster:" + titel + "}"});
  }
  // One xdotool step, then the window's frames past the 83-ms colour changes.
  void Xdo(nlohmann::json args) {
    const auto a = treiber->Xdotool(std::move(args));
    EXPECT_EQ(a.value("rc", -1), 0) << a.dump();
    Runde(300ms);
  }
  // A point of the window in its units, on the screen.
  POINT Bildschirm(Point p) const {
    const double s = Host().Skalierung();
    POINT g{static_cast<LONG>(std::lround(p.X * s)), static_cast<LONG>(std::lround(p.Y * s))};
    ClientToScreen(Griff(), &g);
    return g;
  }
  static Point Mitte(const FrameworkElement& e) {
    return e.LokalZuWurzel().Transform({e.Lage().Width / 2, e.Lage().Height / 2});
  }
  void Zeigerereignis(EingabeArt art, Point p) {
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    ablauf.Eingaben.push_back(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, gehalten, geaendert, ModifierKeys::None, 0, 0.5f));
  }
  // The pointer to a point of the window, on the screen and for the headless page.
  void Zeiger(Point p) {
    const POINT g = Bildschirm(p);
    Xdo({"mousemove", g.x, g.y});
    Zeigerereignis(EingabeArt::ZeigerBewegt, p);
  }
  // Off every control, so that no hover colour is in the picture.
  void Weg() { Zeiger(Frei); }
  void Klicke(Point p) {
    Zeiger(p);
    Xdo({"click", "1"});
    Zeigerereignis(EingabeArt::ZeigerGedrueckt, p);
    Zeigerereignis(EingabeArt::ZeigerLosgelassen, p);
  }
  // A key by its X name with the key and modifiers the window sees.
  void Druecke(const char* name, Key key, ModifierKeys mod = ModifierKeys::None) {
    Xdo({"key", name});
    for (bool unten : {true, false}) ablauf.Eingaben.push_back(EingabeEreignis::Taste(unten, key, mod, false, 0, 0));
  }
  // The screenshot against the headless page given the same input, looked at again while the X
  // server catches up.
  void Vergleiche(const std::string& name) {
    const auto soll = Kopflos(Host().Groesse(), Host().Skalierung(), ablauf);
    ASSERT_TRUE(soll);
    auto a = treiber->Foto(name, Griff(), *soll);
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      Runde(500ms);
      a = treiber->Foto(name + "-" + std::to_string(versuch), Griff(), *soll);
    }
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }

  // Rest, hover, the drop-down below and above, the search box focused.
  void Zustaende(const std::string& vorsilbe) {
    Weg();
    Vergleiche(vorsilbe + "-ruhe");

    Zeiger(Mitte(*seite->Box));
    Vergleiche(vorsilbe + "-ueber");

    Klicke(Mitte(*seite->Box));
    ASSERT_TRUE(seite->Box->IsDropDownOpen());
    ASSERT_NE(seite->Box->Klappfenster()->Kind(), nullptr);
    EXPECT_GE(Popup::Huelle(*seite->Box->Klappfenster()->Kind()).Y,
              Popup::Huelle(*seite->Box).Y + Popup::Huelle(*seite->Box).Height)
        << "below the box";
    Weg();
    Vergleiche(vorsilbe + "-offen-unten");
    Druecke("Escape", Key::Escape);
    ASSERT_FALSE(seite->Box->IsDropDownOpen());

    Klicke(Mitte(*seite->Unten));
    ASSERT_TRUE(seite->Unten->IsDropDownOpen());
    const Rect klappe = Popup::Huelle(*seite->Unten->Klappfenster()->Kind());
    EXPECT_LE(klappe.Y + klappe.Height, Popup::Huelle(*seite->Unten).Y) << "above the box at the window's bottom";
    EXPECT_GE(klappe.Y, 0);
    Weg();
    Vergleiche(vorsilbe + "-offen-oben");
    Druecke("Escape", Key::Escape);
    ASSERT_FALSE(seite->Unten->IsDropDownOpen());

    Klicke(Mitte(*seite->Leer));
    EXPECT_TRUE(seite->Leer->FeldFokussiert());
    Weg();
    Vergleiche(vorsilbe + "-suche-fokus");
  }

  std::optional<Treiber> treiber;
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  WindowsHost host;
  std::unique_ptr<Klappfenster> seite;
  Ablauf ablauf;
};

TEST_F(KlappfeldBilder, HellGleichtDerHeadlessSeite) {
  Zeige("varnek-klappbilder-hell", false);
  Zustaende("klappbilder-hell");
}

TEST_F(KlappfeldBilder, DunkelGleichtDerHeadlessSeite) {
  Zeige("varnek-klappbilder-dunkel", true);
  Zustaende("klappbilder-dunkel");
}

// An access key focuses the box itself; on an editable box the focus goes on to its edit field.
TEST_F(KlappfeldBilder, ZugriffstasteFokussiertBoxUndEditierfeld) {
  Zeige("varnek-klappzugriff", false);
  seite->Tasten();
  ablauf.Tasten = true;
  Weg();
  Druecke("alt+s", Key::S, ModifierKeys::Alt);
  EXPECT_TRUE(seite->Box->HatTastaturfokus());
  EXPECT_FALSE(seite->Box->IsDropDownOpen());
  Vergleiche("klappzugriff-box");

  Druecke("alt+o", Key::O, ModifierKeys::Alt);
  ASSERT_NE(seite->Feld->Textfeld(), nullptr);
  EXPECT_TRUE(seite->Feld->Textfeld()->HatTastaturfokus()) << "the editable box hands the focus to its edit field";
  EXPECT_FALSE(seite->Box->HatTastaturfokus());
  Vergleiche("klappzugriff-feld");
}

}  // namespace
}  // namespace varnek::ui
