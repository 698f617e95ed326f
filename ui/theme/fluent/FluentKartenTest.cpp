// The Fluent card family: the card expander and the details header, the group box, the dialog
// cards with their text buttons, the notification card and the snackbar, and their styles.
#include "ui/theme/fluent/FluentKarten.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Aufgabenkarte.h"
#include "ui/controls/more/Card.h"
#include "ui/controls/more/Expander.h"
#include "ui/controls/more/Knopfreihe.h"
#include "ui/controls/more/Meldungskarte.h"
#include "ui/controls/more/NotificationCard.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Name;

// The button test theme with the card family's list, dialog and notification styles registered on
// top. Tests that override a resource fetch a theme of their own or do so only after their other
// checks, so that the changed value does not reach unrelated expectations.
std::shared_ptr<Theme> Kartentheme() {
  auto theme = test::Knopftheme();
  FluentKarten::TrageListenStile(*theme);
  FluentKarten::TrageDialogStile(*theme);
  FluentKarten::TrageBenachrichtigungsStile(*theme);
  return theme;
}

// The theme goes in before Measure, so that the measured size is that of the themed template. The
// control gets the whole size as its available space and is then arranged at the origin with the
// same size. GemesseneGroesse reports the result of the Measure step, so a test that changes a
// property and then compares sizes has to call this again.
void Lege(Control& c, const std::shared_ptr<Theme>& theme, Size groesse = {480, 400}) {
  c.SetTheme(theme);
  c.Measure(groesse);
  c.Arrange({0, 0, groesse.Width, groesse.Height});
}

// Finds a named part of the control's template. The tests lay the control out first, because the
// template comes with the theme's style. The default type is enough where only visibility or the
// automation name is read.
template <typename T = FrameworkElement>
std::shared_ptr<T> Teil(Control& c, const char16_t* name) {
  return c.GetTemplateChild<T>(name, true);
}

