// Radio groups: unnamed groups per panel, named groups per window, the container's selected
// value both ways, tab stops at the theme level, arrow keys (wrapping, skipping, right to left,
// modifiers), removal from the tree, failures while unchecking, walks that allocate nothing and
// the walks' limits.
#include "ui/controls/base/RadioButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/testhilfe/Knopffenster.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using Zustand = std::optional<bool>;
namespace zaehler = basis::allokationen;

// An empty group leaves GroupName unset instead of writing an empty local value, so the button can
// still take a name inherited from a container. The template and the size of 100 by 20 give it an
// area once a window lays it out.
std::shared_ptr<RadioButton> Radio(std::u16string gruppe = u"", Objekt wert = Objekt{}) {
  auto r = FrameworkElement::Neu<RadioButton>();
  r->SetTemplate(test::Flaechenvorlage());
  r->SetWidth(100);
  r->SetHeight(20);
  if (!gruppe.empty()) r->SetGroupName(std::move(gruppe));
  r->SetValue(RadioButton::ValueProperty, std::move(wert));
  return r;
}

std::shared_ptr<StackPanel> Spalte(const std::vector<std::shared_ptr<RadioButton>>& knoepfe) {
  auto s = FrameworkElement::Neu<StackPanel>();
  for (const auto& k : knoepfe) s->Children().Add(k);
  return s;
}

// A window of panels side by side.
struct Radiofenster {
  // Members are destroyed in reverse order, so Verwaltung, which was handed a raw pointer to
  // Wurzel, goes before the root does. Keep this order when adding members.
  std::shared_ptr<StackPanel> Inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  explicit Radiofenster(const std::vector<std::shared_ptr<StackPanel>>& spalten) {
    Inhalt->SetOrientation(Orientation::Horizontal);
    for (const auto& s : spalten) Inhalt->Children().Add(s);
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    // A button learns its root at arrangement, so the layout pass belongs to the setup. A test
    // that adds a button later has to call Lege again.
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {600, 400}); }
  // Sends key down and then key up, so that no key stays pressed for the next call. The result is
  // that of the down event; the one of the up event is dropped.
  bool Taste(Key key, ModifierKeys mod = ModifierKeys::None) {
    const bool behandelt = Verwaltung->Verarbeite(EingabeEreignis::Taste(true, key, mod, false, 0, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, key, mod, false, 0, 0));
    return behandelt;
  }
};

// One character per button in the order given: x for checked, a dot for unchecked, ? for a state
// without a value. Three buttons with the last one checked read "..x".
std::string Haken(const std::vector<std::shared_ptr<RadioButton>>& knoepfe) {
  std::string s;
  for (const auto& k : knoepfe) s += !k->IsChecked() ? '?' : *k->IsChecked() ? 'x' : '.';
  return s;
}

// Reads the effective value, whichever level set it, so a local tab stop shows up here just like
// the theme value the group writes.
std::string Halte(const std::vector<std::shared_ptr<RadioButton>>& knoepfe) {
  std::string s;
  for (const auto& k : knoepfe) s += k->IsTabStop() ? 't' : '-';
  return s;
}

// Goes through the automation action, so a test needs neither pointer positions nor focus. Unlike
// SetIsChecked it also raises Click.
void Klicke(RadioButton& r) { r.Automation().Aktion()(AutomationAktionen::Umschalten); }

// Both panels share one window, yet the click on b[1] leaves a[0] checked, because an unnamed
// group ends at the button's own siblings. The later click on a[2] takes the check from a[0] and
// leaves b alone.
TEST(RadioButton, UnbenannteGruppenJePanel) {
  std::vector<std::shared_ptr<RadioButton>> a = {Radio(), Radio(), Radio()}, b = {Radio(), Radio()};
  Radiofenster f({Spalte(a), Spalte(b)});
  Klicke(*a[0]);
  Klicke(*b[1]);
  EXPECT_EQ(Haken(a) + "|" + Haken(b), "x..|.x");
  Klicke(*a[2]);
  EXPECT_EQ(Haken(a) + "|" + Haken(b), "..x|.x");
  EXPECT_EQ(a[0]->Automation().Rolle(), AutomationRolle::Optionsfeld);
}

