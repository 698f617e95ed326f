// The text block: its properties, both cache hits, character and path trimming, inline
// content with its format check and visit limit, alignment and right-to-left placement.
#include "ui/controls/base/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "basis/Allokationen.h"
#include "basis/Utf.h"
#include "text/Schrift.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Pfadkuerzung.h"
#include "ui/controls/base/testhilfe/Probeinline.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The library is set on the block itself, so the result does not depend on the default library and
// the faces installed on the machine. Rounding is off so that tests can compare widths exactly.
std::shared_ptr<TextBlock> Block(const std::shared_ptr<text::Schriftbibliothek>& b, std::u16string_view text) {
  auto t = FrameworkElement::Neu<TextBlock>();
  t->SetUseLayoutRounding(false);
  t->SetValue(TextElement::SchriftbibliothekProperty, b);
  t->SetFontFamily(u"DejaVu Sans");
  t->SetText(text);
  return t;
}

// Uses the block's own formatter with the face and size resolved for that block, so the result can
// be compared with its layout. The infinite width leaves nothing to wrap or trim at.
double Breite(TextBlock& t, std::u16string_view text) {
  return t.Formatierer()
      .Formatiere(text, TextElement::LoeseSchrift(&t), TextElement::WirksameGroesse(&t), kInf,
                  text::TextAusrichtung::Anfang)
      ->Breite();
}

// False as soon as a surrogate stands without its partner, which is how a cut through a pair
// shows.
bool IstGueltig(const std::u16string& s) { return basis::IstUtf16(s); }

TEST(TextBlock, TextOhneWertIstLeerUndSetztDenNamen) {
  auto t = FrameworkElement::Neu<TextBlock>();
  EXPECT_EQ(t->Automation().Rolle(), AutomationRolle::Text);
  t->SetText(u"Hallo");
  EXPECT_EQ(t->Automation().Name(), u"Hallo");
  // An empty Textzeiger reads back as empty text, and the automation name is emptied with it.
  t->SetText(TextBlock::Textzeiger());
  EXPECT_EQ(t->Text(), u"");
  EXPECT_EQ(t->Automation().Name(), u"");
  // Numbers cast into an enum without a matching enumerator are refused; for the alignment both
  // ends are tried, 6 and -1.
  EXPECT_THROW(t->SetTextWrapping(static_cast<TextWrapping>(2)), basis::ArgumentFehler);
  EXPECT_THROW(t->SetTextTrimming(static_cast<TextTrimming>(3)), basis::ArgumentFehler);
  EXPECT_THROW(t->SetTextAlignment(static_cast<text::TextAusrichtung>(6)), basis::ArgumentFehler);
  EXPECT_THROW(t->SetTextAlignment(static_cast<text::TextAusrichtung>(-1)), basis::ArgumentFehler);
}

TEST(TextBlock, AlsTextanzeigeDesDarstellers) {
  // Has to run before the presenter measures, because the presenter's text display is created by
  // then and the cast below expects a TextBlock.
  TextBlock::AlsTextanzeige();
  auto p = FrameworkElement::Neu<ContentPresenter>();
  p->SetContent(u"Weiter");
  p->Measure({100, 100});
  auto* t = dynamic_cast<TextBlock*>(p->Angezeigt().get());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Text(), u"Weiter");
  p->SetContent(u"Zur\u00FCck");
  p->Measure({100, 100});
  // The same object shows the second string: new text content updates the element instead of
  // replacing it.
  EXPECT_EQ(p->Angezeigt().get(), t);
  EXPECT_EQ(t->Text(), u"Zur\u00FCck");
}

TEST(TextBlock, OhneSchriftNullMalNull) {
  // A library without any faces makes LoeseSchrift return null. The block then takes no space and
  // keeps no layout, rather than throwing.
  auto t = Block(std::make_shared<text::Schriftbibliothek>(), u"Text");
  t->Measure({100, 100});
  EXPECT_EQ(t->GemesseneGroesse().Width, 0);
  EXPECT_EQ(t->GemesseneGroesse().Height, 0);
  EXPECT_EQ(t->Layout(), nullptr);
}

