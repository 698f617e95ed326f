#include "installer/Still.h"
#include "installer/testhilfe/StillProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Still, GebrauchBeiFalscherBefehlszeile) {
  for (Art art : {Art::Falsch, Art::Fenster, Art::Entfernen}) {
    Lauf l(Auftrag{.Art = art});
    EXPECT_EQ(l.Start(), 2);
    ASSERT_EQ(l.zeilen.size(), 1u);
    EXPECT_EQ(l.zeilen[0], Still::Gebrauch);
    EXPECT_NE(l.zeilen[0].find("[--alles]  [--programmordner p]"), std::string::npos);
  }
}

TEST(Still, NeueInstallation) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren});
  EXPECT_EQ(l.Start(), 0);
  EXPECT_EQ(l.art, "installieren");
  ASSERT_EQ(l.zeilen.size(), 3u);
  EXPECT_EQ(l.zeilen[0], "[1/2] Eins: Fertig.");
  EXPECT_EQ(l.zeilen[1], "[2/2] Zwei: Fertig.");
  EXPECT_EQ(l.zeilen[2], "Fertig. Fristwerk 2.4.0 läuft (ohne Programm auf diesem System): http://127.0.0.1:18099/ui");
}

TEST(Still, FehlerImLaufGibtEins) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren});
  l.scheitern = true;
  EXPECT_EQ(l.Start(), 1);
  EXPECT_EQ(l.zeilen.back(), "Nicht fertig (Fehler). Protokoll: " + l.u.Protokolldatei);
}

TEST(Still, UngueltigeWahlLaeuftNicht) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren, .Port = 80});
  EXPECT_EQ(l.Start(), 2);
  EXPECT_EQ(l.zeilen, std::vector<std::string>{"Der Port muss zwischen 1024 und 65535 liegen."});
  EXPECT_EQ(l.art, "keine");
}

TEST(Still, Wahldatei) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren, .Port = 19000});
  const std::string datei =
      l.ordner.Schreibe("wahl.json", "\xEF\xBB\xBF{\"port\": 18500, \"land\": \"DE\", \"region\": \"BY\"}");
  l.u.Auftrag.WahlDatei = datei;
  EXPECT_EQ(l.Start(), 0);
  ASSERT_TRUE(l.wahl);
  EXPECT_EQ(l.wahl->Port, 19000);  // the command line wins
  EXPECT_EQ(l.wahl->Land, "DE");
  EXPECT_EQ(l.wahl->Programmordner, l.ordner.Unter("Programm"));

  Lauf m(Auftrag{.Art = Art::StillInstallieren});
  m.u.Auftrag.WahlDatei = m.ordner.Schreibe("liste.json", "[]");
  EXPECT_EQ(m.Start(), 2);
  EXPECT_EQ(m.zeilen, std::vector<std::string>{"Die Wahl " + *m.u.Auftrag.WahlDatei +
                                               " lässt sich nicht lesen: Die Wahl muss ein JSON-Objekt sein."});

  Lauf n(Auftrag{.Art = Art::StillInstallieren});
  n.u.Auftrag.WahlDatei = n.ordner.Unter("fehlt.json");
  EXPECT_EQ(n.Start(), 2);
  ASSERT_EQ(n.zeilen.size(), 1u);
  EXPECT_EQ(n.zeilen[0].rfind("Die Wahl " + *n.u.Auftrag.WahlDatei + " lässt sich nicht lesen: ", 0), 0u);
  // In German, without the system's own text.
  EXPECT_TRUE(n.zeilen[0].ends_with(" nicht gefunden.")) << n.zeilen[0];

  Lauf o(Auftrag{.Art = Art::StillInstallieren});
  o.u.Auftrag.WahlDatei = o.ordner.Unter("ordner.json");
  std::filesystem::create_directories(basis::PfadAus(*o.u.Auftrag.WahlDatei));
  EXPECT_EQ(o.Start(), 2);
  EXPECT_EQ(o.zeilen,
            std::vector<std::string>{"Die Wahl " + *o.u.Auftrag.WahlDatei + " lässt sich nicht lesen: Die Datei „" +
                                     *o.u.Auftrag.WahlDatei + "“ ist keine gewöhnliche Datei."});
}

