#include "ui/core/Fensterwurzel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;

constexpr Size Fenster{400, 800};

// A window element: counts what the root asks of it.
class Fensterinhalt : public Knoten, public IFenster {
public:
  VARNEK_TYP(Fensterinhalt, Knoten)
  void PasseAnFlaeche() override { ++Anpassungen; }
  void StandardTaste(KeyEventArgs& e) override {
    Tasten.push_back("Standard " + std::string(Namen(e.Key())[static_cast<int>(e.Key())]));
  }
  void SystemTaste(KeyEventArgs& e) override {
    Tasten.push_back("System " + std::string(Namen(e.Key())[static_cast<int>(e.Key())]));
  }
  int Anpassungen = 0;
  std::vector<std::string> Tasten;
};

struct Aufbau {
  std::shared_ptr<Knoten> inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> tief = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  Aufbau() {
    auto mitte = FrameworkElement::Neu<Knoten>();
    mitte->AddVisualChild(tief);
    inhalt->AddVisualChild(mitte);
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
  }
  void Layout() { ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), Fenster)); }
};

TEST(SichererBereich, Inset_Arithmetik) {
  struct Fall {
    double ein, aus;
  };
  for (const Fall& f : {Fall{NAN, 0}, Fall{-3, 0}, Fall{-5, 0}, Fall{INFINITY, 0}, Fall{-INFINITY, 0}, Fall{0, 0},
                        Fall{250000, 100000}, Fall{1e9, 100000}, Fall{12.5, 12.5}}) {
    SCOPED_TRACE(f.ein);
    EXPECT_EQ(SichererBereich::Sauber(f.ein), f.aus);
  }
  EXPECT_EQ(SichererBereich::Saubere({NAN, -5, 1e9, 7}), (Thickness{0, 0, 100000, 7}));
  EXPECT_EQ(SichererBereich::Abzug({10, 20, 0, 0}, {15, 5, 0, 0}), (Thickness{0, 15, 0, 0}));
  EXPECT_EQ(SichererBereich::Groesser({1, 5, 0, 3}, {2, 4, 0, 3}), (Thickness{2, 5, 0, 3}));
  EXPECT_TRUE(std::isnan(SichererBereich::Groesser({NAN, 0, 0, 0}, {1, 0, 0, 0}).Left));
}

