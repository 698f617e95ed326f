// "--entfernen" on the headless host over the real removal and the Linux stand-in system: the
// removal screen, then "Entfernen" takes the installation a silent run left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basis/Utf.h"
#include "installer/integration/Ersatzsystem.h"
#include "installer/wizard/fenster/EntfernenSeite.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

namespace fs = std::filesystem;

TEST(Hauptfenster, EntfernenNimmtEineStilleInstallation) {
  test::Fensterprobe p(Art::Entfernen);
  p.u.System = std::make_shared<Ersatzsystem>();
  p.entfernen = Hauptfenster::Dienste::Echt().Entfernen;
  p.Installiere();
  p.ordner.Schreibe("Programm/daten/fall-1.json", "{}");
  p.ordner.Schreibe("Briefe/NewDokument/brief.pdf", "%PDF");
  p.Oeffne();
  auto* e = p.Bildschirm<EntfernenSeite>();
  ASSERT_NE(e, nullptr);
  p.Enter(e->EntfernenKnopf());
  ASSERT_TRUE(p.pumpe.Bis([&] { return e->Status().Text() != u"Entferne \u2026"; }));
  const std::string status = basis::Utf8(e->Status().Text(), basis::Schlecht::Ablehnen);
  EXPECT_NE(status.find("Das Programm ist entfernt."), std::string::npos) << status;
  const fs::path app = p.ordner.pfad / "Programm";
  EXPECT_FALSE(fs::exists(app / "FASSUNG"));
  EXPECT_FALSE(fs::exists(app / "programm"));
  // Without "alles" the user's cases and settings stay, and the letters always.
  EXPECT_TRUE(fs::exists(app / "daten" / "fall-1.json"));
  EXPECT_TRUE(fs::exists(p.ordner.pfad / "Briefe" / "NewDokument" / "brief.pdf"));
  EXPECT_TRUE(fs::exists(app / "einstellungen.env"));
  EXPECT_FALSE(p.f->Installation());
  EXPECT_FALSE(e->EntfernenKnopf().IsEnabled());
  EXPECT_EQ(p.f->Laufend(), Hauptfenster::Lauf::Keiner);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
