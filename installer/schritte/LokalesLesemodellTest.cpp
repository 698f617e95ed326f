/*
 * Runs the model download against an in-memory client and a tiny model of 11 bytes. Aufbau
 * prepares folder, client, log and model; Lade turns the outcome into a text that a test can
 * compare. The cases cover success, the skip on a second run, a broken connection, a cancelled run
 * and steps that were not chosen.
 */
#include "installer/schritte/LokalesLesemodell.h"

#include <gtest/gtest.h>

#include <fstream>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/ablauf/Kontext.h"
#include "installer/laden/Modellabruf.h"
#include "installer/testhilfe/Probeordner.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {
namespace {

// Answers each request with the same body, whatever the address, and ignores the cancellation
// token. Attempts are counted before the failure is thrown, so failed ones count too.
class Server : public HttpKlient {
public:
  HttpAntwort Hole(const HttpAnfrage&, HttpEmpfaenger& e, const basis::Abbruch&) override {
    ++anfragen;
    if (kaputt) throw HttpFehler("Verbindung getrennt.");
    HttpAntwort a;
    a.Status = 200;
    e.Kopf(a);
    e.Daten(std::span(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size()));
    return a;
  }
  std::string inhalt = "modelldaten";
  bool kaputt = false;
  int anfragen = 0;
};

// ordner, server and protokoll come before k because its construction uses them or refers to them.
// The log callback keeps this, so an Aufbau must not be copied or moved.
struct Aufbau {
  Probeordner ordner;
  std::shared_ptr<Server> server = std::make_shared<Server>();
  std::vector<std::string> protokoll;
  Kontext k;
  ModellAngebot modell;
  std::vector<Stand> staende;

  Aufbau()
      : k(
            Installationswahl::Vorgabe({ordner.Unter("Programm"), ordner.Unter("Briefe")}), nullptr,
            [this](const std::string& z) { protokoll.push_back(z); }, server, nullptr) {
    // Size and digest are derived from the body the server will send; changing inhalt after
    // construction would make the check of the download fail.
    const std::string& d = server->inhalt;
    modell.Id = "m";
    modell.Name = "Testmodell";
    modell.Dateien = {{"m.gguf", "https://hub.example/m.gguf", static_cast<std::int64_t>(d.size()),
                       basis::Hex(trust::Hash(trust::HashArt::Sha256,
                                              std::span(reinterpret_cast<const std::uint8_t*>(d.data()), d.size())))}};
  }
  std::string Lade() {
    try {
      LokalesLesemodell::LadeAsync(k, modell, "Textmodell", [this](const Stand& s) { staende.push_back(s); }, {});
    } catch (const Uebersprungen& u) {
      return "übersprungen: " + u.Grund();
    }
    return "fertig";
  }
};

TEST(LokalesLesemodell, LadenPruefenUndSchonDa) {
  Aufbau a;
  EXPECT_EQ(a.Lade(), "fertig");
  const std::string ordner = LokalesLesemodell::Ordner(a.k.Wahl().Programmordner);
  EXPECT_EQ(a.protokoll.back(), "Textmodell Testmodell geprüft in " + ordner + ".");
  ASSERT_FALSE(a.staende.empty());
  // 11 bytes round to "0,0 GB" in the text, but the numbers beside it stay exact.
  EXPECT_EQ(a.staende.back(), (Stand{"Testmodell: 0,0 GB von 0,0 GB", 11, 11}));
  EXPECT_EQ(a.Lade(), "übersprungen: Schon da.");
  // Still one request after two calls: the second finds the file and does not ask the server.
  EXPECT_EQ(a.server->anfragen, 1);
}

TEST(LokalesLesemodell, AbbruchDesNetzesWirdZumUeberspringen) {
  Aufbau a;
  a.server->kaputt = true;
  EXPECT_EQ(a.Lade(),
            "übersprungen: Das Textmodell liess sich nicht laden (Verbindung getrennt.). Beim nächsten "
            "Einrichten setzt es dort fort, wo es aufgehört hat.");
  EXPECT_EQ(a.protokoll.back(), "Textmodell: Verbindung getrennt.");
}

TEST(LokalesLesemodell, AbbruchDesLaufsBleibtAbbruch) {
  Aufbau a;
  basis::AbbruchQuelle q;
  // Cancelled before the start, so the download itself has to notice the token. The error must
  // stay an AbbruchFehler, since the run asked for it.
  q.Abbrechen();
  EXPECT_THROW(LokalesLesemodell::LadeAsync(
                   a.k, a.modell, "Lesemodell", [](const Stand&) {}, q.Token()),
               basis::AbbruchFehler);
}

TEST(LokalesLesemodell, NichtGewaehlt) {
  Aufbau a;
  // An empty result means that the step was not skipped, which neither expected text would match.
  auto grund = [&](Schritt& s) {
    try {
      s.AusfuehrenAsync(a.k, [](const Stand&) {}, {});
    } catch (const Uebersprungen& u) {
      return u.Grund();
    }
    return std::string();
  };
  LokalesLesemodell lese;
  LokalesTextmodell text;
  EXPECT_EQ(grund(lese), "Nicht gewählt. Unsichere Zeilen bleiben markiert; die KI liest sie auf Wunsch.");
  EXPECT_EQ(grund(text), "Nicht gewählt.");
  EXPECT_EQ(lese.Name(), "Lokales Lesemodell");
  EXPECT_EQ(text.Name(), "Lokales Textmodell");
  // The reading model is not chosen here, and still the missing callback is reported instead of
  // the skip.
  EXPECT_THROW(lese.AusfuehrenAsync(a.k, nullptr, {}), basis::ArgumentNullFehler);
  EXPECT_EQ(LokalesTextmodell::Modell().Id, "qwen3-14b");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
