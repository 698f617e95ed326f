// Template application: the order of its steps, the failure path with one report per
// nesting, no retry before Template changes, named parts and template bindings.
#include "ui/controls/base/Control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/theme/ImpliziteRessourcen.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;

// Logs each OnApplyTemplate when given a log, throws from it on request, and makes the protected
// HitTestCore callable from the tests.
class Probe : public Control {
public:
  VARNEK_TYP(Probe, Control)
  std::vector<std::string>* Protokoll = nullptr;
  bool WirftBeiAnwendung = false;
  using Control::HitTestCore;

protected:
  void OnApplyTemplate() override {
    if (Protokoll) Protokoll->push_back("OnApplyTemplate");
    if (WirftBeiAnwendung) throw basis::OperationFehler("Anwendung misslang.");
    // A call from inside finds nothing pending.
    if (Protokoll && ApplyTemplate()) Protokoll->push_back("wieder");
  }
};
// A second control class, not related to Probe by inheritance, for target type mismatches and for
// implicit styles inside a template.
class Geschwister : public Control {
public:
  VARNEK_TYP(Geschwister, Control)
};

// Counts the reports of the application's exception sink; marks them handled when asked.
struct Senke {
  // The handler captures this, so the object must not move while the subscription lives.
  explicit Senke(bool behandeln) : behandeln_(behandeln) {
    abo_ = Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
      try {
        // An exception_ptr gives access to its message only by being thrown again and caught.
        std::rethrow_exception(e.Ausnahme);
      } catch (const std::exception& f) {
        Meldungen.push_back(f.what());
      }
      e.Behandelt = behandeln_;
    });
  }
  std::vector<std::string> Meldungen;

private:
  bool behandeln_;
  basis::Abo abo_;
};

// Builds a Border named PART_Rand with two bindings and one child. The log is captured by
// reference and must outlive every build of the template; bauten is counted only when given.
std::shared_ptr<ControlTemplate> RandVorlage(std::vector<std::string>& protokoll, int* bauten = nullptr) {
  return ControlTemplate::Fuer<Probe>([&protokoll, bauten](Probe& p, VorlagenKontext& k) {
    protokoll.push_back("Baue");
    if (bauten) ++*bauten;
    auto rand = k.Teil(u"PART_Rand", FrameworkElement::Neu<Border>());
    // Bound from property to property, so this binding has a Quelle. The next one computes its
    // value with a function and runs again when a property in its list changes; its Quelle is
    // null.
    k.Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
    k.Binde<Thickness>(rand.get(), Border::BorderThicknessProperty, [](Control& c) { return c.BorderThickness(); },
                       {Control::BorderThicknessProperty});
    auto kind = Knoten::Neu();
    rand->SetChild(kind);
    // While the builder runs, the control has no visual child yet: the old tree is already gone
    // and the new root is attached only after Baue returns.
    EXPECT_EQ(p.KinderZahl(), 0);
    return rand;
  });
}

TEST(ControlTemplate, PrueftZieltypUndBauer) {
  // Never called here, since the constructor only stores it; returning no root therefore does no
  // harm.
  const auto baue = [](Control&, VorlagenKontext&) { return std::shared_ptr<FrameworkElement>(); };
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { ControlTemplate(&Border::KlassenTyp(), baue); }),
            "Border ist kein Control. (Parameter „targetType“)");
  EXPECT_THROW(ControlTemplate(nullptr, baue), basis::ArgumentNullFehler);
  EXPECT_THROW(ControlTemplate(&Control::KlassenTyp(), nullptr), basis::ArgumentNullFehler);
  // Fuer has to make this check itself: it wraps the function in a lambda, which is never empty
  // and would pass the constructor's own check.
  EXPECT_THROW(ControlTemplate::Fuer<Probe>(nullptr), basis::ArgumentNullFehler);
}

