#include <gtest/gtest.h>

#include "installer/Umgebung.h"
#include "installer/schritte/PaketFinden.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Umgebung, DieFassungDesInstallersIstEingebaut) {
  const std::string_view gebaut = FWK_FASSUNG;
  if (gebaut.empty()) {
    EXPECT_EQ(Umgebung::EigeneFassung(), std::nullopt);
  } else {
    EXPECT_EQ(Umgebung::EigeneFassung(), std::string(gebaut));
  }
  // The package step of a run knows it, and with a version of its own the installer takes
  // nothing next to it unseen.
  Umgebung u;
  const auto paket = u.Paket();
  EXPECT_EQ(paket->EigeneFassung(), Umgebung::EigeneFassung());
  EXPECT_EQ(paket->NebenGilt(), !Umgebung::EigeneFassung());
}

}  // namespace
}  // namespace varnek::fristwerk::installer
