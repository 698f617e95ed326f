#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/Beschriftung.h"
#include "ui/accessibility/baum/testhilfe/Probeelement.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/testhilfe/Probebox.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Probeelement;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::u16string Einheiten(std::size_t n, char16_t c = u'a') { return std::u16string(n, c); }

TEST(Begrenze, SchneidetMitEllipseOhnePaarZuTeilen) {
  std::u16string hoch = Einheiten(5000);
  hoch[4094] = 0xD83D;
  hoch[4095] = 0xDE00;
  struct Fall {
    std::u16string text;
    std::u16string erwartet;
  } faelle[] = {
      {u"", u""},
      {Einheiten(4096), Einheiten(4096)},
      {Einheiten(4097), Einheiten(4095) + u"\u2026"},
      {Einheiten(5000), Einheiten(4095) + u"\u2026"},
      {hoch, Einheiten(4094) + u"\u2026"},
  };
  for (const Fall& f : faelle) {
    const std::u16string r = Barrierebaum::Begrenze(f.text, 4096);
    EXPECT_EQ(r, f.erwartet) << f.text.size();
    EXPECT_LE(r.size(), 4096u);
  }
}

TEST(Umrechnung, EndlichProzentBedienbar) {
  struct Zahl {
    double x, endlich, prozent;
  } zahlen[] = {{kNaN, 0, -1},   {kInf, 0, -1}, {-kInf, 0, -1},   {1e308, 1e308, 100}, {-1e308, -1e308, -1},
                {150, 150, 100}, {-1, -1, -1},  {-1.5, -1.5, -1}, {42.5, 42.5, 42.5}};
  for (const Zahl& z : zahlen) {
    EXPECT_EQ(Barrierebaum::Endlich(z.x), z.endlich) << z.x;
    EXPECT_EQ(Barrierebaum::Prozent(z.x), z.prozent) << z.x;
  }
  using M = BarriereMuster;
  EXPECT_TRUE(Barrierebaum::Bedienbar(M::Ausloesen, AutomationZustand::Keiner));
  EXPECT_TRUE(Barrierebaum::Bedienbar(M::Text, AutomationZustand::Keiner));
  EXPECT_TRUE(Barrierebaum::Bedienbar(M::Gitter, AutomationZustand::Keiner));
  EXPECT_FALSE(Barrierebaum::Bedienbar(M::Bildlauf | M::Gittereintrag | M::Verschieben, AutomationZustand::Aktiv));
  EXPECT_TRUE(Barrierebaum::Bedienbar(M::Keine, AutomationZustand::Fokussierbar));
}

TEST(ImFenster, NullBleibtNullUnendlichWirdNull) {
  auto wurzel = Probeelement::Neu(AutomationRolle::Gruppe, u"", {0, 0, 500, 500});
  auto& kind = wurzel->Kind(Probeelement::Neu(AutomationRolle::Gruppe, u"", {10, 20, 30, 40}));
  auto& weit = wurzel->Kind(Probeelement::Neu(AutomationRolle::Gruppe, u"", {1e308, 0, 1e308, 5}));
  EXPECT_EQ(Barrierebaum::ImFenster(kind, {0, 0, 0, 0}), Rect{});
  EXPECT_EQ(Barrierebaum::ImFenster(kind, {0, 0, 30, 40}), (Rect{10, 20, 30, 40}));
  EXPECT_EQ(Barrierebaum::ImFenster(kind, {0, 0, 0, 5}), (Rect{10, 20, 0, 5}));
  EXPECT_EQ(Barrierebaum::ImFenster(weit, {0, 0, 1e308, 5}), Rect{});
  EXPECT_EQ(Barrierebaum::ImFenster(kind, {kNaN, 0, 1, 1}), Rect{});
}

// A window root whose content holds the probes; the tree builds nodes for them directly.
struct Knotenprobe {
  std::shared_ptr<StackPanel> inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  Barrierebaum baum{wurzel.get()};

  BarriereKnoten Baue(UIElement& e) {
    AutomationPeer* p = baum.Peer(e);
    return baum.Knoten(*p, e, baum.Rolle(*p, e), 7, {3, 4}, nullptr);
  }
};

