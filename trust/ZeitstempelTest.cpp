#include <gtest/gtest.h>

#include "trust/Zeitstempel.h"

namespace varnek::trust {
namespace {

std::optional<std::string> Grund(const std::vector<std::uint8_t>& token) {
  std::optional<Zeitstempeltoken> ergebnis;
  std::optional<std::string> fehler;
  const bool gut = Zeitstempel::PruefeToken(token, std::vector<std::uint8_t>{1, 2, 3}, ergebnis, fehler);
  EXPECT_EQ(gut, !fehler);
  EXPECT_FALSE(ergebnis && fehler);
  return fehler;
}

TEST(Zeitstempel, GrenzenUndKaputteToken) {
  const std::string zuGross = "Das Zeitstempel-Token fehlt oder ist zu gross.";
  const std::string unlesbar = "Das Zeitstempel-Token ist unlesbar.";
  // ContentInfo { id-data, [0] {} }.
  const std::vector<std::uint8_t> keineSignedData{0x30, 0x0F, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7,
                                                  0x0D, 0x01, 0x07, 0x01, 0xA0, 0x02, 0x30, 0x00};
  // 65,536 bytes are parsed (and refused as damaged); one more is not looked at.
  std::vector<std::uint8_t> genau(65'536, 0x30);
  const struct {
    std::vector<std::uint8_t> token;
    std::string grund;
  } faelle[] = {
      {{}, zuGross},
      {std::vector<std::uint8_t>(65'537, 0x30), zuGross},
      {genau, unlesbar},
      {{0x30, 0x80, 0x30, 0x80}, unlesbar},  // indefinite lengths without end marker
      {{0x30, 0x84, 0xFF, 0xFF, 0xFF, 0xFF}, unlesbar},
      {keineSignedData, "Das Zeitstempel-Token ist keine SignedData."},
  };
  for (const auto& f : faelle) EXPECT_EQ(Grund(f.token), f.grund) << f.token.size();
  // Deep indefinite nesting ends at the reader's depth limit, not the stack.
  std::vector<std::uint8_t> tief;
  for (int i = 0; i < 5000; ++i) tief.insert(tief.end(), {0x30, 0x80});
  EXPECT_EQ(Grund(tief), unlesbar);
}

TEST(Zeitstempel, Hashverfahren) {
  EXPECT_EQ(Zeitstempel::HashName("2.16.840.1.101.3.4.2.1"), HashArt::Sha256);
  EXPECT_EQ(Zeitstempel::HashName("2.16.840.1.101.3.4.2.2"), HashArt::Sha384);
  EXPECT_EQ(Zeitstempel::HashName("2.16.840.1.101.3.4.2.3"), HashArt::Sha512);
  EXPECT_EQ(Zeitstempel::HashName("1.3.14.3.2.26"), std::nullopt);
  // AlgorithmIdentifier with and without NULL parameters.
  const std::vector<std::uint8_t> mit{0x30, 0x0D, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
                                      0x65, 0x03, 0x04, 0x02, 0x03, 0x05, 0x00};
  const std::vector<std::uint8_t> ohne{0x30, 0x0B, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x02};
  Asn1Leser a(mit), b(ohne);
  EXPECT_EQ(Zeitstempel::LiesAlgorithmus(a), "2.16.840.1.101.3.4.2.3");
  EXPECT_EQ(Zeitstempel::LiesAlgorithmus(b), "2.16.840.1.101.3.4.2.2");
  EXPECT_TRUE(a.Ende());
}

}  // namespace
}  // namespace varnek::trust
