/*
 * Exercises the package search against real files in a temporary folder and a recording HTTP
 * client, both supplied by PaketProbe. The cases cover a named folder or archive, a package folder
 * beside the installer, the version comparisons and the constructor's handling of its arguments.
 * Recorded requests show whether a run stayed local or went on to the download, and error texts
 * are compared because the user sees them.
 */
#include "installer/schritte/PaketFinden.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/testhilfe/PaketProbe.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;
using test::PaketProbe;

// The source is given without a closing slash, so the request address expected further down also
// depends on the constructor adding it.
PaketFinden Mit(std::optional<std::string> paket, std::optional<std::string> neben = std::nullopt,
                std::optional<std::string> eigene = std::nullopt) {
  return PaketFinden(std::move(paket), std::move(neben), "http://127.0.0.1:9/quelle", std::move(eigene));
}

// The 2.3 folder sorts before the expected one but is incomplete, and "Anderes-1.0" is complete
// but has the wrong prefix. Of the two that remain, 2.4 wins by text order although 2.5 was
// created first.
TEST(PaketFinden, OrdnerHinterPaketWaehltDasErsteVollstaendigePaket) {
  PaketProbe t;
  t.Lege("auswahl/Fristwerk-2.5", PaketProbe::Paket("2.5"));
  t.Lege("auswahl/Fristwerk-2.4", PaketProbe::Paket("2.4"));
  t.Lege("auswahl/Fristwerk-2.3", {{"FASSUNG", "2.3"}, {"dienst/a", "x"}});  // no datenbank
  t.Lege("auswahl/Anderes-1.0", PaketProbe::Paket("1.0"));
  PaketFinden f = Mit(t.ordner.Unter("auswahl"));
  std::vector<Stand> staende;
  f.AusfuehrenAsync(t.k, [&](const Stand& s) { staende.push_back(s); }, {});
  const std::string erwartet = basis::PfadText(t.ordner.pfad / "auswahl" / "Fristwerk-2.4");
  EXPECT_EQ(t.k.Paket(), erwartet);
  EXPECT_EQ(t.k.Fassung(), "2.4");
  // A local package reports a single progress entry, the closing one from AusfuehrenAsync.
  ASSERT_EQ(staende.size(), 1u);
  EXPECT_EQ(staende[0], (Stand{"Fristwerk 2.4 aus " + erwartet, 0, 0}));
  EXPECT_TRUE(t.http->Anfragen().empty());
}

TEST(PaketFinden, FehlerDesBenanntenPakets) {
  PaketProbe t;
  // The sub-folder has a matching name and a FASSUNG but neither dienst nor datenbank, so Inhalt
  // considers it and rejects it.
  t.Lege("leer/Fristwerk-2.4", {{"FASSUNG", "2.4"}});
  const std::string leer = t.ordner.Unter("leer"), fehlt = t.ordner.Unter("gibtsnicht");
  EXPECT_EQ(ErwarteFehler<Schrittfehler>([&] { Mit(leer).FindeAsync(t.k, [](const Stand&) {}, {}); }),
            "Das Paket ist unvollständig: In " + leer +
                " fehlen dienst, datenbank oder FASSUNG. Bitte das Paket neu herunterladen und ganz entpacken.");
  EXPECT_EQ(ErwarteFehler<Schrittfehler>([&] { Mit(fehlt).FindeAsync(t.k, [](const Stand&) {}, {}); }),
            "Das Paket fehlt: " + fehlt + " gibt es nicht. Bitte den Pfad hinter --paket prüfen.");
  // A damaged archive, and one that holds no package folder.
  const std::string kaputt = t.ordner.Schreibe("kaputt.tar.gz", "kein gzip");
  const std::string text = ErwarteFehler<Schrittfehler>([&] { PaketFinden::EntpackeAsync(kaputt, t.k, {}); });
  // Only the fixed start and end are compared, as the middle is the text of the exception raised
  // while unpacking.
  EXPECT_TRUE(text.starts_with("Das Paket lässt sich nicht entpacken: ")) << text;
  EXPECT_TRUE(text.ends_with(" Bitte das Paket neu herunterladen.")) << text;
  const std::string ohne = t.ordner.Schreibe("ohne.tar.gz", PaketProbe::TarGz({{"x.txt", "x"}}));
  // This archive unpacks without error, so the refusal comes from Inhalt; the expected text names
  // the archive and not the folder it was unpacked to.
  EXPECT_EQ(ErwarteFehler<Schrittfehler>([&] { PaketFinden::EntpackeAsync(ohne, t.k, {}); }),
            PaketFinden::Unvollstaendig(ohne).what());
}

TEST(PaketFinden, BenanntesArchivOhneSignaturWirdEntpacktUndAlteResteVerschwinden) {
  PaketProbe t;
  // A stale unpack of an earlier attempt.
  const fs::path alt = basis::PfadAus(t.k.Temp()) / "paket" / "Fristwerk-9.9";
  // The leftover is made a complete package, so Inhalt would accept it if it survived.
  for (const char* teil : {"dienst", "datenbank"}) fs::create_directories(alt / teil);
  basis::ErsetzeDatei(alt / "FASSUNG", "9.9\n");
  // A package whose FASSUNG has a blank first line, inside a top folder.
  const std::string archiv = t.ordner.Schreibe(
      "fristwerk-lokal.tar.gz", PaketProbe::TarGz(PaketProbe::Paket("  \r\n2.4.42"), "Fristwerk-2.4.42/"));
  Mit(archiv).AusfuehrenAsync(t.k, [](const Stand&) {}, {});
  EXPECT_EQ(t.k.Paket(), basis::PfadText(basis::PfadAus(t.k.Temp()) / "paket" / "Fristwerk-2.4.42"));
  // The first line holds two blanks and trims to "", and the 2.4.42 on the second line is not
  // read.
  EXPECT_EQ(t.k.Fassung(), "unbekannt");
  // "Fristwerk-9.9" sorts after "Fristwerk-2.4.42", so the path check above would pass even with
  // the leftover still there; this line is what shows the clearing.
  EXPECT_FALSE(fs::exists(alt));
}

