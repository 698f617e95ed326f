/*
 * Runs the program step against a prepared package and a former program, and tells by the file
 * content which of the two is installed afterwards. The package search is not run: Lauf fills the
 * Kontext itself and uses PaketFinden only for its source, folder and NebenGilt. The cases cover
 * both archive layouts and the failures of download, signature, unpacking and completeness.
 */
#include "installer/schritte/Programmschritt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "installer/produkt/Programmort.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/testhilfe/PaketProbe.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::PaketProbe;
using test::Probeklient;

constexpr const char* kQuelle = "http://127.0.0.1:9/q/";
constexpr const char* kArchiv = "fristwerk-app-win-x64.zip";

// The content "MZ neu" differs from the "MZ alt" that Lauf installs, so reading the file shows
// whether the swap took place. The prefix is either "" or a folder name with its closing slash.
std::string Zip(const std::string& vorsatz, const std::string& programm = "Fristwerk.exe") {
  archiv::test::TestZip z;
  z.Dazu(vorsatz + programm, "MZ neu");
  z.Dazu(vorsatz + "lib/teil.dll", "teil");
  const auto b = z.Bytes();
  return {b.begin(), b.end()};
}

struct Lauf {
  // The probe must be declared before paket, whose initializer already asks it for the path of the
  // neighbouring folder.
  PaketProbe t;
  std::shared_ptr<PaketFinden> paket;
  std::vector<Stand> staende;
  // With the default own version NebenGilt stays false, because no search runs that could set it.
  // Passing nullopt makes it true from the start, which together with neben opens the way to the
  // folder beside the installer.
  explicit Lauf(std::optional<std::string> eigene = "2.4.42", bool neben = false)
      : paket(std::make_shared<PaketFinden>(std::nullopt,
                                            neben ? std::optional<std::string>(t.ordner.Unter("neben")) : std::nullopt,
                                            kQuelle, eigene)) {
    // These two calls take the place of the package step, whose results the program step reads
    // from the Kontext.
    t.k.SetPaket(t.Lege("paket", PaketProbe::Paket("2.4.42")));
    t.k.SetFassung("2.4.42");
    t.ordner.Schreibe("Programm/programm/app/Fristwerk.exe", "MZ alt");
  }
  void Laufe() {
    Programmschritt(paket).AusfuehrenAsync(t.k, [this](const Stand& s) { staende.push_back(s); }, {});
  }
  std::string Programm() const { return basis::LiesDatei(basis::PfadAus(t.In("programm/app/Fristwerk.exe"))); }
  // Turns the outcome into text. The prefix keeps a skip apart from a step error, and a run
  // without either gives "kein Fehler" so that an expected failure that does not happen shows up
  // in the comparison.
  std::string Fehler() {
    try {
      Laufe();
    } catch (const Schrittfehler& f) {
      return f.what();
    } catch (const Uebersprungen& u) {
      return "übersprungen: " + u.Grund();
    }
    return "kein Fehler";
  }
};

TEST(Programmschritt, ArchivImPaketMitOderOhneObersteOrdner) {
  for (const char* vorsatz : {"Fristwerk/", ""}) {
    Lauf l;
    // The archive has no signature file beside it; one found inside the package folder is unpacked
    // without a check of its own.
    l.t.ordner.Schreibe("paket/" + std::string(kArchiv), Zip(vorsatz));
    l.Laufe();
    EXPECT_EQ(l.Programm(), "MZ neu") << vorsatz;
    EXPECT_TRUE(fs::exists(basis::PfadAus(l.t.In("programm/app/lib/teil.dll"))));
    // The staging folder must be gone in both layouts, whether it was moved as a whole or only its
    // sub-folder.
    EXPECT_FALSE(fs::exists(basis::PfadAus(l.t.In("programm/app.neu"))));
    EXPECT_TRUE(l.t.http->Anfragen().empty());
    EXPECT_EQ(l.staende.back(), (Stand{"Richte das Programm ein …", 0, 0}));
    EXPECT_TRUE(l.t.Hat("Programm eingerichtet: " + Programmort::Pfad(l.t.App(), "win-x64")));
  }
}

TEST(Programmschritt, FehlerLassenDasBisherigeProgrammStehen) {
  {  // The source has no archive: a skip that says what happens instead.
    Lauf l;
    const std::string text = l.Fehler();
    EXPECT_TRUE(text.starts_with("übersprungen: Das Programm liess sich nicht laden")) << text;
    EXPECT_TRUE(
        text.ends_with(" Fristwerk öffnet sich darum im Browser; das Programm kommt mit der nächsten "
                       "Aktualisierung."));
    // The signature is requested after the archive has arrived, so a failed archive leaves a
    // single request.
    EXPECT_EQ(l.t.http->Anfragen(), std::vector<std::string>{std::string(kQuelle) + "downloads/" + kArchiv});
  }
  {  // The archive without its signature fails the step.
    Lauf l;
    l.t.http->Setze(std::string(kQuelle) + "downloads/" + kArchiv, Probeklient::Fest(200, Zip("")));
    // No answer is set for the signature's address. The text has no "übersprungen" prefix, so this
    // failure counts as a step error although the archive itself arrived.
    EXPECT_TRUE(l.Fehler().starts_with("Die Signatur des Programms liess sich nicht laden"));
    EXPECT_EQ(l.Programm(), "MZ alt");
  }
  {  // Next to the installer, unsigned: refused; the copy in the package is not tried.
    Lauf l(std::nullopt, true);
    l.t.ordner.Schreibe("neben/" + std::string(kArchiv), Zip(""));
    // This copy would be accepted if the step reached it, so the refusal below shows that the
    // search stops at the first file found.
    l.t.ordner.Schreibe("paket/" + std::string(kArchiv), Zip(""));
    EXPECT_TRUE(l.Fehler().starts_with("Das Programm ist nicht von Varnek signiert"));
    EXPECT_EQ(l.Programm(), "MZ alt");
  }
  {  // A damaged archive.
    Lauf l;
    l.t.ordner.Schreibe("paket/" + std::string(kArchiv), "PK kaputt");
    const std::string text = l.Fehler();
    EXPECT_TRUE(text.starts_with("Das Programm lässt sich nicht entpacken: ZIP")) << text;
    EXPECT_EQ(l.Programm(), "MZ alt");
    // The failed unpack must also clear away its staging folder.
    EXPECT_FALSE(fs::exists(basis::PfadAus(l.t.In("programm/app.neu"))));
  }
  {  // An archive without the program file.
    Lauf l;
    // The ZIP itself is intact and unpacks; the refusal comes from the check for the program file
    // after the move.
    l.t.ordner.Schreibe("paket/" + std::string(kArchiv), Zip("", "Anderes.exe"));
    EXPECT_EQ(l.Fehler(), std::string("Das Programm ist unvollständig: In ") + kArchiv +
                              " fehlt Fristwerk.exe. Bitte den Installer noch einmal ausführen.");
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
