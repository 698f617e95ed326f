/*
 * Feeds hand-built byte strings to the timestamp token check and compares the refusal text it
 * gives. Grund runs the check on one token and hands back its error, which the tables and loops
 * compare with the expected sentence. For tokens that must be readable further in, Tlv and Folge
 * assemble DER from the inside out, and TokenMit uses them to wrap a chosen certificate in an
 * otherwise minimal token.
 */
#include <gtest/gtest.h>

#include "trust/Varnekwurzel.h"
#include "trust/Zeitstempel.h"
#include "trust/testhilfe/KaputteZertifikate.h"

namespace varnek::trust {
namespace {

// The data 1, 2, 3 is arbitrary: the reasons expected here concern the token's form or its
// certificates, not what was stamped.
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
  // The texts show on which side of the limit a token fell: 65,537 bytes get the size text, 65,536
  // the parse text. The row with 0x84 claims 4,294,967,295 content bytes although none follow.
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
  // The size is label enough, since the rows have different ones: 0, 65,537, 65,536, 4, 6 and 17.
  for (const auto& f : faelle) EXPECT_EQ(Grund(f.token), f.grund) << f.token.size();
  // Deep indefinite nesting ends at the reader's depth limit, not the stack.
  std::vector<std::uint8_t> tief;
  // 5000 rounds of two bytes make 10,000, well below the size limit, so the refusal has to come
  // from parsing.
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
  // The NULL was consumed together with the OID, so a caller can go straight on to the next field.
  EXPECT_TRUE(a.Ende());
}

// Contents up to 127 bytes get one length byte, longer ones 0x82 and two bytes, high byte first:
// 300 becomes 82 01 2C. Two bytes hold at most 65,535.
std::vector<std::uint8_t> Tlv(std::uint8_t tag, const std::vector<std::uint8_t>& inhalt) {
  std::vector<std::uint8_t> aus{tag};
  if (inhalt.size() >= 0x80) {
    aus.push_back(0x82);
    aus.push_back(static_cast<std::uint8_t>(inhalt.size() >> 8));
  }
  aus.push_back(static_cast<std::uint8_t>(inhalt.size()));
  aus.insert(aus.end(), inhalt.begin(), inhalt.end());
  return aus;
}

std::vector<std::uint8_t> Folge(std::uint8_t tag, std::initializer_list<std::vector<std::uint8_t>> teile) {
  std::vector<std::uint8_t> inhalt;
  for (const auto& t : teile) inhalt.insert(inhalt.end(), t.begin(), t.end());
  return Tlv(tag, inhalt);
}

// SignedData whose certificate set holds `zertifikat`, signed by a certificate it lacks.
std::vector<std::uint8_t> TokenMit(const std::vector<std::uint8_t>& zertifikat) {
  const std::vector<std::uint8_t> signedData{0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x07, 0x02};
  const std::vector<std::uint8_t> tstInfo{0x06, 0x0B, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x10, 0x01, 0x04};
  const std::vector<std::uint8_t> eins{0x02, 0x01, 0x01};
  // The signer info stops after an empty issuer name and serial number 1, so the test relies on
  // the certificate being looked up before the remaining signer fields are read.
  const auto sd = Folge(0x30, {{0x02, 0x01, 0x03},
                               {0x31, 0x00},
                               Folge(0x30, {tstInfo, Folge(0xA0, {{0x04, 0x01, 0x00}})}),
                               Tlv(0xA0, zertifikat),
                               Folge(0x31, {Folge(0x30, {eins, Folge(0x30, {{0x30, 0x00}, eins})})})});
  return Folge(0x30, {signedData, Folge(0xA0, {sd})});
}

// The certificates of a token reach our reader first: a certificate libksba refuses makes
// the token unreadable, a good one lets the check go on to the signer.
TEST(Zeitstempel, KaputtesZertifikatImToken) {
  // Control case: the same token shape gets past the certificate set with a good certificate, so
  // the refusals below are due to the certificate bytes alone.
  EXPECT_EQ(Grund(TokenMit(Varnekwurzel::Wurzel().Der())), "Das Zertifikat der Zeitstempelstelle fehlt im Token.");
  for (const auto& k : test::KaputteZertifikate())
    EXPECT_EQ(Grund(TokenMit(k.der)), "Das Zeitstempel-Token ist unlesbar.") << k.fall;
}

}  // namespace
}  // namespace varnek::trust
