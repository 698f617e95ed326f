/*
 * Exercises the chord registry from registration to effect: tests give elements a chord through
 * SetTaste, then either type it into a host window and look at focus, clicks and selection, or ask
 * Suche directly which element would win. The registry is shared by the whole process and outlives
 * each test, so entry counts are compared with a baseline taken inside the test, not with fixed
 * numbers. The remaining tests cover the two tree walks, Stelle for visibility and order and
 * FokusHilfe for the focus target, and lookups from two threads at once.
 */
#include "ui/controls/fenster/Zugriffstaste.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/fenster/testhilfe/Eingabefeld.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"

namespace varnek::ui {
namespace {

using test::Eingabefeld;
using test::Hostfenster;

// The handler keeps the bare pointer, so the counter must outlive every click on the button.
std::shared_ptr<Button> Knopf(int* klicks) {
  auto b = FrameworkElement::Neu<Button>();
  b->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([klicks](UIElement&, RoutedEventArgs&) { ++*klicks; }));
  return b;
}

// Always sets a text; taking a chord away needs SetTaste with nullopt instead.
void Setze(UIElement& e, const char16_t* text) { Zugriffstaste::SetTaste(&e, std::u16string(text)); }

TEST(Zugriffstaste, ZielNachArtDesElements) {
  int klicks = 0;
  auto knopf = Knopf(&klicks);
  auto kaestchen = FrameworkElement::Neu<CheckBox>();
  auto feld = FrameworkElement::Neu<Eingabefeld>();
  auto rahmen = FrameworkElement::Neu<Border>();
  auto innen = FrameworkElement::Neu<Eingabefeld>();
  auto versteckt = FrameworkElement::Neu<Eingabefeld>();
  versteckt->SetVisibility(Visibility::Collapsed);
  auto innenSpalte = FrameworkElement::Neu<StackPanel>();
  // The collapsed field goes in ahead of the visible one, so a search that ignored visibility
  // would stop at the wrong field.
  innenSpalte->Children().Add(versteckt);
  innenSpalte->Children().Add(innen);
  rahmen->SetChild(innenSpalte);
  Hostfenster f({knopf, kaestchen, feld, rahmen});
  f.Zeige();
  Setze(*knopf, u"Alt+K");
  Setze(*kaestchen, u"Alt+S");
  Setze(*feld, u"Alt+T");
  Setze(*rahmen, u"Alt+R");

  // A check box takes the focus and keeps its state.
  EXPECT_TRUE(f.Tippe(Key::S, ModifierKeys::Alt));
  EXPECT_TRUE(kaestchen->HatTastaturfokus());
  EXPECT_EQ(kaestchen->IsChecked(), std::optional<bool>(false));
  // A Button clicks without taking the focus.
  EXPECT_TRUE(f.Tippe(Key::K, ModifierKeys::Alt));
  EXPECT_EQ(klicks, 1);
  EXPECT_FALSE(knopf->HatTastaturfokus());
  EXPECT_TRUE(kaestchen->HatTastaturfokus());
  // A text box: focus and all of its text selected.
  EXPECT_TRUE(f.Tippe(Key::T, ModifierKeys::Alt));
  EXPECT_TRUE(feld->HatTastaturfokus());
  // The field counts select-all requests, so 1 also rules out a second selection for the same key
  // press.
  EXPECT_EQ(feld->alles, 1);
  // A container that takes no focus hands it to its first visible, focusable descendant.
  EXPECT_TRUE(f.Tippe(Key::R, ModifierKeys::Alt));
  EXPECT_TRUE(innen->HatTastaturfokus());
  EXPECT_FALSE(versteckt->HatTastaturfokus());
  // S alone is not Alt+S.
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::S, ModifierKeys::None), nullptr);
}