// With neither Template nor a StandardVorlage, the control measures as zero and has no child, but
// remains hittable.
TEST(Control, OhneVorlage) {
  auto c = FrameworkElement::Neu<Probe>();
  EXPECT_TRUE(c->Focusable());
  c->Measure({50, 50});
  c->Arrange({0, 0, 20, 10});
  EXPECT_EQ(c->KinderZahl(), 0);
  EXPECT_EQ(c->GemesseneGroesse(), (Size{0, 0}));
  // Without a root the hit test falls back to the base class, and the point lies inside the
  // arranged 20 x 10.
  EXPECT_TRUE(c->HitTestCore({5, 5}));
  // The measure above has used up the pending flag, even though there was no template to build.
  EXPECT_FALSE(c->ApplyTemplate());
  EXPECT_THROW(c->SetBorderThickness({-1, 0, 0, 0}), basis::ArgumentFehler);
  EXPECT_THROW(c->SetCornerRadius({NAN, 0, 0, 0}), basis::ArgumentFehler);
  // The check accepts the values 0 to 3, so 4 is the first one refused.
  EXPECT_THROW(c->SetValue(Control::HorizontalContentAlignmentProperty, static_cast<HorizontalAlignment>(4)),
               basis::ArgumentFehler);
}

// Follows one control through its first build, changes to bound values and a second template, up
// to the old tree being cut off.
TEST(Control, WendetVorlageAnUndBindet) {
  std::vector<std::string> protokoll;
  int bauten = 0;
  auto c = FrameworkElement::Neu<Probe>();
  c->Protokoll = &protokoll;
  auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
  c->SetBackground(rot);
  // Only marks the control. This first template is replaced before any measure, so its builder
  // never runs and the log holds a single "Baue".
  c->SetTemplate(RandVorlage(protokoll));
  c->SetTemplate(RandVorlage(protokoll, &bauten));  // only the last value is built
  c->Measure({40, 20});
  c->Arrange({0, 0, 40, 20});
  EXPECT_EQ(bauten, 1);
  EXPECT_EQ(protokoll, (std::vector<std::string>{"Baue", "OnApplyTemplate"}));
  ASSERT_NE(c->Vorlagenwurzel(), nullptr);
  EXPECT_EQ(c->KinderZahl(), 1);
  // The same point is hit in the test without a template; once a root exists, the control itself
  // no longer answers.
  EXPECT_FALSE(c->HitTestCore({5, 5}));
  auto rand = c->GetTemplateChild<Border>(u"PART_Rand", true);
  ASSERT_NE(rand, nullptr);
  // The background was set before the build, so the binding must have written the present value
  // and not only later changes.
  EXPECT_EQ(rand->Background(), rot);
  EXPECT_TRUE(rand->IstVorlagenteil());
  EXPECT_TRUE(rand->Child()->IstVorlagenteil());
  EXPECT_FALSE(c->IstVorlagenteil());
  // The root gets the control's whole final size, starting at its origin.
  EXPECT_EQ(rand->Lage(), (Rect{0, 0, 40, 20}));

  // Bindings follow exactly their list.
  c->SetBorderThickness({2, 2, 2, 2});
  EXPECT_EQ(rand->BorderThickness(), (Thickness{2, 2, 2, 2}));
  c->SetPadding({3, 3, 3, 3});
  // The template binds no padding, so the border keeps its default.
  EXPECT_EQ(rand->Padding(), Thickness{});
  ASSERT_EQ(c->Vorlagenkontext()->Bindungen().size(), 2u);
  EXPECT_EQ(c->Vorlagenkontext()->Bindungen()[0].Quelle, Control::BackgroundProperty);
  // A binding computed by a function has no single source property.
  EXPECT_EQ(c->Vorlagenkontext()->Bindungen()[1].Quelle, nullptr);

  // Re-templating: the old root is detached and marked, its bindings write nothing more.
  c->SetTemplate(RandVorlage(protokoll));
  // Setting a template leaves the old tree attached until the next measure applies the new one.
  EXPECT_EQ(c->Vorlagenwurzel(), rand);
  c->Measure({40, 21});
  EXPECT_NE(c->Vorlagenwurzel(), rand);
  EXPECT_EQ(rand->VisualParent(), nullptr);
  EXPECT_TRUE(rand->IstVerworfen());
  c->SetBorderThickness({5, 5, 5, 5});
  c->SetBackground(nullptr);
  // The old border keeps the 2 it last received although the control now has 5; the new border
  // below shows the 5.
  EXPECT_EQ(rand->BorderThickness(), (Thickness{2, 2, 2, 2}));
  EXPECT_EQ(rand->Background(), rot);
  EXPECT_EQ(c->GetTemplateChild<Border>(u"PART_Rand", true)->BorderThickness(), (Thickness{5, 5, 5, 5}));
}