TEST(SichererBereich, EigenschaftenUndIhrePruefung) {
  auto k = FrameworkElement::Neu<Knoten>();
  EXPECT_EQ(SichererBereich::GetTastaturAnpassung(k.get()), TastaturAnpassung::Verkleinern);
  EXPECT_FALSE(SichererBereich::GetRandZuRand(k.get()));
  EXPECT_EQ(ErwarteFehler<std::exception>(
                [&] { k->SetValue(SichererBereich::TastaturAnpassungProperty, static_cast<TastaturAnpassung>(3)); }),
            "Der Wert „3“ ist für SichererBereich.TastaturAnpassung ungültig. (Parameter „wert“)");
  EXPECT_THROW(SichererBereich::GetRandZuRand(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(SichererBereich::GetTastaturAnpassung(nullptr), basis::ArgumentNullFehler);
  // Only the root writes the insets.
  EXPECT_THROW(k->SetValue(SichererBereich::EinzuegeProperty, Thickness{1, 1, 1, 1}), basis::Fehler);
  EXPECT_EQ(SichererBereich::FensterwurzelVon(k.get()), nullptr);
}

TEST(Fensterwurzel, AufteilungFuerJedeKombination) {
  // A title area of 30 at the top and a keyboard of 300 at the bottom of a 400 × 800 window.
  struct Fall {
    bool randZuRand;
    TastaturAnpassung anpassung;
    Thickness angewandt;
    Thickness weiter;
    Rect lage;
  };
  const Fall faelle[] = {
      {false, TastaturAnpassung::Verkleinern, {0, 30, 0, 300}, {0, 0, 0, 0}, {0, 30, 400, 470}},
      {false, TastaturAnpassung::Verschieben, {0, 30, 0, 0}, {0, 0, 0, 0}, {0, 30, 400, 770}},
      {false, TastaturAnpassung::Keine, {0, 30, 0, 0}, {0, 0, 0, 300}, {0, 30, 400, 770}},
      {true, TastaturAnpassung::Verkleinern, {0, 0, 0, 300}, {0, 30, 0, 0}, {0, 0, 400, 500}},
      {true, TastaturAnpassung::Verschieben, {0, 0, 0, 0}, {0, 30, 0, 0}, {0, 0, 400, 800}},
      {true, TastaturAnpassung::Keine, {0, 0, 0, 0}, {0, 30, 0, 300}, {0, 0, 400, 800}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.randZuRand ? "RandZuRand " : "") +
                 std::string(Namen(f.anpassung)[static_cast<int>(f.anpassung)]));
    Aufbau a;
    a.inhalt->SetValue(SichererBereich::RandZuRandProperty, f.randZuRand);
    a.inhalt->SetValue(SichererBereich::TastaturAnpassungProperty, f.anpassung);
    a.wurzel->SetzeEinzuege({0, 30, 0, 0}, {0, 0, 0, 300});
    a.Layout();
    EXPECT_EQ(a.wurzel->Aufteilung(), (Fensterwurzel::Teilung{f.angewandt, f.weiter}));
    EXPECT_EQ(a.wurzel->Angewandt(), f.angewandt);
    EXPECT_EQ(a.inhalt->Lage(), f.lage);
    EXPECT_EQ(SichererBereich::GetEinzuege(a.inhalt.get()), f.weiter);
    // Inherited down the whole content.
    EXPECT_EQ(SichererBereich::GetEinzuege(a.tief.get()), f.weiter);
    EXPECT_EQ(a.wurzel->Verschiebung(), 0);
  }
}

TEST(Fensterwurzel, AenderungDerEinstellungTeiltNeu) {
  Aufbau a;
  a.wurzel->SetzeEinzuege({0, 30, 0, 0}, {});
  a.Layout();
  EXPECT_EQ(a.inhalt->Lage(), (Rect{0, 30, 400, 770}));
  a.inhalt->SetValue(SichererBereich::RandZuRandProperty, true);
  EXPECT_TRUE(a.wurzel->MessungUngueltig());
  a.Layout();
  EXPECT_EQ(a.inhalt->Lage(), (Rect{0, 0, 400, 800}));
  EXPECT_EQ(SichererBereich::GetEinzuege(a.tief.get()), (Thickness{0, 30, 0, 0}));
  // Deeper in the content the setting changes nothing.
  a.inhalt->SetValue(SichererBereich::RandZuRandProperty, true);
  a.tief->SetValue(SichererBereich::RandZuRandProperty, true);
  a.tief->SetValue(SichererBereich::TastaturAnpassungProperty, TastaturAnpassung::Keine);
  EXPECT_FALSE(a.wurzel->AnordnungUngueltig());
  a.Layout();
  EXPECT_EQ(a.inhalt->Lage(), (Rect{0, 0, 400, 800}));
}

TEST(Fensterwurzel, EinzuegeWerdenGesaeubertUndGleicheLoesenNichtsAus) {
  Aufbau a;
  a.wurzel->SetzeEinzuege({NAN, -5, 1e9, 0}, {INFINITY, 0, 0, -1});
  EXPECT_EQ(a.wurzel->Systemeinzuege(), (Thickness{0, 0, 100000, 0}));
  EXPECT_EQ(a.wurzel->Tastatureinzuege(), (Thickness{}));
  a.Layout();
  EXPECT_EQ(a.inhalt->Lage().Width, 0);
  a.wurzel->SetzeEinzuege({0, 30, 0, 0}, {0, 0, 0, 300});
  a.Layout();
  const int messungen = a.inhalt->Messungen;
  const int anordnungen = a.inhalt->Anordnungen;
  int bilder = 0;
  auto abo = a.wurzel->BildAngefordert().Abonniere([&] { ++bilder; });
  a.wurzel->SetzeEinzuege({0, 30, 0, 0}, {0, 0, 0, 300});
  a.wurzel->SetzeEinzuege({-1, 30, NAN, 0}, {0, 0, 0, 300});
  EXPECT_FALSE(a.wurzel->MessungUngueltig());
  EXPECT_FALSE(a.wurzel->AnordnungUngueltig());
  EXPECT_EQ(bilder, 0);
  a.Layout();
  EXPECT_EQ(a.inhalt->Messungen, messungen);
  EXPECT_EQ(a.inhalt->Anordnungen, anordnungen);
}

TEST(Fensterwurzel, FensterinhaltPasstSichAnUndBekommtUnbehandelteTasten) {
  auto inhalt = FrameworkElement::Neu<Fensterinhalt>();
  auto wurzel = std::make_shared<Fensterwurzel>(inhalt);
  wurzel->SetzeEinzuege({0, 10, 0, 0}, {});
  EXPECT_EQ(inhalt->Anpassungen, 1);
  KeyEventArgs e(UIElement::KeyDownEvent);
  e.SetKey(Key::Enter);
  wurzel->RaiseEvent(e);
  EXPECT_THAT(inhalt->Tasten, ::testing::ElementsAre("Standard Enter", "System Enter"));
  // Raised on the content, or handled: the root leaves it alone.
  KeyEventArgs f(UIElement::KeyDownEvent);
  f.SetKey(Key::F10);
  inhalt->RaiseEvent(f);
  KeyEventArgs g(UIElement::KeyDownEvent);
  g.SetKey(Key::F4);
  g.SetHandled(true);
  wurzel->RaiseEvent(g);
  EXPECT_EQ(inhalt->Tasten.size(), 2u);
}

TEST(Fensterwurzel, AufbauUndLoesen) {
  EXPECT_EQ(ErwarteFehler<std::exception>([] { Fensterwurzel w(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „inhalt“)");
  auto gebunden = FrameworkElement::Neu<Knoten>();
  EingabeVerwaltung verwaltung(gebunden.get());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { Fensterwurzel w(gebunden); }),
            "Der Inhalt ist schon die Wurzel einer Eingabeverwaltung.");

  Aufbau a;
  EXPECT_EQ(a.wurzel->KinderZahl(), 2);
  EXPECT_EQ(a.wurzel->GetVisualChild(0), a.inhalt.get());
  EXPECT_EQ(a.wurzel->GetVisualChild(1), a.wurzel->Ebene());
  EXPECT_EQ(a.wurzel->FlowDirection(), Anwendung::WirksameFlowDirection());
  EXPECT_TRUE(a.wurzel->IstImInhalt(a.tief.get()));
  EXPECT_FALSE(a.wurzel->IstImInhalt(a.wurzel->Ebene()));
  EXPECT_EQ(SichererBereich::FensterwurzelVon(a.inhalt.get()), a.wurzel.get());
  a.inhalt->SetValue(SichererBereich::RandZuRandProperty, true);
  a.wurzel->SetzeEinzuege({0, 30, 0, 0}, {});
  a.Layout();
  // The root is never hit itself; the content is.
  EXPECT_EQ(a.wurzel->HitTest({5, 5}), a.tief.get());
  auto eintrag = std::make_shared<OverlayEintrag>(a.tief.get());
  a.wurzel->Ebene()->Oeffne(eintrag);
  a.wurzel->LoeseInhalt();
  EXPECT_EQ(a.wurzel->Inhalt(), nullptr);
  EXPECT_EQ(a.wurzel->Ebene()->Anzahl(), 0);
  EXPECT_EQ(a.inhalt->VisualParent(), nullptr);
  EXPECT_EQ(SichererBereich::GetEinzuege(a.tief.get()), (Thickness{}));
  EXPECT_EQ(a.wurzel->Aufteilung(), (Fensterwurzel::Teilung{}));
  a.wurzel->LoeseInhalt();
  a.Layout();
  EXPECT_EQ(a.wurzel->HitTest({5, 5}), nullptr);
}

// A text field inside the content, focused and reporting its caret.
struct Textfeld {
  std::shared_ptr<Knoten> inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> feld = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> verwaltung;
  std::vector<Rect> sicht;

  Textfeld(TastaturAnpassung anpassung, double oben, double hoehe, Rect caret, Thickness system = {}) {
    feld->SetFocusable(true);
    feld->SetMargin({0, oben, 0, 0});
    feld->SetHeight(hoehe);
    feld->SetVerticalAlignment(VerticalAlignment::Top);
    inhalt->AddVisualChild(feld);
    inhalt->SetValue(SichererBereich::TastaturAnpassungProperty, anpassung);
    inhalt->AddHandler(FrameworkElement::RequestBringIntoViewEvent,
                       RoutedEventHandler<RequestBringIntoViewEventArgs>::Neu(
                           [this](UIElement&, RequestBringIntoViewEventArgs& e) { sicht.push_back(e.Rechteck()); }));
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    verwaltung = std::make_unique<EingabeVerwaltung>(wurzel.get());
    wurzel->SetzeEinzuege(system, {});
    EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), Fenster));
    EXPECT_TRUE(verwaltung->Fokussiere(feld.get()));
    verwaltung->MeldeTexteingabe(feld.get(), true, caret, Tastaturart::Text, Eingabeaktion::Standard, false, false);
  }
  void Tastatur(double unten) {
    wurzel->SetzeEinzuege(wurzel->Systemeinzuege(), {0, 0, 0, unten});
    EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), Fenster));
  }
};

