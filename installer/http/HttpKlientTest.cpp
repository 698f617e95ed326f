#include "installer/http/HttpKlient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/testhilfe/HttpTestserver.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

using namespace std::chrono_literals;
using test::Anfrage;
using test::Testserver;
using test::Verbindung;

struct Sammler : HttpEmpfaenger {
  std::vector<HttpAntwort> koepfe;
  std::string rumpf;
  std::function<void()> beiDaten;
  void Kopf(const HttpAntwort& a) override { koepfe.push_back(a); }
  void Daten(std::span<const std::uint8_t> t) override {
    EXPECT_EQ(koepfe.size(), 1u);
    rumpf.append(reinterpret_cast<const char*>(t.data()), t.size());
    if (beiDaten) beiDaten();
  }
};

class HttpKlientTest : public ::testing::Test {
protected:
  HttpAntwort Hole(const std::string& pfad, Sammler& s, const basis::Abbruch& a = {},
                   std::chrono::milliseconds limit = 20s, HttpAnfrage anfrage = {}) {
    anfrage.Adresse = server.Adresse(pfad);
    return NeuerHttpKlient(limit)->Hole(anfrage, s, a);
  }
  Testserver server;
};

TEST_F(HttpKlientTest, AntwortenMitUndOhneLaenge) {
  const std::string gross(3u << 20, 'g');
  server.Route("/mit", [](const Anfrage&, Verbindung& v) {
    v.Sende(Testserver::Antwort(200, "hallo", "Content-Type: text/plain; charset=latin1\r\nX-Zwei: a\r\n"));
  });
  server.Route("/ohne", [&](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, gross, "", false)); });
  server.Route("/leer", [](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(204, "", "")); });
  {
    Sammler s;
    const HttpAntwort a = Hole("/mit", s);
    EXPECT_EQ(a.Status, 200);
    EXPECT_EQ(a.Laenge, 5u);
    EXPECT_EQ(a.Inhaltstyp, "text/plain; charset=latin1");
    EXPECT_EQ(a.Kopfzeile("x-zwei"), "a");
    EXPECT_EQ(a.Kopfzeile("X-ZWEI"), "a");
    EXPECT_EQ(a.Adresse, server.Adresse("/mit"));
    ASSERT_EQ(s.koepfe.size(), 1u);
    EXPECT_EQ(s.koepfe[0], a);
    EXPECT_EQ(s.rumpf, "hallo");
  }
  {
    Sammler s;
    const HttpAntwort a = Hole("/ohne", s);
    EXPECT_EQ(a.Status, 200);
    EXPECT_EQ(a.Laenge, std::nullopt);
    EXPECT_EQ(s.rumpf.size(), gross.size());
  }
  {
    Sammler s;
    EXPECT_EQ(Hole("/leer", s).Status, 204);
    EXPECT_EQ(s.koepfe.size(), 1u);
    EXPECT_EQ(s.rumpf, "");
  }
}

TEST_F(HttpKlientTest, FehlerstatusWirdGeliefert) {
  Sammler s;
  const HttpAntwort a = Hole("/gibt-es-nicht", s);
  EXPECT_EQ(a.Status, 404);
  EXPECT_EQ(s.rumpf, "nicht da");
}

TEST_F(HttpKlientTest, UmleitungskettenUndSchleife) {
  for (int i = 1; i <= 3; ++i)
    server.Route("/weiter" + std::to_string(i), [i](const Anfrage&, Verbindung& v) {
      const std::string ziel = i == 3 ? "/ziel" : "/weiter" + std::to_string(i + 1);
      v.Sende(Testserver::Antwort(i == 2 ? 301 : 302, "umgeleitet", "Location: " + ziel + "\r\n"));
    });
  server.Route("/ziel", [](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, "angekommen")); });
  server.Route("/schleife",
               [](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(302, "", "Location: /schleife\r\n")); });
  Sammler s;
  const HttpAntwort a = Hole("/weiter1", s);
  EXPECT_EQ(a.Status, 200);
  EXPECT_EQ(a.Adresse, server.Adresse("/ziel"));
  EXPECT_EQ(s.rumpf, "angekommen");
  EXPECT_EQ(s.koepfe.size(), 1u);

  Sammler t;
  EXPECT_THROW(Hole("/schleife", t), HttpFehler);
}