TEST(Zugriffstaste, ReihenfolgeSperreFensterUndNeuzuweisung) {
  auto a = FrameworkElement::Neu<Eingabefeld>();
  auto b = FrameworkElement::Neu<Eingabefeld>();
  auto taste = FrameworkElement::Neu<Eingabefeld>();
  Hostfenster f({a, b, taste});
  Hostfenster anderes({FrameworkElement::Neu<Border>()});
  auto fremd = FrameworkElement::Neu<Eingabefeld>();
  anderes.Spalte->Children().Add(fremd);
  f.Zeige();
  anderes.Zeige();
  // Registered in reverse: the tree order decides, not the registry's.
  Setze(*b, u"Alt+D");
  Setze(*a, u"Alt+D");
  Setze(*fremd, u"Alt+D");
  // All three elements share Alt+D; the window passed in keeps the other window's field out, and
  // position picks between the two left.
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::D, ModifierKeys::Alt), a.get());
  EXPECT_EQ(Zugriffstaste::Suche(*anderes.Fenster, Key::D, ModifierKeys::Alt), fremd.get());
  // Neither element loses its entry here: the state is looked at during each search, so disabling
  // the first lets the second through and hiding that one leaves no match.
  a->SetIsEnabled(false);
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::D, ModifierKeys::Alt), b.get());
  b->SetVisibility(Visibility::Hidden);
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::D, ModifierKeys::Alt), nullptr);

  // A bare key works as a chord when nothing handled it first.
  Setze(*taste, u"F2");
  EXPECT_TRUE(f.Tippe(Key::F2));
  EXPECT_TRUE(taste->HatTastaturfokus());
  // An element has one chord at a time, so the new one replaces F2 and the bare key stops
  // matching.
  Setze(*taste, u"Ctrl+F2");
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::F2, ModifierKeys::None), nullptr);
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::F2, ModifierKeys::Control), taste.get());
  Zugriffstaste::SetTaste(taste.get(), std::nullopt);
  EXPECT_EQ(Zugriffstaste::Suche(*f.Fenster, Key::F2, ModifierKeys::Control), nullptr);
}

TEST(Zugriffstaste, UngueltigeTastenUndVolleListe) {
  auto e = FrameworkElement::Neu<Border>();
  // Any registration purges the dead entries of earlier tests.
  Zugriffstaste::SetTaste(e.get(), u"?");
  const std::size_t vorher = Zugriffstaste::Eintraege();
  const std::u16string lang = u"Alt+" + std::u16string(61, u'A');
  for (const std::u16string& text : {std::u16string(u"Alt+"), std::u16string(u"Kein+Q"), std::u16string(), lang}) {
    Zugriffstaste::SetTaste(e.get(), text);
    EXPECT_EQ(Zugriffstaste::Eintraege(), vorher) << std::string(text.begin(), text.end());
  }
  // Dead elements leave with the next registration.
  {
    auto kurz = FrameworkElement::Neu<Border>();
    Setze(*kurz, u"Alt+Q");
    EXPECT_EQ(Zugriffstaste::Eintraege(), vorher + 1);
    // The registry must not keep elements alive: once the only shared pointer is reset, the weak
    // one has to expire even though the entry is still counted.
    const std::weak_ptr<Border> weg = kurz;
    kurz.reset();
    EXPECT_TRUE(weg.expired());
  }
  Setze(*e, u"Alt+Q");
  // One dead entry leaves and one live entry arrives, so the count stays one above the baseline.
  EXPECT_EQ(Zugriffstaste::Eintraege(), vorher + 1);

  // Holds the elements alive while filling; if they died, each registration would purge the one
  // before and the loop would never reach the limit.
  std::vector<std::shared_ptr<Border>> viele;
  while (Zugriffstaste::Eintraege() < Zugriffstaste::HoechsteEintraege) {
    viele.push_back(FrameworkElement::Neu<Border>());
    Setze(*viele.back(), u"Ctrl+Q");
  }
  auto zuviel = FrameworkElement::Neu<Border>();
  // With 10,000 live entries there is nothing to purge, so this chord is dropped and the count
  // stays put.
  Setze(*zuviel, u"Ctrl+W");
  EXPECT_EQ(Zugriffstaste::Eintraege(), Zugriffstaste::HoechsteEintraege);
  viele.clear();
  Setze(*zuviel, u"Ctrl+E");
  // The purge comes before the limit counts, which makes room again: the baseline, the Alt+Q
  // element and this one remain.
  EXPECT_EQ(Zugriffstaste::Eintraege(), vorher + 2);
}

