/*
 * Runs a Window against a headless host and checks both directions of the traffic between them.
 * Apart from the table of invalid values, the tests build a Hostfenster, show its window, then act
 * either through the window's own methods or through the host window, and look at the opposite
 * side for the effect. Showing comes first because the host window, its size and its input exist
 * only from then on. Several tests go on using the same window after a refusal, to prove that a
 * refused step leaves it usable.
 */
#include "ui/controls/fenster/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/fenster/testhilfe/Eingabefeld.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Eingabefeld;
using test::Hostfenster;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double unendlich = std::numeric_limits<double>::infinity();

// The handler keeps the raw pointer, so the counter must live at least as long as the button can
// be clicked.
std::shared_ptr<Button> Knopf(int* klicks) {
  auto b = FrameworkElement::Neu<Button>();
  b->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([klicks](UIElement&, RoutedEventArgs&) { ++*klicks; }));
  return b;
}

TEST(Window, ZeigenUndSchliessenMitIhrenFehlern) {
  Hostfenster f;
  f.Fenster->SetTitle(u"Einrichtung");
  // Set before showing, because the test looks at the options with which the host window was
  // created.
  f.Fenster->SetMinWidth(1000);
  f.Fenster->SetShowInTaskbar(false);
  f.Fenster->SetWindowStyle(WindowStyle::None);
  // The cast selects the pointer overload. The failed call must leave nothing behind, which the
  // count of exactly one host window after Zeige confirms.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { f.Fenster->Show(static_cast<IVarnekHost*>(nullptr)); }),
            basis::ArgumentNullFehler("host").what());
  f.Zeige();
  ASSERT_EQ(f.Host.Fenster().size(), 1u);
  const FensterOptionen& o = f.Hf().Optionen();
  EXPECT_EQ(o.Titel, u"Einrichtung");
  // Width and Height unset, MinWidth 1000: 1000 × 600.
  EXPECT_EQ(o.Breite, 1000);
  EXPECT_EQ(o.Hoehe, 600);
  EXPECT_FALSE(o.ImTaskleiste);
  EXPECT_TRUE(o.OhneRahmen);
  EXPECT_TRUE(f.Hf().Gezeigt());
  EXPECT_EQ(f.Hf().Mindestgroesse().Width, 1000);
  EXPECT_EQ(f.Fenster->Automation().Name(), u"Einrichtung");

  // A second Show only activates.
  f.Fenster->Show(f.Host);
  EXPECT_EQ(f.Host.Fenster().size(), 1u);
  EXPECT_TRUE(f.Hf().Aktiv());
  EXPECT_TRUE(f.Fenster->IsActive());

  f.Fenster->SetTitle(u"Neu");
  // A title set while shown reaches the host window at once, unlike the options above, which were
  // read at creation.
  EXPECT_EQ(f.Hf().Titel(), u"Neu");

  int geschlossen = 0;
  auto abo = f.Fenster->Closed().Abonniere([&](Window&) { ++geschlossen; });
  // Fetched before Close, so that the host window can still be questioned after the window has let
  // go of its connection.
  auto hf = f.Host.Fenster().at(0);
  EXPECT_TRUE(f.Fenster->Close());
  EXPECT_TRUE(hf->IstBeendet());
  EXPECT_FALSE(f.Fenster->Gezeigt());
  EXPECT_FALSE(f.Fenster->IsActive());
  // Closing a closed window counts as success but raises no event, hence the counter stays at 1.
  EXPECT_TRUE(f.Fenster->Close());
  EXPECT_EQ(geschlossen, 1);
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { f.Fenster->Show(f.Host); }),
            "Ein geschlossenes Fenster lässt sich nicht wieder zeigen.");

  // A window inside a panel is refused.
  auto panel = FrameworkElement::Neu<StackPanel>();
  // A fresh window is needed here: the closed one would fail earlier for its own reason and the
  // parent rule would go untried.
  auto drinnen = FrameworkElement::Neu<Window>();
  panel->Children().Add(drinnen);
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { drinnen->Show(f.Host); }),
            "Ein Fenster ist immer eine Wurzel; es darf keinen Elternteil haben.");

  // Never shown: closes without a host.
  auto nie = FrameworkElement::Neu<Window>();
  // Closing is final even without a host, so Geschlossen holds although there was never a
  // connection.
  EXPECT_TRUE(nie->Close());
  EXPECT_TRUE(nie->Geschlossen());
}