// Direction decides the side on which the header docks, and the state decides the arrow and the
// header's corners. The arrow shows where the content edge will move: opening downwards it points
// down while closed and up while open, and opening upwards it is the reverse.
TEST(FluentKarten, CardExpanderByDirectionAndState) {
  struct Fall {
    ExpandDirection Richtung;
    bool Offen;
    GlyphenForm Pfeil;
    Dock Kopf;
    // Collapsed, the header stands alone and rounds all four corners. Expanded, it keeps only the
    // outer pair: {4, 4, 0, 0} when it lies on top, {0, 0, 4, 4} when it lies at the bottom.
    ui::CornerRadius Kopfecken;
    // The edge that touches the header is 0, since the header draws its own border there: the top
    // edge under a header on top, the bottom edge above a header at the bottom. Neither this nor
    // the content's corners depend on the state.
    Thickness Inhaltsrand;
    ui::CornerRadius Inhaltsecken;
  } faelle[] = {
      {ExpandDirection::Down, false, GlyphenForm::PfeilUnten, Dock::Top, {4, 4, 4, 4}, {1, 0, 1, 1}, {0, 0, 4, 4}},
      {ExpandDirection::Down, true, GlyphenForm::PfeilOben, Dock::Top, {4, 4, 0, 0}, {1, 0, 1, 1}, {0, 0, 4, 4}},
      {ExpandDirection::Up, false, GlyphenForm::PfeilOben, Dock::Bottom, {4, 4, 4, 4}, {1, 1, 1, 0}, {4, 4, 0, 0}},
      {ExpandDirection::Up, true, GlyphenForm::PfeilUnten, Dock::Bottom, {0, 0, 4, 4}, {1, 1, 1, 0}, {4, 4, 0, 0}},
      // Left and right open downwards in this template.
      {ExpandDirection::Left, true, GlyphenForm::PfeilOben, Dock::Top, {4, 4, 0, 0}, {1, 0, 1, 1}, {0, 0, 4, 4}},
      {ExpandDirection::Right, false, GlyphenForm::PfeilUnten, Dock::Top, {4, 4, 4, 4}, {1, 0, 1, 1}, {0, 0, 4, 4}},
  };
  auto theme = Kartentheme();
  for (const auto& f : faelle) {
    // Doubling the direction leaves the lowest bit for the state, so each pair gets its own
    // number: even is collapsed, odd is expanded.
    SCOPED_TRACE(static_cast<int>(f.Richtung) * 2 + f.Offen);
    auto e = FrameworkElement::Neu<Expander>();
    e->SetHeader(u"Protokoll");
    e->SetContent(u"Zeile");
    e->SetExpandDirection(f.Richtung);
    e->SetIsExpanded(f.Offen);
    Lege(*e, theme);
    auto kopf = Teil<Border>(*e, u"PART_Kopfzeile");
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->Padding(), (Thickness{16, 0, 16, 0}));
    EXPECT_EQ(kopf->MinHeight(), 48);
    EXPECT_EQ(Name(kopf->Background()), "Fluent.Flaeche");
    EXPECT_EQ(Name(kopf->BorderBrush()), "Fluent.Rand");
    EXPECT_EQ(kopf->CornerRadius(), f.Kopfecken);
    EXPECT_EQ(kopf->GetValue(DockPanel::DockProperty), f.Kopf);
    // The arrow carries no part name and is found by position: the header's child is a DockPanel,
    // and the arrow is its first visual child. A template that reorders the row has to change this
    // lookup as well.
    auto* zeile = static_cast<DockPanel*>(kopf->Child().get());
    auto* pfeil = dynamic_cast<FluentGlyphe*>(zeile->GetVisualChild(0));
    ASSERT_TRUE(pfeil);
    EXPECT_EQ(pfeil->Margin(), (Thickness{16, 0, 0, 0}));
    EXPECT_EQ(pfeil->Form(), f.Pfeil);
    EXPECT_EQ(Name(pfeil->Fuellung()), "Fluent.TextSekundaer");
    // The content border is also found by position, as the second child of the template root after
    // the header, even where the header docks at the bottom.
    auto* inhalt = static_cast<Border*>(e->Vorlagenwurzel()->GetVisualChild(1));
    EXPECT_EQ(inhalt->BorderThickness(), f.Inhaltsrand);
    EXPECT_EQ(inhalt->CornerRadius(), f.Inhaltsecken);
    EXPECT_EQ(Name(inhalt->Background()), "Fluent.AltFlaeche");
    EXPECT_EQ(inhalt->Visibility(), f.Offen ? Visibility::Visible : Visibility::Collapsed);
  }
}

// Changes the state of a control that is already laid out, whereas the table above sets everything
// before the first layout.
TEST(FluentKarten, CardExpanderFollowsItsState) {
  auto theme = Kartentheme();
  auto e = FrameworkElement::Neu<Expander>();
  e->SetHeader(u"Protokoll");
  e->SetContent(u"Zeile");
  Lege(*e, theme);
  const double zu = e->GemesseneGroesse().Height;
  // This is the header's MinHeight of 48 with nothing added, as collapsed content takes no space
  // in the layout.
  EXPECT_EQ(zu, 48) << "collapsed: the header row alone";
  e->SetIsExpanded(true);
  Lege(*e, theme);
  EXPECT_GT(e->GemesseneGroesse().Height, zu);
  EXPECT_EQ(Teil<Border>(*e, u"PART_Kopfzeile")->CornerRadius(), (ui::CornerRadius{4, 4, 0, 0}));
  // The radius is set while the expander is open, and the header must take it up on closing. There
  // is no layout pass in between, so the template has to react to the property change itself. All
  // four corners become 6 because a closed header stands alone.
  e->SetCornerRadius({6, 6, 6, 6});
  e->SetIsExpanded(false);
  EXPECT_EQ(Teil<Border>(*e, u"PART_Kopfzeile")->CornerRadius(), (ui::CornerRadius{6, 6, 6, 6}));
}