TEST(Zugriffstaste, StelleInTieferKetteUndFremdemFenster) {
  Hostfenster f;
  std::vector<std::shared_ptr<Border>> kette;
  // Links each border as the child of the one before, so kette[i] lies i levels below kette[0].
  auto verbinde = [&](int tiefe) {
    kette.clear();
    kette.push_back(FrameworkElement::Neu<Border>());
    for (int i = 1; i < tiefe; ++i) {
      kette.push_back(FrameworkElement::Neu<Border>());
      kette[i - 1]->SetChild(kette[i]);
    }
  };
  // The tree itself stops at 1024 levels; the walks reach every element it allows.
  verbinde(1000);
  f.Spalte->Children().Add(kette[0]);
  f.Zeige();
  const auto s = Zugriffstaste::Stelle(*f.Fenster, *kette[999]);
  EXPECT_TRUE(s.Gefunden);
  // The window itself is 0, so kette[0] is at 1 or later and kette[999] at 1000 or later.
  EXPECT_GT(s.Position, 999);
  // The target's own visibility is unchanged; an ancestor 499 levels above it is enough to hide
  // it.
  kette[500]->SetVisibility(Visibility::Collapsed);
  EXPECT_FALSE(Zugriffstaste::Stelle(*f.Fenster, *kette[999]).Gefunden);
  Hostfenster anderes;
  anderes.Zeige();
  // kette[3] lies above the collapsed border and is still visible in its own window, so only the
  // wrong window can explain the miss.
  EXPECT_FALSE(Zugriffstaste::Stelle(*anderes.Fenster, *kette[3]).Gefunden);
}

TEST(FokusHilfe, ErstesFokussierbaresImBudget) {
  auto wurzel = FrameworkElement::Neu<StackPanel>();
  auto gesperrt = FrameworkElement::Neu<Eingabefeld>();
  gesperrt->SetIsEnabled(false);
  auto versteckt = FrameworkElement::Neu<Eingabefeld>();
  versteckt->SetVisibility(Visibility::Collapsed);
  auto ziel = FrameworkElement::Neu<Eingabefeld>();
  wurzel->Children().Add(gesperrt);
  wurzel->Children().Add(versteckt);
  wurzel->Children().Add(ziel);
  EXPECT_EQ(FokusHilfe::Suche(wurzel.get(), 10), ziel.get());
  // The root, two skipped children and the target are four units.
  EXPECT_EQ(FokusHilfe::Suche(wurzel.get(), 3), nullptr);
  // The boundary case: the fourth and last unit pays for the target itself.
  EXPECT_EQ(FokusHilfe::Suche(wurzel.get(), 4), ziel.get());
  EXPECT_EQ(FokusHilfe::Suche(nullptr, 10), nullptr);
}

// Each UI thread finds only its own window's elements, and never reads or holds those of
// another thread (run under ThreadSanitizer too).
TEST(Zugriffstaste, ZweiOberflaechenfaeden) {
  std::atomic<int> fertig{0};
  std::atomic<int> fehler{0};
  // Both threads register the same Alt+M, so a lookup that strayed into the other window could
  // return the wrong field and be counted as an error.
  auto lauf = [&](Key taste) {
    auto feld = FrameworkElement::Neu<Eingabefeld>();
    Hostfenster f({feld});
    f.Zeige();
    Setze(*feld, u"Alt+M");
    for (int i = 0; i < 200; ++i) {
      if (Zugriffstaste::Suche(*f.Fenster, Key::M, ModifierKeys::Alt) != feld.get()) ++fehler;
      // Dies at the end of each pass, so registrations keep purging dead entries while the other
      // thread searches. Its chord ends in A or B and never competes with Alt+M.
      auto kurz = FrameworkElement::Neu<Border>();
      Zugriffstaste::SetTaste(kurz.get(), std::u16string(u"Alt+") + (taste == Key::A ? u'A' : u'B'));
    }
    ++fertig;
  };
  std::thread a(lauf, Key::A), b(lauf, Key::B);
  // Both joins come before the counters are read and before the locals captured by reference go
  // away.
  a.join();
  b.join();
  EXPECT_EQ(fertig, 2);
  EXPECT_EQ(fehler, 0);
}

}  // namespace
}  // namespace varnek::ui