TEST(TextBlock, KuerzungMitEllipse) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"Ein recht langer Text, der in zweihundert Einheiten nicht passt, bei weitem nicht");
  t->SetTextTrimming(TextTrimming::CharacterEllipsis);
  test::Lege(*t, 200, 50);
  const std::u16string gezeigt = *t->GezeigterText();
  ASSERT_GE(gezeigt.size(), 2u);
  EXPECT_EQ(gezeigt.back(), TextBlock::kEllipse);
  // Blanks in front of the cut are dropped, so the ellipsis follows a visible character directly.
  EXPECT_NE(gezeigt[gezeigt.size() - 2], u' ');
  EXPECT_LE(t->Layout()->Breite(), 200);
  // One more character of the source would no longer fit.
  const std::u16string prefix = gezeigt.substr(0, gezeigt.size() - 1);
  EXPECT_EQ(t->Text().rfind(prefix, 0), 0u);
  // Two more characters, because the next one may be a blank that is stripped again below. After
  // "Ein", one more would give "Ein " and shrink back to "Ein", which fits; two give "Ein r".
  std::u16string laenger = t->Text().substr(0, prefix.size() + 2);
  while (!laenger.empty() && laenger.back() == u' ') laenger.pop_back();
  EXPECT_GT(Breite(*t, laenger + u"…"), 200);
  EXPECT_EQ(t->Inhalt(), t->GezeigterText());
  // Not even one character: "…" alone.
  test::Lege(*t, 3, 50);
  EXPECT_EQ(*t->GezeigterText(), u"…");
  // Wrapping switches trimming off.
  t->SetTextWrapping(TextWrapping::Wrap);
  test::Lege(*t, 200, 500);
  EXPECT_EQ(*t->GezeigterText(), t->Text());
  EXPECT_GT(t->Layout()->Zeilen().size(), 1u);
}

TEST(TextBlock, KuerzungTrenntKeinPaarUndHoechstens32Schritte) {
  VARNEK_PROBEBIBLIOTHEK(b);
  std::u16string text = u"ab";
  // Each character takes two UTF-16 units, so about half of the cut positions in this stretch lie
  // inside a pair. A search that cut there would leave a lone surrogate, which IstGueltig finds.
  for (int i = 0; i < 40; ++i) text += u"\U0001D400";  // mathematical bold A, a surrogate pair
  auto t = Block(b, text);
  t->SetTextTrimming(TextTrimming::CharacterEllipsis);
  for (double w : {20.0, 33.0, 47.5, 61.0, 90.0}) {
    SCOPED_TRACE(w);
    // The counter only grows, so the cost of one pass is the difference before and after it.
    const auto vorher = t->Formatierungen();
    test::Lege(*t, w, 50);
    EXPECT_TRUE(IstGueltig(*t->GezeigterText()));
    // One untrimmed layout, "…", and at most 32 candidates.
    EXPECT_LE(t->Formatierungen() - vorher, 2 + TextBlock::kHoechstSchritte);
  }
  // Hostile text: unpaired surrogates, bidi controls, NUL.
  t->SetText(std::u16string(u"\xD800x\u202E\u0000y\xDC00z", 7) + std::u16string(500, u'\u0301'));
  // The string above is built with its length, 7, because the NUL would otherwise end it after
  // three units. The 500 combining accents that follow all attach to the final z.
  test::Lege(*t, 30, 50);
  EXPECT_EQ(t->GezeigterText()->back(), TextBlock::kEllipse);
}