TEST(Window, UngueltigeWerteWerdenAbgewiesen) {
  struct Fall {
    const char* name;
    std::function<void(Window&)> setze;
  };
  // The cases sit just past their limits where that matters: −1,000,000.5 is half a unit too far,
  // and 4 and 2 are the first numbers after the last enum value.
  const std::vector<Fall> faelle = {
      {"Left 2000000", [](Window& w) { w.SetLeft(2'000'000); }},
      {"Left -1000000.5", [](Window& w) { w.SetLeft(-1'000'000.5); }},
      {"Top unendlich", [](Window& w) { w.SetTop(unendlich); }},
      {"WindowState 4", [](Window& w) { w.SetWindowState(static_cast<WindowState>(4)); }},
      {"WindowStyle 2", [](Window& w) { w.SetWindowStyle(static_cast<WindowStyle>(2)); }},
      {"Title fehlt", [](Window& w) { w.SetTitle(std::nullopt); }},
  };
  for (const auto& fall : faelle) {
    // A new window for each case keeps one failed set from hiding the effect of another.
    auto w = FrameworkElement::Neu<Window>();
    EXPECT_NE(ErwarteFehler<std::exception>([&] { fall.setze(*w); }), "kein Fehler") << fall.name;
    // All properties are checked after each case, since a refused value must leave its own
    // property and the others at their defaults.
    EXPECT_TRUE(std::isnan(w->Left())) << fall.name;
    EXPECT_TRUE(std::isnan(w->Top())) << fall.name;
    EXPECT_EQ(w->WindowState(), WindowState::Normal) << fall.name;
    EXPECT_EQ(w->WindowStyle(), 0) << fall.name;
    EXPECT_EQ(w->Title(), u"") << fall.name;
  }
  auto w = FrameworkElement::Neu<Window>();
  // Both limits are themselves valid. NaN is accepted afterwards too and takes back a position
  // that was already set.
  w->SetLeft(1'000'000);
  w->SetTop(-1'000'000);
  w->SetLeft(nan);
  EXPECT_TRUE(std::isnan(w->Left()));
  EXPECT_EQ(w->Top(), -1'000'000);
}

