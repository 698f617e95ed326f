#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/testhilfe/Probeelement.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Probeelement;
using R = AutomationRolle;

std::int32_t IdVon(const UIElement& e) { return e.GespeicherterPeer() ? e.GespeicherterPeer()->Id() : 0; }
std::int32_t IdVon(const std::shared_ptr<Probeelement>& e) { return IdVon(*e); }

// A window whose content is a transparent panel; its tree, not yet switched on, builds on
// request.
struct Fenster {
  std::shared_ptr<StackPanel> inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  Barrierebaum baum{wurzel.get()};

  Probeelement& Neu(R rolle, std::u16string name = u"") {
    auto e = Probeelement::Neu(rolle, std::move(name));
    inhalt->Children().Add(e);
    return *e;
  }
  std::vector<std::int32_t> WurzelKinder(const BarriereStand& s) const { return s.Wurzel.Kinder; }
};

TEST(Baue, VersteckteDurchsichtigeUndVerschmolzene) {
  Fenster f;
  auto& knopf = f.Neu(R::Schaltflaeche, u"OK");
  auto& versteckt = f.Neu(R::Gruppe, u"weg");
  auto& darin = versteckt.Kind(Probeelement::Neu(R::Schaltflaeche, u"darin"));
  versteckt.SetVisibility(Visibility::Collapsed);
  auto& durchsichtig = f.Neu(R::Keine);
  auto& tief = durchsichtig.Kind(Probeelement::Neu(R::Text, u"tief"));
  auto& leer = f.Neu(R::Gruppe);
  leer.SetVisibility(Visibility::Hidden);
  const auto s = f.baum.Baue();
  EXPECT_EQ(s->Wurzel.Kinder, (std::vector<std::int32_t>{IdVon(knopf), IdVon(tief)}));
  EXPECT_EQ(s->Knoten.Anzahl(), 3u);
  EXPECT_EQ(s->Knoten.Finde(IdVon(tief))->Eltern, s->Wurzel.Id);
  EXPECT_FALSE(s->Knoten.Enthaelt(IdVon(darin)));
  EXPECT_EQ(s->Wurzel.Rolle, R::Fenster);
  EXPECT_EQ(s->Wurzel.Zustand, AutomationZustand::Aktiv);
  EXPECT_EQ(s->Wurzel.Eltern, 0);
  EXPECT_EQ(s->Wurzel.Name, u"");
  EXPECT_EQ(s->Nummer, 1);
  EXPECT_FALSE(s->Gekuerzt);
  // Children before parents, the root last.
  EXPECT_EQ((s->Knoten.end() - 1)->Id, s->Wurzel.Id);
  EXPECT_EQ(f.baum.Baue()->Nummer, 2);
}

TEST(Baue, FensterelementWirdZurWurzel) {
  auto fenster = Probeelement::Neu(R::Fenster, u"Einrichtung");
  fenster->Automation().Setze(AutomationFeld::Rolle, R::Fenster);
  auto& knopf = fenster->Kind(Probeelement::Neu(R::Schaltflaeche, u"Weiter"));
  auto wurzel = std::make_shared<Fensterwurzel>(fenster);
  Barrierebaum baum(wurzel.get());
  const auto s = baum.Baue();
  EXPECT_EQ(s->Wurzel.Name, u"Einrichtung");
  EXPECT_EQ(s->Wurzel.Kinder, (std::vector<std::int32_t>{IdVon(knopf)}));
  EXPECT_FALSE(s->Knoten.Enthaelt(IdVon(fenster)));
  EXPECT_EQ(s->Knoten.Finde(IdVon(knopf))->Eltern, s->Wurzel.Id);
}

TEST(Baue, SpaltenkopfOhneEigenenText) {
  Fenster f;
  auto& kopf = f.Neu(R::Spaltenkopf, u"Größe");
  auto& gleich = kopf.Kind(Probeelement::Neu(R::Text, u"Größe"));
  auto& anders = kopf.Kind(Probeelement::Neu(R::Text, u"MB"));
  auto& mitKind = kopf.Kind(Probeelement::Neu(R::Text, u"Größe"));
  auto& enkel = mitKind.Kind(Probeelement::Neu(R::Bild, u"Pfeil"));
  auto& einzig = f.Neu(R::Spaltenkopf, u"Name");
  einzig.Kind(Probeelement::Neu(R::Text, u"Name"));
  const auto s = f.baum.Baue();
  EXPECT_EQ(s->Knoten.Finde(IdVon(kopf))->Kinder, (std::vector<std::int32_t>{IdVon(anders), IdVon(mitKind)}));
  EXPECT_FALSE(s->Knoten.Enthaelt(IdVon(gleich)));
  EXPECT_TRUE(s->Knoten.Enthaelt(IdVon(enkel)));
  EXPECT_TRUE(s->Knoten.Finde(IdVon(einzig))->Kinder.empty());
  EXPECT_EQ(s->Knoten.Anzahl(), 6u);
}