TEST(FluentKarten, DetailsHeaderFlipsItsTriangle) {
  auto theme = Kartentheme();
  auto e = FrameworkElement::Neu<Expander>();
  // A template set on the control itself wins over the one from the theme's style, while brushes
  // such as the arrow's are still resolved through the theme.
  e->SetTemplate(FluentKarten::KopfzeilenVorlage());
  e->SetHeader(u"Details");
  Lege(*e, theme);
  auto kopf = Teil<Border>(*e, u"PART_Kopfzeile");
  EXPECT_EQ(kopf->Padding(), (Thickness{0, 4, 0, 4}));
  // The pointer is kept across the state change below on purpose: the same glyph has to change its
  // form, so toggling must not build the template anew.
  auto* pfeil = static_cast<FluentGlyphe*>(kopf->Child()->GetVisualChild(0));
  EXPECT_EQ(pfeil->Form(), GlyphenForm::PfeilUnten);
  EXPECT_EQ(pfeil->Width(), 12);
  e->SetIsExpanded(true);
  EXPECT_EQ(pfeil->Form(), GlyphenForm::PfeilOben);
  EXPECT_EQ(Name(pfeil->Fuellung()), "Fluent.TextPrimaer");
}

TEST(FluentKarten, GroupBoxHeaderIsSemibold) {
  auto theme = Kartentheme();
  auto g = FrameworkElement::Neu<GroupBox>();
  g->SetHeader(u"Optionen");
  g->SetContent(u"Inhalt");
  Lege(*g, theme);
  // The weight is read from the header element, the first child of the template root, and not from
  // the group box, whose own weight would also apply to the content. 600 is semibold on the usual
  // scale, where 400 is regular and 700 is bold.
  EXPECT_EQ(g->Vorlagenwurzel()->GetVisualChild(0)->GetValue(TextElement::FontWeightProperty), 600);
  EXPECT_EQ(Name(g->BorderBrush()), "Theme.Trennlinie");
  EXPECT_EQ(g->Padding(), (Thickness{12, 12, 12, 12}));
}

// The floating card is rounded by 8 on every corner. The band lies along its top and the footer
// along its bottom, so each repeats the two corners it covers; with square corners their fills
// would stick out over the card's rounding.
TEST(FluentKarten, FloatingTaskCardRoundsBandAndFooter) {
  auto theme = Kartentheme();
  auto karte = FrameworkElement::Neu<Aufgabenkarte>();
  karte->SetKopfband(8);
  karte->SetSymbolart(2);
  karte->SetUeberschrift(u"Installation fehlgeschlagen");
  karte->SetInhaltstext(u"Die Datei ist beschädigt.");
  karte->SetFusszeile(u"Fehlercode 5");
  karte->SetSchwebend(true);
  Lege(*karte, theme);
  auto flaeche = Teil<Border>(*karte, u"PART_Karte");
  EXPECT_EQ(Name(flaeche->BorderBrush()), "Theme.DialogRand");
  EXPECT_EQ(flaeche->CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));
  EXPECT_EQ(Name(flaeche->Background()), "Theme.DialogFlaeche");
  auto band = Teil<Border>(*karte, u"PART_Kopfband");
  // Band and symbol are set by separate calls above, and the expected result is a red band
  // together with the warning symbol.
  EXPECT_EQ(Name(band->Background()), "Theme.DialogKopfbandRot");
  EXPECT_EQ(band->CornerRadius(), (ui::CornerRadius{8, 8, 0, 0}));
  auto fuss = Teil<Border>(*karte, u"PART_Fuss");
  EXPECT_EQ(fuss->CornerRadius(), (ui::CornerRadius{0, 0, 8, 8}));
  EXPECT_EQ(fuss->Visibility(), Visibility::Visible);
  EXPECT_EQ(Name(Teil<PathIcon>(*karte, u"PART_Symbol")->GetValue(PathIcon::ForegroundProperty)),
            "Theme.SymbolWarnung");
  EXPECT_EQ(Teil<PathIcon>(*karte, u"PART_Kopfsymbol")->Automation().Name(), u"Warnung");

  // Switched on the live card: the parts fetched above are checked again without a new lookup or
  // layout. The border brush has to become null and all radii zero, so a template that sets them
  // only when it is built would fail here.
  karte->SetSchwebend(false);
  EXPECT_EQ(flaeche->BorderBrush(), nullptr);
  EXPECT_EQ(flaeche->CornerRadius(), (ui::CornerRadius{}));
  EXPECT_EQ(band->CornerRadius(), (ui::CornerRadius{}));
  EXPECT_EQ(fuss->CornerRadius(), (ui::CornerRadius{}));
  karte->SetFusszeile(u"");
  EXPECT_EQ(fuss->Visibility(), Visibility::Collapsed) << "no footer content";
}