// Runs three ways to fail, each with a sink that handles the error and one that does not. In all
// six cases there is one report, no tree or context is left, and a second call does not build
// again.
TEST(Control, FehlschlagMeldetEinmalUndVersuchtNichtErneut) {
  struct Fall {
    const char* name;
    int art;  // 0 wrong target type, 1 no root, 2 build throws
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Zieltyp", 0, "Die Vorlage für Geschwister passt nicht auf Probe."},
      {"keine Wurzel", 1, "Die Vorlage für Probe hat keine Wurzel geliefert."},
      {"Bauer wirft", 2, "Der Teil „PART_Rand“ ist in dieser Vorlage schon vergeben."},
  };
  for (bool behandeln : {true, false}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.name) + (behandeln ? " behandelt" : " unbehandelt"));
      Senke senke(behandeln);
      VorlagenKontext* gemerkt = nullptr;
      std::shared_ptr<Border> gebaut;
      auto c = FrameworkElement::Neu<Probe>();
      if (f.art == 0) {
        // The type check comes before the build, so this builder never runs and gebaut stays null
        // in this case.
        c->SetTemplate(ControlTemplate::Fuer<Geschwister>(
            [](Geschwister&, VorlagenKontext&) { return FrameworkElement::Neu<Border>(); }));
      } else {
        c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe& p, VorlagenKontext& k) {
          gemerkt = &k;
          gebaut = FrameworkElement::Neu<Border>();
          // Bound before either failure, so that a live binding exists which the failure path has
          // to loosen.
          k.Binde<Thickness>(gebaut.get(), Border::PaddingProperty, [](Control& c) { return c.Padding(); },
                             {Control::PaddingProperty});
          if (f.art == 1) return std::shared_ptr<FrameworkElement>();
          k.Teil(u"PART_Rand", gebaut);
          // A name can be given only once per template, even for the same element; this call
          // throws from inside the builder.
          k.Teil(u"PART_Rand", gebaut);
          return std::static_pointer_cast<FrameworkElement>(gebaut);
        }));
      }
      if (behandeln) {
        EXPECT_TRUE(c->ApplyTemplate());
      } else {
        // Compares a part of the text only, because an ArgumentFehler appends the parameter name
        // to its message.
        EXPECT_THAT(ErwarteFehler<basis::Fehler>([&] { c->ApplyTemplate(); }), testing::HasSubstr(f.meldung));
      }
      // An error that ends up thrown has still been reported exactly once before.
      ASSERT_EQ(senke.Meldungen.size(), 1u);
      EXPECT_NE(senke.Meldungen[0].find(f.meldung), std::string::npos) << senke.Meldungen[0];
      EXPECT_EQ(c->KinderZahl(), 0);
      EXPECT_EQ(c->Vorlagenwurzel(), nullptr);
      EXPECT_EQ(c->Vorlagenkontext(), nullptr);
      if (gebaut) {
        EXPECT_EQ(gebaut->VisualParent(), nullptr);
        c->SetPadding({4, 4, 4, 4});
        // The control's padding is now 4, but the loosened binding no longer passes it on.
        EXPECT_EQ(gebaut->Padding(), Thickness{});
      }
      // No retry before Template changes.
      EXPECT_FALSE(c->ApplyTemplate());
      EXPECT_EQ(senke.Meldungen.size(), 1u);
    }
  }
}

// Unlike a failed build, an error in OnApplyTemplate does not take the finished tree down; as the
// sink handles it, ApplyTemplate still returns true.
TEST(Control, FehlerInOnApplyTemplateLaesstDenBaum) {
  Senke senke(true);
  std::vector<std::string> protokoll;
  auto c = FrameworkElement::Neu<Probe>();
  c->WirftBeiAnwendung = true;
  c->SetTemplate(RandVorlage(protokoll));
  EXPECT_TRUE(c->ApplyTemplate());
  EXPECT_NE(c->Vorlagenwurzel(), nullptr);
  EXPECT_EQ(senke.Meldungen, (std::vector<std::string>{"Anwendung misslang."}));
}