// Whatever the file system says about its size, only a regular file of sensible size is read.
TEST(Still, WahlOhneGewoehnlicheDatei) {
  struct Fall {
    const char* titel;
    std::function<std::string(const Probeordner&)> lege;
    std::string ende;
  };
  const Fall faelle[] = {
      {"Ordner", [](const Probeordner& o) { return o.Schreibe("wahl/x", ""), o.Unter("wahl"); },
       "“ ist keine gewöhnliche Datei."},
      {"zu gross", [](const Probeordner& o) { return o.Schreibe("gross.json", std::string((1 << 20) + 1, ' ')); },
       "“ ist größer als 1048576 Bytes."},
      {"Zahl zu gross", [](const Probeordner& o) { return o.Schreibe("zahl.json", R"({"port": 1e400})"); },
       "Das Feld „port“ hat einen falschen Wert."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Lauf l(Auftrag{.Art = Art::StillInstallieren});
    l.u.Auftrag.WahlDatei = f.lege(l.ordner);
    EXPECT_EQ(l.Start(), 2);
    ASSERT_EQ(l.zeilen.size(), 1u);
    EXPECT_EQ(l.zeilen[0].rfind("Die Wahl " + *l.u.Auftrag.WahlDatei + " lässt sich nicht lesen: ", 0), 0u);
    EXPECT_TRUE(l.zeilen[0].ends_with(f.ende)) << l.zeilen[0];
    EXPECT_EQ(l.art, "keine");
  }
}

TEST(Still, UpdateOhnePruefung) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren, .Port = 80});
  l.ordner.Schreibe("Programm/FASSUNG", "2.3.1\n");
  l.ordner.Schreibe("Programm/einstellungen.env", "FWK_PORT=18123\r\n");
  EXPECT_EQ(l.Start(), 0);
  EXPECT_EQ(l.art, "aktualisieren");
  EXPECT_EQ(l.zeilen.front(), "Fristwerk 2.3.1 ist installiert in " + l.ordner.Unter("Programm") + ": aktualisiere.");
}

TEST(Still, Entfernen) {
  Lauf l(Auftrag{.Art = Art::StillEntfernen, .Alles = true});
  EXPECT_EQ(l.Start(), 0);
  EXPECT_EQ(l.art, "entfernen alles");
  EXPECT_EQ(l.zeilen, std::vector<std::string>{"Entfernt."});
}

}  // namespace
}  // namespace varnek::fristwerk::installer

namespace varnek::fristwerk::installer {
namespace {

TEST(Still, DerTemporaereOrdnerDesLaufsVerschwindetDasProtokollBleibt) {
  const struct {
    const char* name;
    bool scheitern, werfen;
    int code;
  } faelle[] = {{"fertig", false, false, 0}, {"Schrittfehler", true, false, 1}, {"anderer Fehler", false, true, 1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Lauf l(Auftrag{.Art = Art::StillInstallieren});
    l.scheitern = f.scheitern;
    l.werfen = f.werfen;
    EXPECT_EQ(l.Start(), f.code);
    ASSERT_FALSE(l.temp.empty());
    EXPECT_FALSE(std::filesystem::exists(basis::PfadAus(l.temp)));
    EXPECT_TRUE(std::filesystem::is_regular_file(basis::PfadAus(l.u.Protokolldatei)));
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer

namespace varnek::fristwerk::installer {
namespace {

TEST(Still, WahldateiInUtf16) {
  const std::string json = "{\"port\": 18500}";
  std::string le, be;
  for (char c : json) {
    le += c, le += '\0';
    be += '\0', be += c;
  }
  const struct {
    const char* name;
    std::string inhalt;
  } faelle[] = {
      {"UTF-16LE mit BOM", "\xFF\xFE" + le}, {"UTF-16BE mit BOM", "\xFE\xFF" + be}, {"UTF-16LE ohne BOM", le}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Lauf l(Auftrag{.Art = Art::StillInstallieren});
    l.u.Auftrag.WahlDatei = l.ordner.Schreibe("wahl.json", f.inhalt);
    EXPECT_EQ(l.Start(), 2);
    EXPECT_EQ(l.zeilen, std::vector<std::string>{"Die Wahl " + *l.u.Auftrag.WahlDatei +
                                                 " lässt sich nicht lesen: Die Datei ist in UTF-16 gespeichert; sie "
                                                 "muss UTF-8 sein."});
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