TEST(PaketFinden, PaketordnerNebenDemInstaller) {
  // The installer's own version has four numbers, a package three: equal as versions.
  struct Fall {
    std::optional<std::string> eigene;
    const char* paket;
    // False means that the package is turned down and the run goes on to the download.
    bool genommen;
  } faelle[] = {{std::nullopt, "2.4.42", true}, {"2.4.42", "2.4.42", true},  {"2.4.43", "2.4.42", false},
                {"2.5.0.0", "2.5.0", true},     {"2.5.0.0", "2.5.1", false}, {"2.5.0.1", "2.5.0", false}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eigene.value_or("-") + " / " + fall.paket);
    // A fresh probe for each case keeps requests and log lines of one case out of the next.
    PaketProbe t;
    const std::string neben = t.Lege("neben", PaketProbe::Paket(fall.paket));
    PaketFinden f = Mit(std::nullopt, neben, fall.eigene);
    if (fall.genommen) {
      f.AusfuehrenAsync(t.k, [](const Stand&) {}, {});
      EXPECT_EQ(t.k.Paket(), neben);
      // In the case without an own version the flag is true from the start; in the other accepted
      // cases it starts false and is set by the match.
      EXPECT_TRUE(f.NebenGilt());
      EXPECT_TRUE(t.http->Anfragen().empty());
    } else {
      // The download follows (and fails here: the source does not answer).
      EXPECT_TRUE(ErwarteFehler<Schrittfehler>([&] {
                    f.AusfuehrenAsync(t.k, [](const Stand&) {}, {});
                  }).starts_with("Das Paket liess sich nicht laden"));
      // Each refused case in the table has an own version, so eigene can be dereferenced here.
      EXPECT_TRUE(t.Hat(std::string("Das Paket neben dem Installer hat die Fassung ") + fall.paket +
                        ", der Installer " + *fall.eigene + ": es wird von der Produktseite geladen."));
      // The archive is requested first and its failure ends the run, so no request for the
      // signature follows.
      EXPECT_EQ(t.http->Anfragen(),
                std::vector<std::string>{"http://127.0.0.1:9/quelle/downloads/fristwerk-lokal.tar.gz"});
      // The flag stays false, which keeps Programmschritt from using files in the same folder.
      EXPECT_FALSE(f.NebenGilt());
    }
  }
}

TEST(PaketFinden, GleichUndMindestens) {
  PaketProbe t;
  const std::string p = t.Lege("p", PaketProbe::Paket("2.4.42"));
  EXPECT_EQ(PaketFinden::Gleich(p, std::nullopt), p);
  EXPECT_EQ(PaketFinden::Gleich(p, "2.4.42"), p);
  // A missing fourth number counts as zero in the comparison.
  EXPECT_EQ(PaketFinden::Gleich(p, "2.4.42.0"), p);
  EXPECT_EQ(ErwarteFehler<Schrittfehler>([&] { PaketFinden::Gleich(p, "2.4.43"); }),
            "Das Paket passt nicht zu seiner Signatur: Es hat die Fassung 2.4.42, signiert ist 2.4.43. Bitte "
            "Fristwerk neu von der Produktseite laden.");
  // The floor is the higher of the installer's own and the installed version.
  EXPECT_EQ(Mit(std::nullopt).Mindestens(t.k), std::nullopt);
  // The literal is split because a hex escape takes in all hex digits that follow, so "\xBF"
  // directly before "2" would be read as one escape. The mark and the line ending must both be
  // gone before the version is parsed.
  t.ordner.Schreibe("Programm/FASSUNG",
                    "\xEF\xBB\xBF"
                    "2.5.1\r\n");
  EXPECT_EQ(Mit(std::nullopt, std::nullopt, "2.4.42.0").Mindestens(t.k), basis::Version::Lies("2.5.1"));
  EXPECT_EQ(Mit(std::nullopt, std::nullopt, "2.6.0.0").Mindestens(t.k), basis::Version::Lies("2.6.0.0"));
}

TEST(PaketFinden, QuelleUndFehlendeArgumente) {
  PaketProbe t;
  EXPECT_EQ(PaketFinden(std::nullopt, std::nullopt, "http://h/a", std::nullopt).Quelle(), "http://h/a/");
  EXPECT_EQ(PaketFinden(std::nullopt, std::nullopt, "http://h/a/", "1.0").Quelle(), "http://h/a/");
  EXPECT_FALSE(PaketFinden(std::nullopt, std::nullopt, "http://h/", "1.0").NebenGilt());
  // nullptr becomes an empty std::function, which is refused before the search begins.
  EXPECT_THROW(Mit(std::nullopt).AusfuehrenAsync(t.k, nullptr, {}), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
