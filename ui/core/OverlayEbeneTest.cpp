#include "ui/core/OverlayEbene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;

// An entry whose rules a test sets.
class Probeeintrag : public OverlayEintrag {
public:
  VARNEK_TYP(Probeeintrag, OverlayEintrag)
  using OverlayEintrag::OverlayEintrag;
  std::function<void()> BeimVerlust;
  std::function<Size(Size)> Grenze;
  bool Folgt = false;
  int Verluste = 0;

  void OnBesitzerVerloren() override {
    ++Verluste;
    if (BeimVerlust) BeimVerlust();
    OverlayEintrag::OnBesitzerVerloren();
  }
  Size Hoechstgroesse(Size v) override { return Grenze ? Grenze(v) : v; }
  bool FolgtSichtbarkeit() const override { return Folgt; }
};

struct Fenster {
  std::shared_ptr<Knoten> inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> platte = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> besitzer = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  Fenster() {
    platte->AddVisualChild(besitzer);
    inhalt->AddVisualChild(platte);
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
  }
  OverlayEbene& Ebene() { return *wurzel->Ebene(); }
  std::shared_ptr<Probeeintrag> Neu(FrameworkElement* b = nullptr) {
    return std::make_shared<Probeeintrag>(b ? b : besitzer.get());
  }
  void Layout(Size s = {200, 100}) { ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), s)); }
};

TEST(OverlayEbene, HoechstensZweihundertsechsundfuenfzigEintraege) {
  Fenster f;
  std::vector<std::shared_ptr<Probeeintrag>> offen;
  for (int i = 0; i < OverlayEbene::HoechsteEintraege; ++i) {
    offen.push_back(f.Neu());
    f.Ebene().Oeffne(offen.back());
  }
  auto zuviel = f.Neu();
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { f.Ebene().Oeffne(zuviel); }),
            "Mehr als 256 Overlays sind gleichzeitig offen.");
  EXPECT_EQ(zuviel->VisualParent(), nullptr);
  EXPECT_EQ(f.besitzer->OffeneOverlayZahl(), 256);
  f.Ebene().Schliesse(offen[7].get());
  EXPECT_EQ(f.besitzer->OffeneOverlayZahl(), 255);
  f.Ebene().Oeffne(zuviel);
  EXPECT_EQ(f.Ebene().Eintrag(255), zuviel.get());
  EXPECT_EQ(f.besitzer->OffeneOverlays().back(), zuviel);
}