TEST(Baue, TabelleNachLageGeordnet) {
  Fenster f;
  auto& tabelle = f.Neu(R::Tabelle, u"Dateien");
  auto zelle = [&](std::int32_t z, std::int32_t s, std::vector<std::unique_ptr<test::Probezelle>> & halter) -> auto& {
    auto& e = tabelle.Kind(Probeelement::Neu(R::Tabellenzelle, u"z"));
    halter.push_back(std::make_unique<test::Probezelle>());
    halter.back()->zeile = z;
    halter.back()->spalte = s;
    e.muster[PatternInterface::GridItem] = halter.back().get();
    return e;
  };
  std::vector<std::unique_ptr<test::Probezelle>> halter;
  auto& a = zelle(1, 0, halter);
  auto& b = zelle(0, 1, halter);
  auto& c = zelle(0, 0, halter);
  const auto s = f.baum.Baue();
  EXPECT_EQ(s->Knoten.Finde(IdVon(tabelle))->Kinder, (std::vector<std::int32_t>{IdVon(c), IdVon(b), IdVon(a)}));

  // Rows interleaved with headers: each kind sorted among its own places.
  std::vector<std::int32_t> ids;
  Knotenkarte karte;
  auto setze = [&](std::int32_t id, R rolle, std::int32_t pos) {
    BarriereKnoten k;
    k.Id = id;
    k.Rolle = rolle;
    k.PositionImSatz = pos;
    karte.Setze(k);
    ids.push_back(id);
  };
  setze(1, R::Tabellenzeile, 2);
  setze(2, R::Spaltenkopf, 2);
  setze(3, R::Tabellenzeile, 1);
  setze(4, R::Spaltenkopf, 1);
  setze(5, R::Text, 0);
  ids.push_back(99);
  Barrierebaum::OrdneNachLage(ids, karte);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 4, 1, 2, 5, 99}));
}

TEST(Baue, BilderOhneNamenFehlen) {
  Fenster f;
  auto& stumm = f.Neu(R::Bild);
  auto& benannt = f.Neu(R::Bild, u"Logo");
  auto& mitKind = f.Neu(R::Bild);
  auto& kind = mitKind.Kind(Probeelement::Neu(R::Text, u"Unterschrift"));
  const auto s = f.baum.Baue();
  EXPECT_FALSE(s->Knoten.Enthaelt(IdVon(stumm)));
  EXPECT_EQ(s->Wurzel.Kinder, (std::vector<std::int32_t>{IdVon(benannt), IdVon(mitKind)}));
  EXPECT_TRUE(s->Knoten.Enthaelt(IdVon(kind)));
}

TEST(Baue, OverlaysUnterIhremBesitzer) {
  Fenster f;
  auto& knopf = f.Neu(R::Schaltflaeche, u"Menü");
  auto& text = knopf.Kind(Probeelement::Neu(R::Text, u"Menü"));
  auto& unbekannt = f.Neu(R::Keine);
  auto eintrag = std::make_shared<OverlayEintrag>(&knopf);
  auto menue = Probeelement::Neu(R::Menue, u"Aufklappmenü");
  eintrag->SetChild(menue);
  f.wurzel->Ebene()->Oeffne(eintrag);
  auto frei = std::make_shared<OverlayEintrag>(&unbekannt);
  auto info = Probeelement::Neu(R::QuickInfo, u"Hinweis");
  frei->SetChild(info);
  f.wurzel->Ebene()->Oeffne(frei);
  const auto s = f.baum.Baue();
  EXPECT_EQ(s->Knoten.Finde(IdVon(knopf))->Kinder, (std::vector<std::int32_t>{IdVon(text), IdVon(menue)}));
  EXPECT_EQ(s->Knoten.Finde(IdVon(menue))->Eltern, IdVon(knopf));
  EXPECT_EQ(s->Wurzel.Kinder, (std::vector<std::int32_t>{IdVon(knopf), IdVon(info)}));
}

