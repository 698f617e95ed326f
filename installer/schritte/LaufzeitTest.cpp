/*
 * Checks the runtime step from its single functions up to whole runs against a scripted HTTP
 * client, without a network. Datei and Metadaten assemble the release JSON, ZipLaufzeit and
 * TarLaufzeit build small archives, and Lauf ties a temporary program folder, a fake system and
 * the client into one Kontext. A run test first arranges the old folder contents, calls Biete to
 * set metadata and archive, then runs Fuehre or Scheitere and looks at the files left behind. The
 * failure cases mainly prove the order of the step: whatever goes wrong before the swap leaves the
 * existing "dotnet" untouched.
 */
#include "installer/schritte/Laufzeit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/Probeklient.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Probesystem.h"
#include "installer/testhilfe/TarBauer.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;
using test::Probeklient;

// Serves as the metadata address of the step and as the client's route, so both must use this same
// constant.
constexpr const char* Angaben = "http://127.0.0.1:9/dotnet/release-metadata/10.0/releases.json";

// The values are pasted in without escaping, so a backslash has to be passed in its JSON form,
// already doubled.
std::string Datei(const std::string& name, const std::string& url, const std::string& hash) {
  return R"({"name":")" + name + R"(","url":")" + url + R"(","hash":")" + hash + R"("})";
}

// One release object per list of file objects.
std::string Metadaten(const std::vector<std::vector<std::string>>& ausgaben) {
  std::string text = R"({"releases":[)";
  for (std::size_t i = 0; i < ausgaben.size(); ++i) {
    std::string dateien;
    for (const auto& d : ausgaben[i]) dateien += (dateien.empty() ? "" : ",") + d;
    text += (i ? "," : "") + std::string(R"({"release-version":"10.0.1","aspnetcore-runtime":{"files":[)") + dateien +
            "]}}";
  }
  return text + "]}";
}
// The usual case of a single release. Callers with several releases spell out the nested vector
// type, as bare nested braces could fit both overloads.
std::string Metadaten(const std::vector<std::string>& dateien) {
  return Metadaten(std::vector<std::vector<std::string>>{dateien});
}

// Hashes in one call, apart from the block-wise reading in Laufzeit::Sha512Async, so a mistake in
// that loop shows up as a wrong checksum.
std::string Sha512(const std::string& daten) {
  return basis::Hex(
      trust::Hash(trust::HashArt::Sha512, {reinterpret_cast<const std::uint8_t*>(daten.data()), daten.size()}));
}

