// Install, update and removal through the real step lists on Linux: a package source on
// 127.0.0.1 serving a package and a desktop program signed by the test PKI, release
// metadata and a runtime archive, and a product stand-in whose "starten.sh" starts a small
// service answering "/gesund".
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/Umgebung.h"
#include "installer/Vorgaenge.h"
#include "installer/ablauf/Schrittfolge.h"
#include "installer/integration/Ersatzsystem.h"
#include "installer/produkt/Installiert.h"
#include "installer/schritte/Laufzeit.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/schritte/Tesseract.h"
#include "installer/schritte/Warten.h"
#include "installer/testhilfe/HttpTestserver.h"
#include "installer/testhilfe/PaketProbe.h"
#include "installer/testhilfe/Testsockel.h"
#include "trust/Krypto.h"
#include "trust/Vertrauen.h"
#include "trust/testhilfe/TestPaket.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::Dateien;
using test::PaketProbe;
using test::Testserver;
using trust::test::TestPaket;

// Runs `ZsPki()` once per process with VARNEK_TESTDATEN pointing at the trust test data, then puts
// the variable back as it was, set or unset. The work sits in the initializer of a static, so
// later calls return at once.
void PkiBereit() {
  static const bool bereit = [] {
    const char* alt = std::getenv("VARNEK_TESTDATEN");
    // The value is copied because `setenv` may invalidate the pointer from `getenv`; afterwards
    // `alt` is only tested for null.
    const std::string vorher = alt ? alt : "";
    const std::string trust = VARNEK_TRUST_TESTDATEN;
    ::setenv("VARNEK_TESTDATEN", trust.c_str(), 1);
    trust::test::ZsPki();
    if (alt)
      ::setenv("VARNEK_TESTDATEN", vorher.c_str(), 1);
    else
      ::unsetenv("VARNEK_TESTDATEN");
    return true;
  }();
  (void)bereit;
}

// Trusts the test root alone, so a package signed under another root is refused. The callback
// answers `Gut` for whatever certificate it is asked about, which keeps revocation out of these
// tests.
std::shared_ptr<const trust::Vertrauen> TestVertrauen() {
  return std::make_shared<const trust::Vertrauen>(
      std::vector<trust::Zertifikat>{trust::test::PkiZert("root")}, std::chrono::seconds(1), std::nullopt,
      [](const trust::Zertifikat&, const trust::Zertifikat&) { return trust::Sperrstand::Gut; });
}

// The ".paket" of a file named `name` with `inhalt`, signed by `herausgeber`.
std::string Signatur(const std::string& name, const std::string& inhalt, const std::string& fassung,
                     const std::string& herausgeber = "code") {
  // The test certificates have to be ready before the package below is signed.
  PkiBereit();
  TestPaket p;
  // The package holds one small text file: the SHA-256 in hex, two blanks, the file name, then a
  // line such as "fassung 2.4.42". The version is signed separately from the archive's content,
  // which lets a test sign 2.4.44 for an archive that holds 2.4.43.
  p.inhalt = {{name + ".sha256", basis::Hex(trust::Hash(trust::HashArt::Sha256, trust::test::Bytes(inhalt))) + "  " +
                                     name + "\nfassung " + fassung + "\n"}};
  p.herausgeber = herausgeber;
  const auto b = p.Bytes();
  return {b.begin(), b.end()};
}

// The service stand-in: listens on the port of "einstellungen.env", takes in
// "einrichtung.json", answers "/gesund" with "ok" and ends on the stop file.
constexpr const char* kDienst = R"py(import http.server, os, sys, time, pathlib
app = pathlib.Path(sys.argv[1])
port = int(sys.argv[2])
(app / 'protokolle' / 'dienst.pid').write_text(str(os.getpid()))
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        b = b'ok\n' if self.path == '/gesund' else b'nein'
        self.send_response(200 if self.path == '/gesund' else 404)
        self.send_header('Content-Length', str(len(b)))
        self.end_headers()
        self.wfile.write(b)
    def log_message(self, *a):
        pass
s = http.server.HTTPServer(('127.0.0.1', port), H)
s.timeout = 0.1
try:
    (app / 'einrichtung.json').unlink()
except FileNotFoundError:
    pass
