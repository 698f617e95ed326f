/*
 * Checks the accessibility record of an element and the path its changes take to the tree. Most
 * tests build a small window with a counting observer, change a field and compare the number of
 * requests the observer received: one for a change, none for an equal or refused value. The later
 * tests call the hook directly, for the climb to the root, for errors of the tree and for the
 * notifications the UI core sends itself.
 */
#include "ui/accessibility/daten/AutomationDaten.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/testhilfe/TestBeobachter.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/testhilfe/TestSenke.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The region covers the bytes of the object itself, not what it owns elsewhere on the heap. Each
// poisoned object has to be released again before its next regular use.
#define VARNEK_VERGIFTE(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VARNEK_ENTGIFTE(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// Without the sanitizer both arguments are still evaluated and dropped, so the test compiles and
// runs the same way but detects no reads.
#define VARNEK_VERGIFTE(p, n) ((void)(p), (void)(n))
#define VARNEK_ENTGIFTE(p, n) ((void)(p), (void)(n))
#endif

namespace varnek::ui {
namespace {

using test::Beobachtetes;
using test::Knoten;

// A fresh record belongs to its element and holds neutral values: empty texts, no flags, role or
// actions, and an empty handler, which converts to false.
TEST(AutomationDaten, AnfangswerteUndEigentuemer) {
  auto e = FrameworkElement::Neu<Knoten>();
  AutomationDaten& d = e->Automation();
  EXPECT_EQ(&d.Element(), e.get());
  EXPECT_EQ(d.Name(), u"");
  EXPECT_EQ(d.HelpText(), u"");
  EXPECT_EQ(d.Zustand(), AutomationZustand::Keiner);
  EXPECT_EQ(d.Rolle(), AutomationRolle::Keine);
  EXPECT_EQ(d.LiveSetting(), AutomationLiveSetting::Off);
  EXPECT_EQ(d.Aktionen(), AutomationAktionen::Keine);
  EXPECT_FALSE(d.Aktion());
  // The record is part of its element: the same object for the element's whole life.
  d.Setze(AutomationFeld::Name, u"Weiter");
  EXPECT_EQ(&e->Automation(), &d);
  EXPECT_EQ(e->Automation().Name(), u"Weiter");
}

// Pins numbers, names and sizes, because the enumerations are used by value as well as by name.
TEST(AutomationDaten, EnumerationenMitIhrenWerten) {
  EXPECT_EQ(Namen(AutomationRolle{}).size(), 44u);
  struct Fall {
    AutomationRolle rolle;
    int wert;
    std::string_view name;
  };
  // Samples from the start, middle and end reveal a shifted table: were "Bild" missing, index 19
  // would give "Kombinationsfeld" instead of "QuickInfo".
  for (const Fall& f :
       {Fall{AutomationRolle::Keine, 0, "Keine"}, Fall{AutomationRolle::Baumeintrag, 11, "Baumeintrag"},
        Fall{AutomationRolle::QuickInfo, 19, "QuickInfo"}, Fall{AutomationRolle::Schalter, 22, "Schalter"},
        Fall{AutomationRolle::Tabelle, 29, "Tabelle"}, Fall{AutomationRolle::Verweis, 33, "Verweis"},
        Fall{AutomationRolle::Benachrichtigung, 43, "Benachrichtigung"}}) {
    EXPECT_EQ(static_cast<int>(f.rolle), f.wert);
    EXPECT_EQ(Name(f.rolle), f.name);
  }
  // 44 is the first number past the last role, so the lookup must return the empty text rather
  // than read beyond the table.
  EXPECT_EQ(Name(static_cast<AutomationRolle>(44)), "");
  EXPECT_EQ(static_cast<int>(AutomationZustand::Editierbar), 2048);
  EXPECT_EQ(static_cast<int>(AutomationAktionen::Blaettern), 32);
  EXPECT_EQ(static_cast<int>(ExpandCollapseState::LeafNode), 3);
  // The state needs two bytes because its highest flag, 2048, does not fit into one; the highest
  // action, 32, does.
  EXPECT_EQ(sizeof(AutomationRolle), 1u);
  EXPECT_EQ(sizeof(AutomationZustand), 2u);
  EXPECT_EQ(sizeof(AutomationAktionen), 1u);
  EXPECT_EQ(sizeof(AutomationLiveSetting), 1u);
}

// Each field: a change reaches the tree once, an equal value not at all.
TEST(AutomationDaten, SetzeMeldetNurAenderungen) {
  Beobachtetes f;
  AutomationDaten& d = f.tief->Automation();
  // One field per case: neu stores a new value, gleich stores an equal one made in another way
  // where the type allows it, such as the same flags joined in reverse order, and gespeichert
  // reads it back.
  struct Fall {
    const char* feld;
    std::function<void()> neu;
    std::function<void()> gleich;
    std::function<bool()> gespeichert;
  };
  const std::u16string name = u"Ordner wählen";
  // The same text in a string object of its own.
  const std::u16string nameKopie(name.begin(), name.end());
  const std::vector<Fall> faelle = {
      {"Name", [&] { d.Setze(AutomationFeld::Name, name); }, [&] { d.Setze(AutomationFeld::Name, nameKopie); },
       [&] { return d.Name() == name; }},
      {"HelpText", [&] { d.Setze(AutomationFeld::HelpText, u"Hilfe"); },
       [&] { d.Setze(AutomationFeld::HelpText, std::u16string(u"Hilfe")); }, [&] { return d.HelpText() == u"Hilfe"; }},
      {"Zustand",
       [&] { d.Setze(AutomationFeld::Zustand, AutomationZustand::Angekreuzt | AutomationZustand::HatPopup); },
       [&] { d.Setze(AutomationFeld::Zustand, AutomationZustand::HatPopup | AutomationZustand::Angekreuzt); },
       [&] { return d.Zustand() == (AutomationZustand::Angekreuzt | AutomationZustand::HatPopup); }},
      {"Rolle", [&] { d.Setze(AutomationFeld::Rolle, AutomationRolle::Schaltflaeche); },
       [&] { d.Setze(AutomationFeld::Rolle, AutomationRolle::Schaltflaeche); },
       [&] { return d.Rolle() == AutomationRolle::Schaltflaeche; }},
      {"LiveSetting", [&] { d.SetLiveSetting(AutomationLiveSetting::Assertive); },
       [&] { d.Setze(AutomationFeld::LiveSetting, AutomationLiveSetting::Assertive); },
       [&] { return d.LiveSetting() == AutomationLiveSetting::Assertive; }},
      {"Aktionen", [&] { d.Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen); },
       [&] { d.Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen); },
       [&] { return d.Aktionen() == AutomationAktionen::Ausloesen; }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.feld);
    // The cases share one observer, so each compares with the count at its own start.
    const int vorher = f.baum.anfragen;
    fall.neu();
    EXPECT_TRUE(fall.gespeichert());
    EXPECT_EQ(f.baum.anfragen, vorher + 1);
    fall.gleich();
    EXPECT_TRUE(fall.gespeichert());
    // The equal value returned before the assignment and the hook, so the count still stands at
    // one more than before the case.
    EXPECT_EQ(f.baum.anfragen, vorher + 1);
  }
  // The empty text is a value like any other: back to "" is a change.
  d.Setze(AutomationFeld::Name, u"");
  // Six fields changed once each, plus this return to the empty name, make 7.
  EXPECT_EQ(f.baum.anfragen, 7);
}

