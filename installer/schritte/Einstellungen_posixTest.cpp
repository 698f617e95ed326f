/*
 * Checks the permission bits that the settings step leaves on POSIX systems. Each test first
 * clears the umask through Umask, so that a restriction the code forgets shows up as a wider mode
 * instead of being hidden by the user's umask. Rechte then reads the modes back.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/schritte/Einstellungen.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Probesystem.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

// lstat reports a link itself, not its target. The mask drops the file type, so 0100600 compares
// as 0600.
mode_t Rechte(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// The umask belongs to the whole process; the destructor restores it on every way out of the test.
struct Umask {
  mode_t alt = ::umask(0);
  ~Umask() { ::umask(alt); }
};

TEST(Einstellungen, DateiNurFuerDenBesitzerUndNieDurchEinenVerweis) {
  Umask offen;
  Probeordner o;
  const std::string draussen = o.Schreibe("draussen.txt", "unberuehrt");
  const std::string datei = o.Unter("einstellungen.env");
  // The sibling's name is already a link to a file outside. The write has to replace the link, or
  // "unberuehrt" would be overwritten.
  fs::create_symlink(basis::PfadAus(draussen), o.pfad / "einstellungen.env.neu");
  Einstellungen::SchreibeNurFuerMich(datei, "A=1\n");
  EXPECT_EQ(Rechte(basis::PfadAus(datei)), 0600u);
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(draussen)), "unberuehrt");
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(datei)), "A=1\n");
}

TEST(Einstellungen, NurNeueOderInstallierteOrdnerWerdenEingeschraenkt) {
  Umask offen;
  Probeordner o;
  // A folder the user chose among their files, not an installation.
  fs::create_directories(o.pfad / "Eigenes");
  fs::permissions(o.pfad / "Eigenes", static_cast<fs::perms>(0755));
  fs::create_directories(o.pfad / "Briefe");
  fs::permissions(o.pfad / "Briefe", static_cast<fs::perms>(0755));
  struct Fall {
    const char* titel;
    std::string app, briefe;
    mode_t appRechte, briefRechte;
  };
  // Folders the step creates get 0700, while existing ones keep 0755. The "ablage" folder and both
  // files are restricted in either case.
  const Fall faelle[] = {
      {"beide neu", o.Unter("Neu/Fristwerk"), o.Unter("Neu/Briefe"), 0700, 0700},
      {"beide vorhanden", o.Unter("Eigenes"), o.Unter("Briefe"), 0755, 0755},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Installationswahl w;
    w.Programmordner = f.app;
    w.Briefordner = f.briefe;
    Kontext k(w, std::make_shared<test::Probesystem>(), nullptr, nullptr, Zeitgeber::System());
    Einstellungen().AusfuehrenAsync(k, [](const Stand&) {}, {});
    EXPECT_EQ(Rechte(basis::PfadAus(f.app)), f.appRechte);
    EXPECT_EQ(Rechte(basis::PfadAus(f.briefe)), f.briefRechte);
    EXPECT_EQ(Rechte(basis::PfadAus(f.briefe) / "ablage"), 0700u);
    EXPECT_EQ(Rechte(basis::PfadAus(f.app) / "einstellungen.env"), 0600u);
    EXPECT_EQ(Rechte(basis::PfadAus(f.app) / "einrichtung.json"), 0600u);
  }
}

TEST(Einstellungen, InstallationWirdEingeschraenkt) {
  Umask offen;
  Probeordner o;
  // These two files make the folder an installation, so its 0755 is tightened to 0700, unlike
  // "Eigenes" in the test above.
  o.Schreibe("Fristwerk/FASSUNG", "1.0\n");
  o.Schreibe("Fristwerk/einstellungen.env", "FWK_PORT=18090\n");
  fs::permissions(o.pfad / "Fristwerk", static_cast<fs::perms>(0755));
  Installationswahl w;
  w.Programmordner = o.Unter("Fristwerk");
  w.Briefordner = o.Unter("Briefe");
  Kontext k(w, std::make_shared<test::Probesystem>(), nullptr, nullptr, Zeitgeber::System());
  Einstellungen().AusfuehrenAsync(k, [](const Stand&) {}, {});
  EXPECT_EQ(Rechte(o.pfad / "Fristwerk"), 0700u);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