ende = time.time() + 120
while time.time() < ende and not (app / 'stopp').exists():
    s.handle_request()
)py";

// Reads the port from the first line that starts with "FWK_PORT="; a commented line doesn't match,
// and a trailing carriage return is cut off. `exec` replaces the shell with Python, so the process
// that was started is the service itself.
constexpr const char* kStarten = R"sh(#!/bin/sh
cd "$(dirname "$0")"
port=$(sed -n 's/^FWK_PORT=//p' einstellungen.env | tr -d '\r' | head -n 1)
exec /usr/bin/python3 programm/dienst/dienst.py "$(pwd)" "$port" >protokolle/dienst.log 2>&1
)sh";

// The smallest product the steps accept here: service, start script and settings template.
// `beispiel` is the template's text, which is how a test brings in new keys or alters the archive.
Dateien Produkt(const std::string& fassung, const std::string& beispiel) {
  return PaketProbe::Paket(
      fassung, {{"dienst/dienst.py", kDienst}, {"starten.sh", kStarten}, {"einstellungen.beispiel", beispiel}});
}

const std::string kRid = "linux-x64";

// The package source of one test: it serves the product archive, the desktop program, their
// signatures and the runtime from a local server. A test calls `Paket` to put a release on offer,
// and `Laufe` calls `Metadaten` for the runtime.
struct Quelle {
  Testserver server;
  std::string laufzeit = PaketProbe::TarGz({{"shared/Microsoft.AspNetCore.App/10.0.1/x.dll", "dll"}});

  // The handler owns the content, so it lives as long as the route. The refusal test offers the
  // same paths repeatedly and relies on the latest offer being the one served.
  void Biete(const std::string& pfad, std::string inhalt) {
    server.Route(pfad, [inhalt = std::move(inhalt)](const test::Anfrage&, test::Verbindung& v) {
      v.Sende(Testserver::Antwort(200, inhalt));
    });
  }
  // The package (and the desktop program) of `fassung`, signed as `signiert`.
  void Paket(const std::string& fassung, const std::string& signiert, const std::string& beispiel,
             const std::string& herausgeber = "code", bool verfaelscht = false) {
    std::string tar = PaketProbe::TarGz(Produkt(fassung, beispiel), "Fristwerk-" + fassung + "/");
    // Signed before the archive may be swapped below; the other order would give the altered
    // archive a matching signature.
    const std::string sig = Signatur(PaketFinden::Archivname, tar, signiert, herausgeber);
    // Builds the same version again with one more line in the template. File names and version
    // still fit, so the checksum is what gives it away.
    if (verfaelscht)
      tar = PaketProbe::TarGz(Produkt(fassung, beispiel + "# eingeschmuggelt\n"), "Fristwerk-" + fassung + "/");
    Biete("/downloads/fristwerk-lokal.tar.gz", tar);
    Biete("/downloads/fristwerk-lokal.tar.gz.paket", sig);
    // The content names the version, so a test can read from the installed file which release it
    // came from. This program is signed by the default publisher even when the product is not.
    const std::string app = PaketProbe::TarGz({{"Fristwerk", "ELF " + fassung}}, "Fristwerk/");
    const std::string name = "fristwerk-app-" + kRid + ".tar.gz";
    Biete("/downloads/" + name, app);
    Biete("/downloads/" + name + ".paket", Signatur(name, app, fassung));
  }
  std::string Metadaten() {
    // Taken from the same bytes that are served, because the metadata must carry the SHA-512 of
    // exactly this archive.
    const std::string hash = basis::Hex(trust::Hash(trust::HashArt::Sha512, trust::test::Bytes(laufzeit)));
    Biete("/laufzeit.tar.gz", laufzeit);
    // One release with one file, named "aspnetcore-runtime-linux-x64.tar.gz" and pointing back at
    // this server, so the runtime step has a single candidate.
    Biete("/metadaten.json", R"({"releases":[{"aspnetcore-runtime":{"files":[{"name":"aspnetcore-runtime-)" + kRid +
                                 R"(.tar.gz","url":")" + server.Adresse("/laufzeit.tar.gz") + R"(","hash":")" + hash +
                                 R"("}]}}]})");
    return server.Adresse("/metadaten.json");
  }
};

