// Drop-down buttons: one owner per flyout, opening and closing by click and keys, the open
// flag kept current, the chevron row and the default template; the split and link buttons.
#include "ui/controls/base/DropDownButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Adresse.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/controls/base/Klappteil.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/ToggleSplitButton.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// Clicks through the automation action, so the tests need no pointer input.
void Klicke(ButtonBase& knopf) { knopf.Automation().Aktion()(AutomationAktionen::Ausloesen); }

// Raises one KeyDown at the target and returns whether a handler marked it as handled, which tells
// a consumed key from an ignored one.
bool Taste(UIElement& ziel, Key taste, ModifierKeys m = ModifierKeys::None, bool wiederholt = false) {
  KeyEventArgs e(UIElement::KeyDownEvent);
  e.SetKey(taste);
  e.SetModifikatoren(m);
  e.SetWiederholung(wiederholt);
  ziel.RaiseEvent(e);
  return e.Handled();
}

// Follows two flyouts through refusal, release and reassignment. The test holds its own references
// to both, so it can still ask for their owner after a button has let go of them.
TEST(DropDownButton, EinBesitzerJeFlyout) {
  auto a = FrameworkElement::Neu<DropDownButton>();
  auto b = FrameworkElement::Neu<DropDownButton>();
  auto flyout = std::make_shared<FlyoutBase>();
  auto eigenes = std::make_shared<FlyoutBase>();
  a->SetFlyout(flyout);
  b->SetFlyout(eigenes);
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(flyout), a.get());
  // The flyout belongs to a, so assigning it to b throws; the checks that follow show that b still
  // holds and owns its earlier flyout.
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { b->SetFlyout(flyout); }),
            "Das Flyout hängt schon an einem anderen Knopf; erst dort entfernen.");
  // The refused write leaves both buttons as they were.
  EXPECT_EQ(b->Flyout(), eigenes);
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(flyout), a.get());
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(eigenes), b.get());
  // Writing the flyout a button already owns is no conflict, since the registered owner is the
  // button itself.
  EXPECT_NO_THROW(a->SetFlyout(flyout));
  EXPECT_EQ(Klappteil::PruefeBesitz(*a, flyout), flyout);
  // Null passes the check, which is what lets a button give up its flyout by assigning nullptr.
  EXPECT_EQ(Klappteil::PruefeBesitz(*b, nullptr), nullptr);
  // Released by replacing, the flyout may move; released by the button's end, too.
  a->SetFlyout(nullptr);
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(flyout), nullptr);
  b->SetFlyout(flyout);
  // Assigning flyout to b also released the one it replaced.
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(eigenes), nullptr);
  // The flyout outlives b here, so the destructor has to clear the owner; otherwise the entry
  // would point at a dead button and block the assignment below.
  b.reset();
  EXPECT_EQ(Klappteil::KlappknopfBesitzer(flyout), nullptr);
  EXPECT_NO_THROW(a->SetFlyout(flyout));
  EXPECT_THROW(Klappteil::SetKlappknopfBesitzer(nullptr, a.get()), basis::ArgumentNullFehler);
}