TEST(FluentKarten, DialogInsetsAndFooterPadding) {
  struct Fall {
    // Without a value the resource stays unset and the default applies. One negative side discards
    // the whole inset: {-1, 10, 24, 10} yields the default {24, 12, 24, 12}, not the 8 that its
    // valid top of 10 would give.
    std::optional<Thickness> Abstand;
    // The sides are taken over from the inset, while top and bottom are half of it but at least 8.
    // So 30 and 40 give 15 and 20, and 10 would give 5 and is raised to 8.
    Thickness Fuss;
  } faelle[] = {
      {std::nullopt, {24, 12, 24, 12}},
      {Thickness{24, 10, 24, 10}, {24, 8, 24, 8}},
      {Thickness{20, 30, 20, 40}, {20, 15, 20, 20}},
      {Thickness{-1, 10, 24, 10}, {24, 12, 24, 12}},
  };
  for (const auto& f : faelle) {
    // A theme for each case, since an inset written for one would otherwise still be there for the
    // next.
    auto theme = Kartentheme();
    if (f.Abstand) theme->Ressourcen().Setze(&ThemeMasse::DialogAbstand, *f.Abstand);
    auto karte = FrameworkElement::Neu<Meldungskarte>();
    karte->SetKnoepfe({MessageBoxResult::OK});
    Lege(*karte, theme);
    EXPECT_EQ(Teil<Border>(*karte, u"PART_Fuss")->Padding(), f.Fuss);
  }
}

TEST(FluentKarten, MessageCardButtonsReportTheirKind) {
  auto theme = Kartentheme();
  auto karte = FrameworkElement::Neu<Meldungskarte>();
  karte->SetTitel(u"Frage");
  karte->SetInhaltstext(u"Fortfahren?");
  karte->SetSymbolart(1);
  karte->SetKnoepfe({MessageBoxResult::Yes, MessageBoxResult::No, MessageBoxResult::Cancel});
  karte->SetStandardknopf(MessageBoxResult::Yes);
  karte->SetAbbruchart(MessageBoxResult::Cancel);
  // Declared ahead of the subscription and so destroyed after it, which the handler's capture by
  // reference relies on.
  std::vector<MessageBoxResult> gewaehlt;
  auto abo = karte->Gewaehlt().Abonniere([&](MessageBoxResult r) { gewaehlt.push_back(r); });
  Lege(*karte, theme);
  auto* reihe = static_cast<Knopfreihe*>(Teil<Border>(*karte, u"PART_Fuss")->Child().get());
  ASSERT_EQ(reihe->Children().Count(), 3);
  std::vector<std::u16string> texte;
  // The row keeps the order given to SetKnoepfe: index 0 is Yes, the default button, and index 2
  // is Cancel, the cancel button. No stands between them and must be neither.
  for (std::int32_t i = 0; i < 3; ++i) {
    auto* knopf = static_cast<Button*>(reihe->Children()[i]);
    texte.push_back(*knopf->Content().Text());
    EXPECT_EQ(knopf->IsDefault(), i == 0);
    EXPECT_EQ(knopf->IsCancel(), i == 2);
    // The click is raised as a routed event on the button, so the test needs no window and no
    // pointer. The card must turn each click into the result that belongs to that button, which
    // the list further down checks in order.
    RoutedEventArgs klick(ButtonBase::ClickEvent);
    knopf->RaiseEvent(klick);
  }
  EXPECT_EQ(texte, (std::vector<std::u16string>{u"Ja", u"Nein", u"Abbrechen"}));
  EXPECT_EQ(gewaehlt,
            (std::vector<MessageBoxResult>{MessageBoxResult::Yes, MessageBoxResult::No, MessageBoxResult::Cancel}));
  // Compared by address: the card has to hand out the very button in the row, not one that looks
  // like it.
  EXPECT_EQ(karte->StandardknopfElement().get(), reihe->Children()[0]);
  EXPECT_EQ(Teil(*karte, u"PART_Titel")->Visibility(), Visibility::Collapsed)
      << "the title stands in the content only when the theme asks";
}