TEST_F(HttpKlientTest, KopfzeilenDerAnfrageWerdenGesendet) {
  std::string gesehen;
  server.Route("/teil", [&](const Anfrage& a, Verbindung& v) {
    gesehen = a.Kopf;
    v.Sende(Testserver::Antwort(206, "lo", "Content-Range: bytes 3-4/5\r\n"));
  });
  Sammler s;
  HttpAnfrage anfrage;
  anfrage.Kopfzeilen = {{"Range", "bytes=3-"}};
  EXPECT_EQ(Hole("/teil", s, {}, 20s, anfrage).Status, 206);
  EXPECT_NE(gesehen.find("\r\nRange: bytes=3-\r\n"), std::string::npos) << gesehen;
  EXPECT_EQ(gesehen.find("Accept-Encoding"), std::string::npos) << gesehen;
}

TEST_F(HttpKlientTest, UebertragungsfehlerWerdenHttpFehler) {
  server.Route("/abgerissen", [](const Anfrage&, Verbindung& v) {
    v.Sende("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nnur wenig");
  });
  server.Route("/unsinn", [](const Anfrage&, Verbindung& v) { v.Sende("KEIN HTTP\r\n\r\n"); });
  for (const char* pfad : {"/abgerissen", "/unsinn"}) {
    SCOPED_TRACE(pfad);
    Sammler s;
    EXPECT_THROW(Hole(pfad, s), HttpFehler);
  }
  // A port where nobody listens: the test server's own port after it stopped.
  std::string adresse;
  {
    Testserver weg;
    adresse = weg.Adresse("/x");
  }
  Sammler s;
  // The German kind and the client's code, never the library's English text.
  EXPECT_THAT(ErwarteFehler<HttpFehler>([&] {
                NeuerHttpKlient(20s)->Hole({adresse, {}}, s, {});
              }),
#ifdef _WIN32
              testing::AllOf(testing::HasSubstr("Verbindung"), testing::HasSubstr(": WinHTTP-Fehler ")));
#else
              testing::StrEq("Die Verbindung liess sich nicht herstellen: libcurl-Fehler 7"));
#endif
}

TEST_F(HttpKlientTest, FehlerDesEmpfaengersBleibtUnveraendert) {
  server.Route("/daten", [](const Anfrage&, Verbindung& v) { v.Sende(Testserver::Antwort(200, "abc")); });
  Sammler s;
  s.beiDaten = [] { throw std::logic_error("eigener Fehler"); };
  EXPECT_EQ(ErwarteFehler<std::logic_error>([&] { Hole("/daten", s); }), "eigener Fehler");
}

// A stall before the head ends by the time limit, or by cancellation when that comes
// first; a stall in the body has no time limit and ends by cancellation only.
TEST_F(HttpKlientTest, StauEndetDurchZeitlimitOderAbbruch) {
  server.Route("/stau-kopf", [](const Anfrage&, Verbindung& v) { v.WarteAufEnde(); });
  server.Route("/stau-rumpf", [](const Anfrage&, Verbindung& v) {
    v.Sende("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nanfang");
    v.WarteAufEnde();
  });
  // Each outcome names what ended the stall: the server never answers by itself.
  {
    Sammler s;
    EXPECT_THROW(Hole("/stau-kopf", s, {}, 400ms), basis::ZeitFehler);
  }
  for (const char* pfad : {"/stau-kopf", "/stau-rumpf"}) {
    SCOPED_TRACE(pfad);
    basis::AbbruchQuelle q;
    std::jthread abbrecher([&] {
      std::this_thread::sleep_for(1500ms);
      q.Abbrechen();
    });
    Sammler s;
    // For the body the limit (300 ms) has long passed when the cancellation comes.
    const auto limit = std::string(pfad) == "/stau-kopf" ? 60s : 300ms;
    EXPECT_THROW(Hole(pfad, s, q.Token(), limit), basis::AbbruchFehler);
  }
  basis::AbbruchQuelle schon;
  schon.Abbrechen();
  Sammler s;
  const int vorher = server.Anfragen();
  EXPECT_THROW(Hole("/stau-kopf", s, schon.Token()), basis::AbbruchFehler);
  EXPECT_EQ(server.Anfragen(), vorher);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