TEST(Baue, GekuerztUndEinmalGemeldet) {
  test::TestSenke senke(true);
  Fenster f;
  std::vector<std::shared_ptr<Probeelement>> viele;
  for (int i = 0; i < 10'000; ++i) {
    viele.push_back(Probeelement::Neu(R::Text, u"t"));
    f.inhalt->Children().Add(viele.back());
  }
  const std::string meldung = "Der Barrierebaum wurde gekürzt (mehr als 10000 Knoten oder 256 Ebenen).";
  auto s = f.baum.Baue();
  EXPECT_TRUE(s->Gekuerzt);
  EXPECT_EQ(s->Knoten.Anzahl(), 10'000u);
  EXPECT_FALSE(s->Knoten.Enthaelt(IdVon(viele.back())));
  EXPECT_TRUE(s->Knoten.Enthaelt(IdVon(viele[9'998])));
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{meldung});
  EXPECT_TRUE(f.baum.Baue()->Gekuerzt);
  EXPECT_EQ(senke.Texte().size(), 1u);

  viele.back()->SetVisibility(Visibility::Collapsed);
  EXPECT_FALSE(f.baum.Baue()->Gekuerzt);
  viele.back()->SetVisibility(Visibility::Visible);
  EXPECT_TRUE(f.baum.Baue()->Gekuerzt);
  EXPECT_EQ(senke.Texte().size(), 2u);
}

TEST(Baue, TiefeGrenzeUndUnbehandelteMeldung) {
  Fenster f;
  Probeelement* ebene = &f.Neu(R::Gruppe, u"0");
  std::vector<Probeelement*> kette{ebene};
  for (int i = 1; i < 300; ++i) {
    ebene = &ebene->Kind(Probeelement::Neu(R::Gruppe, u"g"));
    kette.push_back(ebene);
  }
  {
    // The content panel is depth 1, the first group depth 2: depth 255 is the 254th group.
    test::TestSenke senke(true);
    const auto s = f.baum.Baue();
    EXPECT_TRUE(s->Gekuerzt);
    EXPECT_TRUE(s->Knoten.Enthaelt(IdVon(*kette[253])));
    EXPECT_FALSE(s->Knoten.Enthaelt(IdVon(*kette[254])));
  }
  Fenster g;
  for (int i = 0; i < 10'001; ++i) g.Neu(R::Text, u"x");
  test::TestSenke unbehandelt(false);
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { g.baum.Baue(); }),
            "Der Barrierebaum wurde gekürzt (mehr als 10000 Knoten oder 256 Ebenen).");
}

TEST(Baue, FokusMitVerfeinerung) {
  Fenster f;
  EingabeVerwaltung eingabe(f.wurzel.get());
  auto& liste = f.Neu(R::Liste, u"Liste");
  auto& eintrag = liste.Kind(Probeelement::Neu(R::Listeneintrag, u"eins"));
  auto& durchsichtig = liste.Kind(Probeelement::Neu(R::Keine));
  EXPECT_EQ(f.baum.Baue()->Fokus, 0);
  ASSERT_TRUE(LayoutManager::Aktualisiere(f.wurzel.get(), {200, 200}));
  durchsichtig.SetFocusable(true);
  ASSERT_TRUE(eingabe.Fokussiere(&durchsichtig));
  // The focused element has no node: its nearest ancestor with one holds the focus.
  EXPECT_EQ(f.baum.Baue()->Fokus, IdVon(liste));
  liste.fokusNachfahre = eintrag.GespeicherterPeer();
  EXPECT_EQ(f.baum.Baue()->Fokus, IdVon(eintrag));
  // A descendant pointing at itself ends the walk.
  eintrag.fokusNachfahre = eintrag.GespeicherterPeer();
  EXPECT_EQ(f.baum.Baue()->Fokus, IdVon(eintrag));
}

TEST(Baue, FehlerEinmalGemeldetBisSieAufhoeren) {
  test::TestSenke senke(true);
  Fenster f;
  auto& e = f.Neu(R::Schaltflaeche, u"Kaputt");
  auto& ohne = f.Neu(R::Schaltflaeche, u"Ohne Peer");
  auto& kind = ohne.Kind(Probeelement::Neu(R::Text, u"Kind"));
  e.wirf = {"Position"};
  ohne.wirf = {"Erzeugen"};
  for (int i = 0; i < 3; ++i) {
    const auto s = f.baum.Baue();
    EXPECT_EQ(s->Knoten.Finde(IdVon(e))->PositionImSatz, 0);
    // Without a peer the element is transparent.
    EXPECT_EQ(s->Knoten.Finde(IdVon(kind))->Eltern, s->Wurzel.Id);
  }
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"Kaputt: Position", "Kein Peer."}));
  e.wirf.clear();
  ohne.wirf.clear();
  f.baum.Baue();
  e.wirf = {"Position"};
  f.baum.Baue();
  EXPECT_EQ(senke.Texte().size(), 3u);
  EXPECT_TRUE(f.baum.Baue()->Knoten.Enthaelt(IdVon(ohne)));
}

TEST(Baue, KnotenVonSuchtDenNaechstenVorfahren) {
  Fenster f;
  auto& gruppe = f.Neu(R::Gruppe, u"g");
  auto& durchsichtig = gruppe.Kind(Probeelement::Neu(R::Keine));
  auto fremd = Probeelement::Neu(R::Text, u"fremd");
  const auto s = f.baum.Baue();
  EXPECT_EQ(Barrierebaum::KnotenVon(*s, &durchsichtig), IdVon(gruppe));
  EXPECT_EQ(Barrierebaum::KnotenVon(*s, &gruppe), IdVon(gruppe));
  EXPECT_EQ(Barrierebaum::KnotenVon(*s, fremd.get()), s->Wurzel.Id);
  EXPECT_EQ(Barrierebaum::KnotenVon(*s, nullptr), s->Wurzel.Id);
}

}  // namespace
}  // namespace varnek::ui