// The fill is the accent colour thinned by its alpha: 20 of 255 is about 8 percent under the
// pointer, 31 about 12 percent when pressed. At rest there is no brush at all. A gradient accent
// has no single colour to thin, so there the hover fill is missing too.
TEST(FluentKarten, TextButtonFill) {
  struct Fall {
    test::Zustand Z;
    bool Verlauf;
    int Alpha;  // -1: no brush
  } faelle[] = {
      {test::Zustand::Ruhe, false, -1},
      {test::Zustand::Ueber, false, 20},
      {test::Zustand::Gedrueckt, false, 31},
      {test::Zustand::Ueber, true, -1},
  };
  for (const auto& f : faelle) {
    auto theme = Kartentheme();
    if (f.Verlauf) {
      const GradientStop stops[] = {{0, Color{255, 0, 0, 255}}, {1, Color{255, 0, 255, 0}}};
      theme->Ressourcen().Setze(
          &Fluent_Farben::Akzent,
          std::shared_ptr<const Brush>(std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{1, 0})));
    }
    auto knopf = FrameworkElement::Neu<Button>();
    knopf->SetTemplate(FluentKarten::TextknopfVorlage());
    test::Lege(*knopf, theme, u"Details");
    // The state is applied after the layout, so the fill is checked as a change on an existing
    // template.
    test::Setze(*knopf, f.Z);
    const auto fuellung = Teil<Border>(*knopf, u"PART_Flaeche")->Background();
    if (f.Alpha < 0) {
      EXPECT_EQ(fuellung, nullptr);
    } else {
      ASSERT_TRUE(fuellung);
      auto farbe = static_cast<const SolidColorBrush&>(*fuellung).Color();
      EXPECT_EQ(farbe.A, f.Alpha);
      // Alpha is put back to full so that the rest can be matched with the theme's accent. The
      // brush handed to Name is a new one, so it can be recognised only by its colour.
      farbe.A = 255;
      EXPECT_EQ(Name(std::make_shared<SolidColorBrush>(farbe)), "Fluent.Akzent");
    }
  }
}

