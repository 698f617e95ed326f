#include "installer/Umgebung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/system/Benutzerorte.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;

std::string Pfad(const fs::path& p) { return basis::PfadText(p); }

TEST(Umgebung, Protokollort) {
  Probeordner o;
  const fs::path temp = o.pfad / "temp";
  const fs::path heim = o.pfad / "heim";
  fs::create_directories(temp);
  fs::create_directories(heim);
  const std::string keinOrdner = o.Schreibe("datei-statt-ordner", "x");
  enum class Art { Genau, NeuerOrdner, NichtAngelegt };
  struct Fall {
    const char* titel;
    std::string temp;
    std::optional<std::string> heim, xdg;
    bool windows, mac;
    Art art;
    fs::path erwartet;
  };
  const std::string absolut = Pfad(o.pfad / "zustand");
  const std::vector<Fall> faelle{
      {"Windows: immer im Temp-Ordner", Pfad(temp), Pfad(heim), absolut, true, false, Art::Genau,
       temp / "fristwerk-installer.log"},
      {"macOS", Pfad(temp), Pfad(heim), absolut, false, true, Art::Genau,
       heim / "Library" / "Logs" / "Fristwerk" / "installer.log"},
      {"XDG absolut", Pfad(temp), Pfad(heim), absolut, false, false, Art::Genau,
       o.pfad / "zustand" / "fristwerk" / "installer.log"},
      {"XDG relativ zählt nicht", Pfad(temp), Pfad(heim), "relativ/zustand", false, false, Art::Genau,
       heim / ".local" / "state" / "fristwerk" / "installer.log"},
      {"XDG leer", Pfad(temp), Pfad(heim), "", false, false, Art::Genau,
       heim / ".local" / "state" / "fristwerk" / "installer.log"},
      {"macOS ohne Heim nimmt XDG", Pfad(temp), std::nullopt, absolut, false, true, Art::Genau,
       o.pfad / "zustand" / "fristwerk" / "installer.log"},
      {"ohne Heim und XDG", Pfad(temp), std::nullopt, std::nullopt, false, false, Art::NeuerOrdner, {}},
      {"Heim leer", Pfad(temp), "", std::nullopt, false, false, Art::NeuerOrdner, {}},
      {"Ordner lässt sich nicht anlegen", Pfad(temp), keinOrdner, std::nullopt, false, false, Art::NeuerOrdner, {}},
      {"auch Temp unbrauchbar", keinOrdner, keinOrdner, std::nullopt, false, false, Art::NichtAngelegt, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    const fs::path p = basis::PfadAus(Umgebung::Protokollort(f.temp, f.heim, f.xdg, f.windows, f.mac));
    switch (f.art) {
      case Art::Genau:
        EXPECT_EQ(p, f.erwartet);
        if (!f.windows) {
          EXPECT_TRUE(fs::is_directory(p.parent_path()));
        }
        break;
      case Art::NeuerOrdner:
        EXPECT_EQ(p.filename(), "installer.log");
        EXPECT_EQ(p.parent_path().parent_path(), basis::PfadAus(f.temp));
        EXPECT_TRUE(Pfad(p.parent_path().filename()).starts_with("fristwerk-installer-"));
        EXPECT_TRUE(fs::is_directory(p.parent_path()));
        break;
      case Art::NichtAngelegt: {
        EXPECT_EQ(p.filename(), "installer.log");
        EXPECT_EQ(p.parent_path().parent_path(), basis::PfadAus(f.temp));
        const std::string name = Pfad(p.parent_path().filename());
        ASSERT_EQ(name.size(), 20u + 32u) << name;
        EXPECT_TRUE(name.starts_with("fristwerk-installer-"));
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 20), std::string::npos);
        EXPECT_FALSE(fs::exists(p.parent_path()));
        break;
      }
    }
  }
  EXPECT_FALSE(fs::exists(temp / "fristwerk-installer.log"));
  if (!Benutzerorte::IstWindows()) {
    const auto rechte = fs::status(heim / ".local" / "state" / "fristwerk").permissions();
    EXPECT_EQ(rechte & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  }
}