TEST(Window, HostberichteOhneEchoUndGeklemmt) {
  Hostfenster f;
  f.Zeige();
  HeadlessFenster& hf = f.Hf();
  // Only the top has an inset, so the width passes unchanged while the height becomes 700 − 30 =
  // 670.
  hf.SetzeEinzuege({0, 30, 0, 0}, {});
  hf.SetzeGroesse({900, 700});
  EXPECT_EQ(f.Fenster->Width(), 900);
  EXPECT_EQ(f.Fenster->Height(), 670);
  // No request went back: the host keeps its 900 × 700.
  EXPECT_EQ(hf.Groesse().Width, 900);
  EXPECT_EQ(hf.Groesse().Height, 700);

  // New insets alone re-apply the last host size.
  hf.SetzeEinzuege({0, 50, 0, 0}, {});
  // The calculation starts from the host's 700 and not from the 670 already reduced, which would
  // have given 620.
  EXPECT_EQ(f.Fenster->Height(), 650);
  EXPECT_EQ(hf.Groesse().Height, 700);

  // A size set by the program is a request.
  f.Fenster->SetWidth(500);
  EXPECT_EQ(hf.Groesse().Width, 500);

  hf.Melde(FensterAenderungsArt::Maximiert);
  EXPECT_EQ(f.Fenster->WindowState(), WindowState::Maximized);
  f.Fenster->SetWindowState(WindowState::Normal);
  // Zustand is the number of the enum value, and 0 stands for Normal.
  EXPECT_EQ(hf.Zustand(), 0);

  int bewegt = 0;
  auto abo = f.Fenster->LocationChanged().Abonniere([&](Window&) { ++bewegt; });
  hf.SetzeLage({40, 50});
  EXPECT_EQ(f.Fenster->Left(), 40);
  EXPECT_EQ(f.Fenster->Top(), 50);
  // One report changes Left and Top together, yet the event is raised once and not once per
  // property.
  EXPECT_EQ(bewegt, 1);
  // Reports the place the host already has; an unchanged position must stay silent.
  hf.Melde(FensterAenderungsArt::Lage);
  EXPECT_EQ(bewegt, 1);
  // One NaN coordinate is enough to discard the report, so Left keeps 40 and the counter does not
  // move.
  hf.SetzeLage({nan, 7});
  EXPECT_EQ(f.Fenster->Left(), 40);
  EXPECT_EQ(bewegt, 1);
  // Each coordinate is clamped to its nearer limit. The validator would refuse the raw values, so
  // clamping has to come before the set.
  hf.SetzeLage({2'000'000, -3'000'000});
  EXPECT_EQ(f.Fenster->Left(), 1'000'000);
  EXPECT_EQ(f.Fenster->Top(), -1'000'000);
  EXPECT_EQ(bewegt, 2);

  // The program's position is a request.
  f.Fenster->SetLeft(10);
  f.Fenster->SetTop(20);
  EXPECT_EQ(hf.Lage().X, 10);
  EXPECT_EQ(hf.Lage().Y, 20);
}

TEST(Window, MindestgroesseKriechtNichtMitEinzuegen) {
  Hostfenster f;
  f.Fenster->SetMinWidth(400);
  f.Fenster->SetMinHeight(300);
  f.Zeige();
  HeadlessFenster& hf = f.Hf();
  // Left and right take 20 together and the top takes 30, so a host size of 400 × 300 leaves 380 ×
  // 270 for the window.
  hf.SetzeEinzuege({10, 30, 10, 0}, {});
  // If each report added or removed the insets from the minimum, the error would grow with every
  // round; a hundred rounds make even a small drift visible.
  for (int i = 0; i < 100; ++i) {
    hf.SetzeGroesse({450, 350});
    hf.SetzeGroesse({400, 300});
  }
  EXPECT_EQ(f.Fenster->MinWidth(), 400);
  EXPECT_EQ(f.Fenster->MinHeight(), 300);
  // The host's minimum equals MinWidth and MinHeight as they were set, with no insets added.
  EXPECT_EQ(hf.Mindestgroesse().Width, 400);
  EXPECT_EQ(hf.Mindestgroesse().Height, 300);
  EXPECT_EQ(f.Fenster->Width(), 380);
  EXPECT_EQ(f.Fenster->Height(), 270);
}

TEST(Window, MitteDesBesitzersRundetHalbeZurGeraden) {
  Hostfenster besitzer;
  besitzer.Zeige();
  besitzer.Hf().SetzeLage({100, 100});
  struct Fall {
    double breite, hoehe, x, y;
  };
  // 100 + (800 − 301) / 2 = 349.5 → 350; 100 + (800 − 303) / 2 = 348.5 → 348.
  for (const Fall& fall : {Fall{301, 200, 350, 300}, Fall{303, 201, 348, 300}}) {
    auto w = FrameworkElement::Neu<Window>();
    w->SetWidth(fall.breite);
    w->SetHeight(fall.hoehe);
    // The owner has to be assigned before Show, because the centre is worked out while showing and
    // only for a window without a position of its own. The heights give 100 + (600 − 200) / 2 =
    // 300 and 100 + (600 − 201) / 2 = 299.5, which rounds to 300 as well.
    w->SetOwner(besitzer.Fenster.get());
    w->Show(besitzer.Host);
    EXPECT_EQ(w->Left(), fall.x);
    EXPECT_EQ(w->Top(), fall.y);
    EXPECT_EQ(besitzer.Host.Fenster().back()->Besitzer(), &besitzer.Hf());
    w->Close();
  }
}

