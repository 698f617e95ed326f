#include "installer/system/Ports.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "installer/testhilfe/Testsockel.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Ports, GehalteneAdresseIstNichtFreiUndWirdUebersprungen) {
  // Held only on 127.0.0.1: the any-address bind alone would still succeed.
  Testsockel belegt("127.0.0.1");
  ASSERT_GT(belegt.Port(), 0);
  EXPECT_FALSE(Ports::Bindbar("127.0.0.1", belegt.Port()));
  EXPECT_FALSE(Ports::Frei(belegt.Port()));
  const std::int32_t naechster = Ports::ErsterFreier(belegt.Port());
  EXPECT_GT(naechster, belegt.Port());
  EXPECT_TRUE(Ports::Frei(naechster));
}

TEST(Ports, AufDerAnyAdresseGehaltenIstAuchNichtFrei) {
  Testsockel belegt("0.0.0.0");
  ASSERT_GT(belegt.Port(), 0);
  EXPECT_FALSE(Ports::Frei(belegt.Port()));
}

TEST(Ports, FreierPortUndIpv6) {
  std::int32_t port = 0;
  {
    Testsockel kurz("127.0.0.1");
    port = kurz.Port();
  }
  EXPECT_TRUE(Ports::Frei(port));
  EXPECT_EQ(Ports::ErsterFreier(port), port);
  EXPECT_NO_THROW(Ports::Bindbar("::1", port));
}

TEST(Ports, LetzterPortWirdAlsEinzigerVersucht) {
  if (!Ports::Frei(65535)) {
    EXPECT_EQ(Ports::ErsterFreier(65535), 65535);
    return;
  }
  Testsockel belegt("127.0.0.1", 65535);
  if (belegt.Port() != 65535) GTEST_SKIP() << "65535 lässt sich nicht halten";
  EXPECT_EQ(Ports::ErsterFreier(65535), 65535);
}

TEST(Ports, UngueltigeEingaben) {
  EXPECT_THROW(Ports::Bindbar("127.0.0.1", 65536), basis::BereichFehler);
  EXPECT_THROW(Ports::Bindbar("127.0.0.1", -1), basis::BereichFehler);
  EXPECT_THROW(Ports::Bindbar("kein.host", 80), basis::ArgumentFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
