/*
 * Runs LiesSignatur on certificates of the test PKI and checks that certificates, signature bytes
 * and timestamp come out unchanged. Further documents differ in one field and must be refused.
 */
#include <gtest/gtest.h>

#include "basis/Base64.h"
#include "trust/Paketsignatur.h"
#include "trust/testhilfe/TestPki.h"

namespace varnek::trust {
namespace {

using namespace test;

std::span<const std::uint8_t> B(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PaketsignaturPki, LiesSignaturMitEchtenZertifikaten) {
  const auto code = PkiZert("code"), zwischen = PkiZert("zwischen");
  // The object is left open here, so each case can add its own timestamp and closing brace.
  const std::string kopf = R"({"format":1,"signatur":"AQID","zertifikate":[")" + basis::Base64(code.Der()) + R"(",")" +
                           basis::Base64(zwischen.Der()) + "\"]";
  std::string fehler;
  // A null timestamp reads as none, and the unknown field "mehr" is ignored.
  const auto ohne = Paketsignatur::LiesSignatur(B(kopf + R"(,"zeitstempel":null,"mehr":1})"), fehler);
  ASSERT_TRUE(ohne) << fehler;
  EXPECT_EQ(ohne->Zertifikate, (std::vector<Zertifikat>{code, zwischen}));
  EXPECT_EQ(ohne->Wert, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(ohne->Zeitstempel, std::nullopt);

  const auto mit = Paketsignatur::LiesSignatur(B(kopf + R"(,"zeitstempel":"BAU="})"), fehler);
  ASSERT_TRUE(mit) << fehler;
  EXPECT_EQ(mit->Zeitstempel, (std::vector<std::uint8_t>{4, 5}));
  EXPECT_NE(mit->Text().find("Zeitstempel = 0405"), std::string::npos) << mit->Text();

  // Unlike null, a timestamp string that cannot be decoded refuses the document.
  EXPECT_FALSE(Paketsignatur::LiesSignatur(B(kopf + R"(,"zeitstempel":"B"})"), fehler));
  EXPECT_EQ(fehler, "Die Signatur ist unlesbar.");
  // The certificate is good here, so the refusal comes from the signature value, which is decoded
  // last.
  EXPECT_FALSE(Paketsignatur::LiesSignatur(
      B(R"({"format":1,"signatur":"A","zertifikate":[")" + basis::Base64(code.Der()) + "\"]}"), fehler));
  EXPECT_EQ(fehler, "Die Signatur ist unlesbar.");
}

}  // namespace
}  // namespace varnek::trust
