/*
 * Checks the waiting step mostly without real time or network: a fake client answers as the test
 * scripts it, and a fake clock moves on when the step waits, so a bound of three minutes passes at
 * once. The tests compare the number of requests, the progress texts, the waits and the three
 * parts of the error. The log excerpt is tested on its own with small files. The health request is
 * also run through the real HTTP client against a local server, where short real delays are used
 * for the time limit and for cancellation.
 */
#include "installer/schritte/Warten.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/HttpTestserver.h"
#include "installer/testhilfe/Probeklient.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

using namespace std::chrono_literals;
using test::Probeklient;
using test::Probeuhr;

// Must match the port the fixture sets and the address the step builds from it, as the fake client
// is scripted by address.
constexpr const char* Adresse = "http://127.0.0.1:18123/gesund";

struct Lauf {
  Probeordner app;
  std::shared_ptr<Probeklient> http = std::make_shared<Probeklient>();
  std::shared_ptr<Probeuhr> uhr = std::make_shared<Probeuhr>();
  // System and log are null because this step uses neither. The initialiser reads app, http and
  // uhr, so these have to be declared above k.
  Kontext k{[this] {
              Installationswahl w;
              w.Programmordner = app.Text();
              return w;
            }(),
            nullptr, nullptr, http, uhr};
  std::vector<std::string> staende;

  Lauf() { k.SetPort(18123); }

  std::string Einrichtung() const { return app.Unter("einrichtung.json"); }
  std::string Protokolle() const { return app.Unter("protokolle"); }

  void Fuehre(Warten w = Warten()) {
    w.AusfuehrenAsync(k, [this](const Stand& s) { staende.push_back(s.Text); }, {});
  }
  // Returns the error for inspection. ADD_FAILURE does not leave the function, so an empty error
  // is returned after it when the step unexpectedly succeeds.
  Schrittfehler Scheitere(Warten w = Warten()) {
    try {
      Fuehre(w);
    } catch (const Schrittfehler& f) {
      return f;
    }
    ADD_FAILURE() << "kein Schrittfehler";
    return Schrittfehler("", "", "");
  }
};

HttpAntwort Ok(HttpEmpfaenger& e) { return Probeklient::Antworte(e, 200, "ok"); }

TEST(Warten, GesundOhneEinrichtungsdateiEndetNachEinerAnfrage) {
  Lauf l;
  l.http->Setze(Adresse, [](const HttpAnfrage&, HttpEmpfaenger& e, const basis::Abbruch&) { return Ok(e); });
  l.Fuehre();
  EXPECT_EQ(l.http->Anfragen(), std::vector<std::string>{Adresse});
  EXPECT_TRUE(l.staende.empty());
  // A service that is ready at once costs no pause and shows no progress text.
  EXPECT_TRUE(l.uhr->Wartezeiten().empty());
}

TEST(Warten, WartetAufDenDienstUndDannAufDieEinrichtung) {
  Lauf l;
  l.app.Schreibe("einrichtung.json", "{}");
  // Healthy from 3 s on; takes in the set-up file at 5 s.
  l.http->Setze(Adresse, [&l](const HttpAnfrage&, HttpEmpfaenger& e, const basis::Abbruch&) {
    // Requests fall at 0 to 5 s. The first three are refused, those at 3 and 4 s are healthy with
    // the file still there, and the one at 5 s ends the wait: six requests, five progress texts.
    const auto t = l.uhr->Jetzt().time_since_epoch();
    if (t < 3s) throw HttpFehler("Verbindung abgelehnt");
    // Removed before the reply is given, so the step sees the file gone in the same round.
    if (t >= 5s) std::filesystem::remove(basis::PfadAus(l.Einrichtung()));
    return Ok(e);
  });
  l.Fuehre();
  EXPECT_EQ(l.staende, (std::vector<std::string>{
                           "Warte auf die Oberfläche (0 s) …",
                           "Warte auf die Oberfläche (1 s) …",
                           "Warte auf die Oberfläche (2 s) …",
                           "Der Dienst richtet Kennwort und Gruppen ein …",
                           "Der Dienst richtet Kennwort und Gruppen ein …",
                       }));
  EXPECT_EQ(l.http->Anfragen().size(), 6u);
}