// The first click comes before the handlers are attached, so its Checked event is not counted. The
// second one still raises Click, but the state stays true and Checked is not raised again.
TEST(RadioButton, KlickAufAngekreuztenBleibt) {
  auto r = Radio();
  Radiofenster f({Spalte({r, Radio()})});
  Klicke(*r);
  int klicks = 0, an = 0;
  r->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++klicks; }));
  r->AddHandler(ToggleButton::CheckedEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++an; }));
  Klicke(*r);
  EXPECT_EQ(r->IsChecked(), Zustand(true));
  EXPECT_EQ(klicks, 1);
  EXPECT_EQ(an, 0);
}

// The group "g" of the first window holds a[0], b[0] and b[1]. a[1] has no name, and fremd has the
// same name under another root, so both keep their check while it moves from a[0] to b[1].
TEST(RadioButton, BenannteGruppeUeberPanelsEinesFensters) {
  std::vector<std::shared_ptr<RadioButton>> a = {Radio(u"g"), Radio()}, b = {Radio(u"g"), Radio(u"g")};
  std::vector<std::shared_ptr<RadioButton>> fremd = {Radio(u"g")};
  Radiofenster f({Spalte(a), Spalte(b)});
  Radiofenster anderes({Spalte(fremd)});
  Klicke(*fremd[0]);
  Klicke(*a[1]);
  Klicke(*a[0]);
  EXPECT_EQ(Haken(a) + "|" + Haken(b) + "|" + Haken(fremd), "xx|..|x");
  Klicke(*b[1]);
  EXPECT_EQ(Haken(a) + "|" + Haken(b) + "|" + Haken(fremd), ".x|.x|x");
}

// k[0] and k[1] take the name "wahl" from the container, although k[1] sits one panel deeper. k[2]
// has a name of its own and so takes no part in the container's selection.
TEST(RadioButton, BehaelterUndSelectedValue) {
  std::vector<std::shared_ptr<RadioButton>> k = {Radio(u"", Objekt(1)), Radio(u"", Objekt(2)),
                                                 Radio(u"eigen", Objekt(3))};
  auto innen = Spalte({k[1]});
  auto behaelter = FrameworkElement::Neu<StackPanel>();
  behaelter->Children().Add(k[0]);
  behaelter->Children().Add(innen);
  behaelter->Children().Add(k[2]);
  RadioButtonGroup::SetGroupName(*behaelter, u"wahl");
  auto aussen = FrameworkElement::Neu<StackPanel>();
  aussen->Children().Add(behaelter);
  Radiofenster f({aussen});
  EXPECT_EQ(k[1]->WirksamerName(), u"wahl");
  EXPECT_EQ(RadioButtonGroup::Behaelter(*k[1]), behaelter.get());

  // The named group spans panels: checking the inner one unchecks the outer one.
  Klicke(*k[0]);
  EXPECT_EQ(RadioButtonGroup::GetSelectedValue(*behaelter), Objekt(1));
  Klicke(*k[1]);
  EXPECT_EQ(Haken(k), ".x.");
  EXPECT_EQ(RadioButtonGroup::GetSelectedValue(*behaelter), Objekt(2));
  // A button with its own name is ignored both ways.
  Klicke(*k[2]);
  EXPECT_EQ(RadioButtonGroup::GetSelectedValue(*behaelter), Objekt(2));
  RadioButtonGroup::SetSelectedValue(*behaelter, Objekt(1));
  EXPECT_EQ(Haken(k), "x.x");
  // The value 3 belongs to k[2], which is not a member, so no member matches and k[0] loses its
  // check. k[2] is still checked from the click above, not through this write.
  RadioButtonGroup::SetSelectedValue(*behaelter, Objekt(3));
  EXPECT_EQ(Haken(k), "..x");
  RadioButtonGroup::SetSelectedValue(*behaelter, Objekt(2));
  EXPECT_EQ(Haken(k), ".xx");
  EXPECT_FALSE(RadioButtonGroup::SchreibtAuswahl());
}