// Both types have an implicit style with width 33 in the parent's resources, but inside a template
// only the one for a control takes effect.
TEST(Control, ImpliziteStileErreichenInDerVorlageNurControls) {
  auto ressourcen = ResourceDictionary::Neu();
  for (const Typ* typ : {&Border::KlassenTyp(), &Geschwister::KlassenTyp()}) {
    auto stil = Style::Neu(typ);
    stil->Setze(FrameworkElement::WidthProperty, 33.0);
    ressourcen->Setze(ImpliziteRessourcen::Stil(typ), stil);
  }
  auto eltern = FrameworkElement::Neu<Border>();
  eltern->SetResources(ressourcen);
  std::shared_ptr<Border> rand;
  std::shared_ptr<Geschwister> innen;
  auto c = FrameworkElement::Neu<Probe>();
  c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext&) {
    rand = FrameworkElement::Neu<Border>();
    innen = FrameworkElement::Neu<Geschwister>();
    rand->SetChild(innen);
    return std::static_pointer_cast<FrameworkElement>(rand);
  }));
  // The control joins the parent before the build, so its template elements enter a tree that
  // leads up to these resources.
  eltern->SetChild(c);
  c->ApplyTemplate();
  // NaN stands for a width that was never set; it does not equal itself, hence isnan instead of a
  // comparison.
  EXPECT_TRUE(std::isnan(rand->Width()));
  EXPECT_EQ(innen->Width(), 33);
}

TEST(Control, GetTemplateChild) {
  std::vector<std::string> protokoll;
  auto c = FrameworkElement::Neu<Probe>();
  // Before a template is applied there is no context to search, and an optional part is simply
  // null.
  EXPECT_EQ(c->GetTemplateChild<Border>(u"PART_Rand", false), nullptr);
  c->SetTemplate(RandVorlage(protokoll));
  c->ApplyTemplate();
  // An empty or blank name is refused before the lookup, even for an optional part.
  for (const char16_t* name : {u"", u" \t"})
    EXPECT_THROW(c->GetTemplateChild<Border>(name, false), basis::ArgumentFehler);
  // The part exists, but a Border is not a Control; when optional, that gives null just like a
  // missing part.
  EXPECT_EQ(c->GetTemplateChild<Control>(u"PART_Rand", false), nullptr);
  // Part names are compared exactly, including upper and lower case.
  EXPECT_EQ(c->GetTemplateChild<Border>(u"part_rand", false), nullptr);
  // No sink is subscribed yet, so the error of a required part is thrown; with the handling sink
  // further down, the same kind of call returns null.
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { c->GetTemplateChild<Control>(u"PART_Rand", true); }),
            "Der Teil „PART_Rand“ der Vorlage von Probe ist ein Border, erwartet war Control.");
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { c->GetTemplateChild<Border>(u"PART_Fehlt", true); }),
            "Die Vorlage von Probe hat keinen Teil „PART_Fehlt“.");
  Senke senke(true);
  EXPECT_EQ(c->GetTemplateChild<Border>(u"PART_Fehlt", true), nullptr);
  EXPECT_EQ(senke.Meldungen.size(), 1u);
}

TEST(Control, FokusRahmenNurNachTastaturnavigation) {
  auto inhalt = FrameworkElement::Neu<test::Reihe>();
  auto a = FrameworkElement::Neu<Probe>();
  auto b = FrameworkElement::Neu<Probe>();
  inhalt->AddVisualChild(a);
  inhalt->AddVisualChild(b);
  auto wurzel = std::make_shared<Fensterwurzel>(inhalt);
  auto m = std::make_unique<EingabeVerwaltung>(wurzel.get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {100, 100}));
  // The first keyboard move lands on a, the second on b; a's frame goes out because its lost-focus
  // event runs the same handler, which then finds no focus.
  ASSERT_TRUE(m->BewegeFokus(false, true));
  EXPECT_EQ(m->Fokus(), a.get());
  EXPECT_TRUE(a->IsFocusVisible());
  ASSERT_TRUE(m->BewegeFokus(false, true));
  EXPECT_FALSE(a->IsFocusVisible());
  EXPECT_TRUE(b->IsFocusVisible());
  PointerEventArgs druck(UIElement::PointerPressedEvent);
  // Only the event is raised and the focus is not moved, so it is the press handler alone that
  // hides the frame.
  b->RaiseEvent(druck);
  EXPECT_FALSE(b->IsFocusVisible());
  // Focus set by code, not by the keyboard, shows no frame.
  m->SetTastaturFokus(false);
  m->Fokussiere(a.get());
  EXPECT_FALSE(a->IsFocusVisible());
  // The public property is read-only; Control itself writes it through the key.
  EXPECT_THROW(a->SetValue(Control::IsFocusVisibleProperty, true), basis::Fehler);
}

