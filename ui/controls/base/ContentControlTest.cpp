// Content controls and the content presenter: text, elements, templates, the naming rules and
// the moves of element content between templates.
#include "ui/controls/base/ContentControl.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/HeaderedContentControl.h"
#include "ui/controls/base/Textformat.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/base/testhilfe/Testtext.h"
#include "ui/core/Anwendung.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/theme/ImpliziteRessourcen.h"
#include "ui/theme/ResourceDictionary.h"

namespace varnek::ui {

// The equality operator matters here: the presenter compares old and new content with it to decide
// whether a built element may stay.
struct Datensatz {
  std::u16string Name;
  friend bool operator==(const Datensatz&, const Datensatz&) = default;
};
// Supplies the text that is shown when no template is found for a record.
std::u16string Textform(const Datensatz& d) { return d.Name; }

namespace {

using test::Knoten;
using test::Testtext;

// Tests that read displayed text create one first, because a presenter without a text display
// shows nothing for plain values. Nothing in this type undoes the connection when it goes out of
// scope.
struct Mit {
  Mit() { Testtext::Verbinde(); }
};

// Null both when nothing is shown and when the shown element is of another type, so callers assert
// before they dereference.
Testtext* TextVon(const ContentPresenter& p) { return dynamic_cast<Testtext*>(p.Angezeigt().get()); }

std::shared_ptr<ContentPresenter> PresenterVon(Control& c) {
  return c.GetTemplateChild<ContentPresenter>(u"PART_Inhalt", true);
}

TEST(ContentControl, StandardvorlageZeigtTextUndSetztHasContent) {
  Mit mit;
  auto c = FrameworkElement::Neu<ContentControl>();
  c->SetContent(u"Weiter");
  EXPECT_TRUE(c->HasContent());
  EXPECT_EQ(c->Automation().Name(), u"Weiter");
  // The flag and the name follow SetContent at once, whereas the displayed text is resolved only
  // in the measure pass.
  c->Measure({200, 50});
  auto p = PresenterVon(*c);
  ASSERT_TRUE(p);
  ASSERT_TRUE(TextVon(*p));
  EXPECT_EQ(TextVon(*p)->Text, u"Weiter");
  EXPECT_EQ(c->GemesseneGroesse(), (Size{48, 16}));
  // From a string to null: nothing shown, the name keeps the last string.
  c->SetContent(nullptr);
  // The presenter drops its old element during this pass. It remains the same presenter, since the
  // template has not changed.
  c->Measure({200, 50});
  EXPECT_FALSE(c->HasContent());
  EXPECT_EQ(p->Angezeigt(), nullptr);
  EXPECT_EQ(p->KinderZahl(), 0);
  EXPECT_EQ(c->Automation().Name(), u"Weiter");
  // A number is not a string, so it does not touch the name either.
  c->SetContent(3.0);
  EXPECT_EQ(c->Automation().Name(), u"Weiter");
}

TEST(ContentControl, DarstellerBindetSiebenEigenschaftenInReihenfolge) {
  auto c = FrameworkElement::Neu<ContentControl>();
  // Four different sides, so that a mix-up between them would show in the margin checked below.
  c->SetPadding({1, 2, 3, 4});
  c->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Right);
  c->SetValue(Control::VerticalContentAlignmentProperty, VerticalAlignment::Top);
  c->SetContentStringFormat(u"N1");
  // Measuring applies the template, and only then do the bindings exist.
  c->Measure({100, 100});
  const auto& bindungen = c->Vorlagenkontext()->Bindungen();
  // Asserted rather than expected, because the loop below indexes all seven entries.
  ASSERT_EQ(bindungen.size(), 7u);
  // Read in parallel with the next array: entry i here is the control property that is copied into
  // entry i of the targets.
  const VarnekProperty<>* quellen[] = {ContentControl::ContentProperty,
                                       ContentControl::ContentTemplateProperty,
                                       ContentControl::ContentTemplateSelectorProperty,
                                       ContentControl::ContentStringFormatProperty,
                                       Control::PaddingProperty,
                                       Control::HorizontalContentAlignmentProperty,
                                       Control::VerticalContentAlignmentProperty};
  const VarnekProperty<>* ziele[] = {ContentPresenter::ContentProperty,
                                     ContentPresenter::ContentTemplateProperty,
                                     ContentPresenter::ContentTemplateSelectorProperty,
                                     ContentPresenter::ContentStringFormatProperty,
                                     FrameworkElement::MarginProperty,
                                     FrameworkElement::HorizontalAlignmentProperty,
                                     FrameworkElement::VerticalAlignmentProperty};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(bindungen[i].Quelle, quellen[i]) << i;
    EXPECT_EQ(bindungen[i].Eigenschaft, ziele[i]) << i;
  }
  auto p = PresenterVon(*c);
  EXPECT_EQ(p->Margin(), (Thickness{1, 2, 3, 4}));
  EXPECT_EQ(p->HorizontalAlignment(), HorizontalAlignment::Right);
  EXPECT_EQ(p->ContentStringFormat(), u"N1");
  // A null context is refused before a presenter is made.
  EXPECT_THROW(ContentControl::Darsteller(nullptr), basis::ArgumentNullFehler);
}

