/*
 * Checks the OCR step in two ways. Most tests run it against a fake system and a fake file source
 * whose contents and digests the test sets, then break one of them and look at the result, the
 * log, the fetched addresses and the folder. The others look at the built-in address and digest
 * table, and finally load real language files through a real HTTP client from a local server. In
 * both set-ups a run is reduced to a string: "fertig", or the reason the step gave for skipping.
 */
#include "installer/schritte/Tesseract.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"
#include "installer/testhilfe/HttpTestserver.h"
#include "installer/testhilfe/KomponentenProbe.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/wahl/Ocrsprachen.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

// Gives the same hex text that Geprueft computes from a file, so test tables can be built from
// strings.
std::string Sha(const std::string& s) {
  return basis::Hex(
      trust::Hash(trust::HashArt::Sha256, std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())));
}

// Ends in "/" like the built-in source, because the step appends "<code>.traineddata" directly.
constexpr const char* Quelle = "https://daten.example/rev/";

// Members are initialised in the order of declaration, and the initialiser of k uses ordner,
// system and http, so k must stay below them.
struct Aufbau {
  Probeordner ordner;
  std::shared_ptr<ProbeDateien> http = std::make_shared<ProbeDateien>();
  std::shared_ptr<ProbeSystem> system = std::make_shared<ProbeSystem>();
  std::vector<std::string> protokoll;
  Kontext k;
  Tesseract::Tabelle tabelle;

  Aufbau()
      : k(
            Installationswahl::Vorgabe({ordner.Unter("Programm"), ordner.Unter("Briefe")}), system,
            [this](const std::string& z) { protokoll.push_back(z); }, http, nullptr) {
    // At the start each served file agrees with its digest; a test then spoils just the entry it
    // is about.
    for (const char* code : {"deu", "eng", "osd"}) {
      const std::string daten = std::string("Sprachdaten von ") + code;
      http->inhalt[std::string(Quelle) + code + ".traineddata"] = daten;
      tabelle[code] = Sha(daten);
    }
    Installationswahl w = k.Wahl();
    // Covers two edge cases at once: "nl" adds no code and the second "de" adds no repeat, so the
    // run asks for deu, eng and then osd.
    w.Sprachen = {"de", "nl", "en", "de"};
    k.SetWahl(w);
  }
  fs::path Datei(const std::string& code) const {
    return basis::PfadAus(k.Wahl().Programmordner) / "tessdata" / (code + ".traineddata");
  }
  // The step copies tabelle when it is built here, so a test must change the table before this
  // call. Exceptions other than Uebersprungen pass through and fail the test.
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
  // Compares the order as well: languages as chosen, with osd last.
  EXPECT_EQ(a.http->geholt,
            (std::vector<std::string>{std::string(Quelle) + "deu.traineddata", std::string(Quelle) + "eng.traineddata",
                                      std::string(Quelle) + "osd.traineddata"}));
  for (const char* code : {"deu", "eng", "osd"}) {
    EXPECT_TRUE(Tesseract::Geprueft(a.tabelle, code, basis::PfadText(a.Datei(code)))) << code;
    EXPECT_FALSE(fs::exists(basis::PfadText(a.Datei(code)) + ".laden"));
  }
  // Everything present: nothing is fetched again.
  a.http->geholt.clear();
  // The files on disk now match their digests, which is the only thing the step looks at before it
  // decides to download.
  EXPECT_EQ(a.Lauf(), "fertig");
  EXPECT_TRUE(a.http->geholt.empty());
}

// Three languages in three states: deu is stale on disk but right at the source, eng is served
// with wrong content, and osd is not served at all. The first must be repaired and the other two
// reported together.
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
  // An installation was already found, so only the language data are handled.
  EXPECT_EQ(a.system->installationen, 0);
  EXPECT_TRUE(Tesseract::Geprueft(a.tabelle, "deu", basis::PfadText(a.Datei("deu"))));  // the stale file was replaced
  EXPECT_FALSE(fs::exists(a.Datei("eng")));
  EXPECT_FALSE(fs::exists(basis::PfadText(a.Datei("eng")) + ".laden"));
  // One log entry for each failed language, in the order of the codes: first the digest mismatch
  // of eng, then the failed download of osd.
  ASSERT_EQ(a.protokoll.size(), 2u);
  EXPECT_NE(a.protokoll[0].find("Sprachdaten eng sind nicht die erwarteten"), std::string::npos) << a.protokoll[0];
  EXPECT_NE(a.protokoll[1].find("Sprachdaten osd liess sich nicht laden"), std::string::npos) << a.protokoll[1];
}

