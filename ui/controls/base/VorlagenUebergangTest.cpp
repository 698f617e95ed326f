// Template bindings with transitions: the first value at once, later ones animated; the list
// of computations with its text form and the marker of a false condition; storyboards at
// level 5 and the trigger action that begins them.
#include <gtest/gtest.h>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Storyboard.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

// 830,000 units are 83 ms, as the expected text 00:00:00.0830000 below shows; the Takt calls count
// in milliseconds.
constexpr Zeitspanne Ms83{830'000};
const Uebergang<double> Zahlweg(Ms83, &Interpolationen::Zahl);

class Bindeprobe : public Control {
public:
  VARNEK_TYP(Bindeprobe, Control)
  Border* Rand = nullptr;
  // A plain field, not a property: changing it notifies no binding. A test must also change a
  // followed property before the condition is evaluated again.
  bool Bedingung = true;
};

// A window root with its input manager holding a control.
struct Aufbau {
  // The builder runs inside ApplyTemplate, before the border hangs below the control. Binding to
  // it still works because a detached border is its own root, which GehoertZurVorlage accepts.
  explicit Aufbau(std::function<void(Bindeprobe&, VorlagenKontext&, Border&)> binde) {
    probe->SetTemplate(ControlTemplate::Fuer<Bindeprobe>([binde](Bindeprobe& p, VorlagenKontext& k) {
      auto rand = k.Teil(u"PART_Rand", FrameworkElement::Neu<Border>());
      p.Rand = rand.get();
      binde(p, k, *rand);
      return rand;
    }));
    wurzel->AddVisualChild(probe);
    probe->ApplyTemplate();
  }
  // Must stay declared before m, whose initializer takes the pointer from it.
  std::shared_ptr<test::Knoten> wurzel = test::Knoten::Neu();
  EingabeVerwaltung m{wurzel.get()};
  std::shared_ptr<Bindeprobe> probe = FrameworkElement::Neu<Bindeprobe>();
};

TEST(VorlagenUebergang, ErsterWertSofortSpaetereAnimiert) {
  Aufbau a([](Bindeprobe&, VorlagenKontext& k, Border& rand) {
    // The explicit type argument lets the lambda convert to std::function; it could not be deduced
    // from a lambda.
    k.Binde<double>(&rand, Visual::OpacityProperty, [](Control& c) { return c.IsEnabled() ? 1.0 : 0.4; }, Zahlweg,
                    {UIElement::IsEnabledProperty});
  });
  EXPECT_EQ(a.probe->Rand->Opacity(), 1.0);
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 0) << "the first write is not animated";
  a.probe->SetIsEnabled(false);
  // The run is registered but has written nothing yet; the first Takt only fixes its start time.
  EXPECT_EQ(a.probe->Rand->Opacity(), 1.0);
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 1);
  a.m.Takt(0);
  a.m.Takt(41);
  // Linear from 1.0 to 0.4: after 41 of 83 ms about 0.704.
  EXPECT_NEAR(a.probe->Rand->Opacity(), 1.0 - 0.6 * 41 / 83.0, 1e-12);
  a.m.Takt(83);
  EXPECT_EQ(a.probe->Rand->Opacity(), 0.4);
  // The end value stays at Lokal, the level the binding writes to, so a finished run leaves the
  // same state as a direct write.
  EXPECT_TRUE(a.probe->Rand->HasLocalValue(Visual::OpacityProperty));
}

TEST(VorlagenUebergang, FalscheBedingungStopptDenLaufUndRaeumtLokal) {
  Aufbau a([](Bindeprobe& p, VorlagenKontext& k, Border& rand) {
    Bindeprobe* probe = &p;
    k.Binde<double>(
        &rand, Visual::OpacityProperty, [probe](Control&) { return probe->Bedingung; },
        [](Control& c) { return c.IsEnabled() ? 1.0 : 0.0; }, Zahlweg, {UIElement::IsEnabledProperty});
  });
  a.probe->SetIsEnabled(false);
  a.m.Takt(0);
  // The run towards 0.0 is now under way, at about 0.64, so there is something to stop.
  a.m.Takt(30);
  a.probe->Bedingung = false;
  // Triggers the binding through IsEnabled. The condition is tested before the computation, so the
  // 1.0 it would yield now is not written; Lokal is cleared instead.
  a.probe->SetIsEnabled(true);
  EXPECT_FALSE(a.probe->Rand->HasLocalValue(Visual::OpacityProperty));
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 0) << "no run writes the value back";
  a.m.Takt(60);
  // With Lokal empty the default 1.0 shows. A surviving run would have given about 0.28 at this
  // time.
  EXPECT_EQ(a.probe->Rand->Opacity(), 1.0);
}

