#include "installer/system/Prozesse.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/system/Prozessplattform.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Ordner {
public:
  Ordner()
      : pfad_(fs::temp_directory_path() /
              ("prozesse-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler_++))) {
    fs::remove_all(pfad_);
    fs::create_directories(pfad_);
  }
  ~Ordner() { fs::remove_all(pfad_); }
  const fs::path& Pfad() const { return pfad_; }

private:
  static inline int zaehler_ = 0;
  fs::path pfad_;
};

bool Lebt(pid_t id) {
  // A zombie counts as gone.
  const std::string text = prozessplattform::LiesStat(id);
  const auto k = text.rfind(')');
  return k != std::string::npos && text.size() > k + 2 && text[k + 2] != 'Z';
}

struct Sammler {
  std::mutex m;
  std::vector<std::string> zeilen;
  std::function<void(const std::string&)> Rueckruf() {
    return [this](const std::string& z) {
      std::lock_guard<std::mutex> l(m);
      zeilen.push_back(z);
    };
  }
};

std::int32_t Sh(const std::string& skript, Sammler& s, const basis::Abbruch& abbruch = basis::Abbruch::Keiner()) {
  const std::vector<std::string> argumente{"-c", skript};
  return Prozesse::LaufeVerstecktAsync("/bin/sh", &argumente, s.Rueckruf(), abbruch);
}

TEST(Prozesse, BeideStroemeZeilenweiseOhneVerlust) {
  Sammler s;
  const std::int32_t code =
      Sh("i=0; while [ $i -lt 500 ]; do echo \"aus $i\"; echo \"err $i\" >&2; i=$((i+1)); done;"
         "printf 'Grüße\\r\\nletzte ohne Ende'; exit 7",
         s);
  EXPECT_EQ(code, 7);
  std::set<std::string> gesehen(s.zeilen.begin(), s.zeilen.end());
  EXPECT_EQ(s.zeilen.size(), 1002u);
  for (int i = 0; i < 500; ++i) {
    EXPECT_TRUE(gesehen.count("aus " + std::to_string(i))) << i;
    EXPECT_TRUE(gesehen.count("err " + std::to_string(i))) << i;
  }
  EXPECT_TRUE(gesehen.count("Grüße"));
  EXPECT_TRUE(gesehen.count("letzte ohne Ende"));
}

TEST(Prozesse, EingabeIstSofortZuEnde) {
  Sammler s;
  EXPECT_EQ(Sh("cat; echo fertig", s), 0);
  EXPECT_EQ(s.zeilen, std::vector<std::string>{"fertig"});
}

TEST(Prozesse, AbbruchBeendetDenGanzenBaum) {
  Ordner o;
  const fs::path ids = o.Pfad() / "ids";
  // Three processes: the shell, a child shell, and its sleeping grandchild.
  const std::string skript = "sh -c 'sleep 300 & echo $! >> " + ids.string() + "; echo $$ >> " + ids.string() +
                             "; wait' & echo $$ >> " + ids.string() + "; echo gestartet; wait";
  basis::AbbruchQuelle quelle;
  Sammler s;
  std::thread abbrecher([&] {
    for (int i = 0; i < 500; ++i) {
      std::ifstream ein(ids);
      int n = 0;
      std::string zeile;
      while (std::getline(ein, zeile)) ++n;
      if (n == 3) break;
      std::this_thread::sleep_for(10ms);
    }
    quelle.Abbrechen();
  });
  EXPECT_THROW(Sh(skript, s, quelle.Token()), basis::AbbruchFehler);
  abbrecher.join();
  std::ifstream ein(ids);
  std::vector<pid_t> pids;
  for (pid_t p; ein >> p;) pids.push_back(p);
  ASSERT_EQ(pids.size(), 3u);
  for (int i = 0; i < 100 && (Lebt(pids[0]) || Lebt(pids[1]) || Lebt(pids[2])); ++i) std::this_thread::sleep_for(10ms);
  for (pid_t p : pids) EXPECT_FALSE(Lebt(p)) << p;
}

