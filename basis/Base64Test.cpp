/*
 * Checks encoding and strict decoding against known pairs and against damaged texts.
 */
#include "basis/Base64.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Base64, Rfc4648) {
  // The lengths 0 to 6 pass through each remainder of three, with and without full groups before
  // it.
  const std::pair<const char*, const char*> faelle[] = {{"", ""},
                                                        {"f", "Zg=="},
                                                        {"fo", "Zm8="},
                                                        {"foo", "Zm9v"},
                                                        {"foob", "Zm9vYg=="},
                                                        {"fooba", "Zm9vYmE="},
                                                        {"foobar", "Zm9vYmFy"}};
  for (const auto& [klar, kodiert] : faelle) {
    EXPECT_EQ(Base64(std::string_view(klar)), kodiert);
    const auto zurueck = LiesBase64(kodiert);
    EXPECT_EQ(std::string(zurueck.begin(), zurueck.end()), klar);
  }
}

TEST(Base64, LehntSchlechtesAb) {
  // "Zg=" and "Zm9v\n" fail on length, "Z===" pads too early, "Zh==" and "Zm9=" set unused bits,
  // "Zg==Zg==" pads before the last group, and "Zm-_" uses characters outside the alphabet.
  for (const char* schlecht : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zm 9", "Zm9v\n", "=Zm9", "Zg==Zg==", "Zm-_"})
    EXPECT_THROW(LiesBase64(schlecht), DatenFehler) << schlecht;
}

}  // namespace
}  // namespace varnek::basis