// Sets up an unattended installation whose program, letters and log sit in a test folder and whose
// downloads come from `quelle`. A test fills the source, makes a context with `NeuerKontext` and
// runs the steps with `Laufe` or a single step by hand.
struct Installation : ::testing::Test {
  Probeordner ordner;
  Quelle quelle;
  Umgebung u;
  std::vector<std::string> meldungen;

  void SetUp() override {
    // Skipping here leaves out the test body, but `TearDown` still runs; it copes because no
    // process id file exists then.
    if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "ohne python3 kein Dienst";
    PkiBereit();
    u.Auftrag.Art = Art::StillInstallieren;
    u.Auftrag.Programmordner = ordner.Unter("Programm");
    u.Auftrag.Briefe = ordner.Unter("Briefe");
    u.Auftrag.Quelle = quelle.server.Adresse("/");
    // Not the default port: a second suite on the machine would find it free as well and
    // start its service stand-in there.
    u.Auftrag.Port = FreierPort();
    u.System = std::make_shared<Ersatzsystem>();
    u.Http = std::make_shared<const HttpFabrik>([] { return NeuerHttpKlient(std::chrono::seconds(20)); });
    u.Protokolldatei = ordner.Unter("installer.log");
    u.NebenInstaller = ordner.Unter("neben");
  }
  void TearDown() override {
    // End the service stand-in this test started.
    std::error_code ec;
    const fs::path pid = ordner.pfad / "Programm" / "protokolle" / "dienst.pid";
    if (fs::exists(pid, ec)) ::kill(std::stoi(basis::LiesDatei(pid)), SIGTERM);
  }

  // Runs the list the way the silent run does; the steps that would reach the maker's
  // servers are pointed at the test source.
  Ausgang Laufe(bool aktualisieren, Kontext& k) {
    auto liste = aktualisieren ? Vorgaenge::Aktualisieren(u.Paket()) : Vorgaenge::Installieren(u.Paket());
    // Steps are replaced by position, so these indexes must follow the lists in `Vorgaenge`: index
    // 4 is the step logged as "[5/13] .NET-Laufzeit". A step inserted before it would make this
    // overwrite the wrong one.
    liste[4] = std::make_shared<Laufzeit>(quelle.Metadaten());
    liste.back() = std::make_shared<Warten>(std::chrono::seconds(30));
    // Only the installation list has its Tesseract step replaced, at index 6. In the update list
    // that position is left as it is.
    if (!aktualisieren)
      liste[6] = std::make_shared<Tesseract>(quelle.server.Adresse("/tessdata/"), Tesseract::Tabelle{});
    // The callback also reports steps without an outcome yet. Only those with one are recorded, so
    // the size of `meldungen` is the number of steps that ended: 13 for an installation, 9 for an
    // update.
    return Schrittfolge::LaufeAsync(liste, k,
                                    [&](int i, std::optional<Ausgang> a, const Stand& s) {
                                      if (a)
                                        meldungen.push_back("[" + std::to_string(i + 1) + "/" +
                                                            std::to_string(liste.size()) + "] " +
                                                            liste[static_cast<std::size_t>(i)]->Name() + ": " + s.Text);
                                    },
                                    {});
  }
  // Starts from the defaults of `u` and turns text recognition off. The test trust must be set
  // before a step checks a signature, since the packages here are signed under the test root.
  Kontext NeuerKontext() {
    Installationswahl w = u.Vorgabe();
    w.Tesseract = false;
    Kontext k = u.Kontext(w);
    k.SetVertrauen(TestVertrauen());
    return k;
  }
  std::string Protokoll() const { return basis::LiesDatei(basis::PfadAus(u.Protokolldatei)); }
  std::string In(const std::string& name) const { return ordner.Unter("Programm/" + name); }
  bool Da(const std::string& name) const { return fs::exists(basis::PfadAus(In(name))); }
  std::string Lies(const std::string& name) const { return basis::LiesDatei(basis::PfadAus(In(name))); }
  // Errors go into `ec` and are ignored, so a failed cleanup doesn't fail the test.
  void Raeume(Kontext& k) {
    std::error_code ec;
    fs::remove_all(basis::PfadAus(k.Temp()), ec);
  }
};