TEST(Knoten, FelderAusDemPeer) {
  Knotenprobe k;
  auto e = Probeelement::Neu(AutomationRolle::Schieberegler, u"Lautstärke", {5, 6, 70, 8});
  k.inhalt->Children().Add(e);
  e->position = 2;
  e->groesse = -3;
  test::Probebereich bereich;
  bereich.wert = kNaN;
  bereich.maximum = kInf;
  bereich.klein = 0.5;
  test::Probebildlauf lauf;
  lauf.h = kNaN;
  lauf.v = 30;
  lauf.sichtH = 150;
  e->muster[PatternInterface::RangeValue] = &bereich;
  e->muster[PatternInterface::Scroll] = &lauf;
  const BarriereKnoten n = k.Baue(*e);
  EXPECT_EQ(n.Id, e->GespeicherterPeer()->Id());
  EXPECT_EQ(n.Eltern, 7);
  EXPECT_EQ(n.Kinder, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(n.Rolle, AutomationRolle::Schieberegler);
  EXPECT_EQ(n.Name, u"Lautstärke");
  EXPECT_EQ(n.Muster, BarriereMuster::Bereich | BarriereMuster::Bildlauf);
  EXPECT_EQ(n.Bereich, (BarriereBereich{0, 0, 0, 0.5, 10, false}));
  EXPECT_EQ(n.Bildlauf, (BarriereBildlauf{-1, 30, 100, 100, true, false}));
  EXPECT_EQ(n.Rechteck, (Rect{5, 6, 70, 8}));
  EXPECT_EQ(n.PositionImSatz, 2);
  EXPECT_EQ(n.SatzGroesse, 0);
  EXPECT_EQ(n.Zeile, -1);
  EXPECT_EQ(n.Spalte, -1);
  EXPECT_EQ(n.Klappzustand, ExpandCollapseState::LeafNode);
  EXPECT_FALSE(n.WertNurLesen);
}

TEST(Knoten, KennwortfeldZeigtWederWertNochText) {
  Knotenprobe k;
  auto e = Probeelement::Neu(AutomationRolle::Kennwortfeld, u"Kennwort");
  k.inhalt->Children().Add(e);
  e->kennwort = true;
  test::Probewert wert;
  wert.wert = u"geheim";
  test::Probetext text;
  text.laenge = 6;
  e->muster[PatternInterface::Value] = &wert;
  e->muster[PatternInterface::Text] = &text;
  const BarriereKnoten n = k.Baue(*e);
  EXPECT_TRUE(n.IstKennwort);
  EXPECT_EQ(n.Wert, u"");
  EXPECT_EQ(n.Text, BarriereText{});
  EXPECT_TRUE(Hat(n.Muster, BarriereMuster::Wert));

  e->kennwort = false;
  const BarriereKnoten offen = k.Baue(*e);
  EXPECT_EQ(offen.Wert, u"geheim");
  // A text pattern on another element than a text block or box reads no caret.
  EXPECT_EQ(offen.Text.Laenge, 6);
}

TEST(Knoten, BeschriftungUndHilfetextAlsName) {
  Knotenprobe k;
  auto label = FrameworkElement::Neu<TextBlock>();
  label->SetText(u"  E-Mail :  ");
  auto feld = Probeelement::Neu(AutomationRolle::Eingabefeld);
  auto knopf = Probeelement::Neu(AutomationRolle::Schaltflaeche);
  auto hilfeknopf = Probeelement::Neu(AutomationRolle::Schaltflaeche);
  hilfeknopf->hilfe = u"Sendet die Nachricht";
  hilfeknopf->SetFocusable(true);
  auto stummerknopf = Probeelement::Neu(AutomationRolle::Text);
  stummerknopf->hilfe = u"Nur Hilfe";
  k.inhalt->Children().Add(label);
  k.inhalt->Children().Add(feld);
  k.inhalt->Children().Add(knopf);
  k.inhalt->Children().Add(hilfeknopf);
  k.inhalt->Children().Add(stummerknopf);
  EXPECT_EQ(k.Baue(*feld).Name, u"E-Mail");
  // No label fallback for buttons, even after a text block.
  EXPECT_EQ(k.Baue(*knopf).Name, u"");
  const BarriereKnoten h = k.Baue(*hilfeknopf);
  EXPECT_EQ(h.Name, u"Sendet die Nachricht");
  EXPECT_EQ(h.Hilfetext, u"");
  const BarriereKnoten s = k.Baue(*stummerknopf);
  EXPECT_EQ(s.Name, u"");
  EXPECT_EQ(s.Hilfetext, u"Nur Hilfe");
}

TEST(Knoten, AuswahlZelleUndGrenzen) {
  Knotenprobe k;
  auto liste = Probeelement::Neu(AutomationRolle::Liste);
  k.inhalt->Children().Add(liste);
  std::vector<std::shared_ptr<Probeelement>> eintraege;
  test::Probeauswahl auswahl;
  for (int i = 0; i < 20'000; ++i) {
    eintraege.push_back(Probeelement::Neu(AutomationRolle::Listeneintrag));
    k.baum.Peer(*eintraege.back());
    auswahl.gewaehlt.push_back(eintraege.back().get());
  }
  auto ohnePeer = Probeelement::Neu(AutomationRolle::Listeneintrag);
  auswahl.gewaehlt.insert(auswahl.gewaehlt.begin(), {nullptr, ohnePeer.get()});
  liste->muster[PatternInterface::Selection] = &auswahl;
  liste->name = Einheiten(5000);
  const BarriereKnoten n = k.Baue(*liste);
  ASSERT_EQ(n.Auswahl.size(), 9'998u);
  EXPECT_EQ(n.Auswahl.front(), eintraege.front()->GespeicherterPeer()->Id());
  EXPECT_TRUE(n.MehrfachAuswahl);
  EXPECT_FALSE(n.AuswahlNoetig);
  EXPECT_EQ(n.Name.size(), 4096u);

  auto zelle = Probeelement::Neu(AutomationRolle::Tabellenzelle, u"x");
  k.inhalt->Children().Add(zelle);
  test::Probezelle z;
  z.zeile = -4;
  z.spalte = 3;
  z.gitter = liste.get();
  zelle->muster[PatternInterface::GridItem] = &z;
  const BarriereKnoten c = k.Baue(*zelle);
  EXPECT_EQ(c.Zeile, -1);
  EXPECT_EQ(c.Spalte, 3);
  EXPECT_EQ(c.Gitter, liste->GespeicherterPeer()->Id());
}

TEST(Knoten, FehlerDesPeersGebenDenErsatzwert) {
  Knotenprobe k;
  test::TestSenke senke(true);
  auto e = Probeelement::Neu(AutomationRolle::Eingabefeld, u"Peername");
  k.inhalt->Children().Add(e);
  e->Automation().Setze(AutomationFeld::Name, std::u16string(u"Erklärt"));
  e->wirf = {"Name", "Position", "Muster"};
  const BarriereKnoten n = k.Baue(*e);
  EXPECT_EQ(n.Name, u"Erklärt");
  EXPECT_EQ(n.PositionImSatz, 0);
  EXPECT_EQ(n.Muster, BarriereMuster::Keine);
  // Reported once within a build: the first failure, "Muster" comes first in the order.
  ASSERT_EQ(senke.Texte().size(), 1u);
  EXPECT_EQ(senke.Texte()[0], "Kaputt: Muster");
}

TEST(Knoten, UnbehandelterFehlerDesPeersEndetDenBau) {
  Knotenprobe k;
  test::TestSenke senke(false);
  auto e = Probeelement::Neu(AutomationRolle::Eingabefeld);
  k.inhalt->Children().Add(e);
  e->wirf = {"Hilfe"};
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { k.Baue(*e); }), "Kaputt: Hilfe");
}