// Neither setting nor clearing the handler reaches the tree, and storing a handler does not call
// it.
TEST(AutomationDaten, AktionOhneMeldung) {
  Beobachtetes f;
  int gerufen = 0;
  f.tief->Automation().SetAktion([&](AutomationAktionen) { ++gerufen; });
  EXPECT_TRUE(f.tief->Automation().Aktion());
  f.tief->Automation().SetAktion(nullptr);
  EXPECT_FALSE(f.tief->Automation().Aktion());
  EXPECT_EQ(f.baum.anfragen, 0);
  EXPECT_EQ(gerufen, 0);
}

// The check runs before the comparison and the assignment, so a refused value neither replaces the
// stored one nor reports anything.
TEST(AutomationDaten, LiveSettingUeberZweiAbgelehnt) {
  Beobachtetes f;
  AutomationDaten& d = f.tief->Automation();
  // A stored value other than the initial Off shows that a refusal keeps what was there instead of
  // resetting it.
  d.SetLiveSetting(AutomationLiveSetting::Polite);
  const int vorher = f.baum.anfragen;
  // 3 is the first value above Assertive, 255 the highest the one-byte type can hold.
  for (int wert : {3, 255}) {
    SCOPED_TRACE(wert);
    const auto v = static_cast<AutomationLiveSetting>(wert);
    // Both ways in are tried, since SetLiveSetting relies on the check inside Setze.
    for (const auto& setze : std::vector<std::function<void()>>{[&] { d.SetLiveSetting(v); },
                                                                [&] { d.Setze(AutomationFeld::LiveSetting, v); }}) {
      try {
        setze();
        // Reached only when nothing was raised; without it an accepted value could pass unnoticed
        // here.
        ADD_FAILURE() << "angenommen";
      } catch (const basis::BereichFehler& e) {
        EXPECT_EQ(e.Parameter(), "value");
        // The error carries the number as text, "3" or "255".
        EXPECT_EQ(e.TatsaechlicherWert(), std::to_string(wert));
      }
      EXPECT_EQ(d.LiveSetting(), AutomationLiveSetting::Polite);
    }
  }
  EXPECT_EQ(f.baum.anfragen, vorher);
  // The whole permitted range, both ends included.
  for (int wert : {0, 1, 2}) {
    d.SetLiveSetting(static_cast<AutomationLiveSetting>(wert));
    EXPECT_EQ(static_cast<int>(d.LiveSetting()), wert);
  }
}