TEST(TextBlock, BreitereBreiteFormatiertNichtNeuSchmalereSchon) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"Links ohne Umbruch");
  test::Lege(*t, 400, 50);
  const auto n = t->Formatierungen();
  const auto layout = t->Layout();
  test::Lege(*t, 600, 50);
  // The exact width of the text is the boundary case: it still counts as wide enough and must not
  // format again.
  test::Lege(*t, layout->Breite(), 50);
  EXPECT_EQ(t->Formatierungen(), n);
  // Comparing the layout itself, not just the counter, shows that the cached object was kept.
  EXPECT_EQ(t->Layout(), layout);
  // Narrower than the text: formats again (and the text runs past the block).
  t->Measure({20, 50});
  t->Arrange({0, 0, 20, 50});
  EXPECT_EQ(t->Formatierungen(), n);  // untrimmed, unwrapped: measured at infinity
  t->SetTextTrimming(TextTrimming::CharacterEllipsis);
  test::Lege(*t, 20, 50);
  EXPECT_GT(t->Formatierungen(), n);
}

TEST(TextBlock, ZentriertMisstNatuerlichUndOrdnetMitEndbreite) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"Mitte");
  t->SetTextAlignment(text::TextAusrichtung::Mitte);
  t->Measure({300, 50});
  // Measuring reports the width of the text and not the 300 offered; otherwise a centred block
  // would claim all the space its parent has.
  const double natuerlich = t->GemesseneGroesse().Width;
  EXPECT_LT(natuerlich, 100);
  EXPECT_EQ(t->Layout()->Breite(), natuerlich);
  t->Arrange({0, 0, 300, 50});
  // Laid out again in the final width: the line sits in the middle.
  const auto& zeile = t->Layout()->Zeilen().at(0);
  // The centre of the line is its X plus half its width, and half of the 300 arranged is 150.
  EXPECT_NEAR(zeile.X() + zeile.Breite() / 2, 150, 1);
  // The alignment re-arranges without re-measuring.
  t->SetTextAlignment(text::TextAusrichtung::Rechts);
  // The natural size does not depend on where the line sits in the block, so the last measurement
  // still holds.
  EXPECT_FALSE(t->MessungUngueltig());
  EXPECT_TRUE(t->AnordnungUngueltig());
}

TEST(TextBlock, RechtsNachLinksIstAnfangNichtLinksUndBleibtUngespiegelt) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"שלום");
  t->SetFlowDirection(FlowDirection::RightToLeft);
  // Anfang follows the flow direction, while Links stays on the left whatever the direction is.
  EXPECT_FALSE(t->LinksBuendig(text::TextAusrichtung::Anfang));
  EXPECT_TRUE(t->LinksBuendig(text::TextAusrichtung::Links));
  // The right edge comes from the alignment alone. Mirroring the drawing as well would move the
  // line back to the left and reverse its glyphs.
  EXPECT_FALSE(t->DarstellungRechtsNachLinks());
  test::Lege(*t, 300, 50);
  // Start in a right-to-left block is the right edge.
  const auto& zeile = t->Layout()->Zeilen().at(0);
  EXPECT_NEAR(zeile.X() + zeile.Breite(), 300, 1);
  t->SetFlowDirection(FlowDirection::LeftToRight);
  // Unlike a new alignment, a new flow direction does invalidate the measurement.
  EXPECT_TRUE(t->MessungUngueltig());
}

TEST(TextBlock, PfadKuerzungFormatiertJedenKandidatenEinmal) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"C:\\Programme\\Fristwerk\\Daten\\Briefe\\2026\\Bescheid.pdf");
  t->SetTextTrimming(TextTrimming::PathEllipsis);
  test::Lege(*t, 180, 50);
  const std::u16string gezeigt = *t->GezeigterText();
  // rfind with position 0 is a starts-with test: the root stays, and the ellipsis takes the place
  // of the folders directly after it.
  EXPECT_EQ(gezeigt.rfind(u"C:\\…\\", 0), 0u) << basis::Utf8(gezeigt, basis::Schlecht::Ersetzen);
  EXPECT_LE(t->Layout()->Breite(), 180);
  // The whole path, then at most one layout per candidate (five folders): no repeats.
  t->InvalidateMeasure();
  t->SetText(t->Text() + u"");
  const auto vorher = t->Formatierungen();
  test::Lege(*t, 30, 50);
  EXPECT_LE(t->Formatierungen() - vorher, 1 + 5 + 16);
  // At 30 units not even the file name fits, so it is cut too and the text ends in the ellipsis
  // instead of ".pdf".
  EXPECT_EQ(t->GezeigterText()->back(), TextBlock::kEllipse);
}