// Installs, updates and removes in one folder, in that order. Each part builds on the files the
// one before left behind, so the parts can't be moved or run alone.
TEST_F(Installation, InstallierenAktualisierenEntfernen) {
  quelle.Paket("2.4.42", "2.4.42", "FWK_PORT=18080\n# FWK_BRIEFE=\n");
  {
    Kontext k = NeuerKontext();
    EXPECT_EQ(Laufe(false, k), Ausgang::Fertig) << Protokoll();
    Raeume(k);
  }
  const std::string protokoll = Protokoll();
  for (const char* zeile : {"[1/13] Paket finden: fertig",
                            "[2/13] Laufende Fassung anhalten: übersprungen – Noch "
                            "nichts installiert.",
                            "[3/13] Programm kopieren: fertig", "[4/13] Programm Fristwerk: fertig",
                            "[5/13] .NET-Laufzeit: fertig", "[10/13] Claude Code: übersprungen",
                            "[13/13] Auf Fristwerk "
                            "warten: fertig"})
    EXPECT_NE(protokoll.find(zeile), std::string::npos) << zeile << "\n" << protokoll;
  EXPECT_EQ(meldungen.size(), 13u);
  EXPECT_EQ(Lies("FASSUNG"), "2.4.42\n");
  EXPECT_EQ(Lies("programm/app/Fristwerk"), "ELF 2.4.42");
  EXPECT_TRUE(Da("dotnet/shared/Microsoft.AspNetCore.App/10.0.1/x.dll"));
  EXPECT_FALSE(Da("einrichtung.json"));
  const std::string env = Lies("einstellungen.env");
  // The template had only the commented line "# FWK_BRIEFE="; the installation must have put in
  // the chosen folder.
  EXPECT_NE(env.find("FWK_BRIEFE=" + ordner.Unter("Briefe")), std::string::npos) << env;

  // The update from a package folder named with "--paket" that carries the desktop
  // program, with a new template key; the user's data stays.
  ordner.Schreibe("Programm/daten/datenbank/faelle.db", "meine Fälle");
  Dateien neu = Produkt("2.4.43", "FWK_PORT=18080\nFWK_NEU=ja\n");
  // Unlike the download, this archive has no "Fristwerk/" folder in front of the file, and no
  // signature is laid beside it. The update has to take it from the package folder in this form.
  neu["fristwerk-app-" + kRid + ".tar.gz"] = PaketProbe::TarGz({{"Fristwerk", "ELF 2.4.43"}});
  for (const auto& [name, inhalt] : neu) ordner.Schreibe("entpackt/Fristwerk-2.4.43/" + name, inhalt);
  // Names the parent folder: the product itself lies one level down, in "Fristwerk-2.4.43", and
  // the step has to find it there.
  u.Auftrag.Paket = ordner.Unter("entpackt");
  // An address where no server is expected, so a download of the package or the desktop program
  // would fail. The runtime still comes from the test source through the replaced step.
  u.Auftrag.Quelle = "http://127.0.0.1:9/";
  meldungen.clear();
  {
    // The choice is read back from the installed folder, as an update does not ask for it again;
    // `Vorgabe` supplies the base it is applied to.
    Installationswahl w = Installiert::Lies(In(""))->AlsWahl(u.Vorgabe());
    Kontext k = u.Kontext(w);
    k.SetVertrauen(TestVertrauen());
    EXPECT_EQ(Laufe(true, k), Ausgang::Fertig) << Protokoll();
    EXPECT_FALSE(k.Neu());
    Raeume(k);
  }
  EXPECT_EQ(meldungen.size(), 9u);
  EXPECT_EQ(Lies("FASSUNG"), "2.4.43\n");
  EXPECT_EQ(Lies("programm/app/Fristwerk"), "ELF 2.4.43");
  EXPECT_EQ(Lies("daten/datenbank/faelle.db"), "meine Fälle");
  const std::string ergaenzt = Lies("einstellungen.env");
  // `rfind(x, 0) == 0` tests for a prefix. The old settings without their final line breaks must
  // begin the new file, so the update may only append: "A=1\n" would have to come back as "A=1"
  // followed by the new keys.
  EXPECT_EQ(ergaenzt.rfind(env.substr(0, env.find_last_not_of("\r\n") + 1), 0), 0u) << ergaenzt;
  EXPECT_NE(ergaenzt.find("FWK_NEU=ja"), std::string::npos) << ergaenzt;

  // Removal of the program, then of everything; the letters stay.
  ordner.Schreibe("Briefe/brief.pdf", "Brief");
  Kontext k = NeuerKontext();
  // `In("")` ends in a slash, which the message doesn't show, so its last character is cut off.
  EXPECT_EQ(Vorgaenge::EntfernenAsync(&k, false, {}), "Das Programm ist entfernt. Fälle und Einstellungen bleiben in " +
                                                          In("").substr(0, In("").size() - 1) + ", die Briefe in " +
                                                          ordner.Unter("Briefe") + ".");
  EXPECT_FALSE(Da("programm"));
  EXPECT_TRUE(Da("daten/datenbank/faelle.db"));
  EXPECT_TRUE(Da("einstellungen.env"));
  // Runs on what the first removal left: cases and settings go now, and the program folder with
  // them.
  EXPECT_EQ(Vorgaenge::EntfernenAsync(&k, true, {}),
            "Fristwerk ist entfernt. Die Briefe in " + ordner.Unter("Briefe") + " bleiben.");
  EXPECT_FALSE(fs::exists(basis::PfadAus(ordner.Unter("Programm"))));
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(ordner.Unter("Briefe/brief.pdf"))), "Brief");
  Raeume(k);
}