TEST(Tesseract, CodeOhnePruefsummeWirdNichtGeladen) {
  Aufbau a;
  a.tabelle.erase("eng");
  EXPECT_EQ(a.Lauf(), "Die Sprachdaten eng liessen sich nicht laden; Tesseract nimmt dann seine eigenen.");
  // Only deu and osd are requested; without a digest eng could not be checked, so it is not even
  // asked for.
  EXPECT_EQ(a.http->geholt.size(), 2u);
}

// Wahl is copied, changed and set back. With no installation found and none wanted, the step must
// stop before it touches any language file.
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

// The pinned revision's path; the host in front of it is a build setting.
const std::string Pfad = "/tesseract-ocr/tessdata_fast/raw/87416418657359cb625c412a48b6e1d6d41c29bd/";

// Looks at the form only: scheme, closing slash and digest length. The exact revision and set of
// codes are the next test's concern.
TEST(Tesseract, EingebauteDatenSindLesbar) {
  EXPECT_EQ(Tesseract::Quelle().rfind("https://", 0), 0u);
  EXPECT_EQ(Tesseract::Quelle().back(), '/');
  for (const auto& [code, digest] : Tesseract::Pruefsummen()) EXPECT_EQ(digest.size(), 64u) << code;
}

TEST(Tesseract, EingebauteTabelleHatAlleCodes) {
  const std::string& q = Tesseract::Quelle();
  // Must stop the test on failure: the subtraction below is unsigned and would wrap around for a
  // shorter address.
  ASSERT_GE(q.size(), Pfad.size());
  EXPECT_EQ(q.substr(q.size() - Pfad.size()), Pfad);
  EXPECT_EQ(q.find('/', 8), q.size() - Pfad.size()) << q;  // nothing between host and path

  const char* codes[] = {"deu", "fra", "ita", "eng", "spa",     "por", "swe", "fin", "dan", "bul", "pol",
                         "ces", "rus", "vie", "fil", "chi_sim", "jpn", "kor", "tha", "ara", "hin", "osd"};
  const Tesseract::Tabelle& t = Tesseract::Pruefsummen();
  // Equal size together with the lookup of every code below proves that the table holds these
  // codes and no others.
  EXPECT_EQ(t.size(), std::size(codes));
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    const auto it = t.find(code);
    // Ends the test here, since the iterator is dereferenced next.
    ASSERT_NE(it, t.end());
    EXPECT_EQ(it->second.find_first_not_of("0123456789abcdef"), std::string::npos) << it->second;
    EXPECT_EQ(it->second.size(), 64u);
  }
  // Every language the installer offers with a Tesseract code needs a digest; otherwise choosing
  // it would always end in the skip notice.
  for (const auto& [sprache, name] : Ocrsprachen::Liste())
    if (const auto c = Ocrsprachen::Tesseract(sprache)) {
      EXPECT_TRUE(t.contains(*c)) << sprache;
    }
  // Lookup is case-sensitive, so codes have to be lower-case as in the table.
  EXPECT_FALSE(t.contains("DEU"));
}