TEST(Warten, AntwortetNieMitProtokollauszug) {
  Lauf l;
  l.app.Schreibe("protokolle/dienst.fehler.log", "alt\r\nPort belegt\r\nEnde\r\n");
  l.app.Schreibe("protokolle/dienst.log", "nicht dieser\n");
  // No answer is scripted for the address, so each request counts as unhealthy until the default
  // bound of 180 s is reached.
  const Schrittfehler f = l.Scheitere();
  EXPECT_EQ(f.Was(), "Fristwerk antwortet nicht");
  EXPECT_EQ(f.Warum(), std::string(Adresse) + " antwortet nicht. Aus dienst.fehler.log: alt | Port belegt | Ende");
  EXPECT_EQ(f.Abhilfe(), "Die Protokolle liegen in " + l.Protokolle() + ".");
  // A request at 0, 1, …, 180 s; the last wait is cut to what is left.
  EXPECT_EQ(l.http->Anfragen().size(), 181u);
  // One fewer than the requests, because the last round raises the error instead of reporting.
  ASSERT_EQ(l.staende.size(), 180u);
  EXPECT_EQ(l.staende.back(), "Warte auf die Oberfläche (179 s) …");
}

TEST(Warten, HaengendeAnfragenZaehlenZurGrenze) {
  Lauf l;
  l.app.Schreibe("protokolle/dienst.fehler.log", "");
  l.app.Schreibe("protokolle/dienst.log", "gestartet\n");
  // Each request runs into its own 5-second limit, as a service that never answers does.
  l.http->Setze(Adresse, [&l](const HttpAnfrage&, HttpEmpfaenger&, const basis::Abbruch&) -> HttpAntwort {
    l.uhr->Vor(5s);
    // The caller has not cancelled, so the step must take this as a time limit and go on polling.
    throw basis::AbbruchFehler();
  });
  const Schrittfehler f = l.Scheitere();
  EXPECT_EQ(f.Warum(), std::string(Adresse) + " antwortet nicht. Aus dienst.log: gestartet");
  EXPECT_EQ(l.staende.front(), "Warte auf die Oberfläche (5 s) …");
  // A round takes 6 s, 5 for the request and 1 for the wait, so request n ends at 6n - 1 s. The
  // 30th ends at 179 s, still inside the bound; the 31st ends at 185 s and fails.
  EXPECT_EQ(l.http->Anfragen().size(), 31u);
}

TEST(Warten, OhneProtokolleKeinLeerzeichenAmEnde) {
  Lauf l;
  const Schrittfehler f = l.Scheitere(Warten(2s));
  // With no logs the excerpt is empty, and the blank that would come before it must go as well.
  EXPECT_EQ(f.Warum(), std::string(Adresse) + " antwortet nicht.");
}

TEST(Warten, GesundAberEinrichtungBleibt) {
  Lauf l;
  l.app.Schreibe("einrichtung.json", "{}");
  l.http->Setze(Adresse, [](const HttpAnfrage&, HttpEmpfaenger& e, const basis::Abbruch&) { return Ok(e); });
  const Schrittfehler f = l.Scheitere(Warten(2500ms));
  EXPECT_EQ(f.Was(), "Kennwort und Gruppen fehlen");
  EXPECT_EQ(f.Warum(), "Der Dienst läuft, hat aber " + l.Einrichtung() + " nicht eingelesen.");
  EXPECT_EQ(f.Abhilfe(), "Bitte die Gruppen in der Oberfläche anlegen; Einzelheiten in " + l.Protokolle() + ".");
  // Four requests at 0, 1, 2 and 2.5 s with three waits between them; the last wait is only the
  // remainder of the bound.
  EXPECT_EQ(l.uhr->Wartezeiten(), (std::vector<std::chrono::milliseconds>{1s, 1s, 500ms}));
  EXPECT_EQ(l.staende, std::vector<std::string>(3, "Der Dienst richtet Kennwort und Gruppen ein …"));
}

// Cancellation has to end the step from either place where it spends time, and as AbbruchFehler,
// not as a failed step.
TEST(Warten, AbbruchInDerPauseUndInDerAnfrage) {
  for (const bool inDerAnfrage : {false, true}) {
    SCOPED_TRACE(inDerAnfrage ? "in der Anfrage" : "in der Pause");
    Lauf l;
    basis::AbbruchQuelle quelle;
    if (inDerAnfrage) {
      // The real clients raise the cancelled error once the token fires.
      l.http->Setze(Adresse, [&](const HttpAnfrage&, HttpEmpfaenger&, const basis::Abbruch& a) -> HttpAntwort {
        quelle.Abbrechen();
        // The request gets a token derived from the caller's, so cancelling quelle must show here.
        a.Pruefe();
        throw HttpFehler("nicht abgebrochen");
      });
    } else {
      l.uhr->BeimWarten([&] { quelle.Abbrechen(); });
    }
    EXPECT_THROW(Warten().AusfuehrenAsync(
                     l.k, [](const Stand&) {}, quelle.Token()),
                 basis::AbbruchFehler);
    // No second attempt after the cancellation.
    EXPECT_EQ(l.http->Anfragen().size(), 1u);
  }
}