// Shifts only ASCII letters by 32 ('a' 97 becomes 'A' 65); the digits of a hexadecimal digest stay
// as they are.
std::string Gross(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

TEST(Laufzeit, DaBrauchtEinenOrdner10) {
  struct Fall {
    const char* titel;
    std::vector<std::string> ordner, dateien;
    bool da;
  };
  const std::string app = "dotnet/shared/Microsoft.AspNetCore.App/";
  // "100.0.1" begins with "10" but not with "10.", which is why the dot belongs to the tested
  // prefix. A release candidate of 10 does count, and a plain file of the right name does not.
  const std::vector<Fall> faelle = {
      {"10.0.1", {app + "10.0.1"}, {}, true},
      {"9.0.5 und 10.0.0-rc.2", {app + "9.0.5", app + "10.0.0-rc.2"}, {}, true},
      {"nur 9.0.5", {app + "9.0.5"}, {}, false},
      {"100.0.1 ist nicht 10", {app + "100.0.1"}, {}, false},
      {"eine Datei 10.0.1", {}, {app + "10.0.1"}, false},
      {"10 in einer anderen Laufzeit", {"dotnet/shared/Microsoft.NETCore.App/10.0.1"}, {}, false},
      {"nichts", {}, {}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Probeordner o;
    for (const auto& d : f.ordner) fs::create_directories(o.pfad / basis::PfadAus(d));
    for (const auto& d : f.dateien) o.Schreibe(d, "");
    EXPECT_EQ(Laufzeit::Da(o.Text()), f.da);
  }
}

TEST(Laufzeit, WaehleLiestNurDieErsteAusgabe) {
  const std::string win = Datei("aspnetcore-runtime-win-x64.zip", "https://h/w.zip", "ab");
  const std::string linux = Datei("aspnetcore-runtime-linux-x64.tar.gz", "https://h/l.tar.gz", "cd");
  struct Fall {
    const char* titel;
    std::string text, rid;
    Laufzeitwahl erwartet;
  };
  // An empty {} expects a default Laufzeitwahl with Gefunden false: a missing member or archive is
  // an answer, not an error. In "nur die erste Ausgabe zählt" the Windows archive exists, but only
  // in the second release. The last case puts an entry without "url" ahead of the match, which
  // must not disturb the search.
  const std::vector<Fall> faelle = {
      {"x64", Metadaten({linux, win}), "win-x64", {true, "https://h/w.zip", "ab"}},
      {"linux", Metadaten({linux, win}), "linux-x64", {true, "https://h/l.tar.gz", "cd"}},
      {"arm64 fehlt", Metadaten({linux, win}), "win-arm64", {}},
      {"nur die erste Ausgabe zählt", Metadaten(std::vector<std::vector<std::string>>{{linux}, {win}}), "win-x64", {}},
      {"der erste Treffer gilt",
       Metadaten({win, Datei("aspnetcore-runtime-win-x64.zip", "https://h/zwei.zip", "ef")}),
       "win-x64",
       {true, "https://h/w.zip", "ab"}},
      {"Gross- und Kleinschreibung zählt",
       Metadaten({Datei("ASPNETCORE-runtime-win-x64.zip", "https://h/w.zip", "ab")}),
       "win-x64",
       {}},
      {"ohne releases", "{}", "win-x64", {}},
      {"leere releases", R"({"releases":[]})", "win-x64", {}},
      {"ohne aspnetcore-runtime", R"({"releases":[{"runtime":{}}]})", "win-x64", {}},
      {"ohne files", R"({"releases":[{"aspnetcore-runtime":{}}]})", "win-x64", {}},
      {"fremde Datei ohne url", Metadaten({R"({"name":"x.zip"})", win}), "win-x64", {true, "https://h/w.zip", "ab"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    EXPECT_EQ(Laufzeit::Waehle(f.text, f.rid), f.erwartet);
  }
}

TEST(Laufzeit, WaehleLehntKaputteAngabenAb) {
  // 100000 open brackets go far beyond the depth limit of 64 and must end in the same DatenFehler
  // as other broken text.
  std::string tief;
  for (int i = 0; i < 100000; ++i) tief += "[";
  // In contrast to the cases above, a member is present here with the wrong type, or a file entry
  // lacks something the search needs. "Wurzel keine Tabelle" is valid JSON and fails only at the
  // check that the document is an object.
  const std::vector<std::pair<const char*, std::string>> faelle = {
      {"kein JSON", "<html>"},
      {"abgeschnitten", R"({"releases":[{)"},
      {"releases keine Liste", R"({"releases":{}})"},
      {"files keine Liste", R"({"releases":[{"aspnetcore-runtime":{"files":{}}}]})"},
      {"Datei ohne name", Metadaten({R"({"url":"https://h/w.zip","hash":"ab"})"})},
      {"Treffer ohne url", Metadaten({R"({"name":"aspnetcore-runtime-win-x64.zip","hash":"ab"})"})},
      {"Treffer ohne hash", Metadaten({R"({"name":"aspnetcore-runtime-win-x64.zip","url":"https://h/w.zip"})"})},
      {"url nicht absolut", Metadaten({Datei("aspnetcore-runtime-win-x64.zip", "/w.zip", "ab")})},
      {"url kein Web", Metadaten({Datei("aspnetcore-runtime-win-x64.zip", "file:///etc/passwd", "ab")})},
      {"Wurzel keine Tabelle", "[1]"},
      {"tief verschachtelt", tief},
  };
  for (const auto& [titel, text] : faelle) {
    SCOPED_TRACE(titel);
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Laufzeit::Waehle(text, "win-x64"); }),
                testing::StartsWith("Laufzeitangaben: "));
  }
}

TEST(Laufzeit, Archivname) {
  EXPECT_EQ(Laufzeit::Archivname("win-x64"), "aspnetcore-runtime-win-x64.zip");
  EXPECT_EQ(Laufzeit::Archivname("win-arm64"), "aspnetcore-runtime-win-arm64.zip");
  EXPECT_EQ(Laufzeit::Archivname("linux-x64"), "aspnetcore-runtime-linux-x64.tar.gz");
}

// One run with its surroundings. The order of the members matters: k is built from app, system and
// http, so these must be declared before it.
struct Lauf {
  Probeordner app;
  std::shared_ptr<Probeklient> http = std::make_shared<Probeklient>();
  std::shared_ptr<test::Probesystem> system = std::make_shared<test::Probesystem>();
  Kontext k{[this] {
              Installationswahl w;
              w.Programmordner = app.Text();
              return w;
            }(),
            system, nullptr, http, Zeitgeber::System()};
  std::vector<std::string> staende;

  // Members still exist while this body runs, so k can be asked for its temporary folder. The
  // error code keeps a failed deletion from throwing out of the destructor.
  ~Lauf() {
    std::error_code ec;
    fs::remove_all(basis::PfadAus(k.Temp()), ec);
  }
  // The metadata at Angaben and one archive.
  void Biete(const std::string& rid, const std::string& archiv, const std::string& hash, const std::string& url) {
    system->rid = rid;
    http->Setze(Angaben, Probeklient::Fest(200, Metadaten({Datei(Laufzeit::Archivname(rid), url, hash)})));
    http->Setze(url, Probeklient::Fest(200, archiv));
  }
  // Builds a new step for each call and keeps only the text of the progress reports; the empty
  // braces pass a cancellation token that nobody triggers.
  void Fuehre() {
    Laufzeit(Angaben).AusfuehrenAsync(k, [this](const Stand& s) { staende.push_back(s.Text); }, {});
  }
  // Catches only Schrittfehler, so errors of another kind reach the test itself. ADD_FAILURE is
  // used because FAIL returns without a value and cannot stand in a function that returns one; the
  // empty error after it merely satisfies the return type.
  Schrittfehler Scheitere() {
    try {
      Fuehre();
    } catch (const Schrittfehler& f) {
      return f;
    }
    ADD_FAILURE() << "kein Schrittfehler";
    return Schrittfehler("", "", "");
  }
};

// Has no entry for the folder "10.0.1" itself, so the folder that Da looks for arises only from
// the path of "a.dll".
std::string ZipLaufzeit(const std::string& inhalt) {
  archiv::test::TestZip z;
  z.Dazu("dotnet.exe", inhalt).Dazu("shared/Microsoft.AspNetCore.App/10.0.1/a.dll", "dll");
  const auto b = z.Bytes();
  return std::string(b.begin(), b.end());
}

// The same content with "./" before the names and with separate folder entries, so the unpacker
// has to cope with both.
std::string TarLaufzeit(const std::string& inhalt) {
  test::TarBauer t;
  t.Ordner("./").Datei("./dotnet.exe", inhalt).Ordner("./shared/Microsoft.AspNetCore.App/10.0.1/");
  t.Datei("./shared/Microsoft.AspNetCore.App/10.0.1/a.dll", "dll").Ende();
  return t.Gz();
}

TEST(Laufzeit, ErsetztDotnetGanz) {
  struct Fall {
    const char* rid;
    std::string archiv, url;
  };
  // The first address has a query and a capital ".ZIP": the name must be cut to
  // "aspnetcore-runtime-win-x64.ZIP" and still be recognised as a ZIP.
  const std::vector<Fall> faelle = {
      {"win-x64", ZipLaufzeit("neu"), "http://127.0.0.1:9/rt/aspnetcore-runtime-win-x64.ZIP?sig=1"},
      {"linux-x64", TarLaufzeit("neu"), "http://127.0.0.1:9/rt/aspnetcore-runtime-linux-x64.tar.gz"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.rid);
    Lauf l;
    // Version 9.0.5 does not satisfy Da, so the step runs and must remove it. The leftover in
    // "dotnet.neu" would turn up as "dotnet/rest.txt" if that folder were not cleared before
    // unpacking.
    l.app.Schreibe("dotnet/shared/Microsoft.AspNetCore.App/9.0.5/alt.dll", "alt");
    l.app.Schreibe("dotnet.neu/rest.txt", "vom abgebrochenen Lauf");
    // A published digest in capitals is accepted.
    l.Biete(f.rid, f.archiv, Gross(Sha512(f.archiv)), f.url);
    l.Fuehre();
    EXPECT_EQ(basis::LiesDatei(l.app.pfad / "dotnet/dotnet.exe"), "neu");
    EXPECT_TRUE(Laufzeit::Da(l.app.Text()));
    EXPECT_FALSE(fs::exists(l.app.pfad / "dotnet/shared/Microsoft.AspNetCore.App/9.0.5"));
    EXPECT_FALSE(fs::exists(l.app.pfad / "dotnet/rest.txt"));
    EXPECT_FALSE(fs::exists(l.app.pfad / "dotnet.neu"));
    // The downloaded archive is deleted after success, and the request list shows exactly two
    // downloads, metadata first.
    EXPECT_TRUE(fs::is_empty(basis::PfadAus(l.k.Temp())));
    EXPECT_EQ(l.http->Anfragen(), (std::vector<std::string>{Angaben, f.url}));
    ASSERT_FALSE(l.staende.empty());
    EXPECT_EQ(l.staende.back(), "Entpacke die .NET-Laufzeit …");
  }
}

TEST(Laufzeit, SchonDa) {
  Lauf l;
  fs::create_directories(l.app.pfad / "dotnet/shared/Microsoft.AspNetCore.App/10.0.1");
  try {
    l.Fuehre();
    FAIL() << "nicht übersprungen";
  } catch (const Uebersprungen& u) {
    EXPECT_EQ(u.Grund(), "Schon da.");
  }
  // The skip comes before the metadata is fetched, so an installed runtime needs no connection at
  // all.
  EXPECT_TRUE(l.http->Anfragen().empty());
}

TEST(Laufzeit, FalschePruefsummeLaesstAllesStehen) {
  Lauf l;
  l.app.Schreibe("dotnet/dotnet.exe", "alt");
  const std::string archiv = ZipLaufzeit("neu");
  const std::string url = "http://127.0.0.1:9/rt/aspnetcore-runtime-win-x64.zip";
  // The digest of the archive plus one byte has the right form but the wrong value, so the failure
  // comes from the comparison and not from the metadata.
  l.Biete("win-x64", archiv, Sha512(archiv + "x"), url);
  const Schrittfehler f = l.Scheitere();
  EXPECT_EQ(f.Was(), "Die .NET-Laufzeit ist beschädigt");
  EXPECT_EQ(f.Warum(), "Die Prüfsumme stimmt nicht mit der von Microsoft überein.");
  EXPECT_EQ(f.Abhilfe(), "Bitte später noch einmal versuchen.");
  EXPECT_EQ(basis::LiesDatei(l.app.pfad / "dotnet/dotnet.exe"), "alt");
  // The missing "dotnet.neu" shows that unpacking never began, while the archive itself was loaded
  // in full and stays in the temporary folder.
  EXPECT_FALSE(fs::exists(l.app.pfad / "dotnet.neu"));
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(l.k.Temp()) / "aspnetcore-runtime-win-x64.zip"), archiv);
}

TEST(Laufzeit, KeinArchivFuerDiesesSystem) {
  Lauf l;
  l.system->rid = "win-x64";
  // The second release offers the wanted archive, yet the step must report it as missing, because
  // Waehle does not go past the first one.
  l.http->Setze(Angaben,
                Probeklient::Fest(200, Metadaten(std::vector<std::vector<std::string>>{
                                           {Datei("aspnetcore-runtime-linux-x64.tar.gz", "https://h/l.tar.gz", "ab")},
                                           {Datei("aspnetcore-runtime-win-x64.zip", "https://h/w.zip", "ab")}})));
  const Schrittfehler f = l.Scheitere();
  EXPECT_EQ(f.Was(), "Die .NET-Laufzeit fehlt");
  EXPECT_EQ(f.Warum(), "Microsoft bietet für win-x64 kein Archiv an.");
  EXPECT_EQ(f.Abhilfe(), "Dieses System wird nicht unterstützt.");
}

TEST(Laufzeit, DownloadfehlerSindSchrittfehler) {
  {
    Lauf l;  // no route for the metadata: the connection is refused
    const Schrittfehler f = l.Scheitere();
    EXPECT_EQ(f.Was(), "Die Angaben zur .NET-Laufzeit liess sich nicht laden");
  }
  {
    Lauf l;
    const std::string url = "http://127.0.0.1:9/rt/aspnetcore-runtime-win-x64.zip";
    l.Biete("win-x64", "", "ab", url);
    // Replaces the archive route set by Biete, so the metadata still loads and the second request
    // fails. The digest "ab" is never compared.
    l.http->Setze(url, Probeklient::Fest(404, "weg"));
    const Schrittfehler f = l.Scheitere();
    EXPECT_EQ(f.Was(), ".NET-Laufzeit liess sich nicht laden");
    EXPECT_EQ(f.Warum(), url + " antwortet mit 404.");
  }
}

TEST(Laufzeit, EntpackfehlerLaesstDotnetStehen) {
  struct Fall {
    const char* titel;
    std::string archiv;
  };
  // The digest matches in both cases, so the checksum passes and the error comes from unpacking.
  // Seen from "dotnet.neu", the entry "../boese.txt" would land directly in the program folder,
  // which is where the test looks for it.
  archiv::test::TestZip ausbruch;
  ausbruch.Dazu("dotnet.exe", "neu").Dazu("../boese.txt", "x");
  const auto b = ausbruch.Bytes();
  const std::vector<Fall> faelle = {
      {"Eintrag ausserhalb", std::string(b.begin(), b.end())},
      {"kein ZIP", "kein Archiv"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Lauf l;
    l.app.Schreibe("dotnet/dotnet.exe", "alt");
    l.Biete("win-x64", f.archiv, Sha512(f.archiv), "http://127.0.0.1:9/rt/aspnetcore-runtime-win-x64.zip");
    // Errors in the archive's data leave the step as DatenFehler and are not turned into a
    // Schrittfehler.
    EXPECT_THROW(l.Fuehre(), basis::DatenFehler);
    EXPECT_EQ(basis::LiesDatei(l.app.pfad / "dotnet/dotnet.exe"), "alt");
    EXPECT_FALSE(fs::exists(l.app.pfad / "boese.txt"));
  }
}

TEST(Laufzeit, ArchivnameAusDerAdresseBleibtImTempordner) {
  // The three addresses yield an empty name, ".." and a name with backslashes. The last is written
  // in JSON form: after parsing, the step sees "b\..\x.zip".
  for (const std::string url :
       {"http://127.0.0.1:9/", "http://127.0.0.1:9/rt/..", "http://127.0.0.1:9/rt/b\\\\..\\\\x.zip"}) {
    SCOPED_TRACE(url);
    Lauf l;
    l.Biete("win-x64", "x", Sha512("x"), url);
    EXPECT_THROW(l.Fuehre(), basis::DatenFehler);
    // The single request is the one for the metadata, so the address is refused before anything is
    // downloaded.
    EXPECT_EQ(l.http->Anfragen().size(), 1u);
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