TEST(VorlagenUebergang, RechnerListeUndText) {
  const VorlagenKontext* kontext = nullptr;
  Aufbau a([&](Bindeprobe& p, VorlagenKontext& k, Border& rand) {
    kontext = &k;
    Bindeprobe* probe = &p;
    k.Binde<double>(
        &rand, Visual::OpacityProperty, [probe](Control&) { return probe->Bedingung; }, [](Control&) { return 0.5; },
        Zahlweg, {});
    k.Binde<Thickness>(&rand, Border::PaddingProperty, [](Control&) { return Thickness{1, 2, 3, 4}; });
    // The copying overload goes through the computing one and then removes its own entry from the
    // computations, while its entry in Bindungen stays and receives the Quelle.
    k.Binde<Pinsel>(&rand, Border::BackgroundProperty, Control::BackgroundProperty);
  });
  const auto& liste = kontext->Rechnerliste();
  ASSERT_EQ(liste.size(), 2u) << "a copying binding is no computation";
  EXPECT_EQ(kontext->Bindungen().size(), 3u);
  EXPECT_EQ(kontext->Bindungen()[2].Quelle, Control::BackgroundProperty);
  EXPECT_EQ(liste[0].Text(),
            "Rechner { Ziel = Border, Eigenschaft = Visual.Opacity, Wert = Rechnung, Dauer = "
            "00:00:00.0830000 }");
  // Without a transition the duration prints as nothing, which leaves two spaces before the brace.
  EXPECT_EQ(liste[1].Text(), "Rechner { Ziel = Border, Eigenschaft = Border.Padding, Wert = Rechnung, Dauer =  }");
  // Equality compares the shared binding and the function pointer, not the computed values.
  EXPECT_EQ(liste[0], liste[0]);
  EXPECT_FALSE(liste[0] == liste[1]);
  EXPECT_EQ(std::any_cast<double>(liste[0].Wert(*a.probe)), 0.5);
  // No followed property changes here: Wert evaluates the condition afresh at each call,
  // independently of what was last written to the border.
  a.probe->Bedingung = false;
  const std::any kein = liste[0].Wert(*a.probe);
  // The pointer form of any_cast yields null for another type instead of throwing.
  EXPECT_NE(std::any_cast<VorlagenKontext::KeinWertTyp>(&kein), nullptr);
  EXPECT_EQ(VorlagenKontext::DatenStandProperty->Text(), "VorlagenKontext.DatenStand");
  EXPECT_EQ(a.probe->GetValue(VorlagenKontext::DatenStandProperty), 0);
}

TEST(Storyboard, StufeFuenfHaeltBisZumStopp) {
  auto wurzel = test::Knoten::Neu();
  EingabeVerwaltung m(wurzel.get());
  auto rand = FrameworkElement::Neu<Border>();
  auto teil = FrameworkElement::Neu<Border>();
  teil->SetName(u"PART_Teil");
  rand->SetChild(teil);
  wurzel->AddVisualChild(rand);
  // A value at a lower level, there to reappear once the storyboard lets go.
  teil->SetValue(Visual::OpacityProperty, 0.9, Vorrang::Style);
  Storyboard sb;
  sb.Animiere<double>(u"PART_Teil", Visual::OpacityProperty, 0.1, Zahlweg);
  sb.Animiere<double>(u"", Visual::OpacityProperty, 0.5, Uebergang<double>(Zeitspanne{0}, &Interpolationen::Zahl));
  // The lookup finds no such part; the entry is passed over without an error and adds no run to
  // the count below.
  sb.Animiere<double>(u"Fehlt", Visual::OpacityProperty, 0.5, Zahlweg);
  sb.Beginne(*rand, [&](const std::u16string& n) -> UIElement* { return rand->FindName(n); });
  EXPECT_EQ(rand->Opacity(), 0.5) << "zero duration: at once";
  EXPECT_EQ(m.TaktTeilnehmerZahl(), 1);
  m.Takt(0);
  // Past the 83 ms, so the run has left the clock although its value still holds.
  m.Takt(100);
  EXPECT_EQ(teil->Opacity(), 0.1) << "held at the end";
  EXPECT_EQ(m.TaktTeilnehmerZahl(), 0);
  sb.Stoppe(*rand);
  EXPECT_EQ(teil->Opacity(), 0.9);
  EXPECT_EQ(rand->Opacity(), 1.0);

  // The animator taking level 5 over detaches the storyboard's run.
  sb.Beginne(*rand, [&](const std::u16string& n) -> UIElement* { return rand->FindName(n); });
  // Starts the second run's time at 200; the next tick is 40 ms into it, so the takeover happens
  // in the middle of a run.
  m.Takt(200);
  m.Takt(240);
  Animator::Animiere<double>(teil.get(), Visual::OpacityProperty, 0.3, &Zahlweg, Vorrang::Animation);
  EXPECT_TRUE(Animator::LaeufeVon(*teil).Storyboardlaeufe.empty());
  // Still one participant: the animator's run has replaced the storyboard's instead of joining it.
  EXPECT_EQ(m.TaktTeilnehmerZahl(), 1);
  m.Takt(300);
  m.Takt(400);
  // Unlike the storyboard's run, which held 0.1 until Stoppe, this one gives the level back and
  // the style value returns.
  EXPECT_EQ(teil->Opacity(), 0.9) << "the animator's level-5 run clears at its end";
  EXPECT_THROW(sb.Animiere<bool>(u"", UIElement::IsPointerOverProperty, true,
                                 Uebergang<bool>(Ms83, [](const bool&, const bool& b, double) { return b; })),
               basis::ArgumentFehler);
}

TEST(Storyboard, BeginStoryboardFindetTeileDerVorlage) {
  // Nothing sets a Name on the border; it is known as PART_Rand only through the fixture's call to
  // Teil.
  Aufbau a([](Bindeprobe&, VorlagenKontext&, Border&) {});
  auto sb = std::make_shared<Storyboard>();
  sb->Animiere<double>(u"PART_Rand", Visual::OpacityProperty, 0.25,
                       Uebergang<double>(Zeitspanne{0}, &Interpolationen::Zahl));
  AktionsKontext k;
  k.Element = a.probe.get();
  VersiegelbareListe<TriggerAction> aktionen;
  aktionen.Add(std::make_shared<BeginStoryboard>(sb));
  Aktionen::Fuehre(aktionen, k);
  // Zero duration, so the value is there without a tick.
  EXPECT_EQ(a.probe->Rand->Opacity(), 0.25);
  // Stopped on the control, the element the action began it on, although the animated element is
  // the border.
  sb->Stoppe(*a.probe);
  EXPECT_EQ(a.probe->Rand->Opacity(), 1.0);
  EXPECT_THROW(BeginStoryboard(nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::ui
