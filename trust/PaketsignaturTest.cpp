/*
 * Feeds LiesSignatur documents that each break one rule and compares the reason given, which shows
 * the stage that refused. The first test uses hand-written JSON, the second puts damaged
 * certificates into an otherwise good document. B passes the text on as bytes without copying it.
 */
#include "trust/Paketsignatur.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "basis/Base64.h"
#include "trust/Paketinhalt.h"
#include "trust/Varnekwurzel.h"
#include "trust/testhilfe/KaputteZertifikate.h"

namespace varnek::trust {
namespace {

// The span points into the caller's text, which must outlive the call that reads it.
std::span<const std::uint8_t> B(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

struct JsonFall {
  const char* fall;
  std::string json;
  const char* grund;
};

TEST(Paketsignatur, LiesSignaturVerweigert) {
  std::string elf = R"({"format":1,"signatur":"AA==","zertifikate":[)";
  // Eleven entries, one more than MaxZertifikate. They need not be certificates, because the count
  // is checked before the first one is decoded.
  for (int i = 0; i < 11; ++i) elf += std::string(i ? "," : "") + "\"AA==\"";
  elf += "]}";
  const char* fehlen = "Der Signatur fehlen Zertifikate oder Signaturwert.";
  const char* unlesbar = "Die Signatur ist unlesbar.";
  // Cases with the reason about missing fields stop before any decoding, so their placeholder
  // values do no harm. In the last three cases the fields are all there and the certificate entry
  // itself fails.
  const JsonFall faelle[] = {
      {"kein JSON", "{", unlesbar},
      {"Daten nach der Wurzel", R"({"format":1} x)", unlesbar},
      {"zu tief", R"({"format":1,"a":[[[[[[[[]]]]]]]]})", unlesbar},
      {"kein Objekt", "1", "Unbekanntes Format der Signatur."},
      {"format 2", R"({"format":2})", "Unbekanntes Format der Signatur."},
      {"ohne Zertifikate", R"({"format":1,"signatur":"AA=="})", fehlen},
      {"leere Zertifikate", R"({"format":1,"signatur":"AA==","zertifikate":[]})", fehlen},
      {"elf Zertifikate", elf, fehlen},
      {"ohne Signatur", R"({"format":1,"zertifikate":["AA=="]})", fehlen},
      {"Signatur keine Zeichenkette", R"({"format":1,"signatur":1,"zertifikate":["AA=="]})", fehlen},
      {"Zertifikat keine Zeichenkette", R"({"format":1,"signatur":"AA==","zertifikate":[1]})", unlesbar},
      {"Zertifikat kein Base64", R"({"format":1,"signatur":"AA==","zertifikate":["A"]})", unlesbar},
      {"Zertifikat unlesbar", R"({"format":1,"signatur":"AA==","zertifikate":["MAA="]})", unlesbar},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    std::string fehler;
    EXPECT_FALSE(Paketsignatur::LiesSignatur(B(f.json), fehler));
    EXPECT_EQ(fehler, f.grund);
  }
  // A "format" of the wrong type leaves by exception, while a wrong number such as 2 is an
  // ordinary refusal.
  std::string fehler;
  EXPECT_THROW(Paketsignatur::LiesSignatur(B(R"({"format":true})"), fehler), JsonTypFehler);
}

// A certificate libksba refuses, first or after a good one in the list, is refused before it.
TEST(Paketsignatur, KaputtesZertifikatInDerListe) {
  const std::string gut = "\"" + basis::Base64(Varnekwurzel::Wurzel().Der()) + "\"";
  std::string fehler;
  const std::string nurGut = R"({"format":1,"signatur":"AA==","zertifikate":[)" + gut + "]}";
  // Shows that the good certificate loads by itself, so the refusals in the loop come from the
  // damaged one.
  ASSERT_TRUE(Paketsignatur::LiesSignatur(B(nurGut), fehler)) << fehler;
  for (const auto& k : test::KaputteZertifikate()) {
    const std::string kaputt = "\"" + basis::Base64(k.der) + "\"";
    for (const std::string& liste : {kaputt, gut + "," + kaputt}) {
      // The length tells the two lists apart in a failure message, since both run under the same
      // case name.
      SCOPED_TRACE(k.fall + ": " + std::to_string(liste.size()));
      const std::string json = R"({"format":1,"signatur":"AA==","zertifikate":[)" + liste + "]}";
      // The same `fehler` is used throughout; each refusal has to write its reason anew.
      EXPECT_FALSE(Paketsignatur::LiesSignatur(B(json), fehler));
      EXPECT_EQ(fehler, "Die Signatur ist unlesbar.");
    }
  }
}

}  // namespace
}  // namespace varnek::trust
