// Each set-up page drawn by the software rasteriser in a headless window with the Fluent
// theme, for a person to look at (seite_*.png in the build folder). Not under Wine: its test
// prefix has no fonts, and the checks measure text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "installer/wizard/seiten/ApiSchluesselSeite.h"
#include "installer/wizard/seiten/AutostartSeite.h"
#include "installer/wizard/seiten/BriefordnerSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/GruppenSeite.h"
#include "installer/wizard/seiten/KennwortSeite.h"
#include "installer/wizard/seiten/KiSeite.h"
#include "installer/wizard/seiten/LandSeite.h"
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/OllamaSeite.h"
#include "installer/wizard/seiten/PortSeite.h"
#include "installer/wizard/seiten/ProgrammordnerSeite.h"
#include "installer/wizard/seiten/RegionSeite.h"
#include "installer/wizard/seiten/SprachenSeite.h"
#include "installer/wizard/seiten/TesseractSeite.h"
#include "installer/wizard/seiten/VerknuepfungenSeite.h"
#include "installer/wizard/seiten/ZusammenfassungSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// One picture to draw: the file name, a factory for the page and an optional change to the choice.
// Without wahl the page shows the probe's default choice.
struct Bild {
  using Mache = std::function<std::shared_ptr<AssistentSeite>(test::Seitenprobe&)>;
  using Wahl = std::function<void(Installationswahl&)>;
  Bild(const char* d, Mache m, Wahl w = nullptr) : datei(d), mache(std::move(m)), wahl(std::move(w)) {}
  const char* datei;
  Mache mache;
  // Changes the default choice before the page is made.
  Wahl wahl;
};

// Makes a page that needs no further constructor arguments and returns it as its base type, so
// that one table can hold different page classes.
template <typename S>
std::shared_ptr<AssistentSeite> Mit(test::Seitenprobe& p) {
  return p.Mache<S>();
}

TEST(Seitenbilder, JedeSeite) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  // Each row is independent of the others. Pages that would look bare with the default choice get
  // sample input, either in the factory, once the controls exist, or in the change to the choice.
  const Bild bilder[] = {
      {"seite_programmordner.png", Mit<ProgrammordnerSeite>},
      {"seite_briefordner.png", Mit<BriefordnerSeite>},
      {"seite_port.png", Mit<PortSeite>},
      {"seite_ki.png", Mit<KiSeite>},
      {"seite_api_schluessel.png",
       [](test::Seitenprobe& p) {
         auto s = p.Mache<ApiSchluesselSeite>();
         // The password goes in after this call, and the loop calls BeimZeigen() once more, so the
         // picture shows the page after two calls.
         s->BeimZeigen();
         s->Schluesselfeld().SetPassword(u"sk-probe");
         return std::shared_ptr<AssistentSeite>(s);
       }},
      {"seite_ollama.png", Mit<OllamaSeite>},
      {"seite_tesseract.png", Mit<TesseractSeite>},
      {"seite_lesemodell.png", Mit<LokalesLesemodellSeite>},
      {"seite_textmodell.png", Mit<LokalesTextmodellSeite>},
      {"seite_claude_code.png", Mit<ClaudeCodeSeite>},
      {"seite_autostart.png", Mit<AutostartSeite>},
      {"seite_verknuepfungen.png", Mit<VerknuepfungenSeite>},
      {"seite_land.png", Mit<LandSeite>},
      {"seite_kanton.png", Mit<RegionSeite>},
      {"seite_bundesland.png", Mit<RegionSeite>,
       [](Installationswahl& w) {
         // The same page class as the canton picture; only the country differs. The region is one
         // of the German codes, so the combo box has an entry to select.
         w.Land = "DE";
         w.Region = "BY";
       }},
      {"seite_sprachen.png", Mit<SprachenSeite>,
       [](Installationswahl& w) {
         w.Sprachen = {"de", "en", "fr"};
       }},
      {"seite_gruppen.png", Mit<GruppenSeite>,
       [](Installationswahl& w) {
         // Relies on the default choice having at least one group. The paths are sample text for
         // the picture.
         w.Gruppen[0].Ordner = {"C:\\Post\\Steuern", "D:\\Scan"};
       }},
      {"seite_kennwort.png",
       [](test::Seitenprobe& p) {
         auto s = p.Mache<KennwortSeite>();
         s->Kennwort().SetPassword(u"richtig-lang");
         return std::shared_ptr<AssistentSeite>(s);
       }},
      {"seite_zusammenfassung.png",
       [](test::Seitenprobe& p) {
         // This page takes an extra constructor argument, which Mit cannot pass on.
         return std::shared_ptr<AssistentSeite>(p.Mache<ZusammenfassungSeite>("Installieren"));
       },
       [](Installationswahl& w) {
         w.Gruppen[0].Ordner = {"C:\\Post\\Steuern"};
         w.Sprachen = {"de", "fr"};
       }},
  };
  for (const Bild& b : bilder) {
    SCOPED_TRACE(b.datei);
    // A fresh probe for each picture keeps a changed country or language list from reaching the
    // next one.
    test::Seitenprobe probe;
    // Must happen before the page is made: SprachenSeite, for one, reads the choice only in its
    // constructor, so a later change would leave its boxes unticked.
    if (b.wahl) b.wahl(probe.Zustand.Wahl);
    auto seite = b.mache(probe);
    // RegionSeite fills its list and sets its question here. Without this call the combo box would
    // be empty and the page for Germany would ask for a canton.
    seite->BeimZeigen();
    test::Seitenfenster fenster(seite, 860, 520);
    fenster.Schreibe(b.datei);
    const auto& flaeche = fenster.Fenster->LetzteFlaeche();
    // A failed ASSERT leaves the whole test, so the pictures after this one are not drawn; a
    // failed EXPECT lets the loop go on.
    ASSERT_TRUE(flaeche);
    // Laid out with text: the question's block has a size, and something was drawn on the
    // background (more than a handful of colours).
    const auto bloecke = test::Alle<ui::TextBlock>(*seite);
    // Guards the access to bloecke[0] below.
    ASSERT_FALSE(bloecke.empty());
    EXPECT_GT(bloecke[0]->Lage().Width, 50);
    EXPECT_GT(bloecke[0]->Lage().Height, 10);
    // The set keeps each pixel value once, so its size is the number of different colours. A page
    // filled with a single colour would give 1, and the check wants at least 9.
    std::set<std::uint32_t> farben(flaeche->Pixel().begin(), flaeche->Pixel().end());
    EXPECT_GT(farben.size(), 8u);
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