TEST(ContentPresenter, ZahlMitFormatInDerKultur) {
  Mit mit;
#ifndef _WIN32
  const char* alt = std::getenv("LC_ALL");
  // Copied into a string because setenv may invalidate the pointer that getenv returned. The
  // pointer itself still tells, by being null or not, whether the variable was set at all.
  const std::string gemerkt = alt ? alt : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
#endif
  // Under Wine the UI language of the prefix decides.
  const std::u16string k(1, Zahlenkultur::Von(UiKulturname()).Komma);
#ifndef _WIN32
  EXPECT_EQ(k, u",");
#endif
  // With a comma as the mark, 3.14159 becomes "3,14" under N2, and N3 rounds it up to "3,142"
  // inside the surrounding text. A placeholder with index 1 has no value to take, so it falls back
  // to the number's own text, as do an empty and an absent format.
  struct Fall {
    std::optional<std::u16string> Format;
    std::u16string Erwartet;
  } faelle[] = {
      {u"N2", u"3" + k + u"14"},           {u"Wert: {0:N3}", u"Wert: 3" + k + u"142"},
      {u"{0:N2", u"3" + k + u"14159"},  // unclosed: the number's own text form
      {u"{1}", u"3" + k + u"14159"},       {u"", u"3" + k + u"14159"},
      {std::nullopt, u"3" + k + u"14159"},
  };
  // Each case gets a new presenter, so no text display or pending state carries over from the case
  // before.
  for (const auto& f : faelle) {
    auto p = FrameworkElement::Neu<ContentPresenter>();
    p->SetContent(3.14159);
    p->SetContentStringFormat(f.Format);
    p->Measure({100, 100});
    ASSERT_TRUE(TextVon(*p));
    EXPECT_EQ(TextVon(*p)->Text, f.Erwartet);
  }
#ifndef _WIN32
  // The environment belongs to the whole process. A variable that was not set before is removed
  // again instead of being left empty.
  if (alt)
    setenv("LC_ALL", gemerkt.c_str(), 1);
  else
    unsetenv("LC_ALL");
#endif
}

TEST(ContentPresenter, TextanzeigeWirdWiederverwendetUndTraegtDieVorlagenmarke) {
  Mit mit;
  auto c = FrameworkElement::Neu<ContentControl>();
  c->SetContent(u"a");
  c->Measure({100, 100});
  auto p = PresenterVon(*c);
  ASSERT_TRUE(p->IstVorlagenteil());
  auto* erste = TextVon(*p);
  ASSERT_TRUE(erste);
  // The presenter hands its own mark to the text display when it creates it.
  EXPECT_TRUE(erste->IstVorlagenteil());
  c->SetContent(u"b");
  c->Measure({100, 100});
  // The same pointer proves that new text goes into the existing display instead of a newly built
  // element.
  EXPECT_EQ(TextVon(*p), erste);
  EXPECT_EQ(erste->Text, u"b");
  // A presenter outside any template gives its text display no mark.
  auto frei = FrameworkElement::Neu<ContentPresenter>();
  frei->SetContent(u"x");
  frei->Measure({10, 10});
  EXPECT_FALSE(TextVon(*frei)->IstVorlagenteil());
}

