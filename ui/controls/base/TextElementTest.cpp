// The inherited text properties: validation, their effects on layout and drawing, inheritance,
// and the resolution of face, size, library and brush with and without theme resources.
#include "ui/controls/base/TextElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "text/Schrift.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {
namespace {

// Infinity is greater than zero, so it is the upper limit in IstGroesse that has to refuse it.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TextElement, VerweigertUngueltigeWerteUndBehaeltDenAlten) {
  auto e = FrameworkElement::Neu<TextBlock>();
  struct Fall {
    const char* name;
    std::function<void()> setze;
  };
  // The numeric cases lie at or just past the edge of what the validators accept: weights run from
  // 1 to 1000, so 0 and 1001 are tried, and width classes from 1 to 9, so 0 and 10.
  const Fall faelle[] = {
      {"FontSize 0", [&] { e->SetValue(TextElement::FontSizeProperty, 0.0); }},
      {"FontSize negativ", [&] { e->SetValue(TextElement::FontSizeProperty, -3.0); }},
      {"FontSize unendlich", [&] { e->SetValue(TextElement::FontSizeProperty, kInf); }},
      {"FontSize über 10000", [&] { e->SetValue(TextElement::FontSizeProperty, 10000.5); }},
      {"FontWeight 0", [&] { e->SetValue(TextElement::FontWeightProperty, 0); }},
      {"FontWeight 1001", [&] { e->SetValue(TextElement::FontWeightProperty, 1001); }},
      {"FontStretch 0", [&] { e->SetValue(TextElement::FontStretchProperty, 0); }},
      {"FontStretch 10", [&] { e->SetValue(TextElement::FontStretchProperty, 10); }},
      {"FontStyle 2", [&] { e->SetValue(TextElement::FontStyleProperty, static_cast<FontStyle>(2)); }},
  };
  // Values other than the defaults, 12 and 700, so that a refused call that reset the property
  // would show up below.
  e->SetFontSize(12);
  e->SetFontWeight(700);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_THROW(f.setze(), basis::ArgumentFehler);
  }
  EXPECT_EQ(e->FontSize(), 12);
  EXPECT_EQ(e->FontWeight(), 700);
  // Never set in this test, so the default of 5 must still be there after both refused widths.
  EXPECT_EQ(e->FontStretch(), 5);
  // NaN means "not set" and is accepted; the edges are.
  e->SetFontSize(std::nan(""));
  // NaN is not equal to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(e->FontSize()));
  // The limits themselves are allowed: 10000 passes where 10000.5 was refused.
  e->SetFontSize(10000);
  e->SetFontWeight(1);
  e->SetFontStretch(9);
}

TEST(TextElement, DieselbenObjekteAufControlUndTextBlock) {
  // Compares addresses: the classes share one registration. If Control registered a font size of
  // its own, a value set on a control would not reach the text blocks below it.
  EXPECT_EQ(Control::FontSizeProperty, TextElement::FontSizeProperty);
  EXPECT_EQ(Control::ForegroundProperty, TextElement::ForegroundProperty);
  EXPECT_EQ(Control::SchriftbibliothekProperty, TextElement::SchriftbibliothekProperty);
  EXPECT_EQ(TextBlock::FontVariationsProperty, TextElement::FontVariationsProperty);
  // The properties have different value types, so they are cast to their common base to fit into
  // one list.
  for (auto* p : {static_cast<const VarnekProperty<>*>(TextElement::ForegroundProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::FontFamilyProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::FontSizeProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::FontWeightProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::FontStyleProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::FontStretchProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::FontVariationsProperty),
                  static_cast<const VarnekProperty<>*>(TextElement::SchriftbibliothekProperty)}) {
    EXPECT_TRUE(p->Vererbt()) << p->Text();
    EXPECT_TRUE(p->Angehaengt()) << p->Text();
    // The owner is TextElement even when the property is reached through Control or TextBlock;
    // types are compared by address, as each has a single static Typ.
    EXPECT_EQ(&p->Besitzer(), &TextElement::KlassenTyp());
  }
}

