#include "installer/system/Prozesse.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "basis/Windowsgriff.h"
#include "installer/produkt/Produktstopp.h"
#include "installer/system/Waechter.h"
#include "installer/testhilfe/Zaehluhr.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path Helfer() {
  wchar_t pfad[MAX_PATH];
  GetModuleFileNameW(nullptr, pfad, MAX_PATH);
  return fs::path(pfad).parent_path() / "prozesshelfer.exe";
}

fs::path NeuerOrdner(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / (name + "-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

bool Lebt(DWORD id) {
  const basis::Griff h(OpenProcess(SYNCHRONIZE, FALSE, id));
  return h && WaitForSingleObject(h.Wert(), 0) == WAIT_TIMEOUT;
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

std::int32_t Laufe(const std::vector<std::string>& argumente, Sammler& s,
                   const basis::Abbruch& abbruch = basis::Abbruch::Keiner()) {
  return Prozesse::LaufeVerstecktAsync(basis::PfadText(Helfer()), &argumente, s.Rueckruf(), abbruch);
}

TEST(ProzesseWindows, BeideStroemeZeilenweiseOhneVerlust) {
  Sammler s;
  EXPECT_EQ(Laufe({"zeilen", "300"}, s), 7);
  EXPECT_EQ(s.zeilen.size(), 602u);
  const std::set<std::string> gesehen(s.zeilen.begin(), s.zeilen.end());
  for (int i = 0; i < 300; ++i) {
    EXPECT_TRUE(gesehen.count("aus " + std::to_string(i))) << i;
    EXPECT_TRUE(gesehen.count("err " + std::to_string(i))) << i;
  }
  EXPECT_TRUE(gesehen.count("Grüße"));
  EXPECT_TRUE(gesehen.count("letzte ohne Ende"));
}

TEST(ProzesseWindows, EingabeZuUndArgumenteUnveraendert) {
  Sammler lies;
  EXPECT_EQ(Laufe({"lies"}, lies), 0);
  EXPECT_EQ(lies.zeilen, std::vector<std::string>{"fertig"});

  Sammler s;
  const std::vector<std::string> argumente{"a b", "x\"y", "ende\\", "\\\\server\\a b\\", "", "ä"};
  std::vector<std::string> aufruf{"argumente"};
  aufruf.insert(aufruf.end(), argumente.begin(), argumente.end());
  EXPECT_EQ(Laufe(aufruf, s), 0);
  std::vector<std::string> erwartet;
  for (const auto& a : argumente) erwartet.push_back("[" + a + "]");
  EXPECT_EQ(s.zeilen, erwartet);
}

TEST(ProzesseWindows, AbbruchBeendetDenGanzenBaum) {
  const fs::path ordner = NeuerOrdner("baum");
  const fs::path ids = ordner / "ids";
  basis::AbbruchQuelle quelle;
  std::thread abbrecher([&] {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream ein(ids);
      int n = 0;
      for (std::string z; std::getline(ein, z);) ++n;
      if (n == 3) break;
      std::this_thread::sleep_for(10ms);
    }
    quelle.Abbrechen();
  });
  Sammler s;
  EXPECT_THROW(Laufe({"baum", basis::PfadText(ids), "3"}, s, quelle.Token()), basis::AbbruchFehler);
  abbrecher.join();
  std::ifstream ein(ids);
  std::vector<DWORD> pids;
  for (DWORD p; ein >> p;) pids.push_back(p);
  ASSERT_EQ(pids.size(), 3u);
  for (int i = 0; i < 200 && (Lebt(pids[0]) || Lebt(pids[1]) || Lebt(pids[2])); ++i) std::this_thread::sleep_for(10ms);
  for (DWORD p : pids) EXPECT_FALSE(Lebt(p)) << p;
  ein.close();
  fs::remove_all(ordner);
}

TEST(ProzesseWindows, StartfehlerWirdGemeldet) {
  Sammler s;
  const std::vector<std::string> leer;
  EXPECT_THROW(Prozesse::LaufeVerstecktAsync("C:\\gibt\\es\\nicht.exe", &leer, s.Rueckruf(), {}),
               basis::EinAusgabeFehler);
  EXPECT_THROW(Prozesse::StarteVersteckt("C:\\gibt\\es\\nicht.exe", &leer, std::nullopt), basis::EinAusgabeFehler);
}

TEST(ProzesseWindows, FindeVerstehtVariablenUndAnfuehrungszeichen) {
  const fs::path ordner = NeuerOrdner("finde");
  fs::create_directories(ordner / "mit var");
  fs::create_directories(ordner / "zitiert");
  std::ofstream(ordner / "mit var" / "eins.exe") << "x";
  std::ofstream(ordner / "zitiert" / "zwei.exe") << "x";
  wchar_t alt[32768];
  const DWORD n = GetEnvironmentVariableW(L"PATH", alt, 32768);
  SetEnvironmentVariableW(L"FWK_TESTORT", (ordner / "mit var").wstring().c_str());
  const std::wstring pfad = L";;%FWK_TESTORT%;\"" + (ordner / "zitiert").wstring() + L"\";C:\\a<b";
  SetEnvironmentVariableW(L"PATH", pfad.c_str());
  const std::vector<std::string> eins{"eins.exe"}, zwei{"zwei.exe"}, keins{"keins.exe"};
  const auto a = Prozesse::Finde(&eins, {});
  const auto b = Prozesse::Finde(&zwei, {});
  const auto c = Prozesse::Finde(&keins, {});
  SetEnvironmentVariableW(L"PATH", n ? alt : nullptr);
  SetEnvironmentVariableW(L"FWK_TESTORT", nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(basis::PfadGleich(*a, basis::PfadText(ordner / "mit var" / "eins.exe"))) << *a;
  EXPECT_TRUE(basis::PfadGleich(*b, basis::PfadText(ordner / "zitiert" / "zwei.exe"))) << *b;
  EXPECT_EQ(c, std::nullopt);
  fs::remove_all(ordner);
}

class WindowsProgrammordner : public ::testing::Test {
protected:
  void SetUp() override {
    app_ = NeuerOrdner(std::string("app-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::copy_file(Helfer(), app_ / "produkt.exe");
  }
  void TearDown() override {
    for (auto id : Prozesse::UnterOrdner(App())) Prozesse::Beende(id);
    std::this_thread::sleep_for(100ms);
    std::error_code ec;
    fs::remove_all(app_, ec);
  }
  std::string App() const { return basis::PfadText(app_); }
  void Starte(const char* art) {
    const std::vector<std::string> argumente{art};
    Prozesse::StarteVersteckt(basis::PfadText(app_ / "produkt.exe"), &argumente, App());
    for (int i = 0; i < 300 && Prozesse::UnterOrdner(App()).empty(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(Prozesse::UnterOrdner(App()).size(), 1u);
  }
  bool Laeuft() {
    for (int i = 0; i < 300 && !Prozesse::UnterOrdner(App()).empty(); ++i) std::this_thread::sleep_for(10ms);
    return !Prozesse::UnterOrdner(App()).empty();
  }
  fs::path app_;
};

TEST_F(WindowsProgrammordner, UnterOrdnerUndBeende) {
  Starte("taub");
  const auto ids = Prozesse::UnterOrdner(basis::Grossbuchstaben(App()) + "\\");
  ASSERT_EQ(ids.size(), 1u);
  for (auto id : Prozesse::UnterOrdner(basis::PfadText(Helfer().parent_path())))
    EXPECT_NE(static_cast<DWORD>(id), GetCurrentProcessId());
  Prozesse::Beende(ids[0]);
  EXPECT_FALSE(Laeuft());
  EXPECT_NO_THROW(Prozesse::Beende(ids[0]));
}

TEST_F(WindowsProgrammordner, FolgsamesProduktEndetSelbst) {
  Starte("folgsam");
  test::Zaehluhr uhr;
  Produktstopp::Anhalten(App(), {}, uhr, 200, 20ms);
  EXPECT_LT(uhr.Wartezahl(), 200);
  EXPECT_FALSE(Laeuft());
  EXPECT_TRUE(fs::exists(app_ / "gesehen"));
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(WindowsProgrammordner, TaubesProduktWirdNachDenVersuchenBeendet) {
  Starte("taub");
  test::Zaehluhr uhr;
  Produktstopp::Anhalten(App(), {}, uhr, 5, 20ms);
  EXPECT_EQ(uhr.Wartezahl(), 5);
  EXPECT_FALSE(Laeuft());
  EXPECT_FALSE(fs::exists(app_ / "gesehen"));
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(WindowsProgrammordner, WaechterMutexHaeltDasWartenAuf) {
  const std::u16string u = basis::Utf16(Waechter::Mutexname(App()), basis::Schlecht::Ablehnen);
  const std::wstring name(u.begin(), u.end());
  EXPECT_FALSE(Waechter::Laeuft(App()));
  basis::Griff mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
  ASSERT_TRUE(mutex);
  EXPECT_TRUE(Waechter::Laeuft(App() + "\\"));
  // The mutex goes during the third wait: the polling stops right after it.
  test::Zaehluhr uhr;
  uhr.BeimWarten([&](int n) {
    if (n == 3) mutex.Schliesse();
  });
  Produktstopp::Anhalten(App(), {}, uhr, 100, 20ms);
  EXPECT_EQ(uhr.Wartezahl(), 3);
  EXPECT_FALSE(Waechter::Laeuft(App()));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