TEST(RadioButton, TabHalte) {
  std::vector<std::shared_ptr<RadioButton>> k = {Radio(), Radio(), Radio()};
  Radiofenster f({Spalte(k)});
  // Without a checked member each button has to be a stop, or the keyboard could not enter the
  // group.
  EXPECT_EQ(Halte(k), "ttt");
  Klicke(*k[1]);
  EXPECT_EQ(Halte(k), "-t-");
  // A local value wins over the theme level the group writes.
  k[0]->SetIsTabStop(true);
  Klicke(*k[2]);
  EXPECT_EQ(Halte(k), "t-t");
  // Unchecking in code leaves the group without a checked member, a state that clicking does not
  // lead to, and all three become stops again.
  k[2]->SetIsChecked(false);
  EXPECT_EQ(Halte(k), "ttt");
  // A member that joins later takes the rule at its first arrangement.
  Klicke(*k[0]);
  auto spaet = Radio();
  static_cast<StackPanel*>(k[0]->VisualParent())->Children().Add(spaet);
  // Joining the panel is not enough. In this pass the late button remembers its root and, since
  // k[0] is checked, gives up its tab stop.
  f.Lege();
  EXPECT_EQ(spaet->GemerkteWurzel(), f.Wurzel.get());
  EXPECT_FALSE(spaet->IsTabStop());
}

TEST(RadioButton, EntfernenMachtDieAnderenZuHalten) {
  std::vector<std::shared_ptr<RadioButton>> k = {Radio(), Radio(), Radio()};
  auto spalte = Spalte(k);
  Radiofenster f({spalte});
  Klicke(*k[1]);
  EXPECT_EQ(Halte(k), "-t-");
  // k[1] takes its check along, so the two that stay have no checked member and both become stops.
  // k[1] is now a group of its own and, being checked, remains a stop.
  spalte->Children().Remove(k[1].get());
  EXPECT_EQ(Halte(k), "ttt");
  EXPECT_EQ(k[1]->GemerkteWurzel(), nullptr);
  // Named: removing a subtree with the checked member frees the rest of the window.
  std::vector<std::shared_ptr<RadioButton>> n = {Radio(u"n"), Radio(u"n"), Radio(u"n")};
  auto teil = Spalte({n[2]});
  auto ganz = FrameworkElement::Neu<StackPanel>();
  ganz->Children().Add(n[0]);
  ganz->Children().Add(n[1]);
  ganz->Children().Add(teil);
  Radiofenster g({ganz});
  Klicke(*n[2]);
  EXPECT_EQ(Halte(n), "--t");
  // No layout pass follows, so the new tab stops have to come from the removal itself. n[2] stays
  // checked inside the detached panel and no longer counts for n[0] and n[1].
  ganz->Children().Remove(teil.get());
  EXPECT_EQ(Halte(n), "ttt");
}