TEST(Beschriftung, DavorUndVon) {
  auto panel = FrameworkElement::Neu<StackPanel>();
  auto text = [](std::u16string_view t) {
    auto b = FrameworkElement::Neu<TextBlock>();
    b->SetText(t);
    return b;
  };
  auto erstes = Probeelement::Neu(AutomationRolle::Eingabefeld);
  auto a = text(u" Name ：");
  auto versteckt = text(u"Versteckt");
  versteckt->SetVisibility(Visibility::Collapsed);
  auto zweites = Probeelement::Neu(AutomationRolle::Eingabefeld);
  auto knopf = Probeelement::Neu(AutomationRolle::Schaltflaeche);
  auto drittes = Probeelement::Neu(AutomationRolle::Eingabefeld);
  for (const std::shared_ptr<UIElement>& e :
       std::vector<std::shared_ptr<UIElement>>{erstes, a, versteckt, zweites, knopf, drittes})
    panel->Children().Add(e);
  EXPECT_EQ(Beschriftung::Davor(erstes.get()), std::nullopt);
  EXPECT_EQ(Beschriftung::Davor(zweites.get()), u"Name");
  EXPECT_EQ(Beschriftung::Davor(drittes.get()), std::nullopt);
  auto ohnePanel = Probeelement::Neu(AutomationRolle::Eingabefeld);
  EXPECT_EQ(Beschriftung::Davor(ohnePanel.get()), std::nullopt);
  EXPECT_EQ(Beschriftung::Von(ohnePanel.get()), u"");

  auto box = FrameworkElement::Neu<test::Probebox>();
  box->SetPlaceholderText(std::make_shared<const std::u16string>(u"  Suchen …  "));
  EXPECT_EQ(Beschriftung::Von(box.get()), u"Suchen …");
  panel->Children().Add(text(u"Ort:"));
  panel->Children().Add(box);
  EXPECT_EQ(Beschriftung::Von(box.get()), u"Ort");
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([] { Beschriftung::Von(nullptr); }),
            basis::ArgumentNullFehler("feld").what());
}

}  // namespace
}  // namespace varnek::ui
