/*
 * Checks the size, charset and host helpers with tables of cases, then runs both downloads through
 * a real HTTP client against a local test server. The fixture gives each test its own server,
 * client, target path and list of progress records. Tests register a route, download from it and
 * compare the file or text, the records and the parts of the step error. Short client time limits
 * and a server that has already gone away produce the network failures.
 */
#include "installer/laden/Netz.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "basis/Fehler.h"
#include "basis/Zufall.h"
#include "installer/testhilfe/HttpTestserver.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Anfrage;
using test::Testserver;
using test::Verbindung;

// The pairs around a border show the rounding: 52428 bytes are just under 0.05 MiB and give 0,0,
// while 52429 give 0,1. 262144 bytes are exactly 2.5 tenths and round up to 0,3. INT64_MAX needs
// the wider intermediate value.
TEST(NetzGroesse, Tabelle) {
  const std::pair<std::int64_t, const char*> faelle[] = {
      {0, "0,0 MB"},
      {1572864, "1,5 MB"},
      {4294967296, "4096,0 MB"},
      {1048575, "1,0 MB"},
      {52428, "0,0 MB"},
      {52429, "0,1 MB"},
      {262144, "0,3 MB"},
      {1048576 * 10 - 1, "10,0 MB"},
      {INT64_MAX, "8796093022208,0 MB"},
  };
  for (const auto& [bytes, text] : faelle) EXPECT_EQ(Netz::Groesse(bytes), text) << bytes;
}

