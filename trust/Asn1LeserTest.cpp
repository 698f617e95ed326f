/*
 * Exercises the reader on hand-built byte sequences: a strict DER structure, the indefinite form,
 * damaged headers, deep nesting and both time formats. Refusals must arrive as basis::DatenFehler,
 * not as a crash or a wrong result.
 */
#include "trust/Asn1Leser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "trust/Krypto.h"

namespace varnek::trust {
namespace {

using basis::test::ErwarteFehler;

// Only a view: the text must outlive the span, as the string literals used here do.
std::span<const std::uint8_t> B(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Asn1Leser, LiestDerUndBer) {
  // SEQUENCE { INTEGER 5, OID 1.2.840.113549.1.1.11, [0] { NULL } }
  const std::vector<std::uint8_t> der = {0x30, 0x12, 0x02, 0x01, 0x05, 0x06, 0x09, 0x2A, 0x86, 0x48,
                                         0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B, 0xA0, 0x02, 0x05, 0x00};
  Asn1Leser l(der);
  // The length 0x12 is 18: 3 bytes of INTEGER, 11 of OID and 4 of [0].
  const auto seq = l.Lies(asn1::Sequence);
  l.ErwarteEnde();
  auto innen = l.Innen(seq);
  EXPECT_EQ(innen.Lies(asn1::Integer).Inhalt[0], 5);
  EXPECT_EQ(Asn1Oid(innen.Lies(asn1::Oid).Inhalt), "1.2.840.113549.1.1.11");
  // The failed try for [1] must not move the position, or the [0] on the next line would be
  // missed.
  EXPECT_FALSE(innen.LiesWenn(asn1::Kontext(1, true)));
  EXPECT_TRUE(innen.LiesWenn(asn1::Kontext(0, true)));
  EXPECT_TRUE(innen.Ende());

  // Indefinite length only in BER mode.
  const std::vector<std::uint8_t> ber = {0x30, 0x80, 0x04, 0x01, 0x07, 0x00, 0x00};
  // Without the second argument the reader is strict and refuses the length byte 0x80.
  EXPECT_THROW(Asn1Leser(ber).Lies(), basis::DatenFehler);
  Asn1Leser b(ber, true);
  const auto e = b.Lies();
  // Ganz includes the header and the two zero bytes at the end, Inhalt only the inner 04 01 07.
  EXPECT_EQ(e.Ganz.size(), 7u);
  EXPECT_EQ(e.Inhalt.size(), 3u);
}

TEST(Asn1Leser, RefusesDamagedEncodings) {
  const std::vector<std::vector<std::uint8_t>> kaputt = {
      {0x30},                                   // no length
      {0x30, 0x05, 0x01},                       // longer than the data
      {0x30, 0x81, 0x05, 0, 0, 0, 0, 0},        // long form for a short length
      {0x30, 0x82, 0x00, 0x80},                 // leading zero in the length
      {0x1F, 0x22, 0x00},                       // multi-byte tag
      {0x30, 0x89, 1, 2, 3, 4, 5, 6, 7, 8, 9},  // nine length bytes
  };
  for (const auto& k : kaputt) {
    // Only the prefix is compared, so the test does not tell which check refused the data.
    EXPECT_THAT(ErwarteFehler<basis::DatenFehler>([&] { Asn1Leser(k).Lies(); }), testing::StartsWith("ASN.1: "))
        << basis::Hex(k);
  }
  // Deep indefinite nesting ends in an error, not a stack overflow.
  std::vector<std::uint8_t> tief;
  // Each pair opens a SEQUENCE that is never closed. Reading recurses once per pair until the
  // depth limit stops it, long before the data runs out.
  for (int i = 0; i < 100000; ++i) tief.insert(tief.end(), {0x30, 0x80});
  EXPECT_THROW(Asn1Leser(tief, true).Lies(), basis::DatenFehler);
}

TEST(Asn1Leser, Zeiten) {
  using namespace std::chrono;
  struct Fall {
    std::uint8_t tag;
    std::string_view text;
    sys_seconds erwartet;
  };
  // The first two rows sit on either side of the century split, 49 and 50. The last shows that the
  // fraction is dropped, not rounded or refused.
  const Fall faelle[] = {
      {asn1::UtcTime, "491231235959Z", sys_days(2049y / 12 / 31) + 23h + 59min + 59s},
      {asn1::UtcTime, "500101000000Z", sys_days(1950y / 1 / 1)},
      {asn1::GeneralizedTime, "20260301120000Z", sys_days(2026y / 3 / 1) + 12h},
      {asn1::GeneralizedTime, "20260301120000.25Z", sys_days(2026y / 3 / 1) + 12h},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    // Ganz may stay empty, since Asn1Zeit looks only at the tag and the contents.
    Asn1Element e{f.tag, B(f.text), {}};
    EXPECT_EQ(Asn1Zeit(e), f.erwartet);
  }
  // In order: no Z, 30 February, one digit too few, minute 60.
  for (std::string_view schlecht : {"500101000000", "20260230120000Z", "2026030112000Z", "20260301126000Z"}) {
    Asn1Element e{schlecht.size() == 12 ? asn1::UtcTime : asn1::GeneralizedTime, B(schlecht), {}};
    EXPECT_THROW(Asn1Zeit(e), basis::DatenFehler) << schlecht;
  }
}

}  // namespace
}  // namespace varnek::trust
