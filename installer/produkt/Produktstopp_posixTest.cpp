#include "installer/produkt/Produktstopp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "basis/Fehler.h"
#include "installer/system/Prozesse.h"
#include "installer/testhilfe/Zaehluhr.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Zaehluhr;

class ProduktstoppOrdner : public ::testing::Test {
protected:
  void SetUp() override {
    app_ = fs::temp_directory_path() / ("stopp-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(app_);
    fs::create_directories(app_);
    fs::copy_file("/bin/sh", app_ / "produkt");
  }
  void TearDown() override {
    for (auto id : Prozesse::UnterOrdner(app_.string())) Prozesse::Beende(id);
    fs::remove_all(app_);
  }
  // A product process whose executable lies in the program folder.
  void Starte(const std::string& skript) {
    const std::vector<std::string> argumente{"-c", skript};
    Prozesse::StarteVersteckt((app_ / "produkt").string(), &argumente, app_.string());
    for (int i = 0; i < 200 && Prozesse::UnterOrdner(app_.string()).empty(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(Prozesse::UnterOrdner(app_.string()).empty());
  }
  bool Laeuft() {
    for (int i = 0; i < 200 && !Prozesse::UnterOrdner(app_.string()).empty(); ++i) std::this_thread::sleep_for(5ms);
    return !Prozesse::UnterOrdner(app_.string()).empty();
  }
  fs::path app_;
};

TEST_F(ProduktstoppOrdner, OhneLaufendesProduktKeinWarten) {
  Zaehluhr uhr;
  Produktstopp::Anhalten(app_.string(), {}, uhr, 50, 500ms);
  EXPECT_EQ(uhr.Wartezahl(), 0);
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(ProduktstoppOrdner, FolgsamesProduktEndetSelbst) {
  Starte("while [ ! -f stopp ]; do sleep 0.02; done; echo ja > gesehen");
  Zaehluhr uhr;
  Produktstopp::Anhalten(app_.string(), {}, uhr, 200, 20ms);
  EXPECT_LT(uhr.Wartezahl(), 200);
  EXPECT_FALSE(Laeuft());
  EXPECT_TRUE(fs::exists(app_ / "gesehen"));  // it ended on its own, not forced
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(ProduktstoppOrdner, TaubesProduktWirdNachDenVersuchenBeendet) {
  Starte("trap '' TERM; while :; do sleep 0.02; done");
  Zaehluhr uhr;
  Produktstopp::Anhalten(app_.string(), {}, uhr, 5, 20ms);
  EXPECT_EQ(uhr.Wartezahl(), 5);
  EXPECT_FALSE(Laeuft());
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(ProduktstoppOrdner, AbbruchImWartenBeendetNichts) {
  Starte("while :; do sleep 0.02; done");
  basis::AbbruchQuelle quelle;
  Zaehluhr uhr;
  uhr.BeimWarten([&](int n) {
    if (n == 2) quelle.Abbrechen();
  });
  EXPECT_THROW(Produktstopp::Anhalten(app_.string(), quelle.Token(), uhr, 50, 500ms), basis::AbbruchFehler);
  EXPECT_EQ(uhr.Wartezahl(), 2);
  EXPECT_FALSE(Prozesse::UnterOrdner(app_.string()).empty());
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST(Produktstopp, FehlenderOrdnerIstEinFehler) {
  EXPECT_THROW(Produktstopp::Anhalten("/gibt/es/nicht/app", {}, *Zeitgeber::System(), 1, 1ms), basis::Fehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
