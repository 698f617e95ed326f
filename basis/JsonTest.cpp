#include "basis/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace varnek::basis {
namespace {

TEST(Json, GrenzeUndFehlerstelle) {
  struct Fall {
    const char* fall;
    std::string text;
    const char* grund;  // nullptr: read
  };
  const Fall faelle[] = {
      {"drei Ebenen", "[[[1]]]", nullptr},
      {"vier Ebenen", "[[[[1]]]]", "Die Verschachtelung ist tiefer als 3 Ebenen."},
      {"Objekte zählen mit", R"({"a":{"b":[{}]}})", "Die Verschachtelung ist tiefer als 3 Ebenen."},
      {"Zahl als Wurzel", "7", nullptr},
      {"Syntax", "{\"a\": 1,}", "Fehler an Stelle 9."},
      {"Kommentar", "[1] // x", "Fehler an Stelle 5."},
      {"Daten nach der Wurzel", "[1] [2]", "Fehler an Stelle 5."},
      {"leer", "", "Fehler an Stelle 1."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fall);
    nlohmann::json j = 5;
    std::string grund;
    const bool gut = LiesJson(f.text, 3, j, grund);
    EXPECT_EQ(gut, f.grund == nullptr);
    if (f.grund) {
      EXPECT_EQ(grund, f.grund);
      EXPECT_TRUE(j.is_null());
    }
  }
  // Deep input ends at the bound, without recursion.
  nlohmann::json j;
  std::string grund;
  EXPECT_FALSE(LiesJson(std::string(100000, '['), 64, j, grund));
  EXPECT_EQ(grund, "Die Verschachtelung ist tiefer als 64 Ebenen.");
}

}  // namespace
}  // namespace varnek::basis