TEST(Fensterwurzel, VerschiebenZeigtDasFeldUeberDerTastatur) {
  // The keyboard covers the bottom 300 of 800.
  struct Fall {
    const char* name;
    double oben, hoehe;
    Rect caret;
    Thickness system;
    double verschiebung;
  };
  const Fall faelle[] = {
      {"unten", 700, 40, {5, 5, 1, 30}, {}, 248},
      {"sichtbar", 100, 40, {5, 5, 1, 30}, {}, 0},
      {"am Rand", 760, 40, {5, 5, 1, 30}, {}, 300},
      {"mit Systemrand", 730, 20, {5, 5, 1, 10}, {0, 0, 0, 50}, 250},
      {"hoeher als sichtbar", 0, 600, {5, 560, 1, 30}, {}, 98},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Textfeld t(TastaturAnpassung::Verschieben, f.oben, f.hoehe, f.caret, f.system);
    t.Tastatur(300);
    EXPECT_EQ(t.wurzel->Verschiebung(), f.verschiebung);
    EXPECT_EQ(t.inhalt->Lage().Y, -f.verschiebung);
    // The content keeps its size.
    EXPECT_EQ(t.inhalt->Lage().Height, 800 - f.system.Bottom);
    EXPECT_LE(t.wurzel->Verschiebung(), 300);
    t.Tastatur(0);
    EXPECT_EQ(t.inhalt->Lage().Y, 0);
  }
}

