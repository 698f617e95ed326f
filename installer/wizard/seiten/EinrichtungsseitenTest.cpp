/*
 * Checks the page list in two ways: by the type at each position, and by walking a real wizard
 * through it with the default choice. The first covers all 18 pages, hidden ones included; the
 * second covers what a user sees, meaning the step headers, the skipped pages and the start at the
 * end. Both take their state from a Seitenprobe, which is declared first so that it outlives the
 * pages pointing to it.
 */
#include "installer/wizard/seiten/Einrichtungsseiten.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "basis/Fehler.h"
#include "installer/system/Ports.h"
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

// True when the page is a T or derived from it; a null page gives false rather than a crash.
template <typename T>
bool Ist(const std::shared_ptr<AssistentSeite>& s) {
  return dynamic_cast<T*>(s.get()) != nullptr;
}

TEST(Einrichtungsseiten, AchtzehnSeitenInIhrerFolge) {
  EXPECT_THROW(Einrichtungsseiten::Fuer(nullptr), basis::ArgumentNullFehler);
  test::Seitenprobe p;
  const auto seiten = Einrichtungsseiten::Fuer(&p.Zustand);
  // Stops the test on a wrong count, since the fixed indices below would otherwise reach past the
  // end.
  ASSERT_EQ(seiten.size(), 18u);
  const std::vector<bool> arten = {
      Ist<ProgrammordnerSeite>(seiten[0]),
      Ist<BriefordnerSeite>(seiten[1]),
      Ist<PortSeite>(seiten[2]),
      Ist<KiSeite>(seiten[3]),
      Ist<ApiSchluesselSeite>(seiten[4]),
      Ist<OllamaSeite>(seiten[5]),
      Ist<TesseractSeite>(seiten[6]),
      Ist<LokalesLesemodellSeite>(seiten[7]),
      Ist<LokalesTextmodellSeite>(seiten[8]),
      Ist<ClaudeCodeSeite>(seiten[9]),
      Ist<AutostartSeite>(seiten[10]),
      Ist<VerknuepfungenSeite>(seiten[11]),
      Ist<LandSeite>(seiten[12]),
      Ist<RegionSeite>(seiten[13]),
      Ist<SprachenSeite>(seiten[14]),
      Ist<GruppenSeite>(seiten[15]),
      Ist<KennwortSeite>(seiten[16]),
      Ist<ZusammenfassungSeite>(seiten[17]),
  };
  // The index in the message tells which position holds the wrong page.
  for (std::size_t i = 0; i < arten.size(); ++i) EXPECT_TRUE(arten[i]) << i;
  const auto* schluss = dynamic_cast<ZusammenfassungSeite*>(seiten[17].get());
  ASSERT_NE(schluss, nullptr);
  EXPECT_EQ(schluss->Starttext(), "Installieren");
  // A new list each time.
  EXPECT_NE(Einrichtungsseiten::Fuer(&p.Zustand)[0], seiten[0]);
}

// The default choice walks through 15 of the 18 pages (no API key, Ollama or text model),
// under the step header, to the summary that starts the install.
TEST(Einrichtungsseiten, VorgabeGehtFuenfzehnSchritte) {
  test::Seitenprobe p;
  // Replaces the preset port by one looked up at run time, starting from 18080.
  p.Zustand.Wahl.Port = Ports::ErsterFreier(18080);
  int gestartet = 0;
  auto a =
      ui::FrameworkElement::Neu<Assistent>(Einrichtungsseiten::Fuer(&p.Zustand), "Installieren", [&] { ++gestartet; });
  std::vector<std::string> schritte;
  // The bound of 20 lies above the 15 expected steps, so a page that refuses to move on ends in a
  // failed comparison, not an endless loop. On success, 14 rounds move forward and the 15th starts
  // the install, which ends the loop.
  for (int i = 0; i < 20 && gestartet == 0; ++i) {
    // Noted before moving on, so that the first page and the summary are both in the list.
    schritte.push_back(a->Schritt());
    a->Weiter();
  }
  EXPECT_EQ(gestartet, 1);
  // The total in each header is 15, not 18, so hidden pages must be left out of the count as well
  // as the walk. The eleventh step also fixes the region page's title under the default country,
  // "Kanton".
  EXPECT_EQ(schritte,
            (std::vector<std::string>{
                "Schritt 1 von 15: Programmordner", "Schritt 2 von 15: Briefordner", "Schritt 3 von 15: Port",
                "Schritt 4 von 15: KI", "Schritt 5 von 15: Tesseract", "Schritt 6 von 15: Lesemodell",
                "Schritt 7 von 15: Claude Code", "Schritt 8 von 15: Autostart", "Schritt 9 von 15: Verknüpfungen",
                "Schritt 10 von 15: Land", "Schritt 11 von 15: Kanton", "Schritt 12 von 15: Sprachen",
                "Schritt 13 von 15: Gruppen", "Schritt 14 von 15: Kennwort", "Schritt 15 von 15: Zusammenfassung"}));
  // The button keeps its start text after the install has been started.
  EXPECT_EQ(a->WeiterText(), "Installieren");
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
