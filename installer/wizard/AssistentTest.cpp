#include "installer/wizard/Assistent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "installer/wizard/testhilfe/Testseite.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Testseite;

struct Aufbau {
  std::vector<std::shared_ptr<Testseite>> seiten;
  int abgeschlossen = 0;
  std::shared_ptr<Assistent> a;

  // One page per entry; false marks an invisible page.
  explicit Aufbau(const std::vector<bool>& sichtbar) {
    Assistent::Seiten liste;
    for (std::size_t i = 0; i < sichtbar.size(); ++i) {
      seiten.push_back(ui::FrameworkElement::Neu<Testseite>("Seite " + std::to_string(i + 1), sichtbar[i]));
      liste.push_back(seiten.back());
    }
    a = ui::FrameworkElement::Neu<Assistent>(liste, "Installieren", [this] { ++abgeschlossen; });
  }
  std::string Knopftext() const {
    return basis::Utf8(a->Weiterknopf()->Content().Textform(), basis::Schlecht::Ablehnen);
  }
  std::string Fehlerzeile() const { return basis::Utf8(*a->Fehlerzeile()->TextZeiger(), basis::Schlecht::Ablehnen); }
  bool KrumeSichtbar(std::size_t j) const {
    return a->Brotkrumen()->Children()[static_cast<std::int32_t>(j)]->Visibility() == ui::Visibility::Visible;
  }
  // The top row holds whichever of breadcrumb and header is in the tree.
  bool KopfGezeigt() const { return a->Kopf()->VisualParent() != nullptr; }
  bool KrumenGezeigt() const { return a->Brotkrumen()->VisualParent() != nullptr; }
};

TEST(Assistent, FalscheSeitenlisten) {
  try {
    Assistent a({}, "Installieren", [] {});
    FAIL();
  } catch (const basis::BereichFehler& f) {
    EXPECT_EQ(f.Parameter(), "seiten.Count");
  }
  try {
    Assistent a({ui::FrameworkElement::Neu<Testseite>("A"), nullptr}, "Installieren", [] {});
    FAIL();
  } catch (const basis::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "seiten");
  }
}

// 1, 7 and 8 pages: breadcrumb up to 7, header from 8; the finish text and the action on the
// last page.
TEST(Assistent, SeitenzahlBestimmtKopf) {
  struct Fall {
    std::size_t seiten;
    bool kopf;
    const char* schritt;
  };
  for (const Fall f : {Fall{1, false, "Schritt 1 von 1: Seite 1"}, Fall{7, false, "Schritt 1 von 7: Seite 1"},
                       Fall{8, true, "Schritt 1 von 8: Seite 1"}}) {
    SCOPED_TRACE(f.seiten);
    Aufbau t(std::vector<bool>(f.seiten, true));
    EXPECT_EQ(t.KopfGezeigt(), f.kopf);
    EXPECT_EQ(t.KrumenGezeigt(), !f.kopf);
    EXPECT_EQ(t.a->Schritt(), f.schritt);
    // The hidden one is kept up to date all the same.
    EXPECT_EQ(basis::Utf8(*t.a->Kopf()->TextZeiger(), basis::Schlecht::Ablehnen), f.schritt);
    EXPECT_EQ(t.a->Brotkrumen()->Children().Count(), static_cast<std::int32_t>(f.seiten));
    EXPECT_FALSE(t.a->Zurueckknopf()->IsEnabled());
    for (std::size_t i = 1; i < f.seiten; ++i) {
      EXPECT_EQ(t.Knopftext(), "Weiter");
      t.a->Weiterknopf()->Klicke();
      EXPECT_EQ(t.a->Index(), i);
      EXPECT_TRUE(t.a->Zurueckknopf()->IsEnabled());
    }
    EXPECT_EQ(t.Knopftext(), "Installieren");
    EXPECT_EQ(t.abgeschlossen, 0);
    t.a->Weiterknopf()->Klicke();
    EXPECT_EQ(t.abgeschlossen, 1);
    EXPECT_EQ(t.a->Index(), f.seiten - 1);
  }
}

TEST(Assistent, UnsichtbareSeitenWerdenUebersprungen) {
  // An invisible middle page is skipped both ways; an invisible tail makes the page the last.
  Aufbau t({true, false, true, false, false});
  EXPECT_EQ(t.a->Schritt(), "Schritt 1 von 2: Seite 1");
  t.a->Weiter();
  EXPECT_EQ(t.a->Index(), 2u);
  EXPECT_EQ(t.Knopftext(), "Installieren");
  EXPECT_EQ(t.a->Schritt(), "Schritt 2 von 2: Seite 3");
  EXPECT_FALSE(t.KrumeSichtbar(1));
  EXPECT_FALSE(t.KrumeSichtbar(3));
  EXPECT_EQ(t.seiten[1]->Gezeigt, 0);
  t.a->Zurueckblaettern();
  EXPECT_EQ(t.a->Index(), 0u);
  EXPECT_EQ(t.a->Naechste(0, -1), std::nullopt);
  EXPECT_EQ(t.a->Naechste(4, +1), std::nullopt);
  EXPECT_EQ(t.a->Naechste(4, -1), std::optional<std::size_t>(2));
}

