// Each page of this folder drawn headless under the light Fluent theme, for a person to look
// at (PNG files in the build folder).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "installer/wizard/seiten/GruppenSeite.h"
#include "installer/wizard/seiten/KennwortSeite.h"
#include "installer/wizard/seiten/LandSeite.h"
#include "installer/wizard/seiten/RegionSeite.h"
#include "installer/wizard/seiten/SprachenSeite.h"
#include "installer/wizard/seiten/ZusammenfassungSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenfenster.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// Draws seven pictures from six page types, RegionSeite appearing once with the default choice and
// once with a German one. The check on colours catches a blank picture; whether the layout is
// right is left to the person looking.
TEST(Einrichtungsbilder, JedeSeite) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  // One picture: its file name, the change made to the default choice, and the function that
  // builds the page on the finished state.
  struct Fall {
    const char* datei;
    std::function<void(Installationswahl&)> wahl;
    std::function<std::shared_ptr<AssistentSeite>(WahlZustand&)> seite;
  };
  const Fall faelle[] = {
      {"seite_land.png", [](Installationswahl&) {},
       [](WahlZustand& z) { return ui::FrameworkElement::Neu<LandSeite>(&z); }},
      {"seite_kanton.png", [](Installationswahl&) {},
       [](WahlZustand& z) { return ui::FrameworkElement::Neu<RegionSeite>(&z); }},
      {"seite_bundesland.png",
       [](Installationswahl& w) {
         w.Land = "DE";
         w.Region = "BY";
       },
       [](WahlZustand& z) { return ui::FrameworkElement::Neu<RegionSeite>(&z); }},
      {"seite_sprachen.png",
       [](Installationswahl& w) {
         w.Sprachen = {"de", "en", "fr"};
       },
       [](WahlZustand& z) { return ui::FrameworkElement::Neu<SprachenSeite>(&z); }},
      {"seite_gruppen.png",
       [](Installationswahl& w) {
         // Relies on the default choice having at least one group.
         w.Gruppen[0].Ordner = {"C:\\Post\\Steuern", "D:\\Scan"};
       },
       [](WahlZustand& z) { return ui::FrameworkElement::Neu<GruppenSeite>(&z); }},
      {"seite_kennwort.png", [](Installationswahl&) {},
       [](WahlZustand& z) {
         auto s = ui::FrameworkElement::Neu<KennwortSeite>(&z);
         // The password goes into the page's own box, so this case needs the page built first and
         // leaves the choice function empty.
         s->Kennwort().SetPassword(u"richtig-lang");
         return s;
       }},
      {"seite_zusammenfassung.png",
       [](Installationswahl& w) {
         w.Gruppen[0].Ordner = {"C:\\Post\\Steuern"};
         w.Sprachen = {"de", "fr"};
       },
       [](WahlZustand& z) { return ui::FrameworkElement::Neu<ZusammenfassungSeite>(&z, "Installieren"); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    // Each case starts from a fresh default, so one case's languages or folders do not show up in
    // the next picture.
    Installationswahl w = Installationswahl::Vorgabe(
        Orte{"C:\\Users\\anna\\AppData\\Local\\Varnek\\Fristwerk", "C:\\Users\\anna\\Fristwerk"});
    // Applied before the state and page exist, so the page is built on the changed choice.
    f.wahl(w);
    // Declared before the page, which holds a pointer to it, and therefore destroyed after it.
    WahlZustand z(nullptr, w);
    auto s = f.seite(z);
    // No wizard runs here, so the test itself tells the page that it is being shown.
    s->BeimZeigen();
    test::Seitenfenster fenster(s, 860, 520);
    fenster.Schreibe(f.datei);
    const auto& flaeche = fenster.Fenster->LetzteFlaeche();
    // Ends the test at a missing surface, since the next lines dereference it.
    ASSERT_TRUE(flaeche);
    // Something was drawn on the background: more than a handful of colours.
    std::set<std::uint32_t> farben(flaeche->Pixel().begin(), flaeche->Pixel().end());
    // Nine different pixel values are the least that passes.
    EXPECT_GT(farben.size(), 8u);
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
