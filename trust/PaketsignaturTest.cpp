#include "trust/Paketsignatur.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "trust/Paketinhalt.h"

namespace varnek::trust {
namespace {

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
  for (int i = 0; i < 11; ++i) elf += std::string(i ? "," : "") + "\"AA==\"";
  elf += "]}";
  const char* fehlen = "Der Signatur fehlen Zertifikate oder Signaturwert.";
  const char* unlesbar = "Die Signatur ist unlesbar.";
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
  std::string fehler;
  EXPECT_THROW(Paketsignatur::LiesSignatur(B(R"({"format":true})"), fehler), JsonTypFehler);
}

}  // namespace
}  // namespace varnek::trust