// Uses a context directly, without any template or build, to try its checks and conditional
// bindings one at a time.
TEST(VorlagenKontext, BindeUndTeilVerweigern) {
  auto c = FrameworkElement::Neu<Probe>();
  auto eltern = FrameworkElement::Neu<Border>();
  auto geschwister = FrameworkElement::Neu<Border>();
  eltern->SetChild(c);
  VorlagenKontext k(*c);
  // Has no parent, like an element in the middle of a build, and is therefore accepted as a
  // target.
  auto frei = FrameworkElement::Neu<Border>();
  const auto dicke = [](Control& c) { return c.Padding(); };
  struct Fall {
    const char* name;
    Visual* ziel;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"das Control selbst", c.get(), "Das Ziel gehört nicht zum Baum der Vorlage"},
      {"sein Elternteil", eltern.get(), "Das Ziel gehört nicht zum Baum der Vorlage"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    try {
      k.Binde<Thickness>(f.ziel, Border::PaddingProperty, dicke);
      ADD_FAILURE();
    } catch (const basis::ArgumentFehler& e) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(e.Nachricht().rfind(f.meldung, 0), 0u) << e.Nachricht();
      EXPECT_EQ(e.Parameter(), "ziel");
    }
  }
  EXPECT_THROW(k.Binde<Thickness>(nullptr, Border::PaddingProperty, dicke), basis::ArgumentNullFehler);
  EXPECT_THROW(k.Binde<Thickness>(frei.get(), nullptr, dicke), basis::ArgumentNullFehler);
  EXPECT_THROW(k.Binde<Thickness>(frei.get(), Border::PaddingProperty, std::function<Thickness(Control&)>{}),
               basis::ArgumentNullFehler);
  // The value type fits, but a property that can only be read is refused as a target.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>(
                [&] { k.Binde<bool>(frei.get(), Control::IsFocusVisibleProperty, [](Control&) { return true; }); }),
            "Control.IsFocusVisible ist nur lesbar. (Parameter „zielEigenschaft“)");
  k.Binde<Thickness>(frei.get(), Border::PaddingProperty, dicke);
  // The refused calls above have left no binding behind.
  EXPECT_EQ(k.Bindungen().size(), 1u);

  // Conditions: false clears Lokal, true writes.
  frei->SetPadding({9, 9, 9, 9});
  // The condition reads the control's padding, not the 9 just set on frei. Only Padding is in the
  // list, so a change of IsFocusVisible alone would not run it again.
  k.Binde<Thickness>(
      frei.get(), Border::BorderThicknessProperty,
      [](Control& c) { return c.IsFocusVisible() || c.Padding().Left > 0; },
      [](Control&) {
        return Thickness{1, 1, 1, 1};
      },
      {Control::PaddingProperty});
  // Control padding left 0 makes the condition false and leaves the default; 1 gives a border of 1
  // on every side, and going back to 0 clears it again.
  EXPECT_EQ(frei->BorderThickness(), Thickness{});
  c->SetPadding({1, 0, 0, 0});
  EXPECT_EQ(frei->BorderThickness(), (Thickness{1, 1, 1, 1}));
  c->SetPadding({});
  EXPECT_EQ(frei->BorderThickness(), Thickness{});

  EXPECT_THROW(k.Teil(u"", frei), basis::ArgumentFehler);
  EXPECT_THROW(k.Teil<Border>(u"PART_Inhalt", nullptr), basis::ArgumentNullFehler);
  // Teil hands back the element it registers, so a builder can name and keep it in one expression.
  EXPECT_EQ(k.Teil(u"PART_Inhalt", frei), frei);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { k.Teil(u"PART_Inhalt", geschwister); }),
            "Der Teil „PART_Inhalt“ ist in dieser Vorlage schon vergeben. (Parameter „name“)");
  k.Loese();
  ASSERT_EQ(
      ErwarteFehler<basis::OperationFehler>([&] { k.Binde<Thickness>(frei.get(), Border::PaddingProperty, dicke); }),
      "Die Vorlage ist schon ersetzt.");
  // Left padding 1 gave a border of 1 before; after Loese the same change has no effect.
  c->SetPadding({1, 0, 0, 0});
  EXPECT_EQ(frei->BorderThickness(), Thickness{});
}

}  // namespace
}  // namespace varnek::ui