TEST(NetzZeichensatz, KopfUndDekodierung) {
  // The value comes back in its original case; lowering it is left to Dekodiere.
  EXPECT_EQ(Netz::Zeichensatz("text/plain; charset=ISO-8859-1"), "ISO-8859-1");
  EXPECT_EQ(Netz::Zeichensatz("text/plain;CharSet=\"utf-16be\"; x=y"), "utf-16be");
  EXPECT_EQ(Netz::Zeichensatz("text/plain"), "");
  EXPECT_EQ(Netz::Zeichensatz(""), "");
  using namespace std::string_view_literals;
  // Inputs with zero bytes carry the sv suffix, because a plain literal would end at the first
  // zero when converted to a string_view.
  const struct {
    std::string_view rumpf, satz;
    const char* text;
  } faelle[] = {
      {"gr\xFC\xDF", "iso-8859-1", "grüß"},
      {"gr\xFC\xDF", "LATIN1", "grüß"},
      {"\x80 \x9F", "windows-1252", "€ Ÿ"},
      {"a\xE4", "us-ascii", "a?"},
      {"grüß", "x-unbekannt", "grüß"},
      {"grüß", "", "grüß"},
      {"a\xFF", "utf-8", "a\xEF\xBF\xBD"},
      {"\xEF\xBB\xBFgrüß", "iso-8859-1", "grüß"},  // the mark wins over the header
      {"\xFF\xFEg\0\xFC\0"sv, "iso-8859-1", "gü"},
      {"\xFE\xFF\0g\0\xFC"sv, "", "gü"},
      {"g\0\xFC\0"sv, "utf-16", "gü"},
      {"\0g\0\xFC"sv, "utf-16be", "gü"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Netz::Dekodiere(f.rumpf, f.satz), f.text) << f.satz;
}

TEST(NetzHost, Adressen) {
  EXPECT_EQ(Netz::Host("https://Example.org:8443/a?b"), "example.org");
  // The user name contains a ':' before the host, so cutting at the port first would give the
  // wrong result.
  EXPECT_EQ(Netz::Host("http://nutzer:pw@host/x"), "host");
  EXPECT_EQ(Netz::Host("http://[::1]:80/x"), "[::1]");
}

class NetzTest : public ::testing::Test {
protected:
  // Only the name is chosen. As Ziel() lies one folder deeper still, a successful download also
  // shows that missing parent folders are created.
  void SetUp() override { ordner_ = fs::temp_directory_path() / ("netz-" + basis::ZufallsKennung()); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(ordner_, ec);
  }
  // The default limit of 4 GiB is far above the bodies used here. A null client means the
  // fixture's own, with its 20-second limit.
  void Lade(const std::string& pfad, std::int64_t hoechstens = 1ll << 32, const basis::Abbruch& a = {},
            HttpKlient* http = nullptr) {
    Netz::LadeAsync(
        http ? http : klient_.get(), server_.Adresse(pfad), Ziel(), "Das Paket",
        [this](const Stand& s) { staende_.push_back(s); }, a, hoechstens);
  }
  // Runs f, expects a step error, checks its common headline and returns it for closer checks. The
  // empty error at the end only satisfies the return type after the failure has been recorded;
  // other exceptions escape and fail the test.
  template <typename F>
  Schrittfehler Fehler(F f) {
    try {
      f();
    } catch (const Schrittfehler& e) {
      EXPECT_EQ(e.Was(), "Das Paket liess sich nicht laden");
      return e;
    }
    ADD_FAILURE() << "kein Schrittfehler";
    return Schrittfehler("", "", "");
  }
  fs::path Ziel() const { return ordner_ / "unter" / "paket.tar.gz"; }
  std::string Inhalt() const {
    std::ifstream ein(Ziel(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }
  static std::string Muster(std::size_t n) {
    std::string s(n, '\0');
    // The period of 23 does not divide a mebibyte or the 81920-byte pieces, so a lost or repeated
    // piece would shift the letters.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
    return s;
  }

  // Declared before the client, so the client is destroyed first, while the server still exists.
  Testserver server_;
  std::unique_ptr<HttpKlient> klient_ = NeuerHttpKlient(20s);
  std::vector<Stand> staende_;
  fs::path ordner_;
};

TEST_F(NetzTest, DateiMitUndOhneLaengeUndFortschritt) {
  const std::string drei = Muster(3 * 1048576 + 17);
  server_.Route("/mit", [&](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, drei)); });
  server_.Route("/ohne", [&](const Anfrage&, Verbindung& v) {
    v.Sende(Testserver::Antwort(200, drei.substr(0, 1048576), "", false));
  });
  Lade("/mit");
  EXPECT_EQ(Inhalt(), drei);
  // Four records for 3 MiB + 17 bytes: the first piece, then the pieces that reach 1, 2 and 3 MiB.
  ASSERT_EQ(staende_.size(), 4u);  // one per mebibyte, the first chunk included
  EXPECT_EQ(staende_[0].Text.rfind("Das Paket: 0,", 0), 0u) << staende_[0].Text;
  // The last record comes with the chunk that crossed 3 MiB.
  EXPECT_EQ(staende_.back().Text, "Das Paket: 3,0 MB von 3,0 MB");
  EXPECT_EQ(staende_.back().Gesamt, 3 * 1048576 + 17);
  // The byte counts are not exact multiples, as a record is made after a whole piece; only their
  // mebibyte number is fixed.
  for (std::size_t i = 0; i < staende_.size(); ++i) EXPECT_EQ(staende_[i].Teil / 1048576, static_cast<std::int64_t>(i));

  staende_.clear();
  Lade("/ohne");
  EXPECT_EQ(Inhalt(), drei.substr(0, 1048576));
  ASSERT_FALSE(staende_.empty());
  // Without an announced length the total is 0 and the text leaves out the "von" part.
  EXPECT_EQ(staende_.back(), (Stand{"Das Paket: 1,0 MB", 1048576, 0}));
}

TEST_F(NetzTest, Statusfehler) {
  // No route is registered for this path, and the server answers 404.
  const Schrittfehler e = Fehler([&] { Lade("/fehlt"); });
  EXPECT_EQ(e.Warum(), server_.Adresse("/fehlt") + " antwortet mit 404.");
  EXPECT_EQ(e.Abhilfe(), "Bitte später noch einmal versuchen.");
  EXPECT_FALSE(e.Innen());
  // The status is refused before the file would be created.
  EXPECT_FALSE(fs::exists(Ziel()));
}

TEST_F(NetzTest, GroessengrenzeAngekuendigtUndBeimLesen) {
  const std::string mb = Muster(1048576);
  server_.Route("/mb", [&](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, mb)); });
  server_.Route("/mb-ohne",
                [&](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, mb + "x", "", false)); });
  Lade("/mb", 1048576);  // exactly at the limit
  EXPECT_EQ(Inhalt(), mb);

  const std::string warum = "127.0.0.1 sendet mehr als 1,0 MB; der Download wurde abgebrochen.";
  fs::remove(Ziel());
  std::ofstream(Ziel()) << "alt";
  // The announced 1048576 bytes exceed the limit by one. The message still says 1,0 MB, because
  // 1048575 rounds to that.
  Schrittfehler e = Fehler([&] { Lade("/mb", 1048575); });
  EXPECT_EQ(e.Warum(), "127.0.0.1 sendet mehr als 1,0 MB; der Download wurde abgebrochen.");
  EXPECT_EQ(Inhalt(), "alt");  // refused before the file was touched

  // With no length announced, the excess shows only at the last byte. By then the old file has
  // been replaced, so removing the new one leaves nothing at the target.
  e = Fehler([&] { Lade("/mb-ohne", 1048576); });
  EXPECT_EQ(e.Warum(), warum);
  EXPECT_FALSE(fs::exists(Ziel()));
  EXPECT_FALSE(e.Innen());
}