TEST(AutomationBeobachtung, OhneAktivenBaumWirdKeinElternteilGelesen) {
  // An active tree left over from another test would make the hook climb the parents, so the count
  // must be 0 before the rest means anything.
  ASSERT_EQ(AutomationBeobachtung::Anzahl(), 0);
  Beobachtetes f(false);
  // Under AddressSanitizer any read of the poisoned parents fails the test.
  Knoten* eltern[] = {f.mitte.get(), f.inhalt.get()};
  for (Knoten* k : eltern) VARNEK_VERGIFTE(k, sizeof(Knoten));
  f.tief->Automation().Setze(AutomationFeld::Name, u"Weiter");
  f.tief->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Schaltflaeche);
  // Geaendert itself reads not even the element.
  VARNEK_VERGIFTE(f.tief.get(), sizeof(Knoten));
  AutomationBeobachtung::Geaendert(f.tief.get());
  VARNEK_ENTGIFTE(f.tief.get(), sizeof(Knoten));
  // Released before the fixture is used again and torn down, which reads these objects regularly.
  for (Knoten* k : eltern) VARNEK_ENTGIFTE(k, sizeof(Knoten));
  EXPECT_EQ(f.baum.anfragen, 0);
  EXPECT_EQ(f.tief->Automation().Name(), u"Weiter");
}