TEST(ContentPresenter, ElementMitElternteilWirdAbgewiesen) {
  auto knopf = Knoten::Neu();
  auto rand = FrameworkElement::Neu<Border>();
  // From here the element has a parent, so the presenter cannot take it as a child.
  rand->SetChild(knopf);
  auto p = FrameworkElement::Neu<ContentPresenter>();
  {
    // With true the reported exception counts as handled and Measure returns normally; with false,
    // as in the next block, the presenter throws it on.
    test::TestSenke senke(true);
    p->SetContent(knopf);
    p->Measure({10, 10});
    ASSERT_EQ(senke.Texte().size(), 1u);
    EXPECT_EQ(senke.Texte()[0],
              "Das Element hat schon einen Elternteil (Border) und kann nicht zusätzlich im ContentPresenter stehen.");
    EXPECT_EQ(p->Angezeigt(), nullptr);
    EXPECT_EQ(knopf->VisualParent(), rand.get());
    // No retry until a property of the presenter changes.
    p->InvalidateMeasure();
    p->Measure({11, 11});
    // The failed attempt has already cleared the pending state, so another measure pass alone does
    // not resolve the content again and adds no second report.
    EXPECT_EQ(senke.Texte().size(), 1u);
  }
  {
    test::TestSenke senke(false);
    // The format has no effect on an element. Changing it merely makes the presenter pending, so
    // that the next pass tries again.
    p->SetContentStringFormat(u"N2");
    EXPECT_THROW(p->Measure({12, 12}), basis::OperationFehler);
  }
  // Releasing the element is not enough, because the presenter is not told about it. The format
  // change on the next line brings the retry, which now finds the element without a parent.
  rand->SetChild(nullptr);
  p->SetContentStringFormat(std::nullopt);
  p->Measure({13, 13});
  EXPECT_EQ(p->Angezeigt(), knopf);
  EXPECT_EQ(knopf->VisualParent(), p.get());
}

TEST(ContentControl, ElementinhaltWandertZurNeuenVorlage) {
  auto inhalt = Knoten::Neu();
  auto c = FrameworkElement::Neu<ContentControl>();
  c->SetContent(inhalt);
  c->Measure({50, 50});
  auto alt = PresenterVon(*c);
  ASSERT_EQ(inhalt->VisualParent(), alt.get());
  // The new template wraps the presenter in a border, so the same content has to move to a
  // different presenter at another depth of the tree.
  c->SetTemplate(ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) {
    auto rand = FrameworkElement::Neu<Border>();
    rand->SetChild(ContentControl::Darsteller(&k));
    return rand;
  }));
  // With false, an error reported during the move would also come out of Measure and fail the
  // test.
  test::TestSenke senke(false);
  // The new presenter finds the content still under the old one, sees that the old one hangs in a
  // discarded tree, and makes it release the element before adding it as its own child.
  c->Measure({50, 50});
  auto neu = PresenterVon(*c);
  ASSERT_NE(neu, alt);
  EXPECT_TRUE(alt->IstAbgehaengt());
  EXPECT_FALSE(neu->IstAbgehaengt());
  EXPECT_EQ(inhalt->VisualParent(), neu.get());
  // The old presenter must forget the element too, or two presenters would claim to show it.
  EXPECT_EQ(alt->Angezeigt(), nullptr);
  EXPECT_TRUE(senke.gesehen.empty());
}

TEST(HeaderedContentControl, KopfBenenntNurSolangeNiemandAndersBenannt) {
  auto h = FrameworkElement::Neu<HeaderedContentControl>();
  h->SetContent(u"Inhalt");
  // Unlike in a plain content control, string content gives no name here; that is left to the
  // header.
  EXPECT_EQ(h->Automation().Name(), u"");
  h->SetHeader(u"Optionen");
  EXPECT_TRUE(h->HasHeader());
  EXPECT_EQ(h->Automation().Name(), u"Optionen");
  h->SetHeader(u"Mehr");
  EXPECT_EQ(h->Automation().Name(), u"Mehr");
  // A number as header clears the name that the header itself had given. The empty name then lets
  // the next string header write again.
  h->SetHeader(2.0);
  EXPECT_EQ(h->Automation().Name(), u"");
  EXPECT_EQ(h->LetzterKopfname(), u"");
  h->SetHeader(u"Wieder");
  EXPECT_EQ(h->Automation().Name(), u"Wieder");
  // Named explicitly by another part: the header leaves the name alone.
  h->Automation().Setze(AutomationFeld::Name, std::u16string(u"Von aussen"));
  h->SetHeader(u"Neu");
  // The name now differs from the last header name, so the callback returns before writing. The
  // flag is set before that check, which is why it still follows the null header below.
  EXPECT_EQ(h->Automation().Name(), u"Von aussen");
  h->SetHeader(nullptr);
  EXPECT_FALSE(h->HasHeader());
}