TEST(TextElement, ErbtDurchDenBaumUndMarkiertRichtig) {
  auto eltern = FrameworkElement::Neu<test::Reihe>();
  auto kind = FrameworkElement::Neu<TextBlock>();
  eltern->AddVisualChild(kind);
  eltern->SetValue(TextElement::FontSizeProperty, 20.0);
  // The child sets no size of its own, so it reads the parent's 20 although the value is stored on
  // the parent only.
  EXPECT_EQ(kind->FontSize(), 20);
  EXPECT_EQ(TextElement::WirksameGroesse(kind.get()), 20);
  // Laying out clears the invalid flags; without it the check after the new foreground would see a
  // flag left over from earlier changes.
  test::Lege(*kind, 100, 100);
  // Foreground redraws only; a font property measures again.
  kind->SetForeground(std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3}));
  EXPECT_FALSE(kind->MessungUngueltig());
  kind->SetFontWeight(700);
  EXPECT_TRUE(kind->MessungUngueltig());
  test::Lege(*kind, 100, 100);
  eltern->SetValue(TextElement::FontVariationsProperty, std::u16string(u"wght 300"));
  // The change is made on the parent, yet the handler must run for the child too, or its layout
  // would keep the old face.
  EXPECT_TRUE(kind->MessungUngueltig());
}

TEST(TextElement, GroesseAusThemaUndRessource) {
  auto e = FrameworkElement::Neu<TextBlock>();
  // The light theme says 14.
  EXPECT_EQ(TextElement::WirksameGroesse(e.get()), 14);
  struct Fall {
    double ressource;
    double erwartet;
  };
  // The first four resources are zero, NaN, infinite or negative and give way to 14; 20000 is
  // capped to 10000, and 11 passes unchanged.
  for (const Fall f :
       {Fall{0, 14}, Fall{std::nan(""), 14}, Fall{kInf, 14}, Fall{-2, 14}, Fall{20000, 10000}, Fall{11, 11}}) {
    SCOPED_TRACE(f.ressource);
    auto d = ResourceDictionary::Neu();
    d->Setze(&Theme::Schriftgroesse(), f.ressource);
    e->SetResources(d);
    EXPECT_EQ(TextElement::WirksameGroesse(e.get()), f.erwartet);
    // An explicit size never asks the resource, whatever it holds, but it is capped like any
    // other.
    EXPECT_EQ(TextElement::WirksameGroesse(e.get(), 9.0), 9);
    EXPECT_EQ(TextElement::WirksameGroesse(e.get(), 20000.0), 10000);
  }
  // A theme without the key: 14.
  e->SetResources(nullptr);
  // The element's own resources were dropped first; otherwise the dictionary from the last case
  // would still answer with 11 and the empty theme would never be asked.
  e->SetTheme(Theme::Neu("leer"));
  EXPECT_EQ(TextElement::WirksameGroesse(e.get()), 14);
}

TEST(TextElement, VordergrundKetteBisSchwarz) {
  auto e = FrameworkElement::Neu<TextBlock>();
  // A theme without entries leaves the chain nothing to find, so it runs through to its last link.
  e->SetTheme(Theme::Neu("leer"));
  auto schwarz = TextElement::WirksamerVordergrund(e.get());
  // The same shared brush each time, not merely an equal one.
  EXPECT_EQ(schwarz, TextElement::Schwarz());
  EXPECT_EQ(static_cast<const SolidColorBrush&>(*schwarz).Color(), (Color{255, 0, 0, 0}));
  auto thema = std::make_shared<SolidColorBrush>(Color{255, 9, 9, 9});
  auto d = ResourceDictionary::Neu();
  // The explicit conversion stores the value as the pointer type that WirksamerVordergrund asks
  // for.
  d->Setze(&Theme::Textfarbe(), std::shared_ptr<const Brush>(thema));
  e->SetResources(d);
  EXPECT_EQ(TextElement::WirksamerVordergrund(e.get()), thema);
  auto eigener = std::make_shared<SolidColorBrush>(Color{255, 200, 0, 0});
  e->SetForeground(eigener);
  // The resource is still in place, so this shows the order: the element's own brush comes before
  // the theme.
  EXPECT_EQ(TextElement::WirksamerVordergrund(e.get()), eigener);
}