// Walks through the reasons for which a change reaches the observer or stops on the way.
TEST(AutomationBeobachtung, WerGefragtWird) {
  Beobachtetes f;
  auto allein = FrameworkElement::Neu<Knoten>();
  auto oben = FrameworkElement::Neu<Knoten>();
  // Gives the lone element a parent that is no window root, so the climb takes a step and the cast
  // at the top yields none.
  oben->AddVisualChild(allein);
  struct Fall {
    const char* name;
    std::function<void()> vorbereiten;
    UIElement* element;
    int anfragen;
  };
  // No preparation is undone, so the two cases that change the fixture stand last.
  const std::vector<Fall> faelle = {
      {"im Fenster", [] {}, f.tief.get(), 1},
      {"die Wurzel selbst", [] {}, f.wurzel.get(), 1},
      {"ohne Element", [] {}, nullptr, 0},
      {"nicht in einem Fenster", [] {}, allein.get(), 0},
      {"Baum ausgeschaltet", [&] { f.baum.aktiv = false; }, f.tief.get(), 0},
      {"kein Beobachter", [&] { f.wurzel->SetBeobachter(nullptr); }, f.tief.get(), 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fall.vorbereiten();
    // Set back after the preparation, so that only the direct call below is counted.
    f.baum.anfragen = 0;
    AutomationBeobachtung::Geaendert(fall.element);
    EXPECT_EQ(f.baum.anfragen, fall.anfragen);
  }
  EXPECT_EQ(AutomationBeobachtung::Wurzel(allein.get()), nullptr);
  EXPECT_EQ(AutomationBeobachtung::Wurzel(f.tief.get()), f.wurzel.get());
  EXPECT_EQ(AutomationBeobachtung::Wurzel(nullptr), nullptr);
}

// The tree itself holds at most 1024 levels, so the deepest element is 1023 steps below the
// root and still finds it; the walk's own bound of 1024 steps is never the shorter one.
TEST(AutomationBeobachtung, WurzelAusDerTiefstenEbene) {
  Beobachtetes f;
  std::vector<std::shared_ptr<Knoten>> kette{f.inhalt};
  // Extends the chain until the tree itself refuses another level; the refused element is not
  // added to the list.
  for (;;) {
    auto k = std::make_shared<Knoten>();
    try {
      kette.back()->AddVisualChild(k);
    } catch (const basis::ArgumentFehler&) {
      break;
    }
    kette.push_back(k);
  }
  // The first entry sits 1 step below the root, so the last of 1023 entries sits 1023 steps below
  // it; with the root that makes 1024 levels.
  ASSERT_EQ(kette.size(), 1023u);
  Knoten* tiefstes = kette.back().get();
  EXPECT_EQ(AutomationBeobachtung::Wurzel(tiefstes), f.wurzel.get());
  AutomationBeobachtung::Geaendert(tiefstes);
  EXPECT_EQ(f.baum.anfragen, 1);
  // Without the root on top, the same chain finds none.
  f.wurzel->LoeseInhalt();
  EXPECT_EQ(AutomationBeobachtung::Wurzel(tiefstes), nullptr);
  AutomationBeobachtung::Geaendert(tiefstes);
  EXPECT_EQ(f.baum.anfragen, 1);
  // Takes the chain apart from the deepest link, i running from 1022 down to 1, so that each
  // removed element no longer carries the chain below it.
  for (std::size_t i = kette.size(); i-- > 1;) kette[i - 1]->RemoveVisualChild(kette[i]);
}

// The name is stored before the tree is told, so it survives the error, and the sink receives
// exactly one report. Both settings of the sink must give the same result.
TEST(AutomationBeobachtung, FehlerDesBaumsGemeldetUndGeschluckt) {
  for (bool behandelt : {false, true}) {
    SCOPED_TRACE(behandelt);
    Beobachtetes f;
    test::TestSenke senke(behandelt);
    f.baum.wirf = true;
    EXPECT_NO_THROW(f.tief->Automation().Setze(AutomationFeld::Name, u"Abbrechen"));
    EXPECT_EQ(f.tief->Automation().Name(), u"Abbrechen");
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Der Baum ist kaputt."});
  }
}

// The three places of the UI core: IsEnabled, Focusable and every focus move (with the root).
TEST(AutomationBeobachtung, DieAufrufeDesKerns) {
  Beobachtetes f;
  EingabeVerwaltung m(f.wurzel.get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(f.wurzel.get(), {100, 100}));
  // Whatever the setup and the layout reported is left out of the counts below.
  f.baum.anfragen = 0;
  f.tief->SetFocusable(true);
  EXPECT_EQ(f.baum.anfragen, 1);
  f.tief->SetFocusable(true);
  EXPECT_EQ(f.baum.anfragen, 1);
  ASSERT_TRUE(f.tief->Focus());
  // The focus move adds one request to the one from Focusable.
  EXPECT_EQ(f.baum.anfragen, 2);
  // Disabled: its own change, then the focus leaves it.
  f.tief->SetIsEnabled(false);
  // From 2 to 4: one request for the changed IsEnabled, one for the lost focus.
  EXPECT_EQ(f.baum.anfragen, 4);
  EXPECT_FALSE(f.tief->HatTastaturfokus());
  // Inherited: every element whose effective value changes.
  f.inhalt->SetIsEnabled(false);
  // Only the two elements above change, which makes 6; the deepest one was already disabled by its
  // own setting.
  EXPECT_EQ(f.baum.anfragen, 6);
  f.inhalt->SetIsEnabled(true);
  // The same two change back, giving 8, while the deepest stays disabled by its own value.
  EXPECT_EQ(f.baum.anfragen, 8);
  f.tief->SetFocusable(false);
  // The element no longer holds the focus, so only its own change counts: 9.
  EXPECT_EQ(f.baum.anfragen, 9);
}

}  // namespace
}  // namespace varnek::ui