// Debian's tesseract-ocr-deu and tesseract-ocr-osd hold byte-identical copies of the pinned files.
std::string Paketdatei(const std::string& code) {
  // The environment variable replaces the default folder. A file that cannot be opened gives "",
  // which the caller turns into a message naming the missing package.
  const char* ordner = std::getenv("VARNEK_TESSDATA");
  std::ifstream ein(fs::path(ordner ? ordner : "/usr/share/tesseract-ocr/5/tessdata") / (code + ".traineddata"),
                    std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// The real files over a real connection: served under the pinned path, checked against the built-in table.
TEST(Tesseract, EchteSprachdatenUeberSchleife) {
  // echt stays untouched as the reference, while angebot, copied from it below, is what the server
  // hands out and what the test alters.
  std::map<std::string, std::string> echt;
  for (const char* code : {"deu", "osd"}) {
    echt[code] = Paketdatei(code);
    ASSERT_FALSE(echt[code].empty()) << code << ".traineddata fehlt; es kommt aus dem Paket tesseract-ocr-" << code;
  }
  // Guards angebot, which the route handlers read while the test changes it. Both are declared
  // before the server and so outlive it, as the handlers hold references to them.
  std::mutex m;
  std::map<std::string, std::string> angebot = echt;
  test::Testserver server;
  for (const auto& [code, _] : echt)
    server.Route(Pfad + code + ".traineddata", [&, code = code](const test::Anfrage&, test::Verbindung& v) {
      std::string rumpf;
      {
        // The lock covers just the copy; sending happens after it is released.
        std::lock_guard l(m);
        rumpf = angebot[code];
      }
      v.Sende(test::Testserver::Antwort(200, rumpf));
    });

  Probeordner ordner;
  auto system = std::make_shared<ProbeSystem>();
  system->installiert = true;
  std::vector<std::string> protokoll;
  Kontext k(
      Installationswahl::Vorgabe({ordner.Unter("Programm"), ordner.Unter("Briefe")}), system,
      [&](const std::string& z) { protokoll.push_back(z); },
      std::shared_ptr<HttpKlient>(NeuerHttpKlient(std::chrono::seconds(60))), nullptr);
  Installationswahl w = k.Wahl();
  // One language gives two files, deu and the added osd, which explains the two requests expected
  // below.
  w.Sprachen = {"de"};
  k.SetWahl(w);
  const fs::path tessdata = basis::PfadAus(w.Programmordner) / "tessdata";
  auto datei = [&](const std::string& code) { return tessdata / (code + ".traineddata"); };
  auto laden = [&](const std::string& code) { return fs::path(datei(code)) += ".laden"; };

  // Own server, built-in digests: the downloaded bytes must match the table the product carries.
  Tesseract schritt(server.Adresse(Pfad), Tesseract::Pruefsummen());
  auto lauf = [&]() -> std::string {
    try {
      schritt.AusfuehrenAsync(k, [](const Stand&) {}, {});
    } catch (const Uebersprungen& u) {
      return u.Grund();
    }
    return "fertig";
  };

  ASSERT_EQ(lauf(), "fertig");
  EXPECT_EQ(server.Anfragen(), 2);
  for (const auto& [code, inhalt] : echt) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Tesseract::Geprueft(code, basis::PfadText(datei(code))));
    EXPECT_TRUE(Lies(datei(code)) == inhalt);
    EXPECT_FALSE(fs::exists(laden(code)));
  }
  ASSERT_EQ(lauf(), "fertig");
  EXPECT_EQ(server.Anfragen(), 2);  // both files were already right

  // The stored copy has its first byte changed, the served one its last: the first is removed,
  // the second refused and removed; osd stays as it is.
  {
    std::string alt = echt["deu"];
    // Flipping one bit keeps the length, so only the digest can show the difference.
    alt.front() = static_cast<char>(alt.front() ^ 1);
    std::ofstream(datei("deu"), std::ios::binary | std::ios::trunc) << alt;
    std::lock_guard l(m);
    angebot["deu"].back() = static_cast<char>(angebot["deu"].back() ^ 1);
  }
  EXPECT_EQ(lauf(), "Die Sprachdaten deu liessen sich nicht laden; Tesseract nimmt dann seine eigenen.");
  // One request more than before: deu was fetched again, osd still matched and was left alone.
  EXPECT_EQ(server.Anfragen(), 3);
  EXPECT_FALSE(fs::exists(datei("deu")));
  EXPECT_FALSE(fs::exists(laden("deu")));
  EXPECT_TRUE(Tesseract::Geprueft("osd", basis::PfadText(datei("osd"))));
  ASSERT_EQ(protokoll.size(), 1u);
  EXPECT_NE(protokoll[0].find("Sprachdaten deu sind nicht die erwarteten"), std::string::npos) << protokoll[0];
  EXPECT_NE(protokoll[0].find("Die Prüfsumme stimmt nicht."), std::string::npos) << protokoll[0];

  {
    // With the right content served again, the next run must fill the gap without any other help.
    std::lock_guard l(m);
    angebot["deu"] = echt["deu"];
  }
  ASSERT_EQ(lauf(), "fertig");
  EXPECT_TRUE(Lies(datei("deu")) == echt["deu"]);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