// Each row gets five fresh buttons. Number 2 is disabled and 3 is collapsed, which leaves 0, 1 and
// 4 as targets: Down goes from 1 to 4 and from 4 round to 0, Left goes from 4 back to 1. In the
// right-to-left rows Left and Right trade places.
TEST(RadioButton, Pfeiltasten) {
  const struct {
    const char* Name;
    bool RechtsNachLinks;
    std::size_t Start;
    Key Taste;
    ModifierKeys Mod;
    std::string Danach;
    bool Behandelt;
  } faelle[] = {
      {"runter", false, 0, Key::Down, ModifierKeys::None, ".x...", true},
      {"runter ueberspringt aus und weg", false, 1, Key::Down, ModifierKeys::None, "....x", true},
      {"runter am Ende wieder vorn", false, 4, Key::Down, ModifierKeys::None, "x....", true},
      {"hoch am Anfang nach hinten", false, 0, Key::Up, ModifierKeys::None, "....x", true},
      {"links zurueck", false, 4, Key::Left, ModifierKeys::None, ".x...", true},
      {"rechts nach links: links vor", true, 0, Key::Left, ModifierKeys::None, ".x...", true},
      {"rechts nach links: rechts zurueck", true, 1, Key::Right, ModifierKeys::None, "x....", true},
      {"mit Strg", false, 0, Key::Down, ModifierKeys::Control, "x....", false},
      {"andere Taste", false, 0, Key::Home, ModifierKeys::None, "x....", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    std::vector<std::shared_ptr<RadioButton>> k = {Radio(), Radio(), Radio(), Radio(), Radio()};
    k[2]->SetIsEnabled(false);
    k[3]->SetVisibility(Visibility::Collapsed);
    auto spalte = Spalte(k);
    if (f.RechtsNachLinks) spalte->SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::RightToLeft);
    Radiofenster w({spalte});
    // Key input goes to the focused element, so without focus on the start button the row would
    // test nothing; hence the assertion.
    ASSERT_TRUE(k[f.Start]->Focus());
    k[f.Start]->SetIsChecked(true);
    EXPECT_EQ(w.Taste(f.Taste, f.Mod), f.Behandelt);
    EXPECT_EQ(Haken(k), f.Danach);
    if (f.Behandelt) {
      // Danach holds a single x, so its position is the index of the button that must have the
      // focus: "....x" gives 4.
      EXPECT_TRUE(k[f.Danach.find('x')]->IsFocused());
    }
  }
}

TEST(RadioButton, OhneZielBleibtDieTasteFrei) {
  std::vector<std::shared_ptr<RadioButton>> k = {Radio(), Radio()};
  k[1]->SetIsEnabled(false);
  Radiofenster w({Spalte(k)});
  ASSERT_TRUE(k[0]->Focus());
  // The event is raised on the button directly, so that Handled can be read from the arguments
  // afterwards. The only other member is disabled, which leaves the arrow without a target.
  KeyEventArgs e(UIElement::KeyDownEvent);
  e.SetKey(Key::Down);
  k[0]->RaiseEvent(e);
  EXPECT_FALSE(e.Handled());
}

TEST(RadioButton, FehlerBeimEntkreuzenNachDemWalk) {
  std::vector<std::shared_ptr<RadioButton>> k = {Radio(u"f"), Radio(u"f"), Radio(u"anders")};
  Radiofenster w({Spalte(k)});
  k[1]->SetIsChecked(true);
  k[2]->SetIsChecked(true);
  // A name change refreshes tab stops only: two checked members in one group.
  k[2]->SetGroupName(u"f");
  EXPECT_EQ(Haken(k), ".xx");
  // Only k[1] throws, and k[2] comes after it in the tree. That k[2] ends up unchecked as well
  // shows that the walk went on past the failure.
  k[1]->AddHandler(ToggleButton::UncheckedEvent,
                   RoutedEventHandler<RoutedEventArgs>::Neu(
                       [](UIElement&, RoutedEventArgs&) { throw basis::OperationFehler("Entkreuzen kaputt"); }));
  int an = 0;
  k[0]->AddHandler(ToggleButton::CheckedEvent,
                   RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++an; }));
  // The walk goes on past the failure, the tab stops are set, Checked is raised, then it fails.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { k[0]->SetIsChecked(true); }), "Entkreuzen kaputt");
  EXPECT_EQ(Haken(k), "x..");
  EXPECT_EQ(Halte(k), "t--");
  EXPECT_EQ(an, 1);
}