TEST(Umgebung, NebenOrdner) {
  const std::vector<std::pair<std::string, std::string>> faelle{
      {"/opt/fristwerk/", "/opt/fristwerk"},
      {"/opt/fristwerk", "/opt/fristwerk"},
      {"C:\\Users\\a\\Downloads\\", "C:\\Users\\a\\Downloads"},
      {"/Applications/Fristwerk.app/Contents/MacOS/", "/Applications"},
      {"/Fristwerk.app/Contents/MacOS", "/"},
      {"/x/Fristwerk.app/Contents/MacOs/", "/x/Fristwerk.app/Contents/MacOs"},
      {"/x/Fristwerk.App/Contents/MacOS", "/x/Fristwerk.App/Contents/MacOS"},
  };
  for (const auto& [basisordner, erwartet] : faelle)
    EXPECT_EQ(Umgebung::NebenOrdner(basisordner), erwartet) << basisordner;
  EXPECT_FALSE(Umgebung::NebenOrdner().empty());
}

TEST(Umgebung, Quelle) {
  const std::vector<std::pair<std::optional<std::string>, std::string>> gut{
      {std::nullopt, Umgebung::StandardQuelle()},
      {"https://beispiel.org/fristwerk", "https://beispiel.org/fristwerk/"},
      {"https://beispiel.org/", "https://beispiel.org/"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
  };
  for (const auto& [quelle, erwartet] : gut) {
    Umgebung u;
    u.Auftrag.Quelle = quelle;
    EXPECT_EQ(u.Quelle(), erwartet);
  }
  EXPECT_TRUE(Umgebung::StandardQuelle().starts_with("https://"));
  EXPECT_TRUE(Umgebung::StandardQuelle().ends_with("/"));
  for (const char* schlecht : {"", "beispiel.org", "ftp://beispiel.org/", "https://", "https:///pfad",
                               "https://bei spiel.org/", "C:\\Pakete"}) {
    Umgebung u;
    u.Auftrag.Quelle = schlecht;
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { (void)u.Quelle(); }), testing::StartsWith("Adresse: "))
        << schlecht;
  }
}

TEST(Umgebung, VorgabeNimmtBefehlszeile) {
  Umgebung u;
  u.Auftrag.Programmordner = "/opt/fw";
  u.Auftrag.Briefe = "/home/a/Briefe";
  u.Auftrag.Port = 80;  // checked later by the validation, not here
  u.Auftrag.OhneAutostart = true;
  const Installationswahl w = u.Vorgabe();
  Installationswahl erwartet = Installationswahl::Vorgabe(Orte{"/opt/fw", "/home/a/Briefe"});
  erwartet.Port = 80;
  erwartet.Autostart = false;
  erwartet.Verknuepfungen = false;
  EXPECT_EQ(w, erwartet);
}

TEST(Umgebung, VorgabeNimmtInstallationUmDenInstaller) {
  Probeordner o;
  Umgebung u;
  u.Auftrag.Port = 18080;
  u.NebenInstaller = o.Text();
  EXPECT_EQ(u.Vorgabe().Programmordner, Orte::Vorgabe().Programmordner);
  EXPECT_EQ(u.Vorgabe().Briefordner, Orte::Vorgabe().Briefordner);
  o.Schreibe("FASSUNG", "2.4.1\n");
  EXPECT_EQ(u.Vorgabe().Programmordner, Orte::Vorgabe().Programmordner);  // one file is not enough
  o.Schreibe("einstellungen.env", "FWK_PORT=18090\n");
  EXPECT_EQ(u.Vorgabe().Programmordner, o.Text());
  u.Auftrag.Programmordner = "/anders";
  EXPECT_EQ(u.Vorgabe().Programmordner, "/anders");
}

// A removal from a damaged program folder examines that folder, an install does not.
TEST(Umgebung, EntfernenNimmtDenBeschaedigtenOrdnerUmDenInstaller) {
  for (const char* rest : {"FASSUNG", "einstellungen.env"}) {
    SCOPED_TRACE(rest);
    Probeordner o;
    Umgebung u;
    u.Auftrag.Port = 18080;
    u.NebenInstaller = o.Text();
    u.Auftrag.Art = installer::Art::StillEntfernen;
    EXPECT_EQ(u.Vorgabe().Programmordner, Orte::Vorgabe().Programmordner);
    o.Schreibe(rest, "x\n");
    EXPECT_EQ(u.Vorgabe().Programmordner, o.Text());
    u.Auftrag.Art = installer::Art::Entfernen;
    EXPECT_EQ(u.Vorgabe().Programmordner, o.Text());
    u.Auftrag.Art = installer::Art::StillInstallieren;
    EXPECT_EQ(u.Vorgabe().Programmordner, Orte::Vorgabe().Programmordner);
  }
}

