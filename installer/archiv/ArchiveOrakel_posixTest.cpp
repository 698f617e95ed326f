// Archives made by python3's tarfile, listed by our reader and by bsdtar; then unpacked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "archiv/GzipLeser.h"
#include "archiv/TarLeser.h"
#include "basis/Fehler.h"
#include "basis/Zufall.h"
#include "basis/testhilfe/Befehl.h"
#include "installer/archiv/Archive.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

const char* Erzeuger = R"PY(
import io, sys, tarfile
ordner = sys.argv[1]
lang = 'l' * 150
def datei(name, daten=b'x'):
    i = tarfile.TarInfo(name); i.size = len(daten); return i, daten
def art(name, typ, ziel=''):
    i = tarfile.TarInfo(name); i.type = typ; i.linkname = ziel; return i, None
faelle = {
  'gewoehnlich': [art('d', tarfile.DIRTYPE), datei('d/f.txt', b'eins'), datei('./a.txt'),
                  art('l', tarfile.SYMTYPE, '/'), art('h', tarfile.LNKTYPE, 'a.txt'),
                  art('fifo', tarfile.FIFOTYPE), datei('tief/' + 'x' * 90 + '/' + 'y' * 90)],
  'lang': [datei('d/' + lang), art('d2/' + lang, tarfile.DIRTYPE), art('s', tarfile.SYMTYPE, lang)],
  'umlaut': [datei('ordner/grüße.txt', b'gruss')],
  'boese-dotdot': [datei('ok.txt'), datei('../x.txt')],
  'boese-lang': [datei('../' + lang)],
  'boese-wurzel': [datei('/etc/passwd-kopie')],
}
for fmt, fname in ((tarfile.USTAR_FORMAT, 'ustar'), (tarfile.GNU_FORMAT, 'gnu'), (tarfile.PAX_FORMAT, 'pax')):
    for name, eintraege in faelle.items():
        if fmt == tarfile.USTAR_FORMAT and ('lang' in name or name == 'umlaut'):
            continue
        with tarfile.open(f'{ordner}/{fname}-{name}.tar.gz', 'w:gz', format=fmt) as t:
            for info, daten in eintraege:
                t.addfile(info, io.BytesIO(daten) if daten is not None else None)
)PY";

class ArchiveOrakel : public ::testing::Test {
protected:
  void SetUp() override {
    if (basis::Befehlsausgabe("bsdtar --version 2>/dev/null").empty() ||
        basis::Befehlsausgabe("python3 --version 2>/dev/null").empty())
      GTEST_SKIP() << "bsdtar oder python3 fehlt";
    ordner_ = fs::temp_directory_path() / ("orakel-" + basis::ZufallsKennung());
    fs::create_directories(ordner_);
    std::ofstream(ordner_ / "erzeuge.py") << Erzeuger;
    basis::Befehlsausgabe("python3 " + (ordner_ / "erzeuge.py").string() + " " + ordner_.string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(ordner_, ec);
  }
  fs::path ordner_;
};

TEST_F(ArchiveOrakel, ListeWieBsdtarUndNichtsAusserhalb) {
  int archive = 0;
  for (const auto& e : fs::directory_iterator(ordner_)) {
    if (e.path().extension() != ".gz") continue;
    ++archive;
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    // Our listing: names of all entries but global metadata records.
    std::string unsere;
    {
      std::ifstream ein(e.path(), std::ios::binary);
      archiv::Stromquelle q(ein);
      archiv::GzipLeser gz(q);
      archiv::TarLeser tar(gz);
      while (auto eintrag = tar.Naechster())
        if (eintrag->Typ != 'g') unsere += eintrag->Name + "\n";
    }
    EXPECT_EQ(unsere, basis::Befehlsausgabe("bsdtar -tf '" + e.path().string() + "'"));

    const fs::path basis = ordner_ / ("auspacken-" + name);
    fs::create_directories(basis / "aussen");
    std::ifstream ein(e.path(), std::ios::binary);
    const bool boese = name.find("boese-dotdot") != std::string::npos || name.find("boese-lang") != std::string::npos;
    if (boese) {
      EXPECT_THROW(Archive::EntpackeTarGzAsync(&ein, basis / "ziel", {}), basis::DatenFehler);
    } else {
      Archive::EntpackeTarGzAsync(&ein, basis / "ziel", {});
    }
    for (const auto& d : fs::directory_iterator(basis))
      EXPECT_TRUE(d.path().filename() == "ziel" || d.path().filename() == "aussen") << d.path();
    EXPECT_TRUE(fs::is_empty(basis / "aussen"));
    for (const auto& d : fs::recursive_directory_iterator(basis / "ziel")) EXPECT_FALSE(d.is_symlink()) << d.path();
    if (name.find("gewoehnlich") != std::string::npos) {
      EXPECT_TRUE(fs::is_regular_file(basis / "ziel/d/f.txt"));
      EXPECT_TRUE(fs::is_regular_file(basis / "ziel/a.txt"));
      EXPECT_FALSE(fs::exists(basis / "ziel/h"));
      EXPECT_FALSE(fs::exists(basis / "ziel/fifo"));
    }
    if (name.find("boese-wurzel") != std::string::npos) {
      EXPECT_TRUE(fs::is_regular_file(basis / "ziel/etc/passwd-kopie"));
    }
  }
  EXPECT_EQ(archive, 15);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