TEST(HeaderedContentControl, KopfdarstellerUndStandardvorlage) {
  Mit mit;
  auto h = FrameworkElement::Neu<HeaderedContentControl>();
  h->SetHeader(u"Kopf");
  h->SetContent(u"Rumpf");
  h->Measure({100, 100});
  // The content control's template: content, no header.
  EXPECT_EQ(TextVon(*PresenterVon(*h))->Text, u"Rumpf");
  // This template holds the header part alone, so the bindings counted below all belong to it.
  h->SetTemplate(ControlTemplate::Fuer<HeaderedContentControl>([](HeaderedContentControl&, VorlagenKontext& k) {
    auto rand = FrameworkElement::Neu<Border>();
    rand->SetChild(HeaderedContentControl::Kopfdarsteller(&k));
    return rand;
  }));
  h->SetHeaderStringFormat(u"[{0}]");
  h->Measure({100, 100});
  auto kopf = h->GetTemplateChild<ContentPresenter>(u"PART_Kopf", true);
  ASSERT_TRUE(kopf);
  // One binding each for the header, its template and its format.
  EXPECT_EQ(h->Vorlagenkontext()->Bindungen().size(), 3u);
  // The format reaches the presenter through its binding, and "Kopf" takes the place of {0}.
  EXPECT_EQ(TextVon(*kopf)->Text, u"[Kopf]");
}

TEST(UserControl, WederFokussierbarNochTabstopp) {
  auto u = FrameworkElement::Neu<UserControl>();
  EXPECT_FALSE(u->Focusable());
  EXPECT_FALSE(u->IsTabStop());
  // The base type serves as the comparison: the overridden defaults must not reach it.
  auto c = FrameworkElement::Neu<ContentControl>();
  EXPECT_TRUE(c->Focusable());
  EXPECT_TRUE(c->IsTabStop());
  // Only the default was overridden, so a value set on the instance still wins.
  u->SetFocusable(true);
  EXPECT_TRUE(u->Focusable());
}

// Counts builds across all templates it hands out. The builders capture this object by pointer, so
// it must outlive every use of its templates.
class Zaehlvorlage {
public:
  int Bauten = 0;
  std::shared_ptr<DataTemplate> Vorlage(bool wiederverwendbar) {
    return std::make_shared<DataTemplate>(
        [this](const Objekt&) {
          ++Bauten;
          return Knoten::Neu();
        },
        wiederverwendbar);
  }
};

TEST(ContentPresenter, DatenvorlagenBauenUndWiederverwenden) {
  Zaehlvorlage z;
  auto einmal = z.Vorlage(false);
  auto p = FrameworkElement::Neu<ContentPresenter>();
  p->SetContentTemplate(einmal);
  p->SetContent(Objekt::Von(Datensatz{u"a"}));
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 1);
  auto* gebaut = dynamic_cast<FrameworkElement*>(p->Angezeigt().get());
  ASSERT_TRUE(gebaut);
  // The data context is an untyped pointer to an Objekt, hence the cast back before comparing the
  // records.
  EXPECT_EQ(*std::static_pointer_cast<Objekt>(gebaut->DataContext()), Objekt::Von(Datensatz{u"a"}));
  // Equal content keeps the element; other content rebuilds a template that is not reusable.
  p->SetContent(Objekt::Von(Datensatz{u"a"}));
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 1);
  // The record differs and the template is not reusable, so the count goes from 1 to 2.
  p->SetContent(Objekt::Von(Datensatz{u"b"}));
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 2);
  // Null content keeps the last built element of the template.
  p->SetContent(nullptr);
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 2);
  EXPECT_NE(p->Angezeigt(), nullptr);

  auto oft = z.Vorlage(true);
  // A different template discards the element of the previous one even though this one is
  // reusable, which gives the third build.
  p->SetContentTemplate(oft);
  p->SetContent(Objekt::Von(Datensatz{u"c"}));
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 3);
  const auto erstes = p->Angezeigt();
  // Now the template stays and is reusable: the element is kept, the count remains 3 and only the
  // data context changes to the new record.
  p->SetContent(Objekt::Von(Datensatz{u"d"}));
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 3);
  EXPECT_EQ(p->Angezeigt(), erstes);
  EXPECT_EQ(*std::static_pointer_cast<Objekt>(static_cast<FrameworkElement&>(*erstes).DataContext()),
            Objekt::Von(Datensatz{u"d"}));
}

// Returns a preset answer, null at first, and counts how often it is asked.
class Waehler : public DataTemplateSelector {
public:
  std::shared_ptr<DataTemplate> Antwort;
  int Fragen = 0;
  std::shared_ptr<DataTemplate> Waehle(const Objekt&, ContentPresenter&) override {
    ++Fragen;
    return Antwort;
  }
};