class Probeklient final : public HttpKlient {
public:
  HttpAntwort Hole(const HttpAnfrage&, HttpEmpfaenger&, const basis::Abbruch&) override {
    throw HttpFehler("nicht im Test");
  }
};

TEST(Umgebung, Kontext) {
  Probeordner o;
  int klienten = 0;
  Umgebung u;
  u.Auftrag.OhneAutostart = true;
  u.Http = std::make_shared<const HttpFabrik>([&klienten] {
    ++klienten;
    return std::make_unique<Probeklient>();
  });
  u.Protokolldatei = o.Unter("installer.log");
  const Installationswahl w = Installationswahl::Vorgabe(Orte{"/opt/fw", "/b"});
  std::vector<std::string> weiter;
  Kontext k = u.Kontext(w, [&](const std::string& t) {
    // The line is already in the file when the forwarder sees it.
    EXPECT_NE(basis::LiesDatei(basis::PfadAus(u.Protokolldatei)).find(t), std::string::npos);
    weiter.push_back(t);
  });
  Kontext zweiter = u.Kontext(w);

  EXPECT_EQ(klienten, 2);
  EXPECT_NE(k.Http(), zweiter.Http());
  EXPECT_EQ(k.Wahl(), w);
  EXPECT_EQ(k.App(), "/opt/fw");
  EXPECT_TRUE(k.Testmodus());
  EXPECT_TRUE(k.Neu());
  EXPECT_FALSE(k.Paket());
  EXPECT_FALSE(k.Vertrauen());
  EXPECT_TRUE(k.Zeit());
  EXPECT_EQ(k.Installer(), Benutzerorte::EigenerPfad().value_or(""));
  EXPECT_FALSE(k.Installer().empty());

  const fs::path temp = basis::PfadAus(k.Temp());
  EXPECT_EQ(temp.parent_path(), basis::PfadAus(Benutzerorte::Temp()));
  const std::string name = Pfad(temp.filename());
  ASSERT_EQ(name.size(), 14u + 8u);
  EXPECT_TRUE(name.starts_with("fwk-installer-"));
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 14), std::string::npos);
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_NE(k.Temp(), zweiter.Temp());

  k.Protokoll()("Schritt eins");
  EXPECT_EQ(weiter, std::vector<std::string>{"Schritt eins"});
  zweiter.Protokoll()("ohne Weiterleitung");
  EXPECT_EQ(weiter.size(), 1u);
}

// Lines of several runs accumulate in one file in the temporary folder.
TEST(Umgebung, EigeneAufWindows) {
  if (!Benutzerorte::IstWindows()) GTEST_SKIP() << "legt sonst Ordner im Heimordner an";
  Auftrag a;
  a.Art = Art::StillInstallieren;
  const Umgebung u = Umgebung::Eigene(a);
  EXPECT_EQ(u.Auftrag, a);
  EXPECT_TRUE(u.System);
  ASSERT_TRUE(u.Http);
  EXPECT_EQ(u.Http, Umgebung::Eigene(Auftrag{}).Http);
  EXPECT_EQ(basis::PfadAus(u.Protokolldatei), basis::PfadAus(Benutzerorte::Temp()) / "fristwerk-installer.log");
  EXPECT_EQ(basis::PfadAus(u.NebenInstaller), basis::PfadAus(*Benutzerorte::EigenerPfad()).parent_path());
}

TEST(Umgebung, Textform) {
  Umgebung u;
  u.Auftrag.Art = Art::StillInstallieren;
  u.Protokolldatei = "/tmp/installer.log";
  EXPECT_EQ(u.Text(),
            "Umgebung { Auftrag = Auftrag { Art = StillInstallieren, WahlDatei = , Paket = , "
            "Programmordner = , Briefe = , Port = , OhneAutostart = False, Alles = False, Quelle =  }, "
            "System = , Http = , Protokolldatei = /tmp/installer.log, NebenInstaller =  }");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