// The tree walk reads every process's /proc file while processes end: a file opened before its
// process was reaped fails the read, which must give no text instead of an exception.
TEST(Prozesse, StatEinesBeendetenProzessesIstLeer) {
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::pause();
    ::_exit(0);
  }
  const int fd = ::open(("/proc/" + std::to_string(kind) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  EXPECT_EQ(prozessplattform::LiesZuEnde(fd), "");
  ::close(fd);
}

TEST(Prozesse, StartfehlerUndFehlendeArgumente) {
  Sammler s;
  const std::vector<std::string> leer;
  EXPECT_THROW(Prozesse::LaufeVerstecktAsync("/gibt/es/nicht", &leer, s.Rueckruf(), {}), basis::EinAusgabeFehler);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>(
                [&] { Prozesse::LaufeVerstecktAsync("/bin/sh", nullptr, s.Rueckruf(), {}); }),
            "Der Wert darf nicht fehlen. (Parameter „argumente“)");
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Prozesse::LaufeVerstecktAsync("/bin/sh", &leer, nullptr, {}); }),
            "Der Wert darf nicht fehlen. (Parameter „zeile“)");
  EXPECT_THROW(Prozesse::StarteVersteckt("/bin/sh", nullptr, std::nullopt), basis::ArgumentNullFehler);
}

TEST(Prozesse, UnterOrdnerFindetKopieUndBeendeEndetSie) {
  Ordner o;
  const fs::path kopie = o.Pfad() / "unter" / "schlaf";
  fs::create_directories(kopie.parent_path());
  fs::copy_file("/bin/sleep", kopie);
  const std::vector<std::string> argumente{"300"};
  Prozesse::StarteVersteckt(kopie.string(), &argumente, o.Pfad().string());
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 200 && ids.empty(); ++i) {
    ids = Prozesse::UnterOrdner(o.Pfad().string() + "/");
    if (ids.empty()) std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(ids.size(), 1u);
  // Letter case does not matter; a sibling folder with a longer name does not count.
  EXPECT_EQ(Prozesse::UnterOrdner(basis::Grossbuchstaben(o.Pfad().string())), ids);
  EXPECT_TRUE(Prozesse::UnterOrdner(o.Pfad().string() + "/unte").empty());
  Prozesse::Beende(ids[0]);
  for (int i = 0; i < 200 && Lebt(ids[0]); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(Lebt(ids[0]));
  EXPECT_NO_THROW(Prozesse::Beende(ids[0]));
  EXPECT_NO_THROW(Prozesse::Beende(999999999));
}

TEST(Prozesse, UnterOrdnerListetDenInstallerNicht) {
  const fs::path selbst = fs::read_symlink("/proc/self/exe");
  for (auto id : Prozesse::UnterOrdner(selbst.parent_path().string())) EXPECT_NE(id, ::getpid());
}

TEST(Prozesse, FindeKandidatenDannPfad) {
  Ordner o;
  fs::create_directories(o.Pfad() / "a");
  fs::create_directories(o.Pfad() / "b");
  std::ofstream(o.Pfad() / "b" / "werkzeug") << "#!/bin/sh\n";
  std::ofstream(o.Pfad() / "kandidat") << "x";
  const char* alt = std::getenv("PATH");
  const std::string gesichert = alt ? alt : "";
  ::setenv("PATH", ("::" + (o.Pfad() / "a").string() + ":" + (o.Pfad() / "b").string()).c_str(), 1);
  const std::vector<std::string> namen{"fehlt", "werkzeug"};
  const auto gefunden = Prozesse::Finde(&namen, {});
  const auto kandidat = Prozesse::Finde(&namen, {(o.Pfad() / "nicht").string(), (o.Pfad() / "kandidat").string()});
  const std::vector<std::string> keine{"fehlt"};
  const auto nichts = Prozesse::Finde(&keine, {(o.Pfad() / "a").string()});  // a folder is no file
  ::setenv("PATH", gesichert.c_str(), 1);
  EXPECT_EQ(gefunden, (o.Pfad() / "b" / "werkzeug").string());
  EXPECT_EQ(kandidat, (o.Pfad() / "kandidat").string());
  EXPECT_EQ(nichts, std::nullopt);
  EXPECT_THROW(Prozesse::Finde(nullptr, {}), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