TEST(OverlayEbene, ReihenfolgeDerAblehnungen) {
  Fenster f;
  Fenster anderes;
  auto offen = f.Neu();
  f.Ebene().Oeffne(offen);
  // Already open beats every other refusal, even from another window's layer.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { anderes.Ebene().Oeffne(offen); }), "Der Eintrag ist schon offen.");
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { f.Ebene().Oeffne(offen); }), "Der Eintrag ist schon offen.");
  auto fremd = anderes.Neu();
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { f.Ebene().Oeffne(fremd); }),
            "Der Besitzer hängt nicht in diesem Fenster.");
  auto lose = FrameworkElement::Neu<Knoten>();
  auto ohneFenster = f.Neu(lose.get());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { f.Ebene().Oeffne(ohneFenster); }),
            "Der Besitzer hängt nicht in diesem Fenster.");
  EXPECT_THROW(f.Ebene().Oeffne(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(f.Ebene().Schliesse(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(OverlayEbene::Von(nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(OverlayEbene::Von(lose.get()), nullptr);
  EXPECT_EQ(OverlayEbene::Von(f.besitzer.get()), &f.Ebene());

  // While the layer is being emptied, opening is refused, but an owner in another window
  // is named first.
  std::vector<std::string> texte;
  auto spaet = f.Neu();
  offen->BeimVerlust = [&] {
    texte.push_back(ErwarteFehler<std::exception>([&] { f.Ebene().Oeffne(fremd); }));
    texte.push_back(ErwarteFehler<std::exception>([&] { f.Ebene().Oeffne(spaet); }));
  };
  f.wurzel->LoeseInhalt();
  EXPECT_THAT(texte,
              ::testing::ElementsAre("Der Besitzer hängt nicht in diesem Fenster.", "Die Ebene wird gerade geleert."));
  EXPECT_FALSE(f.Ebene().WirdGeleert());
  EXPECT_EQ(f.Ebene().Anzahl(), 0);
}

TEST(OverlayEbene, EntfernteBesitzerSchliessenIhreEintraege) {
  Fenster f;
  auto popup = f.Neu();
  auto andererBesitzer = FrameworkElement::Neu<Knoten>();
  f.inhalt->AddVisualChild(andererBesitzer);
  auto bleibt = f.Neu(andererBesitzer.get());
  f.Ebene().Oeffne(popup);
  f.Ebene().Oeffne(bleibt);
  // A menu opened from inside the popup goes with it.
  auto menue = FrameworkElement::Neu<Knoten>();
  popup->SetChild(menue);
  auto untermenue = f.Neu(menue.get());
  f.Ebene().Oeffne(untermenue);
  EXPECT_EQ(f.Ebene().Anzahl(), 3);
  f.inhalt->RemoveVisualChild(f.platte.get());
  EXPECT_EQ(f.Ebene().Anzahl(), 1);
  EXPECT_EQ(f.Ebene().Eintrag(0), bleibt.get());
  EXPECT_EQ(popup->VisualParent(), nullptr);
  EXPECT_EQ(untermenue->VisualParent(), nullptr);
  EXPECT_EQ(popup->Verluste, 1);
  EXPECT_EQ(f.besitzer->OffeneOverlayZahl(), 0);
  EXPECT_EQ(popup->VererbungsEltern(), nullptr);
  // A closed entry can be opened again.
  f.inhalt->AddVisualChild(f.platte);
  f.Ebene().Oeffne(popup);
  EXPECT_EQ(f.Ebene().Anzahl(), 2);
}

TEST(OverlayEbene, EintragErbtVomBesitzer) {
  Fenster f;
  auto eintrag = f.Neu();
  auto kind = FrameworkElement::Neu<Knoten>();
  eintrag->SetChild(kind);
  auto daten = std::make_shared<int>(5);
  f.platte->SetDataContext(daten);
  f.Ebene().Oeffne(eintrag);
  EXPECT_EQ(eintrag->VererbungsEltern(), f.besitzer.get());
  EXPECT_EQ(kind->DataContext(), daten);
  f.platte->SetFlowDirection(FlowDirection::RightToLeft);
  EXPECT_EQ(kind->FlowDirection(), FlowDirection::RightToLeft);
  EXPECT_EQ(f.besitzer->VererbungsKinderAnzahl(), 1);
  EXPECT_EQ(f.besitzer->VererbungsKind(0), eintrag.get());
  EXPECT_THROW(f.besitzer->VererbungsKind(1), basis::BereichFehler);
}

TEST(OverlayEbene, EreignisseLaufenZumBesitzerNichtZurEbene) {
  Fenster f;
  auto eintrag = f.Neu();
  auto kind = FrameworkElement::Neu<Knoten>();
  eintrag->SetChild(kind);
  f.Ebene().Oeffne(eintrag);
  std::vector<std::string> weg;
  auto merke = [&](const char* name) {
    return RoutedEventHandler<PointerEventArgs>::Neu(
        [&weg, name](UIElement&, PointerEventArgs&) { weg.push_back(name); });
  };
  kind->AddHandler(UIElement::PointerMovedEvent, merke("Kind"));
  eintrag->AddHandler(UIElement::PointerMovedEvent, merke("Eintrag"));
  f.besitzer->AddHandler(UIElement::PointerMovedEvent, merke("Besitzer"));
  f.inhalt->AddHandler(UIElement::PointerMovedEvent, merke("Inhalt"));
  f.Ebene().AddHandler(UIElement::PointerMovedEvent, merke("Ebene"));
  PointerEventArgs e(UIElement::PointerMovedEvent);
  kind->RaiseEvent(e);
  EXPECT_THAT(weg, ::testing::ElementsAre("Kind", "Eintrag", "Besitzer", "Inhalt"));
}

TEST(OverlayEbene, PlatzierungBleibtImFenster) {
  struct Fall {
    const char* name;
    Size kind;
    Point position;
    bool rechtsNachLinks;
    Rect lage;
    double schirmX;
  };
  const Fall faelle[] = {
      {"passt", {40, 20}, {50, 10}, false, {50, 10, 40, 20}, 50},
      {"zu breit", {300, 20}, {50, 10}, false, {0, 10, 300, 20}, 0},
      {"negativ", {40, 20}, {-20, -5}, false, {0, 0, 40, 20}, 0},
      {"zu weit", {40, 20}, {190, 95}, false, {160, 80, 40, 20}, 160},
      {"unendlich", {40, 20}, {INFINITY, NAN}, false, {0, 0, 40, 20}, 0},
      {"rechts nach links", {40, 20}, {10, 10}, true, {150, 10, 40, 20}, 10},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Fenster f;
    if (fall.rechtsNachLinks) f.inhalt->SetFlowDirection(FlowDirection::RightToLeft);
    auto eintrag = f.Neu();
    auto kind = FrameworkElement::Neu<Knoten>();
    kind->SetWidth(fall.kind.Width);
    kind->SetHeight(fall.kind.Height);
    kind->SetHorizontalAlignment(HorizontalAlignment::Left);
    eintrag->SetChild(kind);
    eintrag->SetPosition(fall.position);
    f.Ebene().Oeffne(eintrag);
    f.Layout();
    EXPECT_EQ(kind->Lage(), fall.lage);
    EXPECT_DOUBLE_EQ(
        std::min(kind->LokalZuWurzel().Transform({0, 0}).X, kind->LokalZuWurzel().Transform({kind->Lage().Width, 0}).X),
        fall.schirmX);
    // Open overlays never enlarge the window.
    EXPECT_EQ(f.Ebene().GemesseneGroesse(), (Size{0, 0}));
  }
}

TEST(OverlayEbene, GroessengrenzeDerEintraege) {
  Fenster f;
  auto eintrag = f.Neu();
  struct Fall {
    Size grenze;
    Size ergebnis;
  };
  for (const Fall& fall : {Fall{{NAN, 30}, {200, 30}}, Fall{{-4, 500}, {0, 100}}, Fall{{50, INFINITY}, {50, 100}}}) {
    eintrag->Grenze = [&](Size) { return fall.grenze; };
    EXPECT_EQ(eintrag->Begrenzt({200, 100}), fall.ergebnis);
  }
  test::TestSenke senke(true);
  eintrag->Grenze = [](Size) -> Size { throw std::runtime_error("Grenze"); };
  EXPECT_EQ(eintrag->Begrenzt({200, 100}), (Size{200, 100}));
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Grenze"});
}

TEST(OverlayEbene, DurchlassUndAussenklick) {
  Fenster f;
  f.besitzer->SetMargin({10, 10, 0, 0});
  f.besitzer->SetWidth(50);
  f.besitzer->SetHeight(20);
  f.besitzer->SetHorizontalAlignment(HorizontalAlignment::Left);
  f.besitzer->SetVerticalAlignment(VerticalAlignment::Top);
  auto eintrag = f.Neu();
  auto kind = FrameworkElement::Neu<Knoten>();
  kind->SetWidth(30);
  kind->SetHeight(30);
  eintrag->SetChild(kind);
  eintrag->SetPosition({100, 50});
  eintrag->SetSchliesstBeiAussenklick(true);
  eintrag->SetDurchlass(f.besitzer);
  f.Ebene().Oeffne(eintrag);
  f.Layout();
  struct Fall {
    Point p;
    Visual* treffer;
  };
  for (const Fall& fall : {Fall{{20, 15}, f.besitzer.get()}, Fall{{110, 60}, kind.get()}, Fall{{5, 5}, eintrag.get()},
                           Fall{{59.5, 29.5}, f.besitzer.get()}, Fall{{60, 30}, eintrag.get()}}) {
    SCOPED_TRACE(fall.p.Text());
    EXPECT_EQ(f.wurzel->HitTest(fall.p), fall.treffer);
  }
  EXPECT_TRUE(eintrag->ImDurchlass({10, 10}));
  EXPECT_FALSE(eintrag->ImDurchlass({9, 10}));

  // A press on the child is the child's; one on the entry itself asks to close.
  PointerEventArgs innen(UIElement::PointerPressedEvent);
  kind->RaiseEvent(innen);
  EXPECT_FALSE(innen.Handled());
  EXPECT_EQ(f.Ebene().Anzahl(), 1);
  int verlangt = 0;
  eintrag->SetSchliessenHandler([&](OverlayEintrag&) { ++verlangt; });
  PointerWheelEventArgs rad(UIElement::PointerWheelChangedEvent);
  eintrag->RaiseEvent(rad);
  EXPECT_TRUE(rad.Handled());
  EXPECT_EQ(verlangt, 1);
  EXPECT_EQ(f.Ebene().Anzahl(), 1);
  eintrag->SetSchliessenHandler(nullptr);
  PointerEventArgs aussen(UIElement::PointerPressedEvent);
  eintrag->RaiseEvent(aussen);
  EXPECT_TRUE(aussen.Handled());
  EXPECT_EQ(f.Ebene().Anzahl(), 0);
  // Without the flag the entry lets everything through.
  eintrag->SetSchliesstBeiAussenklick(false);
  f.Ebene().Oeffne(eintrag);
  f.Layout();
  EXPECT_EQ(f.wurzel->HitTest({5, 5}), f.platte.get());
  // A pass-through element in another window does not count.
  Fenster anderes;
  eintrag->SetDurchlass(anderes.besitzer);
  EXPECT_FALSE(eintrag->ImDurchlass({0, 0}));
}

TEST(OverlayEbene, EscapeUndZurueckSchliessenNurDasOberste) {
  Fenster f;
  auto unten = f.Neu();
  auto mitte = f.Neu();
  auto oben = f.Neu();
  unten->SetSchliesstBeiAussenklick(true);
  mitte->SetSchliesstBeiAussenklick(true);
  f.Ebene().Oeffne(unten);
  f.Ebene().Oeffne(mitte);
  f.Ebene().Oeffne(oben);  // a tooltip: not closed by Escape
  auto taste = [&](ModifierKeys m) {
    KeyEventArgs e(UIElement::PreviewKeyDownEvent);
    e.SetKey(Key::Escape);
    e.SetModifikatoren(m);
    f.besitzer->RaiseEvent(e);
    return e.Handled();
  };
  EXPECT_FALSE(taste(ModifierKeys::Shift));
  EXPECT_EQ(f.Ebene().Anzahl(), 3);
  EXPECT_TRUE(taste(ModifierKeys::None));
  EXPECT_EQ(mitte->VisualParent(), nullptr);
  EXPECT_EQ(f.Ebene().Anzahl(), 2);
  RoutedEventArgs zurueck(UIElement::PreviewZurueckEvent);
  f.besitzer->RaiseEvent(zurueck);
  EXPECT_TRUE(zurueck.Handled());
  EXPECT_EQ(unten->VisualParent(), nullptr);
  EXPECT_FALSE(taste(ModifierKeys::None));
  EXPECT_FALSE(f.Ebene().SchliesseOberstes());
  EXPECT_EQ(f.Ebene().Anzahl(), 1);
}

TEST(OverlayEbene, SchliesseAlleSchliesstJedenUndWirftDenErstenFehlerDanach) {
  for (bool behandelt : {false, true}) {
    SCOPED_TRACE(behandelt);
    Fenster f;
    std::vector<std::shared_ptr<Probeeintrag>> e;
    std::vector<int> reihenfolge;
    for (int i = 0; i < 4; ++i) {
      e.push_back(f.Neu());
      e.back()->BeimVerlust = [&reihenfolge, i] {
        reihenfolge.push_back(i);
        if (i == 2) throw std::runtime_error("zwei");
        if (i == 1) throw std::runtime_error("eins");
      };
      f.Ebene().Oeffne(e.back());
    }
    test::TestSenke senke(behandelt);
    const std::string text = ErwarteFehler<std::exception>([&] { f.Ebene().SchliesseAlle(); });
    EXPECT_EQ(text, behandelt ? "kein Fehler" : "zwei");
    EXPECT_THAT(reihenfolge, ::testing::ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(f.Ebene().Anzahl(), 0);
    EXPECT_EQ(f.besitzer->OffeneOverlayZahl(), 0);
    EXPECT_FALSE(f.Ebene().WirdGeleert());
    EXPECT_THAT(senke.Texte(), ::testing::ElementsAre("zwei", "eins"));
  }
}

TEST(OverlayEbene, SichtbarkeitPlatziertFolgendeEintraegeNeu) {
  Fenster f;
  auto eintrag = f.Neu();
  f.Ebene().Oeffne(eintrag);
  f.Layout();
  f.platte->SetVisibility(Visibility::Hidden);
  EXPECT_FALSE(f.Ebene().AnordnungUngueltig());
  f.Layout();
  eintrag->Folgt = true;
  f.platte->SetVisibility(Visibility::Visible);
  EXPECT_TRUE(f.Ebene().AnordnungUngueltig());
}

}  // namespace
}  // namespace varnek::ui