TEST_F(NetzTest, AnfragefehlerUndZeitlimit) {
  server_.Route("/stau", [](const Anfrage&, Verbindung& v) { v.WarteAufEnde(); });
  std::string weg;
  {
    // The server lives only inside this block. Its address outlives it, so the later connection
    // finds nobody listening.
    Testserver aus;
    weg = aus.Adresse("/x");
  }
  try {
    Netz::LadeAsync(
        klient_.get(), weg, Ziel(), "Das Paket", [](const Stand&) {}, {}, 100);
    ADD_FAILURE();
  } catch (const Schrittfehler& e) {
    EXPECT_EQ(e.Warum().rfind("127.0.0.1 ist nicht erreichbar (", 0), 0u) << e.Warum();
    EXPECT_TRUE(e.Warum().ends_with(")."));
    EXPECT_EQ(e.Abhilfe(), "Bitte die Internetverbindung prüfen und es noch einmal versuchen.");
    // The client's own error must remain reachable as the inner exception.
    EXPECT_THROW(std::rethrow_exception(e.Innen()), HttpFehler);
  }
  // The route accepts the request but sends nothing, so this client's 400 ms run out while it
  // waits for the answer.
  auto kurz = NeuerHttpKlient(400ms);
  const Schrittfehler e = Fehler([&] { Lade("/stau", 100, {}, kurz.get()); });
  EXPECT_EQ(e.Warum(), "127.0.0.1 antwortet nicht rechtzeitig.");
  EXPECT_EQ(e.Abhilfe(), "Bitte die Internetverbindung prüfen und es noch einmal versuchen.");
  EXPECT_TRUE(e.Innen());
}