TEST(RadioButton, WalksNachDemErstenAllokierenNichts) {
  std::vector<std::shared_ptr<RadioButton>> k = {Radio(u"w"), Radio(u"w"), Radio(u"w"), Radio()};
  auto innen = Spalte({k[2], k[3]});
  auto aussen = Spalte({k[0], k[1]});
  aussen->Children().Add(innen);
  Radiofenster w({aussen});
  ASSERT_TRUE(k[0]->Focus());
  k[0]->SetIsChecked(true);
  // These steps run the paths once before the count, so that memory set up on first use is not
  // charged to the walks. The check goes from k[0] over k[1] to k[2]; k[3] is then checked in its
  // own unnamed group.
  w.Taste(Key::Down);
  w.Taste(Key::Down);
  Klicke(*k[3]);
  // The walks themselves: unchecking, tab stops of a group and of a scope, the container's
  // collection.
  EXPECT_EQ(zaehler::Zaehle([&] {
              // This call has k[2] to uncheck, while the LeereGruppe after it finds nothing left
              // to do. Both cases have to get by without an allocation.
              k[1]->SetIsChecked(true);
              k[1]->LeereGruppe();
              k[0]->AktualisiereTabHalte();
              RadioButton::AktualisiereGruppe(*innen, u"");
              RadioButton::AktualisiereGruppe(*aussen, u"w");
            }).Anforderungen,
            0);
  EXPECT_EQ(Haken(k), ".x.x");
}

// A named group's walk visits at most 100,000 elements: a member behind the 100,000th stays as it
// is. Root, the first member and the panel come before the filling, so with 99,996 fillers the
// last member is the 100,000th element visited.
TEST(RadioButton, WalkEndetNach100000Elementen) {
  // There is no window and no layout here: the topmost panel serves as the root of the walk. The
  // fillers are empty borders, so each of them counts as exactly one element.
  auto vorne = Radio(u"g"), hinten = Radio(u"g");
  auto fuellung = FrameworkElement::Neu<StackPanel>();
  for (std::int32_t i = 0; i < 99'996; ++i) fuellung->Children().Add(FrameworkElement::Neu<Border>());
  auto wurzel = Spalte({vorne});
  wurzel->Children().Add(fuellung);
  wurzel->Children().Add(hinten);
  hinten->SetIsChecked(true);
  vorne->SetIsChecked(true);
  EXPECT_EQ(Haken({vorne, hinten}), "x.");
  fuellung->Children().Add(FrameworkElement::Neu<Border>());
  // This walk starts at the root too, not at the button that was checked, and so meets vorne as
  // its second element.
  hinten->SetIsChecked(true);
  EXPECT_EQ(Haken({vorne, hinten}), ".x") << "from behind, the first member is near";
  vorne->SetIsChecked(true);
  EXPECT_EQ(Haken({vorne, hinten}), "xx") << "the 100,001st element is not visited";
}

// The deepest tree the element core takes (1024 levels): a member at the bottom and one beside
// the root find each other both ways.
TEST(RadioButton, GruppeUeberDieGroessteTiefe) {
  auto oben = Radio(u"t"), unten = Radio(u"t");
  auto wurzel = Spalte({oben});
  std::shared_ptr<Border> kette = FrameworkElement::Neu<Border>();
  wurzel->Children().Add(kette);
  // kette begins at level 2, and each round adds one level, from 3 up to 1023. That puts unten on
  // level 1024, which the count below confirms before the groups are tested.
  for (std::int32_t tiefe = 3; tiefe < Visual::HoechsteTiefe; ++tiefe) {
    auto tiefer = FrameworkElement::Neu<Border>();
    kette->SetChild(tiefer);
    kette = tiefer;
  }
  kette->SetChild(unten);
  std::int32_t ebenen = 1;
  for (const Visual* v = unten.get(); v->VisualParent(); v = v->VisualParent()) ++ebenen;
  ASSERT_EQ(ebenen, Visual::HoechsteTiefe);
  unten->SetIsChecked(true);
  oben->SetIsChecked(true);
  EXPECT_EQ(Haken({oben, unten}), "x.");
  unten->SetIsChecked(true);
  EXPECT_EQ(Haken({oben, unten}), ".x");
  EXPECT_EQ(Halte({oben, unten}), "-t");
}

}  // namespace
}  // namespace varnek::ui