// Walks one button through clicks, an outside close, the key table, the disabled state, a
// replacement and destruction. Each part relies on the state the one before it leaves behind.
TEST(DropDownButton, OeffnenUndSchliessen) {
  auto knopf = FrameworkElement::Neu<DropDownButton>();
  int klicks = 0;
  knopf->AddHandler(ButtonBase::ClickEvent,
                    ButtonBase::ClickEvent->NeuerHandler([&klicks](UIElement&, RoutedEventArgs&) { ++klicks; }));
  Klicke(*knopf);  // without a flyout only Click
  EXPECT_EQ(klicks, 1);
  EXPECT_FALSE(knopf->IsFlyoutOpen());

  auto flyout = std::make_shared<FlyoutBase>();
  int geschlossen = 0;
  // Counts the closings independently of the button's own subscription; opening and closing once
  // must give exactly one notice.
  auto abo = flyout->Geschlossen().Abonniere([&geschlossen] { ++geschlossen; });
  knopf->SetFlyout(flyout);
  Klicke(*knopf);
  EXPECT_EQ(klicks, 2);
  EXPECT_TRUE(knopf->IsFlyoutOpen());
  EXPECT_EQ(flyout->Ziel(), knopf.get());
  Klicke(*knopf);
  EXPECT_FALSE(knopf->IsFlyoutOpen());
  EXPECT_FALSE(flyout->IsOpen());
  EXPECT_EQ(geschlossen, 1);

  // Closed from elsewhere (a press outside, say): the flag follows the notice.
  knopf->OeffneFlyout();
  flyout->Verberge();
  EXPECT_FALSE(knopf->IsFlyoutOpen());

  // One key press: vorher is the open state set up beforehand, behandelt the expected handled
  // mark, and nachher the open state expected afterwards.
  struct Fall {
    Key taste;
    ModifierKeys m;
    bool wiederholt, vorher, behandelt, nachher;
  };
  // The fifth row is a repeated F4 on a closed flyout: it is handled, yet the flyout stays closed.
  // The last three rows must pass through unhandled: Escape with nothing open, Down without Alt,
  // and F4 with Alt.
  const Fall faelle[] = {
      {Key::F4, ModifierKeys::None, false, false, true, true},
      {Key::F4, ModifierKeys::None, false, true, true, false},
      {Key::Down, ModifierKeys::Alt, false, false, true, true},
      {Key::Down, ModifierKeys::Alt, false, true, true, false},
      {Key::F4, ModifierKeys::None, true, false, true, false},
      {Key::Escape, ModifierKeys::None, false, true, true, false},
      {Key::Escape, ModifierKeys::None, false, false, false, false},
      {Key::Down, ModifierKeys::None, false, false, false, false},
      {Key::F4, ModifierKeys::Alt, false, false, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.taste));
    // Each row sets its own starting state, so it does not depend on how the previous row ended.
    if (f.vorher)
      knopf->OeffneFlyout();
    else
      knopf->SchliesseFlyout();
    EXPECT_EQ(Taste(*knopf, f.taste, f.m, f.wiederholt), f.behandelt);
    EXPECT_EQ(knopf->IsFlyoutOpen(), f.nachher);
    EXPECT_EQ(flyout->IsOpen(), f.nachher);
  }

  // The last row left the flyout closed, so the check below really shows that a disabled button
  // refuses to open it.
  knopf->SetIsEnabled(false);
  knopf->OeffneFlyout();
  EXPECT_FALSE(flyout->IsOpen());
  knopf->SetIsEnabled(true);

  // A replaced flyout does not stay open at the button; the new one starts closed.
  knopf->OeffneFlyout();
  auto neu = std::make_shared<FlyoutBase>();
  knopf->SetFlyout(neu);
  EXPECT_FALSE(flyout->IsOpen());
  EXPECT_FALSE(knopf->IsFlyoutOpen());
  // The old flyout is shown at the button without being assigned to it, which makes its Ziel the
  // button again although the button now reads only the new one.
  flyout->ZeigeBei(*knopf);
  flyout->Verberge();  // the old one's notice no longer reaches the button
  knopf->OeffneFlyout();
  EXPECT_TRUE(knopf->IsFlyoutOpen());

  // The button's end closes the flyout shown at it.
  knopf.reset();
  // The test's own reference keeps neu alive, so its state can still be read after the button is
  // gone.
  EXPECT_FALSE(neu->IsOpen());
}

