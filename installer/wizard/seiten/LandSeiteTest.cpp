#include "installer/wizard/seiten/LandSeite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/wahl/FeiertageDe.h"
#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/RegionSeite.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/StackPanel.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

std::string Text(const ui::TextBlock& t) { return t.TextZeiger() ? Zeichenwandel::Utf8(*t.TextZeiger()) : ""; }

std::vector<ui::RadioButton*> Optionen(LandSeite& s) {
  std::vector<ui::RadioButton*> o;
  auto* p = dynamic_cast<ui::StackPanel*>(s.Content().Element());
  if (!p) return o;
  for (ui::UIElement* k : p->Children())
    if (auto* r = dynamic_cast<ui::RadioButton*>(k)) o.push_back(r);
  return o;
}

std::string Beschriftung(const ui::RadioButton& r) {
  const auto* b = dynamic_cast<const ui::TextBlock*>(r.Content().Element());
  return b ? Text(*b) : "";
}

std::vector<std::string> Eintraege(const ui::ComboBox& c) {
  std::vector<std::string> e;
  for (std::int32_t i = 0; i < c.Items().Count(); ++i) {
    const ui::Objekt o = c.Items()[i];
    e.push_back(o.Text() ? Zeichenwandel::Utf8(*o.Text()) : "?");
  }
  return e;
}

std::optional<std::string> Gewaehlt(const ui::ComboBox& c) {
  const ui::Objekt o = c.SelectedItem();
  if (!o.Text()) return std::nullopt;
  return Zeichenwandel::Utf8(*o.Text());
}

const std::vector<std::string> Kantone = {"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL", "JU", "LU", "NE", "NW",
                                          "OW", "SG", "SH", "SO", "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH", "GR"};

TEST(LandSeite, DreiLaenderUndIhreFolgen) {
  WahlZustand z(nullptr, Installationswahl{});
  auto land = ui::FrameworkElement::Neu<LandSeite>(&z);
  auto region = ui::FrameworkElement::Neu<RegionSeite>(&z);
  int meldungen = 0;
  auto abo = land->Geaendert().Abonniere([&](AssistentSeite&) { ++meldungen; });
  EXPECT_EQ(land->Titel(), "Land");
  EXPECT_EQ(land->Fehler(), std::nullopt);
  const auto o = Optionen(*land);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(Beschriftung(*o[0]), "Schweiz");
  EXPECT_EQ(Beschriftung(*o[1]), "Deutschland");
  EXPECT_EQ(Beschriftung(*o[2]), "Österreich");
  EXPECT_EQ(o[0]->IsChecked(), true);
  EXPECT_EQ(o[1]->IsChecked(), false);
  EXPECT_EQ(o[0]->GroupName(), u"land");

  // Switzerland: the 26 cantons sorted, Valais selected.
  region->BeimZeigen();
  EXPECT_TRUE(region->Sichtbar());
  EXPECT_EQ(region->Titel(), "Kanton");
  EXPECT_EQ(Text(region->Fragetext()), "In welchem Kanton?");
  std::vector<std::string> kantone = Kantone;
  std::sort(kantone.begin(), kantone.end());
  EXPECT_EQ(Eintraege(region->Auswahl()), kantone);
  EXPECT_EQ(Gewaehlt(region->Auswahl()), "VS");
  EXPECT_EQ(region->Fehler(), std::nullopt);
  EXPECT_EQ(region->Auswahl().MinWidth(), 220);

  // CH → DE clears the region; the page then asks for a federal state.
  o[1]->SetIsChecked(true);
  EXPECT_EQ(z.Wahl.Land, "DE");
  EXPECT_EQ(z.Wahl.Region, std::nullopt);
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(region->Titel(), "Bundesland");
  EXPECT_EQ(region->Fehler(), "Bitte ein Bundesland wählen.");
  region->BeimZeigen();
  EXPECT_EQ(Text(region->Fragetext()), "In welchem Bundesland?");
  const auto& laender = FeiertageDe::Laender();
  EXPECT_EQ(Eintraege(region->Auswahl()), std::vector<std::string>(laender.begin(), laender.end()));
  EXPECT_EQ(region->Auswahl().Items().Count(), 16);
  EXPECT_EQ(Gewaehlt(region->Auswahl()), std::nullopt);
  EXPECT_EQ(z.Wahl.Region, std::nullopt);
  EXPECT_EQ(region->Fehler(), "Bitte ein Bundesland wählen.");

  int regionMeldungen = 0;
  auto aboRegion = region->Geaendert().Abonniere([&](AssistentSeite&) { ++regionMeldungen; });
  region->Auswahl().SetSelectedIndex(1);
  EXPECT_EQ(z.Wahl.Region, Eintraege(region->Auswahl())[1]);
  EXPECT_EQ(regionMeldungen, 1);
  EXPECT_EQ(region->Fehler(), std::nullopt);
  // A selection that is no text (none) stores and raises nothing.
  region->Auswahl().SetSelectedItem(ui::Objekt());
  EXPECT_EQ(z.Wahl.Region, Eintraege(region->Auswahl())[1]);
  EXPECT_EQ(regionMeldungen, 1);

  // DE → CH gives Valais, which the canton list then shows selected.
  o[0]->SetIsChecked(true);
  EXPECT_EQ(z.Wahl.Land, "CH");
  EXPECT_EQ(z.Wahl.Region, "VS");
  region->BeimZeigen();
  EXPECT_EQ(Text(region->Fragetext()), "In welchem Kanton?");
  EXPECT_EQ(Eintraege(region->Auswahl()), kantone);
  EXPECT_EQ(Gewaehlt(region->Auswahl()), "VS");
  EXPECT_EQ(z.Wahl.Region, "VS");

  // Austria: no region, the page is skipped and blocks nothing.
  o[2]->SetIsChecked(true);
  EXPECT_EQ(z.Wahl.Land, "AT");
  EXPECT_EQ(z.Wahl.Region, std::nullopt);
  EXPECT_FALSE(region->Sichtbar());
  EXPECT_EQ(region->Fehler(), std::nullopt);
  region->BeimZeigen();
  EXPECT_EQ(region->Auswahl().Items().Count(), 0);
  EXPECT_EQ(meldungen, 3);
}

// A choice read from elsewhere may name a country or region the lists lack.
TEST(LandSeite, FremdeWerte) {
  Installationswahl w;
  w.Land = "FR";
  w.Region = "IDF";
  WahlZustand z(nullptr, w);
  auto land = ui::FrameworkElement::Neu<LandSeite>(&z);
  auto region = ui::FrameworkElement::Neu<RegionSeite>(&z);
  for (auto* o : Optionen(*land)) EXPECT_EQ(o->IsChecked(), false);
  EXPECT_EQ(land->Fehler(), "Bitte die Schweiz, Deutschland oder Österreich wählen.");
  EXPECT_FALSE(region->Sichtbar());

  z.Wahl.Land = "CH";
  z.Wahl.Region = "vs";
  region->BeimZeigen();
  // Codes compare by their characters: "vs" is no canton.
  EXPECT_EQ(Gewaehlt(region->Auswahl()), std::nullopt);
  EXPECT_EQ(region->Fehler(), "Bitte einen Kanton wählen.");
  EXPECT_EQ(z.Wahl.Region, "vs");
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
