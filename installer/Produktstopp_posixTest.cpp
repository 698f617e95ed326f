#include "installer/Produktstopp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "basis/Fehler.h"
#include "installer/Prozesse.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
    for (int i = 0; i < 200 && Prozesse::UnterOrdner(app_.string()).empty(); ++i)
      std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(Prozesse::UnterOrdner(app_.string()).empty());
  }
  bool Laeuft() {
    for (int i = 0; i < 200 && !Prozesse::UnterOrdner(app_.string()).empty(); ++i)
      std::this_thread::sleep_for(5ms);
    return !Prozesse::UnterOrdner(app_.string()).empty();
  }
  fs::path app_;
};

TEST_F(ProduktstoppOrdner, OhneLaufendesProduktKeinWarten) {
  const auto start = std::chrono::steady_clock::now();
  Produktstopp::Anhalten(app_.string(), {}, 50, 500ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 400ms);
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(ProduktstoppOrdner, FolgsamesProduktEndetSelbst) {
  Starte("while [ ! -f stopp ]; do sleep 0.02; done; echo ja > gesehen");
  Produktstopp::Anhalten(app_.string(), {}, 200, 20ms);
  EXPECT_FALSE(Laeuft());
  EXPECT_TRUE(fs::exists(app_ / "gesehen"));  // it ended on its own, not forced
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(ProduktstoppOrdner, TaubesProduktWirdNachDenVersuchenBeendet) {
  Starte("trap '' TERM; while :; do sleep 0.02; done");
  const auto start = std::chrono::steady_clock::now();
  Produktstopp::Anhalten(app_.string(), {}, 5, 20ms);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  EXPECT_FALSE(Laeuft());
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST_F(ProduktstoppOrdner, AbbruchImWartenBeendetNichts) {
  Starte("while :; do sleep 0.02; done");
  basis::AbbruchQuelle quelle;
  std::thread abbrecher([&] {
    std::this_thread::sleep_for(100ms);
    quelle.Abbrechen();
  });
  EXPECT_THROW(Produktstopp::Anhalten(app_.string(), quelle.Token(), 50, 500ms), basis::AbbruchFehler);
  abbrecher.join();
  EXPECT_FALSE(Prozesse::UnterOrdner(app_.string()).empty());
  EXPECT_FALSE(fs::exists(app_ / "stopp"));
}

TEST(Produktstopp, FehlenderOrdnerIstEinFehler) {
  EXPECT_THROW(Produktstopp::Anhalten("/gibt/es/nicht/app", {}, 1, 1ms), basis::Fehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