TEST(Fensterwurzel, VerkleinernBringtFeldUndCaretInSicht) {
  Textfeld t(TastaturAnpassung::Verkleinern, 700, 40, {5, 5, 0.5, 30});
  t.Tastatur(300);
  EXPECT_EQ(t.inhalt->Lage(), (Rect{0, 0, 400, 500}));
  EXPECT_THAT(t.sicht, ::testing::ElementsAre(Rect{0, -8, 400, 56}, Rect{5, -3, 1, 46}));
  EXPECT_EQ(t.wurzel->Verschiebung(), 0);
  // Nothing moves while no text input is active, with Keine, or without a keyboard.
  t.sicht.clear();
  t.verwaltung->SetzeTexteingabe({});
  t.Tastatur(250);
  EXPECT_TRUE(t.sicht.empty());
  Textfeld keine(TastaturAnpassung::Keine, 700, 40, {5, 5, 1, 30});
  keine.Tastatur(300);
  EXPECT_TRUE(keine.sicht.empty());
  EXPECT_EQ(keine.inhalt->Lage(), (Rect{0, 0, 400, 800}));
  EXPECT_EQ(SichererBereich::GetEinzuege(keine.feld.get()), (Thickness{0, 0, 0, 300}));
}

}  // namespace
}  // namespace varnek::ui
