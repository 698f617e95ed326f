// Each page of this folder drawn by the software rasteriser in a headless window with the
// Fluent theme, for a person to look at (seite_*.png in the build folder). Not under Wine: its
// test prefix has no fonts, and the checks measure text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "installer/wizard/seiten/ApiSchluesselSeite.h"
#include "installer/wizard/seiten/AutostartSeite.h"
#include "installer/wizard/seiten/BriefordnerSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/KiSeite.h"
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/OllamaSeite.h"
#include "installer/wizard/seiten/PortSeite.h"
#include "installer/wizard/seiten/ProgrammordnerSeite.h"
#include "installer/wizard/seiten/TesseractSeite.h"
#include "installer/wizard/seiten/VerknuepfungenSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// Before any element of the binary is made, since the first one builds the theme.
const bool verbunden = (ui::FluentStile::Verbinde(), true);

constexpr int Breite = 760, Hoehe = 520;

struct Bild {
  const char* datei;
  std::function<std::shared_ptr<AssistentSeite>(test::Seitenprobe&)> mache;
};

template <typename S>
std::shared_ptr<AssistentSeite> Mit(test::Seitenprobe& p) {
  return p.Mache<S>();
}

TEST(Seitenbilder, JedeSeite) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  const Bild bilder[] = {
      {"seite_programmordner.png", Mit<ProgrammordnerSeite>},
      {"seite_briefordner.png", Mit<BriefordnerSeite>},
      {"seite_port.png", Mit<PortSeite>},
      {"seite_ki.png", Mit<KiSeite>},
      {"seite_api_schluessel.png",
       [](test::Seitenprobe& p) {
         auto s = p.Mache<ApiSchluesselSeite>();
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
  };
  auto theme = ui::Fluent::Standardtheme(false);
  for (const Bild& b : bilder) {
    SCOPED_TRACE(b.datei);
    test::Seitenprobe probe;
    auto seite = b.mache(probe);
    ui::test::Knopfbuehne buehne(seite, theme, schriften, Breite, Hoehe);
    buehne.Takte(4);
    ASSERT_TRUE(buehne.Fenster->LetzteFlaeche());
    // Laid out with text: the question's block has a size.
    const auto bloecke = test::Alle<ui::TextBlock>(*seite);
    ASSERT_FALSE(bloecke.empty());
    EXPECT_GT(bloecke[0]->Lage().Width, 50);
    EXPECT_GT(bloecke[0]->Lage().Height, 10);
    basis::test::SchreibePng(basis::test::Ausgabepfad(b.datei), buehne.Bild(), Breite, Hoehe);
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