TEST(TextBlock, InlinesBauenDenTextUndTreffenDenCache) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"wird nicht gezeigt");
  const auto v0 = t->InlineVersion();
  t->Inlines().Add(std::make_shared<test::Lauf>(u"Hallo "));
  t->Inlines().Add(std::make_shared<test::Lauf>(u"Welt"));
  // Each Add raises the version by one. The version is what tells the block that text built from
  // the inlines is out of date.
  EXPECT_EQ(t->InlineVersion(), v0 + 2);
  EXPECT_TRUE(t->MessungUngueltig());
  test::Lege(*t, 300, 50);
  // Inlines take precedence over the text that was set, which stays stored and comes back once the
  // list is empty.
  EXPECT_EQ(*t->Inhalt(), u"Hallo Welt");
  EXPECT_EQ(t->Automation().Name(), u"Hallo Welt");
  ASSERT_EQ(t->Abschnitte().size(), 2u);
  // Start counts from the beginning of the joined text: "Hallo " has six characters, so the second
  // run starts at 6.
  EXPECT_EQ(t->Abschnitte()[1].Start, 6);
  const auto n = t->Formatierungen();
  t->InvalidateMeasure();
  test::Lege(*t, 300, 50);
  // InvalidateMeasure forces another measuring pass, but version and format are unchanged, so that
  // pass finds its layout in the cache.
  EXPECT_EQ(t->Formatierungen(), n);
  // A font change fails the format check; a new version too.
  t->SetFontSize(20);
  test::Lege(*t, 300, 50);
  // Exactly one new layout: the measuring pass formats and the arranging pass reuses its result.
  EXPECT_EQ(t->Formatierungen(), n + 1);
  t->Inlines().RemoveAt(0);
  test::Lege(*t, 300, 50);
  EXPECT_EQ(*t->Inhalt(), u"Welt");
  // A walk over a changed list fails; indices are checked.
  EXPECT_THROW(
      {
        for (const auto& i : t->Inlines()) {
          (void)i;
          t->Inlines().Add(std::make_shared<test::Lauf>(u"x"));
        }
      },
      basis::OperationFehler);
  EXPECT_THROW(t->Inlines().RemoveAt(99), basis::BereichFehler);
  EXPECT_THROW(t->Inlines().Add(nullptr), basis::ArgumentNullFehler);
  // Back to plain text.
  t->Inlines().Clear();
  test::Lege(*t, 300, 50);
  EXPECT_EQ(*t->Inhalt(), u"wird nicht gezeigt");
  EXPECT_TRUE(t->Abschnitte().empty());
}

TEST(TextBlock, InlineWanderungEndetNach100000Besuchen) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto t = Block(b, u"");
  auto gruppe = std::make_shared<test::Gruppe>();
  // More leaves than the visit limit allows, each giving one character, so the length of the
  // content tells how many leaves were reached.
  for (int i = 0; i < 150000; ++i) gruppe->Kinder.push_back(std::make_shared<test::Lauf>(u"a"));
  t->Inlines().Add(gruppe);
  const std::u16string inhalt = *t->Inhalt();
  // Reaching the limit ends the walk without an exception and keeps the text gathered so far. The
  // lower bound leaves some room for visits that yield no character, such as the one to the group
  // itself.
  EXPECT_LE(inhalt.size(), static_cast<std::size_t>(Inline::kHoechstBesuche));
  EXPECT_GT(inhalt.size(), 99990u);
}

// Opens the drawing hook: the recording of the tree around it is the renderer's business.
class OffenerBlock : public TextBlock {
public:
  using TextBlock::OnRender;
};