TEST(FluentKarten, NotificationStripeAndEmptyMessage) {
  struct Fall {
    NotificationType Art;
    const char* Streifen;
  } faelle[] = {{NotificationType::Information, "Fluent.Akzent"},
                {NotificationType::Success, "Fluent.Erfolg"},
                {NotificationType::Warning, "Fluent.Warnung"},
                {NotificationType::Error, "Fluent.Kritisch"}};
  auto theme = Kartentheme();
  for (const auto& f : faelle) {
    auto n = FrameworkElement::Neu<NotificationCard>();
    n->SetTitle(std::make_shared<const std::u16string>(u"Update"));
    n->SetNotificationType(f.Art);
    Lege(*n, theme);
    EXPECT_EQ(Name(FluentKarten::Kennfarbe(*n)), f.Streifen);
    EXPECT_EQ(n->MinWidth(), 240);
  }
  // The text column beside the stripe, not the card: the card's own minimum height may hold
  // a title and a message alike.
  auto n = FrameworkElement::Neu<NotificationCard>();
  n->SetTitle(std::make_shared<const std::u16string>(u"Update"));
  Lege(*n, theme);
  // Searches the tree again on each call, so the second measurement does not depend on the element
  // found before the message was set.
  const auto spalte = [&] {
    // A depth-first search that returns the parent of the first text block reading "Update", which
    // is the title, or null if there is none. It is a std::function because a lambda cannot call
    // itself by name.
    const std::function<const UIElement*(const Visual&)> suche = [&](const Visual& v) -> const UIElement* {
      if (auto* t = dynamic_cast<const TextBlock*>(&v); t && t->Text() == u"Update")
        return dynamic_cast<const UIElement*>(t->VisualParent());
      for (std::int32_t i = 0; i < v.KinderZahl(); ++i)
        if (const UIElement* e = suche(*v.GetVisualChild(i))) return e;
      return nullptr;
    };
    return suche(*n);
  };
  ASSERT_NE(spalte(), nullptr);
  const double ohne = spalte()->GemesseneGroesse().Height;
  n->SetMessage(std::make_shared<const std::u16string>(u"Eine neue Version ist da."));
  Lege(*n, theme);
  EXPECT_GT(spalte()->GemesseneGroesse().Height, ohne) << "an empty message takes no space";
  EXPECT_EQ(Teil(*n, u"PART_Knoepfe")->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(Teil(*n, u"PART_Schliessen")->Automation().Name(), u"Schliessen");

  auto* aussen = static_cast<Border*>(n->Vorlagenwurzel()->GetVisualChild(0));
  EXPECT_EQ(aussen->BorderThickness(), (Thickness{1, 1, 1, 1}));
  // A second theme keeps these two overrides away from the card above. With the shadow switched
  // on, the bottom edge of the outer border grows from 1 to 2, and the radius comes from the
  // notification's own resource.
  auto schatten = Kartentheme();
  schatten->Ressourcen().Setze(&ThemeMasse::KlappknopfKlappeSchatten, true);
  schatten->Ressourcen().Setze(&ThemeMasse::BenachrichtigungRadius, ui::CornerRadius{6, 6, 6, 6});
  auto m = FrameworkElement::Neu<NotificationCard>();
  Lege(*m, schatten);
  auto* mitSchatten = static_cast<Border*>(m->Vorlagenwurzel()->GetVisualChild(0));
  EXPECT_EQ(mitSchatten->BorderThickness(), (Thickness{1, 1, 1, 2}));
  EXPECT_EQ(mitSchatten->CornerRadius(), (ui::CornerRadius{6, 6, 6, 6}));
}

TEST(FluentKarten, SnackbarAndCardStyles) {
  auto theme = Kartentheme();
  auto s = FrameworkElement::Neu<Snackbar>();
  s->SetMessage(std::make_shared<const std::u16string>(u"Gespeichert"));
  Lege(*s, theme);
  EXPECT_EQ(s->MinWidth(), 288);
  EXPECT_EQ(s->MaxWidth(), 568);
  auto aktion = Teil(*s, u"PART_Aktion");
  EXPECT_EQ(aktion->Visibility(), Visibility::Collapsed);
  // The action part was fetched while hidden and must appear on the text change alone, without
  // another layout.
  s->SetActionText(std::make_shared<const std::u16string>(u"Rückgängig"));
  EXPECT_EQ(aktion->Visibility(), Visibility::Visible);
  // The template root is itself the border. Its background is the primary text colour, so the
  // snackbar stands out inverted against the page.
  EXPECT_EQ(Name(static_cast<Border*>(s->Vorlagenwurzel().get())->Background()), "Fluent.TextPrimaer");

  // Written before the card takes the theme, so that its style resolves the new radius.
  theme->Ressourcen().Setze(&ThemeMasse::KarteRadius, ui::CornerRadius{12, 12, 12, 12});
  auto karte = FrameworkElement::Neu<Card>();
  Lege(*karte, theme);
  EXPECT_EQ(karte->CornerRadius(), (ui::CornerRadius{12, 12, 12, 12}));
}

TEST(FluentKarten, BuildersRefuseNull) {
  // The list deduces one pointer type, so all these builders must share a signature; one that
  // differs stops the compilation. The message is compared in full, including the parameter name
  // k.
  for (auto* bauer : {&FluentKarten::Karte, &FluentKarten::Kopfzeile, &FluentKarten::Textknopf, &FluentKarten::Aufgabe,
                      &FluentKarten::Meldung, &FluentKarten::Benachrichtigung, &FluentKarten::Snackbar})
    EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { bauer(nullptr); }),
              "Der Wert darf nicht fehlen. (Parameter „k“)");
}

}  // namespace
}  // namespace varnek::ui
