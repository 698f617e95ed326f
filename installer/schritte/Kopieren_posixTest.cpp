// Which folders the copy step protects: a new or installed program folder, but never the
// rules of an existing folder of the user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "basis/Pfad.h"
#include "installer/schritte/Kopieren.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

mode_t Rechte(const fs::path& p) {
  struct stat s {};
  EXPECT_EQ(::stat(p.c_str(), &s), 0) << p;
  return s.st_mode & 0777;
}

TEST(KopierenSchutz, NurNeueOderInstallierteOrdner) {
  struct Fall {
    const char* name;
    bool da;
    bool installiert;
    mode_t oben;     // the program folder afterwards
    mode_t eigenes;  // a folder of the user's inside it
  } faelle[] = {
      {"neu", false, false, 0700, 0},
      {"installiert", true, true, 0700, 0755},
      {"fremd", true, false, 0755, 0755},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Probeordner o;
    const fs::path app = o.pfad / "Programm";
    if (f.da) {
      fs::create_directories(app / "eigenes");
      fs::create_directories(app / "daten");
      fs::permissions(app, fs::perms(0755));
      fs::permissions(app / "eigenes", fs::perms(0755));
      fs::permissions(app / "daten", fs::perms(0755));
      if (f.installiert) {
        o.Schreibe("Programm/FASSUNG", "2.4.42\n");
        o.Schreibe("Programm/einstellungen.env", "");
      }
    }
    Kopieren::Schuetze(basis::PfadText(app));
    EXPECT_EQ(Rechte(app), f.oben);
    if (f.da) {
      EXPECT_EQ(Rechte(app / "eigenes"), f.eigenes);
      // An existing working folder keeps its rules too.
      EXPECT_EQ(Rechte(app / "daten"), 0755u);
    }
    // New working folders are the installer's own: only the user can reach them, whether
    // protected themselves or below a protected parent.
    for (const char* neu : {"programm", "protokolle", "tessdata"}) EXPECT_EQ(Rechte(app / neu), 0700u) << f.name << neu;
    for (const char* tief : {"daten/datenbank", "daten/ki/arbeit"}) EXPECT_TRUE(fs::is_directory(app / tief)) << tief;
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