// Header and button follow a change at once; the breadcrumb only at the next Zeige.
TEST(Assistent, SpaeterSichtbareSeite) {
  Aufbau t({true, true, false});
  t.a->Weiter();
  EXPECT_EQ(t.Knopftext(), "Installieren");
  EXPECT_EQ(t.a->Schritt(), "Schritt 2 von 2: Seite 2");
  t.seiten[2]->SetzeSichtbar(true);
  EXPECT_EQ(t.Knopftext(), "Weiter");
  EXPECT_EQ(basis::Utf8(*t.a->Kopf()->TextZeiger(), basis::Schlecht::Ablehnen), "Schritt 2 von 3: Seite 2");
  EXPECT_FALSE(t.KrumeSichtbar(2));
  t.a->Zurueckblaettern();
  EXPECT_TRUE(t.KrumeSichtbar(2));
  // A shown page that turns invisible keeps its entry until it is left.
  t.seiten[0]->SetzeSichtbar(false);
  EXPECT_TRUE(t.KrumeSichtbar(0));
  EXPECT_EQ(t.a->Schritt(), "Schritt 1 von 3: Seite 1");
  t.a->Weiter();
  EXPECT_FALSE(t.KrumeSichtbar(0));
  EXPECT_FALSE(t.a->Zurueckknopf()->IsEnabled());
}

TEST(Assistent, FehlerHaeltDieSeite) {
  struct Fall {
    std::optional<std::string> fehler;
    bool zeileSichtbar;
  };
  for (const Fall& f : {Fall{"Bitte einen Kanton wählen.", true}, Fall{"", false}}) {
    Aufbau t({true, true, true});
    t.a->Weiter();
    t.seiten[1]->SetzeFehler(f.fehler);
    EXPECT_FALSE(t.a->Weiterknopf()->IsEnabled());
    EXPECT_EQ(t.a->Fehlerzeile()->Visibility() == ui::Visibility::Visible, f.zeileSichtbar);
    EXPECT_EQ(t.Fehlerzeile(), *f.fehler);
    // "Weiter" does nothing, not even on the last page; "Zurück" goes back.
    t.a->Weiter();
    EXPECT_EQ(t.a->Index(), 1u);
    t.a->Zurueckknopf()->Klicke();
    EXPECT_EQ(t.a->Index(), 0u);
    EXPECT_TRUE(t.a->Weiterknopf()->IsEnabled());
    EXPECT_EQ(t.a->Fehlerzeile()->Visibility(), ui::Visibility::Collapsed);
    t.a->Weiter();
    t.seiten[1]->SetzeFehler(std::nullopt);
    EXPECT_TRUE(t.a->Weiterknopf()->IsEnabled());
    EXPECT_EQ(t.Fehlerzeile(), "");
  }
  Aufbau eine({true});
  eine.seiten[0]->SetzeFehler("Nein.");
  eine.a->Weiter();
  EXPECT_EQ(eine.abgeschlossen, 0);
}

TEST(Assistent, UnsichtbareErsteSeiteKommtZuerst) {
  Aufbau t({false, true});
  EXPECT_EQ(t.a->Index(), 0u);
  EXPECT_EQ(t.seiten[0]->Gezeigt, 1);
  EXPECT_EQ(t.a->Seitenplatz()->Content().Element(), t.seiten[0].get());
  EXPECT_FALSE(t.a->Zurueckknopf()->IsEnabled());
  EXPECT_TRUE(t.KrumeSichtbar(0));
  EXPECT_EQ(t.a->Schritt(), "Schritt 1 von 2: Seite 1");
  t.a->Weiter();
  EXPECT_FALSE(t.a->Zurueckknopf()->IsEnabled());
  EXPECT_FALSE(t.KrumeSichtbar(0));
}

// The order of one show: BeimZeigen before the page enters the host, weights and opacities by
// position, and Fehler read twice per refresh and once more by Weiter.
TEST(Assistent, ReihenfolgeUndLesungen) {
  Aufbau t({true, true, true});
  const Assistent* a = t.a.get();
  bool schonDrin = true;
  t.seiten[1]->BeimZeigenTun = [&] { schonDrin = a->Seitenplatz()->Content().Element() == t.seiten[1].get(); };
  t.a->Weiter();
  EXPECT_FALSE(schonDrin);
  const auto& krumen = t.a->Brotkrumen()->Children();
  const std::int32_t gewicht[] = {400, 700, 400};
  const double deckung[] = {1.0, 1.0, 0.55};
  for (std::int32_t j = 0; j < 3; ++j) {
    const auto* k = dynamic_cast<const ui::TextBlock*>(krumen[j]);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetValue(ui::TextBlock::FontWeightProperty), gewicht[j]);
    EXPECT_EQ(k->Opacity(), deckung[j]);
  }
  t.seiten[1]->FehlerGelesen = 0;
  t.a->Auffrischen();
  EXPECT_EQ(t.seiten[1]->FehlerGelesen, 2);
  t.seiten[1]->SetzeFehler("Falsch.");
  EXPECT_EQ(t.seiten[1]->FehlerGelesen, 4);
  t.a->Weiter();
  EXPECT_EQ(t.seiten[1]->FehlerGelesen, 5);
  // A change event of another page refreshes too, but never reweighs the breadcrumb.
  t.seiten[2]->SetzeSichtbar(true);
  EXPECT_EQ(t.seiten[1]->FehlerGelesen, 7);
  EXPECT_THROW(t.a->Zeige(3), basis::BereichFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