TEST(TextElement, SchriftMitRueckfallUndOhneBibliothek) {
  VARNEK_PROBEBIBLIOTHEK(bibliothek);
  auto e = FrameworkElement::Neu<TextBlock>();
  e->SetValue(TextElement::SchriftbibliothekProperty, bibliothek);
  EXPECT_EQ(TextElement::WirksameBibliothek(e.get()), bibliothek);
  e->SetFontFamily(u"DejaVu Sans");
  auto normal = TextElement::LoeseSchrift(e.get());
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->Familie(), u"DejaVu Sans");
  e->SetFontWeight(700);
  e->SetFontStyle(FontStyle::Italic);
  auto fettKursiv = TextElement::LoeseSchrift(e.get());
  ASSERT_TRUE(fettKursiv);
  // Weight and slant take part in the search, so the same family now yields another face.
  EXPECT_NE(fettKursiv, normal);
  // The expected value below is the fallback for the same weight, width and slant, which shows
  // that neither the unknown family nor the variation text left a trace in the result.
  EXPECT_TRUE(fettKursiv->Kursiv());
  // An unknown family falls back silently; settings on a face without axes are ignored.
  EXPECT_EQ(TextElement::LoeseSchrift(e.get(), u"Gibt es nicht", 400, FontStyle::Normal, 5, u"wght 700"),
            bibliothek->Rueckfall(400, 5, false));
  // An empty library finds nothing.
  e->SetValue(TextElement::SchriftbibliothekProperty, std::make_shared<text::Schriftbibliothek>());
  // The search by family and the fallback both come back empty. That is an ordinary result,
  // returned as null; only a missing element throws, as the next checks show.
  EXPECT_EQ(TextElement::LoeseSchrift(e.get()), nullptr);
  EXPECT_THROW(TextElement::LoeseSchrift(nullptr), basis::ArgumentNullFehler);
  // The overload with explicit values needs an element all the same, because library and theme are
  // looked up from it.
  EXPECT_THROW(TextElement::LoeseSchrift(nullptr, u"", 400, FontStyle::Normal, 5, u""), basis::ArgumentNullFehler);
  EXPECT_THROW(TextElement::WirksameGroesse(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(TextElement::WirksamerVordergrund(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(TextElement::WirksameBibliothek(nullptr), basis::ArgumentNullFehler);
}

TEST(TextElement, StandardbibliothekEinmalFuerAlleThreads) {
  // Sized before the threads start, so each one writes only its own slot and the vector never
  // reallocates under them.
  std::vector<const text::Schriftbibliothek*> gesehen(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < gesehen.size(); ++i)
    threads.emplace_back([&, i] { gesehen[i] = TextElement::Standardbibliothek().get(); });
  // The slots may be read only after all threads have been joined.
  for (auto& t : threads) t.join();
  for (auto* b : gesehen) EXPECT_EQ(b, gesehen[0]);
  ASSERT_TRUE(gesehen[0]);
  // Reads back the limits given to the constructor, which catches two arguments that were swapped.
  EXPECT_EQ(gesehen[0]->Lesegrenze(), 134217728);
  EXPECT_EQ(gesehen[0]->HoechstDateien(), 10000);
  EXPECT_EQ(gesehen[0]->HoechstSchriften(), 20000);
  EXPECT_EQ(gesehen[0]->Abbildungsschwelle(), 8388608);
  EXPECT_EQ(gesehen[0]->Hoechstgroesse(), 1073741824);
  auto e = FrameworkElement::Neu<TextBlock>();
  // An element without a library of its own ends up with the very same object the threads saw.
  EXPECT_EQ(TextElement::WirksameBibliothek(e.get()).get(), gesehen[0]);
}

}  // namespace
}  // namespace varnek::ui