TEST_F(Installation, VerweigerteDownloadsLassenDieInstallationStehen) {
  // An installation of 2.4.42 that must keep working.
  ordner.Schreibe("Programm/FASSUNG", "2.4.42\n");
  ordner.Schreibe("Programm/einstellungen.env", "FWK_PORT=18080\n");
  ordner.Schreibe("Programm/programm/dienst/alt.dll", "alt");
  const struct {
    const char* name;
    // Prepares the case. The last one changes the source address for good, so it has to stay at
    // the end: a case after it would be unreachable as well.
    std::function<void()> biete;
    const char* fehler;
  } faelle[] = {
      {"verfälscht", [&] { quelle.Paket("2.4.43", "2.4.43", "FWK_PORT=1\n", "code", true); },
       "Das Paket ist beschädigt: Die Prüfsumme stimmt nicht mit der von Varnek signierten überein."},
      {"fremde Wurzel", [&] { quelle.Paket("2.4.43", "2.4.43", "FWK_PORT=1\n", "fremd"); },
       "Das Paket ist nicht von Varnek signiert: Die Signatur zu fristwerk-lokal.tar.gz gilt nicht ("},
      {"älter", [&] { quelle.Paket("2.4.41", "2.4.41", "FWK_PORT=1\n"); },
       "Das Paket ist veraltet: Die signierte Fassung (2.4.41) ist älter als 2.4.42."},
      {"passt nicht", [&] { quelle.Paket("2.4.43", "2.4.44", "FWK_PORT=1\n"); },
       "Das Paket passt nicht zu seiner Signatur: Es hat die Fassung 2.4.43, signiert ist 2.4.44."},
      {"unerreichbar", [&] { u.Auftrag.Quelle = "http://127.0.0.1:9/"; }, "Das Paket liess sich nicht laden"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Must come before the context and the step are made, because the source address in
    // `u.Auftrag` may change here.
    f.biete();
    Kontext k = NeuerKontext();
    PaketFinden finden = *u.Paket();
    // Stays in place if nothing is thrown, so the comparison fails with a readable text.
    std::string text = "kein Fehler";
    try {
      finden.AusfuehrenAsync(k, [](const Stand&) {}, {});
    } catch (const Schrittfehler& e) {
      text = e.what();
    }
    EXPECT_EQ(text.rfind(f.fehler, 0), 0u) << f.name << ": " << text;
    EXPECT_EQ(Lies("programm/dienst/alt.dll"), "alt");
    EXPECT_EQ(Lies("FASSUNG"), "2.4.42\n");
    Raeume(k);
  }
}

TEST_F(Installation, PaketarchivNebenDemInstaller) {
  ordner.Schreibe("Programm/FASSUNG", "2.4.42\n");
  quelle.Paket("2.4.43", "2.4.43", "FWK_PORT=1\n");
  const auto lege = [&](const std::string& fassung, bool signiert) {
    const std::string tar = PaketProbe::TarGz(Produkt(fassung, "FWK_PORT=1\n"), "Fristwerk-" + fassung + "/");
    ordner.Schreibe("neben/fristwerk-lokal.tar.gz", tar);
    std::error_code ec;
    // The case before may have left a signature; without this the unsigned case would find one.
    fs::remove(ordner.pfad / "neben" / "fristwerk-lokal.tar.gz.paket", ec);
    if (signiert)
      ordner.Schreibe("neben/fristwerk-lokal.tar.gz.paket", Signatur(PaketFinden::Archivname, tar, fassung));
  };
  const struct {
    const char* name;
    const char* fassung;
    bool signiert;
    std::optional<std::string> eigene;  // the installer's own version
    const char* ergebnis;               // the version found, or the start of the step error
    bool geladen;
  } faelle[] = {
      {"gültig", "2.4.43", true, std::nullopt, "2.4.43", false},
      {"zu alt", "2.4.41", true, std::nullopt, "2.4.43", true},
      {"unsigniert", "2.4.43", false, std::nullopt,
       "Das Paket ist nicht von Varnek signiert: Zu fristwerk-lokal.tar.gz fehlt", false},
      {"Fassung des Installers", "2.4.43", true, "2.4.43", "2.4.43", false},
      {"andere Fassung als der Installer", "2.4.43", true, "2.4.42.0", "2.4.43", true},
      {"älter als der Installer", "2.4.43", true, "2.4.44.0",
       "Das Paket ist veraltet: Die signierte Fassung (2.4.43) ist älter als 2.4.44.0.", true},
      // Three numbers beside four: the same release.
      {"Fassung des Installers mit vier Zahlen", "2.5.0", true, "2.5.0.0", "2.5.0", false},
      {"neuer als der Installer", "2.5.1", true, "2.5.0.0",
       "Das Paket ist veraltet: Die signierte Fassung (2.4.43) ist älter als 2.5.0.0.", true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    lege(f.fassung, f.signiert);
    Kontext k = NeuerKontext();
    // Built by hand instead of through `u.Paket()`, so that each case can set the installer's own
    // version.
    const auto finden = std::make_shared<PaketFinden>(u.Auftrag.Paket, u.NebenInstaller, u.Quelle(), f.eigene);
    // The server counts across the cases, so only the growth within this one matters.
    const int vorher = quelle.server.Anfragen();
    std::string ergebnis;
    try {
      finden->AusfuehrenAsync(k, [](const Stand&) {}, {});
      ergebnis = k.Fassung();
    } catch (const Schrittfehler& e) {
      ergebnis = e.what();
    }
    EXPECT_EQ(ergebnis.rfind(f.ergebnis, 0), 0u) << ergebnis;
    // A missing signature is an error at once and no reason to download, so the unsigned case must
    // leave the count unchanged.
    EXPECT_EQ(quelle.server.Anfragen() > vorher, f.geladen);
    EXPECT_EQ(finden->NebenGilt(), !f.eigene || (!f.geladen && f.signiert));
    Raeume(k);
  }
  EXPECT_NE(Protokoll().find("Das Paket neben dem Installer hat die Fassung 2.4.43, der Installer 2.4.42.0: es wird "
                             "von der Produktseite geladen."),
            std::string::npos);
  EXPECT_NE(Protokoll().find("Das Paket neben dem Installer hat die signierte Fassung 2.4.43, verlangt ist 2.4.44.0: "
                             "es wird von der Produktseite geladen."),
            std::string::npos);
  EXPECT_NE(Protokoll().find("Das Paket neben dem Installer hat die Fassung 2.5.1, der Installer 2.5.0.0: es wird "
                             "von der Produktseite geladen."),
            std::string::npos);
  EXPECT_NE(Protokoll().find("Das Paket neben dem Installer hat die signierte Fassung 2.4.41, verlangt ist 2.4.42: es "
                             "wird von der Produktseite geladen."),
            std::string::npos);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