TEST(ContentPresenter, WaehlerDannImpliziteVorlage) {
  Mit mit;
  Zaehlvorlage z;
  auto waehler = std::make_shared<Waehler>();
  auto p = FrameworkElement::Neu<ContentPresenter>();
  p->SetContentTemplateSelector(waehler);
  p->SetContent(Objekt::Von(Datensatz{u"x"}));
  p->Measure({10, 10});
  // One question for one pass; the null answer sends the presenter on to the implicit lookup.
  EXPECT_EQ(waehler->Fragen, 1);
  // Neither the selector nor an implicit template: the text form.
  ASSERT_TRUE(TextVon(*p));
  EXPECT_EQ(TextVon(*p)->Text, u"x");

  waehler->Antwort = z.Vorlage(false);
  // The presenter cannot notice that the selector's answer has changed. Taking the selector away
  // and setting it again is what makes it pending.
  p->SetContentTemplateSelector(nullptr);
  p->SetContentTemplateSelector(waehler);
  p->Measure({10, 10});
  EXPECT_EQ(z.Bauten, 1);

  // An implicit template for the data type, found from the presenter's resources.
  auto implizit = z.Vorlage(false);
  auto woerterbuch = ResourceDictionary::Neu();
  // The key is made from the type of the data, so a record finds this template without any
  // reference to it on the presenter.
  woerterbuch->Setze(ImpliziteRessourcen::Vorlage(&typeid(Datensatz)), implizit);
  auto q = FrameworkElement::Neu<ContentPresenter>();
  q->SetResources(woerterbuch);
  q->SetContent(Objekt::Von(Datensatz{u"y"}));
  q->Measure({10, 10});
  // Without this condition the lookup would return null at once and the following checks would
  // mean nothing.
  ASSERT_TRUE(ImpliziteRessourcen::HatVorlagen());
  EXPECT_EQ(z.Bauten, 2);
  EXPECT_EQ(q->ImpliziteVorlage(q->Content()), implizit);
  // Text has other types than the record, so no entry matches.
  EXPECT_EQ(q->ImpliziteVorlage(Objekt(u"text")), nullptr);
  // The implicit pass drops the built element and asks again.
  q->ImpliziteVorlageNeu();
  EXPECT_TRUE(q->Ausstehend());
  EXPECT_EQ(q->Erzeugt(), nullptr);
  q->Measure({11, 11});
  // The lookup finds the same template again, yet a new element is built because the old one was
  // dropped.
  EXPECT_EQ(z.Bauten, 3);
  // An explicit template takes precedence over implicit ones, so the implicit pass has nothing to
  // renew and leaves the presenter as it is.
  q->SetContentTemplate(z.Vorlage(false));
  q->Measure({12, 12});
  q->ImpliziteVorlageNeu();
  EXPECT_FALSE(q->Ausstehend());
}

TEST(ContentPresenter, FehlerBeimBestimmenBleibtAusstehend) {
  // A builder that returns null makes the build fail, which is an error in choosing the element,
  // not in adding it as a child.
  auto vorlage = std::make_shared<DataTemplate>([](const Objekt&) -> std::shared_ptr<UIElement> { return nullptr; });
  auto p = FrameworkElement::Neu<ContentPresenter>();
  p->SetContentTemplate(vorlage);
  p->SetContent(1.0);
  {
    test::TestSenke senke(false);
    EXPECT_THROW(p->Measure({10, 10}), basis::OperationFehler);
    // An unhandled error leaves the presenter pending, so the next measure pass may try again.
    EXPECT_TRUE(p->Ausstehend());
  }
  test::TestSenke senke(true);
  p->InvalidateMeasure();
  p->Measure({10, 10});
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Die Datenvorlage hat kein Element gebaut."});
  // A handled error counts as settled: nothing is shown and there is no further attempt until
  // something marks the presenter again.
  EXPECT_FALSE(p->Ausstehend());
  EXPECT_EQ(p->Angezeigt(), nullptr);
}

TEST(Validation, ZweiAngehaengteNurLesbareEigenschaften) {
  auto k = Knoten::Neu();
  EXPECT_FALSE(k->GetValue(Validation::HasErrorProperty));
  EXPECT_TRUE(k->GetValue(Validation::FehlerProperty).IstNull());
  EXPECT_TRUE(Validation::HasErrorProperty->NurLesbar());
  // Writing through the public property is refused; the keys used below are the way to write.
  EXPECT_THROW(k->SetValue(Validation::HasErrorProperty, true), basis::Fehler);
  k->SetValue(Validation::HasErrorPropertyKey, true);
  k->SetValue(Validation::FehlerPropertyKey, Objekt(u"Pflichtfeld"));
  EXPECT_TRUE(k->GetValue(Validation::HasErrorProperty));
  EXPECT_EQ(k->GetValue(Validation::FehlerProperty), Objekt(u"Pflichtfeld"));
}

}  // namespace
}  // namespace varnek::ui
