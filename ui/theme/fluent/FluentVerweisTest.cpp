// The Fluent link button: its colour in every state, a local colour that wins, the underline.
#include "ui/theme/fluent/FluentVerweis.h"

#include <gtest/gtest.h>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Name;
using test::Zustand;

// Runs each state through the real template and expects text and underline to carry the same
// brush, which guards the shared use of VerweisFarbe in both bindings.
TEST(FluentVerweis, FarbeNachZustand) {
  struct Fall {
    Zustand Z;
    const char* Farbe;
  } faelle[] = {
      {Zustand::Ruhe, "Theme.Verweis"},
      {Zustand::Ueber, "Theme.VerweisUeber"},
      {Zustand::Gedrueckt, "Theme.VerweisGedrueckt"},
      {Zustand::Aus, "Fluent.TextAus"},
  };
  auto theme = test::Knopftheme();
  for (const auto& f : faelle) {
    // A new button for each case keeps the state of one case out of the next.
    auto v = FrameworkElement::Neu<HyperlinkButton>();
    test::Lege(*v, theme, u"Mehr erfahren");
    test::Setze(*v, f.Z);
    EXPECT_EQ(
        Name(v->GetTemplateChild<FrameworkElement>(u"PART_Inhalt", true)->GetValue(TextElement::ForegroundProperty)),
        f.Farbe);
    EXPECT_EQ(Name(v->GetTemplateChild<Border>(u"PART_Linie", true)->Background()), f.Farbe);
    // Visiting changes nothing.
    v->SetValue(HyperlinkButton::IsVisitedProperty, true);
    // IsVisited is in the list the binding follows, but VerweisFarbe does not branch on it, so the
    // expected brush is the one from before the visit.
    EXPECT_EQ(Name(v->GetTemplateChild<Border>(u"PART_Linie", true)->Background()), f.Farbe);
  }
}

TEST(FluentVerweis, EigeneFarbeGiltImmer) {
  auto theme = test::Knopftheme();
  auto v = FrameworkElement::Neu<HyperlinkButton>();
  // The later comparisons are between shared pointers: the very brush object set here must come
  // back, not merely one of equal colour.
  const auto eigen = Fluent::Pinsel(0xFF00AA00);
  v->SetValue(TextElement::ForegroundProperty, std::shared_ptr<const Brush>(eigen));
  test::Lege(*v, theme, u"Mehr erfahren");
  // Aus is the telling case, as the local brush must win even over the disabled colour.
  for (Zustand z : {Zustand::Ruhe, Zustand::Ueber, Zustand::Gedrueckt, Zustand::Aus}) {
    test::Setze(*v, z);
    EXPECT_EQ(v->GetTemplateChild<FrameworkElement>(u"PART_Inhalt", true)->GetValue(TextElement::ForegroundProperty),
              eigen);
    EXPECT_EQ(v->GetTemplateChild<Border>(u"PART_Linie", true)->Background(), eigen);
  }
}

TEST(FluentVerweis, FehlenderSchluesselGibtPrimaertext) {
  auto v = FrameworkElement::Neu<HyperlinkButton>();
  // The theme is made without the hover key, so the lookup for the hover state fails and the
  // primary text brush has to step in.
  test::Lege(*v, test::Knopftheme({&ThemeFarben::VerweisUeber}), u"Mehr erfahren");
  test::Setze(*v, Zustand::Ueber);
  // Calling the state function directly leaves template and transition out of the check.
  EXPECT_EQ(Name(FluentVorlagen::VerweisFarbe(*v)), "Fluent.TextPrimaer");
}

TEST(FluentVerweis, UnterstrichNurAufWunschDesThemes) {
  struct Fall {
    std::optional<bool> Schalter;
    Visibility Sichtbar;
  } faelle[] = {{std::nullopt, Visibility::Collapsed}, {false, Visibility::Collapsed}, {true, Visibility::Visible}};
  for (const auto& f : faelle) {
    auto theme = test::Knopftheme();
    // An empty optional leaves the key out of the theme, which is a different path from a stored
    // false, though both must hide the line.
    if (f.Schalter) theme->Ressourcen().Setze(&ThemeMasse::VerweisKnopfUnterstrichen, *f.Schalter);
    auto v = FrameworkElement::Neu<HyperlinkButton>();
    test::Lege(*v, theme, u"Mehr erfahren");
    auto linie = v->GetTemplateChild<Border>(u"PART_Linie", true);
    EXPECT_EQ(linie->Visibility(), f.Sichtbar);
    // The style's padding {4, 2, 4, 3} with its top replaced by 0. The margin is bound apart from
    // the visibility, so it holds for the collapsed line too.
    EXPECT_EQ(linie->Margin(), (Thickness{4, 0, 4, 3}));
    EXPECT_EQ(linie->Height(), 1);
    EXPECT_FALSE(linie->IsHitTestVisible());
  }
  // The style's transparent surface catches the pointer between the letters.
  auto v = FrameworkElement::Neu<HyperlinkButton>();
  test::Lege(*v, test::Knopftheme(), u"Mehr erfahren");
  const auto* grund = dynamic_cast<const SolidColorBrush*>(v->Background().get());
  // Stops here on a null or a different brush type, since the next line dereferences the pointer.
  ASSERT_TRUE(grund);
  // Alpha comes first, so 0x00FFFFFF reads as 0, 255, 255, 255.
  EXPECT_EQ(grund->Color(), (Color{0, 255, 255, 255}));
  EXPECT_EQ(v->Padding(), (Thickness{4, 2, 4, 3}));
  v->SetPadding({6, 1, 8, 2});
  // Passes only if the margin binding follows Padding; a margin computed once would still be {4,
  // 0, 4, 3}.
  EXPECT_EQ(v->GetTemplateChild<Border>(u"PART_Linie", true)->Margin(), (Thickness{6, 0, 8, 2}));
}

}  // namespace
}  // namespace varnek::ui