TEST_F(NetzTest, AbbruchImRumpfBleibtAbbruch) {
  server_.Route("/halb", [&](const Anfrage&, Verbindung& v) {
    // Announces 100000 bytes but sends 1000, which leaves the client waiting in the middle of the
    // body.
    v.Sende("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + Muster(1000));
    v.WarteAufEnde();
  });
  basis::AbbruchQuelle q;
  // Declared after q, so the thread is joined before the source it uses is destroyed.
  std::jthread abbrecher([&] {
    std::this_thread::sleep_for(1s);
    q.Abbrechen();
  });
  auto kurz = NeuerHttpKlient(200ms);  // long passed when the cancellation comes
  // A time-out at 200 ms would have produced a step error, as no cancellation was requested by
  // then. The expected type therefore shows that the limit does not end a body already under way.
  EXPECT_THROW(Lade("/halb", 1ll << 32, q.Token(), kurz.get()), basis::AbbruchFehler);
  EXPECT_EQ(Inhalt(), Muster(1000));  // left as far as it was written
}

TEST_F(NetzTest, Argumente) {
  const auto p = [](const Stand&) {};
  // Returns the name of the rejected parameter, or a fixed text when nothing was thrown, which
  // then fails the comparison.
  const auto Parameter = [](auto f) {
    try {
      f();
    } catch (const basis::ArgumentFehler& e) {
      return e.Parameter();
    }
    return std::string("kein Fehler");
  };
  EXPECT_EQ(Parameter([&] { Netz::LadeAsync(nullptr, "http://x/", Ziel(), "D", p, {}, 1); }), "http");
  EXPECT_EQ(Parameter([&] { Netz::LadeAsync(klient_.get(), "", Ziel(), "D", p, {}, 1); }), "url");
  // nullptr becomes an empty std::function, which the file download refuses: unlike in the model
  // download, a progress callback is required.
  EXPECT_EQ(Parameter([&] { Netz::LadeAsync(klient_.get(), "http://x/", Ziel(), "D", nullptr, {}, 1); }), "p");
  // Zero is the border case: a limit must be at least 1.
  EXPECT_THROW(Netz::LadeAsync(klient_.get(), "http://x/", Ziel(), "D", p, {}, 0), basis::BereichFehler);
  EXPECT_EQ(Parameter([&] { Netz::TextAsync(nullptr, "http://x/", "D", {}); }), "http");
}

TEST_F(NetzTest, TextMitZeichensatzUndGrenze) {
  server_.Route("/latin", [](const Anfrage&, Verbindung& v) {
    v.Sende(Testserver::Antwort(200, "gr\xFC\xDF", "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"));
  });
  server_.Route("/unbekannt", [](const Anfrage&, Verbindung& v) {
    v.Sende(Testserver::Antwort(200, "grüß", "Content-Type: text/plain; charset=x-gibt-es-nicht\r\n"));
  });
  // One byte over the limit in two ways: here the announced length is enough to refuse it, while
  // the next route has none and is stopped during reading.
  server_.Route("/gross",
                [](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, std::string(4194305, 'x'))); });
  server_.Route("/gross-ohne", [](const Anfrage&, Verbindung& v) {
    v.Sende(Testserver::Antwort(200, std::string(4194305, 'x'), "", false));
  });
  server_.Route("/genau", [](const Anfrage&, Verbindung& v) {
    v.Sende(Testserver::Antwort(200, std::string(4194304, 'x'), "", false));
  });
  EXPECT_EQ(Netz::TextAsync(klient_.get(), server_.Adresse("/latin"), "Das Paket", {}), "grüß");
  // An unknown charset name is no error; the body is read as UTF-8.
  EXPECT_EQ(Netz::TextAsync(klient_.get(), server_.Adresse("/unbekannt"), "Das Paket", {}), "grüß");
  // Exactly 4 MiB is still allowed.
  EXPECT_EQ(Netz::TextAsync(klient_.get(), server_.Adresse("/genau"), "Das Paket", {}).size(), 4194304u);
  for (const char* pfad : {"/gross", "/gross-ohne"}) {
    SCOPED_TRACE(pfad);
    const Schrittfehler e = Fehler([&] { Netz::TextAsync(klient_.get(), server_.Adresse(pfad), "Das Paket", {}); });
    EXPECT_EQ(e.Warum(), "127.0.0.1 sendet mehr als 4,0 MB; der Download wurde abgebrochen.");
  }
  // The text download reports a bad status in the same words as the file download.
  const Schrittfehler e = Fehler([&] { Netz::TextAsync(klient_.get(), server_.Adresse("/fehlt"), "Das Paket", {}); });
  EXPECT_EQ(e.Warum(), server_.Adresse("/fehlt") + " antwortet mit 404.");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