TEST(TextBlock, UnveraenderteNeumessungUndZeichnungOhneAllokation) {
  VARNEK_PROBEBIBLIOTHEK(b);
  // Plain text and inline content are cached separately, so each gets its own run.
  for (bool mitInlines : {false, true}) {
    SCOPED_TRACE(mitInlines);
    auto t = FrameworkElement::Neu<OffenerBlock>();
    t->SetUseLayoutRounding(false);
    t->SetValue(TextElement::SchriftbibliothekProperty, b);
    t->SetFontFamily(u"DejaVu Sans");
    t->SetText(u"Ein Hinweis, der umbricht, wenn er nicht in eine Zeile passt.");
    t->SetTextWrapping(TextWrapping::Wrap);
    // Centred text is laid out again in the final width when arranged, so this setting brings the
    // arranging pass into the count as well.
    t->SetTextAlignment(text::TextAusrichtung::Mitte);
    if (mitInlines) {
      t->Inlines().Add(std::make_shared<test::Lauf>(u"Erst dies, "));
      t->Inlines().Add(std::make_shared<test::Verweis>(u"dann ein Verweis"));
    }
    // One list is recorded into again and again; a new list in each round would allocate by itself
    // and hide what the block does.
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    auto runde = [&] {
      // Without this the second round could skip measuring altogether, and the zero below would
      // say nothing about the cache.
      t->InvalidateMeasure();
      test::Lege(*t, 150, 200);
      dc.Open(liste);
      t->OnRender(dc);
      dc.Close();
    };
    // The first rounds may allocate while layouts are made and buffers grow; only the round after
    // them is counted.
    for (int i = 0; i < 3; ++i) runde();
    const auto n = t->Formatierungen();
    EXPECT_EQ(basis::allokationen::Zaehle(runde).Anforderungen, 0);
    EXPECT_EQ(t->Formatierungen(), n);
  }
}

TEST(TextBlock, VerweisFarbeKette) {
  auto t = FrameworkElement::Neu<TextBlock>();
  test::Verweis v(u"x");
  auto eigen = std::make_shared<SolidColorBrush>(Color{255, 1, 0, 0});
  auto normal = std::make_shared<SolidColorBrush>(Color{255, 2, 0, 0});
  auto gedrueckt = std::make_shared<SolidColorBrush>(Color{255, 3, 0, 0});
  auto aus = std::make_shared<SolidColorBrush>(Color{255, 4, 0, 0});
  v.Pinsel = normal;
  EXPECT_EQ(t->VerweisFarbe(&v), normal);
  v.Gedrueckt = true;
  // Pressed but without a brush for that state: the choice falls back to the normal brush.
  EXPECT_EQ(t->VerweisFarbe(&v), normal);
  v.GedruecktPinsel = gedrueckt;
  EXPECT_EQ(t->VerweisFarbe(&v), gedrueckt);
  v.Aktiviert = false;
  v.AusPinsel = aus;
  // Gedrueckt is still true here, so this also shows that the disabled state outranks the pressed
  // one.
  EXPECT_EQ(t->VerweisFarbe(&v), aus);
  v.Vordergrund = eigen;
  // A foreground set on the link itself wins over every state, even while the link is disabled.
  EXPECT_EQ(t->VerweisFarbe(&v), eigen);
  // Without brushes of its own, the theme's.
  test::Verweis nackt(u"y");
  std::shared_ptr<const Brush> thema;
  ASSERT_TRUE(t->TryFindResource(&ThemeFarben::Verweis, thema));
  EXPECT_EQ(t->VerweisFarbe(&nackt), thema);
  // The state picks the resource key too: hovering asks the theme for VerweisUeber instead of
  // Verweis.
  nackt.Ueber = true;
  ASSERT_TRUE(t->TryFindResource(&ThemeFarben::VerweisUeber, thema));
  EXPECT_EQ(t->VerweisFarbe(&nackt), thema);
}

}  // namespace
}  // namespace varnek::ui
