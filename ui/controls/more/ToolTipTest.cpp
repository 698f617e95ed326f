#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/more/ToolTip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/controls/base/TextBlock.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Knoten;

// A 400 x 300 window with two neighbours that carry tooltips and a plain element.
struct Fenster {
  std::shared_ptr<test::Leinwand> Flaeche = FrameworkElement::Neu<test::Leinwand>();
  std::shared_ptr<Knoten> Links = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> Rechts = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> Leer = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  Fenster() {
    TextBlock::AlsTextanzeige();
    // Each is hit inside its own rectangle only.
    for (auto* k : {Links.get(), Rechts.get(), Leer.get()})
      k->Treffer = [k](Point p) { return p.X >= 0 && p.Y >= 0 && p.X < k->Lage().Width && p.Y < k->Lage().Height; };
    ToolTipService::SetToolTip(Links.get(), Objekt(u"Links"));
    ToolTipService::SetToolTip(Rechts.get(), Objekt(u"Rechts"));
    Flaeche->Setze(Links, {0, 0, 100, 300});
    Flaeche->Setze(Rechts, {100, 0, 100, 300});
    Flaeche->Setze(Leer, {200, 0, 200, 300});
    Wurzel = std::make_shared<Fensterwurzel>(Flaeche);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }
  void Bewege(Point wo, std::int64_t zeit, ZeigerArt art = ZeigerArt::Maus) {
    Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, art, wo, ZeigerTasten::None,
                                                   ZeigerTasten::None, ModifierKeys::None, zeit, 0));
  }
  ToolTipService::Dienst& Dienst() { return *ToolTipService::Von(Wurzel.get()); }
  std::u16string Gezeigt() {
    ToolTip* t = Dienst().Gezeigt();
    if (!t || !t->Content().Text()) return u"";
    return *t->Content().Text();
  }
};

TEST(ToolTip, KommtNachVerzoegerungUndGeht) {
  Fenster f;
  f.Bewege({50, 100}, 1000);
  f.Verwaltung->Takt(1399);
  EXPECT_EQ(f.Gezeigt(), u"");
  f.Verwaltung->Takt(1400);
  EXPECT_EQ(f.Gezeigt(), u"Links");
  f.Lege();
  const Point p = f.Dienst().Gezeigt()->LokalZuWurzel().Transform({0, 0});
  EXPECT_EQ(p, (Point{50, 120}));
  f.Verwaltung->Takt(6399);
  EXPECT_EQ(f.Gezeigt(), u"Links");
  f.Verwaltung->Takt(6400);
  EXPECT_EQ(f.Gezeigt(), u"");
  // It does not come back while the pointer stays.
  f.Bewege({51, 100}, 6500);
  f.Verwaltung->Takt(8000);
  EXPECT_EQ(f.Gezeigt(), u"");
  // To the neighbour within 100 ms of hiding: at the next frame.
  f.Bewege({150, 100}, 6500);
  f.Verwaltung->Takt(6501);
  EXPECT_EQ(f.Gezeigt(), u"Rechts");
}

TEST(ToolTip, TastePresseUndBeruehrungVerbergen) {
  Fenster f;
  f.Bewege({50, 100}, 0);
  f.Verwaltung->Takt(400);
  ASSERT_EQ(f.Gezeigt(), u"Links");
  f.Links->SetFocusable(true);
  ASSERT_TRUE(f.Verwaltung->Fokussiere(f.Links.get()));
  f.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 0, 500));
  EXPECT_EQ(f.Gezeigt(), u"");
  // Leaving the element and coming back starts anew; the pen counts, touch does not.
  f.Bewege({300, 100}, 600);
  EXPECT_EQ(f.Dienst().Besitzer(), nullptr);
  f.Bewege({50, 100}, 1000, ZeigerArt::Touch);
  EXPECT_EQ(f.Dienst().Besitzer(), nullptr);
  f.Bewege({50, 100}, 1000, ZeigerArt::Stift);
  f.Verwaltung->Takt(1400);
  EXPECT_EQ(f.Gezeigt(), u"Links");
  f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, {50, 100},
                                                   ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::None, 1500,
                                                   0));
  EXPECT_EQ(f.Gezeigt(), u"");
}

TEST(ToolTip, LageAmRandUndRechtsNachLinks) {
  struct Fall {
    Point zeiger;
    bool rtl;
    Point erwartet;
  };
  const Size groesse{60, 30};
  const Fall faelle[] = {
      {{50, 100}, false, {50, 120}},
      {{50, 260}, false, {50, 226}},  // near the bottom: 4 above
      {{150, 100}, true, {90, 120}},
      {{40, 100}, true, {40, 120}},  // would leave on the left: at the pointer
  };
  for (const Fall& f : faelle) {
    auto besitzer = FrameworkElement::Neu<Knoten>();
    besitzer->SetFlowDirection(f.rtl ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
    auto e = std::make_shared<ToolTipService::ToolTipEintrag>(besitzer.get());
    e->Zeiger = f.zeiger;
    EXPECT_EQ(e->Platziere({400, 300}, groesse), f.erwartet);
  }
}

TEST(ToolTip, WerteUndHilfetext) {
  Fenster f;
  EXPECT_THROW(f.Links->SetValue(ToolTipService::ShowDurationProperty, 60'001), basis::ArgumentFehler);
  EXPECT_THROW(f.Links->SetValue(ToolTipService::InitialShowDelayProperty, -1), basis::ArgumentFehler);
  f.Links->SetValue(ToolTipService::BetweenShowDelayProperty, 60'000);
  EXPECT_EQ(ToolTipService::Lies(f.Links.get(), ToolTipService::BetweenShowDelayProperty), 60'000);
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([] { ToolTipService::SetToolTip(nullptr, Objekt{}); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("element"); }));
  EXPECT_EQ(f.Links->Automation().HelpText(), u"Links");
  ToolTipService::SetToolTip(f.Links.get(), Objekt(u"Neu"));
  EXPECT_EQ(f.Links->Automation().HelpText(), u"Neu");
  f.Rechts->Automation().Setze(AutomationFeld::HelpText, std::u16string(u"Eigene Hilfe"));
  ToolTipService::SetToolTip(f.Rechts.get(), Objekt(u"Anders"));
  EXPECT_EQ(f.Rechts->Automation().HelpText(), u"Eigene Hilfe");
  ToolTipService::SetToolTip(f.Links.get(), Objekt{});
  EXPECT_EQ(f.Links->Automation().HelpText(), u"");
  EXPECT_EQ(ToolTipService::Von(f.Links.get()), nullptr);
}

TEST(ToolTip, EigenerTipUndGrosserText) {
  Fenster f;
  auto eigen = FrameworkElement::Neu<ToolTip>();
  eigen->SetContent(Objekt(u"Eigen"));
  ToolTipService::SetToolTip(f.Rechts.get(), Objekt(eigen));
  std::u16string gross(1'000'000, u'x');
  ToolTipService::SetToolTip(f.Links.get(), Objekt(gross));
  f.Bewege({150, 100}, 0);
  f.Verwaltung->Takt(400);
  EXPECT_EQ(f.Dienst().Gezeigt(), eigen.get());
  f.Bewege({50, 100}, 500);
  f.Verwaltung->Takt(900);
  EXPECT_EQ(f.Dienst().Gezeigt(), f.Dienst().EigenerTip().get());
  EXPECT_EQ(f.Gezeigt().size(), 1'000'000u);
  f.Lege();
}

}  // namespace
}  // namespace varnek::ui