TEST(Window, SchliessenFragtHandlerUndBesessene) {
  Hostfenster f;
  f.Zeige();
  bool abbrechen = true;
  int gefragt = 0;
  bool innen = true;
  auto abo = f.Fenster->Closing().Abonniere([&](Window& w, FensterSchliessenArgs& a) {
    ++gefragt;
    // The inner call runs while the question is still open, so it must answer false and must not
    // enter this handler again.
    innen = w.Close();
    a.Cancel = abbrechen;
  });
  EXPECT_FALSE(f.Fenster->Close());
  EXPECT_FALSE(innen);
  EXPECT_TRUE(f.Fenster->Gezeigt());
  // The host's close button goes through the same question.
  EXPECT_FALSE(f.Hf().FrageSchliessen());
  EXPECT_TRUE(f.Fenster->Gezeigt());
  // Two outer attempts give two questions; a third count would mean that the inner Close had asked
  // as well.
  EXPECT_EQ(gefragt, 2);

  // An owned window that refuses keeps its owner open too; otherwise it closes with it.
  auto kind = FrameworkElement::Neu<Window>();
  kind->SetOwner(f.Fenster.get());
  kind->Show(f.Host);
  bool kindNein = true;
  auto kindAbo = kind->Closing().Abonniere([&](Window&, FensterSchliessenArgs& a) { a.Cancel = kindNein; });
  abbrechen = false;
  // The owner's own handler now agrees, so the refusal can come only from the owned window, and
  // neither of the two may close.
  EXPECT_FALSE(f.Fenster->Close());
  EXPECT_TRUE(kind->Gezeigt());
  kindNein = false;
  // A yes to the host's question also carries the closing out, for the owned window as well as for
  // the owner.
  EXPECT_TRUE(f.Hf().FrageSchliessen());
  EXPECT_TRUE(f.Fenster->Geschlossen());
  EXPECT_TRUE(kind->Geschlossen());
  EXPECT_TRUE(f.Fenster->OwnedWindows().empty());
}

TEST(Window, WerfenderClosingHandlerWirdGemeldet) {
  // The flag decides whether the sink takes the error as handled. If it does, Close just answers
  // false; otherwise the exception reaches the caller.
  for (const bool behandelt : {true, false}) {
    Hostfenster f;
    f.Zeige();
    test::TestSenke senke(behandelt);
    auto abo = f.Fenster->Closing().Abonniere(
        [](Window&, FensterSchliessenArgs&) { throw basis::OperationFehler("Handler kaputt"); });
    if (behandelt) {
      EXPECT_FALSE(f.Fenster->Close());
    } else {
      EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { f.Fenster->Close(); }), "Handler kaputt");
    }
    EXPECT_TRUE(f.Fenster->Gezeigt());
    // The error is reported exactly once in both cases.
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Handler kaputt"});
    abo.Kuendigen();
    // Succeeds only if the throwing handler did not leave the window stuck in its closing
    // question.
    EXPECT_TRUE(f.Fenster->Close());
  }
}

