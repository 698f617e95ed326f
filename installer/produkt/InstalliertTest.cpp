#include "installer/produkt/Installiert.h"

#include <gtest/gtest.h>

#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Installiert, Lies) {
  struct Fall {
    const char* titel;
    std::string fassung, einstellungen;
    const char* erwarteteFassung;
    std::int32_t port;
    std::optional<std::string> briefe;
  };
  const std::vector<Fall> faelle{
      {"gewöhnlich", "2.4.1\n", "FWK_PORT=18090\nFWK_BRIEFE=/home/a/Briefe\n", "2.4.1", 18090, "/home/a/Briefe"},
      {"BOM, Blanks und CR LF", "\xEF\xBB\xBF  2.5.0 \r\nalt\r\n",
       "\xEF\xBB\xBF"
       "FWK_PORT=18100\r\n",
       "2.5.0", 18100, std::nullopt},
      {"leere erste Zeile", "   \n2.4.1\n", "", "unbekannt", 18080, std::nullopt},
      {"leere Datei", "", "FWK_BRIEFE=\n", "unbekannt", 18080, std::nullopt},
      {"Port mit Blank", "1.0\n", "FWK_PORT= 18090\n", "1.0", 18080, std::nullopt},
      {"Port mit Vorzeichen", "1.0\n", "FWK_PORT=+18090\n", "1.0", 18080, std::nullopt},
      {"Port zu gross", "1.0\n", "FWK_PORT=2147483648\n", "1.0", 18080, std::nullopt},
      {"Port am Rand", "1.0\n", "FWK_PORT=65535\n", "1.0", 65535, std::nullopt},
      {"kleinster Port", "1.0\n", "FWK_PORT=1\n", "1.0", 1, std::nullopt},
      // Fits 32 bits, but no port has it: as damaged as a value that is no number.
      {"Port über 65535", "1.0\n", "FWK_PORT=2147483647\n", "1.0", 18080, std::nullopt},
      {"Port 0", "1.0\n", "FWK_PORT=0\n", "1.0", 18080, std::nullopt},
      {"Port 10^26", "1.0\n", "FWK_PORT=100000000000000000000000000\n", "1.0", 18080, std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Probeordner o;
    o.Schreibe("FASSUNG", f.fassung);
    o.Schreibe("einstellungen.env", f.einstellungen);
    const auto inst = Installiert::Lies(o.Text());
    ASSERT_TRUE(inst);
    EXPECT_EQ(inst->Ordner, o.Text());
    EXPECT_EQ(inst->Fassung, f.erwarteteFassung);
    EXPECT_EQ(inst->Port(), f.port);
    EXPECT_EQ(inst->Briefordner(), f.briefe);
  }
}

TEST(Installiert, KeineInstallationOhneBeideDateien) {
  Probeordner o;
  EXPECT_FALSE(Installiert::Lies(o.Text()));
  o.Schreibe("einstellungen.env", "FWK_PORT=1\n");
  EXPECT_FALSE(Installiert::Lies(o.Text()));
  EXPECT_FALSE(Installiert::Lies(o.Unter("fehlt")));
}

TEST(Installiert, AlsWahlBehaeltGruppenUndKennwortDesProdukts) {
  Installationswahl vorgabe = Installationswahl::Vorgabe(Orte{"/neu", "/neu/Briefe"});
  vorgabe.Kennwort = "x";
  vorgabe.Ki = KiWeg::Ollama;
  Installiert inst{"/alt", "2.4.1", {{"FWK_PORT", "18090"}, {"FWK_BRIEFE", "/alt/Briefe"}}};
  Installationswahl erwartet = vorgabe;
  erwartet.Programmordner = "/alt";
  erwartet.Briefordner = "/alt/Briefe";
  erwartet.Port = 18090;
  erwartet.Gruppen.clear();
  erwartet.Kennwort.reset();
  EXPECT_EQ(inst.AlsWahl(vorgabe), erwartet);

  inst.Einstellungen.erase("FWK_BRIEFE");
  EXPECT_EQ(inst.AlsWahl(vorgabe).Briefordner, "/neu/Briefe");
}

TEST(Installiert, TextformOhneWerte) {
  const Installiert inst{"/alt", "2.4.1", {{"FWK_PORT", "18090"}, {"VARNEKSQL_SA_PASSWORD", "geheim"}}};
  EXPECT_EQ(inst.Text(),
            "Installiert { Ordner = /alt, Fassung = 2.4.1, Einstellungen = [FWK_PORT, "
            "VARNEKSQL_SA_PASSWORD], Port = 18090, Briefordner =  }");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
