#include "installer/schritte/Tesseract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/integration/ISystem.h"
#include "installer/testhilfe/KomponentenProbe.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/Probeordner.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

std::string Sha(const std::string& s) {
  return trust::HexKlein(trust::Hash(trust::HashArt::Sha256, std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())));
}

constexpr const char* Quelle = "https://daten.example/rev/";

struct Aufbau {
  Probeordner ordner;
  std::shared_ptr<ProbeDateien> http = std::make_shared<ProbeDateien>();
  std::shared_ptr<ProbeSystem> system = std::make_shared<ProbeSystem>();
  std::vector<std::string> protokoll;
  Kontext k;
  Tesseract::Tabelle tabelle;

  Aufbau()
      : k(Installationswahl::Vorgabe({ordner.Unter("Programm"), ordner.Unter("Briefe")}), system,
          [this](const std::string& z) { protokoll.push_back(z); }, http, nullptr) {
    for (const char* code : {"deu", "eng", "osd"}) {
      const std::string daten = std::string("Sprachdaten von ") + code;
      http->inhalt[std::string(Quelle) + code + ".traineddata"] = daten;
      tabelle[code] = Sha(daten);
    }
    Installationswahl w = k.Wahl();
    w.Sprachen = {"de", "nl", "en", "de"};
    k.SetWahl(w);
  }
  fs::path Datei(const std::string& code) const {
    return basis::PfadAus(k.Wahl().Programmordner) / "tessdata" / (code + ".traineddata");
  }
  std::string Lauf() {
    Tesseract schritt(Quelle, tabelle);
    try {
      schritt.AusfuehrenAsync(k, [](const Stand&) {}, {});
    } catch (const Uebersprungen& u) {
      return u.Grund();
    }
    return "fertig";
  }
};

TEST(Tesseract, InstalliertUndLaedtDieSprachen) {
  Aufbau a;
  EXPECT_EQ(a.Lauf(), "fertig");
  EXPECT_EQ(a.system->installationen, 1);
  EXPECT_EQ(a.http->geholt, (std::vector<std::string>{std::string(Quelle) + "deu.traineddata",
                                                      std::string(Quelle) + "eng.traineddata",
                                                      std::string(Quelle) + "osd.traineddata"}));
  for (const char* code : {"deu", "eng", "osd"}) {
    EXPECT_TRUE(Tesseract::Geprueft(a.tabelle, code, basis::PfadText(a.Datei(code)))) << code;
    EXPECT_FALSE(fs::exists(basis::PfadText(a.Datei(code)) + ".laden"));
  }
  // Everything present: nothing is fetched again.
  a.http->geholt.clear();
  EXPECT_EQ(a.Lauf(), "fertig");
  EXPECT_TRUE(a.http->geholt.empty());
}

TEST(Tesseract, FalscheUndFehlendeDatenWerdenGesammelt) {
  Aufbau a;
  a.system->installiert = true;
  fs::create_directories(a.Datei("deu").parent_path());
  std::ofstream(a.Datei("deu")) << "veraltet";
  a.http->inhalt[std::string(Quelle) + "eng.traineddata"] = "verfälscht";
  a.http->inhalt.erase(std::string(Quelle) + "osd.traineddata");
  a.tabelle.erase("deu");
  a.tabelle["deu"] = Sha("Sprachdaten von deu");
  EXPECT_EQ(a.Lauf(), "Die Sprachdaten eng, osd liessen sich nicht laden; Tesseract nimmt dann seine eigenen.");
  EXPECT_EQ(a.system->installationen, 0);
  EXPECT_TRUE(Tesseract::Geprueft(a.tabelle, "deu", basis::PfadText(a.Datei("deu"))));  // the stale file was replaced
  EXPECT_FALSE(fs::exists(a.Datei("eng")));
  EXPECT_FALSE(fs::exists(basis::PfadText(a.Datei("eng")) + ".laden"));
  ASSERT_EQ(a.protokoll.size(), 2u);
  EXPECT_NE(a.protokoll[0].find("Sprachdaten eng sind nicht die erwarteten"), std::string::npos) << a.protokoll[0];
  EXPECT_NE(a.protokoll[1].find("Sprachdaten osd liess sich nicht laden"), std::string::npos) << a.protokoll[1];
}

TEST(Tesseract, CodeOhnePruefsummeWirdNichtGeladen) {
  Aufbau a;
  a.tabelle.erase("eng");
  EXPECT_EQ(a.Lauf(), "Die Sprachdaten eng liessen sich nicht laden; Tesseract nimmt dann seine eigenen.");
  EXPECT_EQ(a.http->geholt.size(), 2u);
}

TEST(Tesseract, NichtGewaehlt) {
  Aufbau a;
  Installationswahl w = a.k.Wahl();
  w.Tesseract = false;
  a.k.SetWahl(w);
  EXPECT_EQ(a.Lauf(), "Nicht gewählt. Fristwerk liest dann nur mit dem eigenen Netz und der KI.");
  EXPECT_TRUE(a.http->geholt.empty());
  // An installed Tesseract gets its language data even when it was not chosen.
  a.system->installiert = true;
  EXPECT_EQ(a.Lauf(), "fertig");
}

TEST(Tesseract, EingebauteDatenSindLesbar) {
  EXPECT_EQ(Tesseract::Quelle().rfind("https://", 0), 0u);
  EXPECT_EQ(Tesseract::Quelle().back(), '/');
  for (const auto& [code, digest] : Tesseract::Pruefsummen()) EXPECT_EQ(digest.size(), 64u) << code;
}

}  // namespace
}  // namespace varnek::fristwerk::installer