TEST(Window, StandardUndAbbruchknopf) {
  int k5 = 0, k2 = 0, kWeg = 0, kAus = 0, kAbbruch = 0;
  // Four buttons claim to be the default. The collapsed one with tab index 0 and the disabled one
  // with 1 are passed over, so 2 wins against 5 although it was added later.
  auto fuenf = Knopf(&k5), zwei = Knopf(&k2), weg = Knopf(&kWeg), aus = Knopf(&kAus), abbruch = Knopf(&kAbbruch);
  fuenf->SetIsDefault(true);
  fuenf->SetTabIndex(5);
  zwei->SetIsDefault(true);
  zwei->SetTabIndex(2);
  weg->SetIsDefault(true);
  weg->SetTabIndex(0);
  weg->SetVisibility(Visibility::Collapsed);
  aus->SetIsDefault(true);
  aus->SetTabIndex(1);
  aus->SetIsEnabled(false);
  abbruch->SetIsCancel(true);
  Hostfenster f({fuenf, zwei, weg, aus, abbruch});
  f.Zeige();
  EXPECT_EQ(f.Fenster->Besuche(false), zwei.get());
  EXPECT_EQ(f.Fenster->Besuche(true), abbruch.get());
  EXPECT_TRUE(f.Tippe(Key::Enter));
  EXPECT_EQ(k2, 1);
  EXPECT_EQ(k5 + kWeg + kAus, 0);
  // Outside a dialog Escape clicks the cancel button and closes nothing.
  EXPECT_TRUE(f.Tippe(Key::Escape));
  EXPECT_EQ(kAbbruch, 1);
  EXPECT_TRUE(f.Fenster->Gezeigt());
  // With a modifier neither is a default key.
  EXPECT_FALSE(f.Tippe(Key::Enter, ModifierKeys::Shift));
  EXPECT_EQ(k2, 1);
}

TEST(Window, ScharferStandardNachFokus) {
  int k = 0, anderer = 0;
  auto standard = Knopf(&k), zweiter = Knopf(&anderer);
  standard->SetIsDefault(true);
  auto mehrzeilig = FrameworkElement::Neu<Eingabefeld>();
  auto einzeilig = FrameworkElement::Neu<Eingabefeld>();
  // Makes this field leave Enter alone, which keeps the default button armed while the field has
  // the focus.
  einzeilig->enter = false;
  Hostfenster f({standard, zweiter, mehrzeilig, einzeilig});
  f.Zeige();
  struct Fall {
    const char* name;
    UIElement* fokus;
    bool scharf;
  };
  const std::vector<Fall> faelle = {
      {"mehrzeiliges Feld", mehrzeilig.get(), false},
      {"anderer Knopf", zweiter.get(), false},
      {"einzeiliges Feld", einzeilig.get(), true},
      {"der Standardknopf selbst", standard.get(), true},
  };
  for (const auto& fall : faelle) {
    // Each case depends on the focus having really moved, so a failure here ends the test.
    ASSERT_TRUE(fall.fokus->Focus()) << fall.name;
    EXPECT_EQ(standard->IsDefaulted(), fall.scharf) << fall.name;
  }
  // The focus still rests on the default button from the last case, so disarming and arming here
  // come from IsDefault alone.
  standard->SetIsDefault(false);
  EXPECT_FALSE(standard->IsDefaulted());
  standard->SetIsDefault(true);
  EXPECT_TRUE(standard->IsDefaulted());
}