TEST(Warten, Auszug) {
  struct Fall {
    const char* titel;
    std::optional<std::string> fehlerlog, dienstlog;
    std::string erwartet;
  };
  std::string lang;
  // Lines z1 to z25; the last 20 are z6 to z25, which is what the second loop joins.
  for (int i = 1; i <= 25; ++i) lang += "z" + std::to_string(i) + "\n";
  std::string letzte;
  for (int i = 6; i <= 25; ++i) letzte += (i > 6 ? " | z" : "z") + std::to_string(i);
  const std::vector<Fall> faelle = {
      {"keine Dateien", std::nullopt, std::nullopt, ""},
      {"nur dienst.log", std::nullopt, "a\nb\n", "Aus dienst.log: a | b"},
      {"leeres Fehlerprotokoll", "", "a\n", "Aus dienst.log: a"},
      {"Fehlerprotokoll nur mit Leerzeilen", "\r\n  \r\n", "a\n", "Aus dienst.log: a"},
      {"Fehlerprotokoll geht vor", "f\n", "a\n", "Aus dienst.fehler.log: f"},
      {"höchstens 20 Zeilen", lang, std::nullopt, "Aus dienst.fehler.log: " + letzte},
      {"beide leer", "", "", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    // A fresh folder for each case, so that no log of an earlier case is found.
    Probeordner o;
    if (f.fehlerlog) o.Schreibe("dienst.fehler.log", *f.fehlerlog);
    if (f.dienstlog) o.Schreibe("dienst.log", *f.dienstlog);
    EXPECT_EQ(Warten::Auszug(o.Text()), f.erwartet);
  }
}

// Against a real service on 127.0.0.1, through the platform's HTTP client.
TEST(Warten, GesundAsyncUeberSchleife) {
  test::Testserver server;
  struct Fall {
    const char* pfad;
    int status;
    std::string rumpf;
    bool gesund;
  };
  // White space around "ok" is accepted, but capitals or a further character are not. A 503 fails
  // despite the right body, and a 204 fails despite its success status because the body is empty.
  const std::vector<Fall> faelle = {
      {"/ok", 200, "ok", true},      {"/raum", 200, " ok\r\n", true}, {"/gross", 200, "OK", false},
      {"/punkt", 200, "ok.", false}, {"/belegt", 503, "ok", false},   {"/leer", 204, "", false},
  };
  for (const Fall& f : faelle)
    server.Route(f.pfad, [f](const test::Anfrage&, test::Verbindung& v) {
      v.Sende(test::Testserver::Antwort(f.status, f.rumpf));
    });
  // The client's own limit is far longer than the one in GesundAsync, so it does not decide the
  // result.
  const auto http = NeuerHttpKlient(std::chrono::minutes(30));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pfad);
    EXPECT_EQ(Warten::GesundAsync(http.get(), server.Adresse(f.pfad), {}), f.gesund);
  }
  EXPECT_FALSE(Warten::GesundAsync(http.get(), server.Adresse("/fehlt"), {}));
}

TEST(Warten, GesundAsyncGibtEineStummeAnfrageAufAberNichtDenAbbruch) {
  test::Testserver server;
  // Holds the connection without replying, so a request to it can only end from the client's side.
  server.Route("/stumm", [](const test::Anfrage&, test::Verbindung& v) { v.WarteAufEnde(); });
  const auto http = NeuerHttpKlient(std::chrono::minutes(30));

  // The server never answers: only the time limit ends the request.
  EXPECT_FALSE(Warten::GesundAsync(http.get(), server.Adresse("/stumm"), {}, 300ms));

  basis::AbbruchQuelle quelle;
  // Fires after 200 ms, well before the default request limit of 5 s, so the exception must stem
  // from the caller's token. The thread joins when it goes out of scope, before quelle is
  // destroyed.
  std::jthread abbrecher([&] {
    std::this_thread::sleep_for(200ms);
    quelle.Abbrechen();
  });
  EXPECT_THROW(Warten::GesundAsync(http.get(), server.Adresse("/stumm"), quelle.Token()), basis::AbbruchFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