// Checks the refusal of missing content and the order of the row: the arrow is child 0, docked
// right, and the content is child 1, which takes the rest because LastChildFill is on.
TEST(DropDownButton, MitPfeil) {
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { DropDownButton::MitPfeil(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „inhalt“)");
  auto inhalt = test::Knoten::Neu();
  auto zeile = DropDownButton::MitPfeil(inhalt);
  auto* leiste = dynamic_cast<DockPanel*>(zeile.get());
  ASSERT_TRUE(leiste);
  ASSERT_EQ(leiste->Children().Count(), 2);
  auto* pfeil = dynamic_cast<PathIcon*>(leiste->Children()[0]);
  ASSERT_TRUE(pfeil);
  EXPECT_EQ(pfeil->Data(), Symbole::ChevronUnten());
  EXPECT_EQ(pfeil->Width(), 12);
  EXPECT_EQ(pfeil->Height(), 12);
  EXPECT_EQ(pfeil->Margin(), (Thickness{8, 0, 0, 0}));
  EXPECT_EQ(pfeil->VerticalAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(DockPanel::GetDock(pfeil), Dock::Right);
  EXPECT_EQ(leiste->Children()[1], inhalt.get());
  EXPECT_TRUE(leiste->LastChildFill());
}

TEST(DropDownButton, Standardvorlage) {
  auto knopf = FrameworkElement::Neu<DropDownButton>();
  knopf->SetPadding(Thickness{3, 4, 5, 6});
  knopf->SetBorderThickness(Thickness{1, 1, 1, 1});
  knopf->SetContent(Objekt(std::u16string(u"Mehr")));
  // With no template set, ApplyTemplate still succeeds, and the tree found below is the one
  // StandardVorlage builds.
  knopf->SetTemplate(nullptr);
  ASSERT_TRUE(knopf->ApplyTemplate());
  auto* rand = dynamic_cast<Border*>(knopf->GetVisualChild(0));
  ASSERT_TRUE(rand);
  EXPECT_EQ(rand->Padding(), (Thickness{3, 4, 5, 6}));
  EXPECT_EQ(rand->BorderThickness(), (Thickness{1, 1, 1, 1}));
  // Changed after the template was applied: the border must follow, which shows that the binding
  // is live and not a copy made once.
  knopf->SetPadding(Thickness{7, 7, 7, 7});
  EXPECT_EQ(rand->Padding(), (Thickness{7, 7, 7, 7}));
  auto* leiste = dynamic_cast<DockPanel*>(rand->Child().get());
  ASSERT_TRUE(leiste);
  ASSERT_EQ(leiste->Children().Count(), 2);
  auto* inhalt = dynamic_cast<ContentPresenter*>(leiste->Children()[1]);
  ASSERT_TRUE(inhalt);
  // The border pads; the presenter adds no margin of its own.
  EXPECT_EQ(inhalt->Margin(), Thickness{});
  const std::u16string* text = inhalt->Content().Text();
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, u"Mehr");
}

// Uses a template with two buttons of which only one is registered as PART_PrimaryButton, to show
// that the checked state follows that part alone.
TEST(ToggleSplitButton, HauptteilSchaltet) {
  auto knopf = FrameworkElement::Neu<ToggleSplitButton>();
  // Filled by the template builder through its by-reference captures, so the test can click the
  // inner buttons directly.
  std::shared_ptr<Button> haupt, neben;
  knopf->SetTemplate(ControlTemplate::Fuer<ToggleSplitButton>([&](ToggleSplitButton&, VorlagenKontext& k) {
    auto leiste = std::make_shared<DockPanel>();
    haupt = k.Teil(u"PART_PrimaryButton", FrameworkElement::Neu<Button>());
    neben = FrameworkElement::Neu<Button>();
    leiste->FuegeHinzu(neben);
    leiste->FuegeHinzu(haupt);
    return leiste;
  }));
  ASSERT_TRUE(knopf->ApplyTemplate());
  ASSERT_EQ(knopf->Hauptteil(), haupt.get());
  int meldungen = 0;
  ToggleSplitButton* gemeldet = nullptr;
  auto abo = knopf->IsCheckedChanged().Abonniere([&](ToggleSplitButton& k, const ToggleSplitButton::LeereArgs&) {
    ++meldungen;
    gemeldet = &k;
  });
  Klicke(*haupt);
  EXPECT_TRUE(knopf->IsChecked());
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(gemeldet, knopf.get());
  // This button has no part name, so clicking it must neither toggle nor send a notice.
  Klicke(*neben);
  EXPECT_TRUE(knopf->IsChecked());
  EXPECT_EQ(meldungen, 1);
  Klicke(*haupt);
  EXPECT_FALSE(knopf->IsChecked());
  knopf->SetIsChecked(false);  // no change, no notice
  // Two notices in total, one for each click on haupt; the click on neben and the write of an
  // equal value added none.
  EXPECT_EQ(meldungen, 2);
}

// The visited mark must be set only after the click has completed: a handler that throws leaves it
// unset, and a button without a target is not marked at all.
TEST(HyperlinkButton, KlickMarktBesucht) {
  auto knopf = FrameworkElement::Neu<HyperlinkButton>();
  Klicke(*knopf);  // without a target nothing is visited
  EXPECT_FALSE(knopf->IsVisited());
  knopf->SetNavigateUri(std::make_shared<const Adresse>(Adresse::Lies(u"https://example.com/")));
  // Captured by reference, so changing it later also changes the handler that is already
  // registered.
  bool warfen = true;
  auto handler = [&warfen](UIElement&, RoutedEventArgs&) {
    if (warfen) throw basis::OperationFehler("Handler");
  };
  knopf->AddHandler(ButtonBase::ClickEvent, ButtonBase::ClickEvent->NeuerHandler(handler));
  EXPECT_THROW(Klicke(*knopf), basis::OperationFehler);
  EXPECT_FALSE(knopf->IsVisited());
  warfen = false;
  Klicke(*knopf);
  EXPECT_TRUE(knopf->IsVisited());
}

}  // namespace
}  // namespace varnek::ui