TEST(Window, DialogMitAbbruchknopfUndGesperrtemBesitzer) {
  Hostfenster besitzer;
  besitzer.Zeige();
  int klicks = 0;
  auto abbruch = Knopf(&klicks);
  abbruch->SetIsCancel(true);
  Hostfenster dialog({abbruch});
  dialog.Fenster->SetOwner(besitzer.Fenster.get());
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { dialog.Fenster->SetDialogResult(true); }),
            "DialogResult gilt nur für ein Fenster, das mit ZeigeDialogAsync gezeigt wird.");
  // The dialog is shown on the owner's host and not on that of its own fixture, which is why the
  // owner's host then counts two windows.
  const auto ergebnis = dialog.Fenster->ZeigeDialogAsync(besitzer.Host);
  ASSERT_EQ(besitzer.Host.Fenster().size(), 2u);
  HeadlessFenster& hauptfenster = besitzer.Hf();
  EXPECT_FALSE(hauptfenster.Freigegeben());
  // A locked window refuses the key and counts it as discarded instead of queueing it for later.
  EXPECT_FALSE(hauptfenster.Gib(EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 1, 0)));
  EXPECT_EQ(hauptfenster.Zaehlerstand().VerworfeneEingaben, 1);
  EXPECT_EQ(ergebnis->Stand(), Ausgang::Offen);
  EXPECT_TRUE(dialog.Fenster->DialogOhneErgebnis());

  // Escape: the cancel button's click sets DialogResult false, which closes the dialog.
  dialog.Lege({400, 300});
  EXPECT_TRUE(dialog.Tippe(Key::Escape));
  EXPECT_EQ(klicks, 1);
  EXPECT_TRUE(dialog.Fenster->Geschlossen());
  EXPECT_EQ(dialog.Fenster->DialogResult(), false);
  EXPECT_EQ(ergebnis->Stand(), Ausgang::Erfuellt);
  EXPECT_EQ(ergebnis->Wert(), false);
  // The end of the dialog undoes the lock and brings the owner to the front, so the same key is
  // accepted again below.
  EXPECT_TRUE(hauptfenster.Freigegeben());
  EXPECT_TRUE(hauptfenster.Aktiv());
  EXPECT_TRUE(hauptfenster.Gib(EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 2, 0)));

  // A refused close takes the result back.
  auto zweiter = FrameworkElement::Neu<Window>();
  auto nein = zweiter->Closing().Abonniere([](Window&, FensterSchliessenArgs& a) { a.Cancel = true; });
  const auto offen = zweiter->ZeigeDialogAsync(besitzer.Host);
  zweiter->SetDialogResult(true);
  EXPECT_EQ(zweiter->DialogResult(), std::nullopt);
  EXPECT_EQ(offen->Stand(), Ausgang::Offen);
  nein.Kuendigen();
  // With the handler gone the same call goes through and completes the pending object from the
  // first showing; no new one is needed.
  zweiter->SetDialogResult(true);
  EXPECT_EQ(offen->Wert(), true);
}

TEST(Window, AltLeertasteOeffnetDasFenstermenue) {
  Hostfenster f;
  f.Zeige();
  auto eigener = FrameworkElement::Neu<MenuItem>();
  eigener->SetHeader(Objekt(u"_Über"));
  f.Fenster->SystemMenuItems()->Add(Objekt(eigener));
  struct Fall {
    WindowState zustand;
    std::vector<bool> aktiv;
  };
  // The flags stand for restore, minimise, maximise and close, in that order. The entry that would
  // lead to the current state is disabled, and restore is off only in the normal state.
  for (const Fall& fall :
       {Fall{WindowState::Normal, {false, true, true, true}}, Fall{WindowState::Maximized, {true, true, false, true}},
        Fall{WindowState::Minimized, {true, false, false, true}}}) {
    f.Fenster->SetWindowState(fall.zustand);
    EXPECT_TRUE(f.Tippe(Key::Space, ModifierKeys::Alt));
    ContextMenu& menue = f.Fenster->Systemmenue();
    ASSERT_TRUE(menue.IsOpen());
    EXPECT_EQ(menue.Placement(), PlacementMode::Absolute);
    EXPECT_EQ(menue.HorizontalOffset(), 0);
    EXPECT_EQ(menue.VerticalOffset(), 0);
    std::vector<std::u16string> koepfe;
    std::vector<bool> aktiv;
    for (std::int32_t i = 0; i < menue.Items().Count(); ++i) {
      const Objekt o = menue.Items()[i];
      if (auto* m = dynamic_cast<MenuItem*>(o.Element())) {
        koepfe.push_back(*m->Header().Text());
        // The application's entry is left out, because the window state does not govern whether it
        // is enabled.
        if (m != eigener.get()) aktiv.push_back(m->IsEnabled());
      } else {
        koepfe.push_back(u"-");
      }
    }
    // The built-in entries come first and the application's follow after a separator. Three rounds
    // on one window also show that entries do not pile up from one opening to the next.
    EXPECT_EQ(koepfe, (std::vector<std::u16string>{u"Wiederherstellen", u"Minimieren", u"Maximieren", u"-",
                                                   u"Schliessen", u"-", u"_Über"}));
    EXPECT_EQ(aktiv, fall.aktiv);
    menue.SetIsOpen(false);
    // Closed, the menu holds the application's entries again.
    EXPECT_EQ(menue.Items().Count(), 1);
  }
}

}  // namespace
}  // namespace varnek::ui
