/*
 * Pins the exact JSON text that Schreibe produces, down to line ends, indentation and escapes,
 * then parses it with nlohmann::json to show that the escaped values survive the round trip.
 */
#include "installer/wahl/Einrichtungsangaben.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace varnek::fristwerk::installer {
namespace {

TEST(Einrichtungsangaben, LeerHatNurFassungUndGruppen) {
  // An unset KennwortHash leaves its key out entirely, while an empty group list is still written
  // as [].
  EXPECT_EQ(Einrichtungsangaben::Schreibe({}), "{\r\n  \"fassung\": 1,\r\n  \"gruppen\": []\r\n}");
}

TEST(Einrichtungsangaben, GenauerText) {
  Einrichtungsangaben e;
  e.KennwortHash = "argon2id$v=19$m=65536,t=3,p=1$c2FsdA==$aGFzaA==";
  e.Gruppen = {{"Gerichtsfälle", {"C:\\Akten\\Müller", "D:\\\"x\"\t𝄞"}}, {"Steuern", {}}};
  const std::string text = Einrichtungsangaben::Schreibe(e);
  // Lines end in CRLF and the last brace has no line break after it. Non-ASCII characters become
  // UTF-16 escapes: ü fits in one unit, 00FC, while 𝄞 (U+1D11E) needs the surrogate pair D834
  // DD1E.
  EXPECT_EQ(text,
            "{\r\n"
            "  \"fassung\": 1,\r\n"
            "  \"kennwortHash\": \"argon2id$v=19$m=65536,t=3,p=1$c2FsdA==$aGFzaA==\",\r\n"
            "  \"gruppen\": [\r\n"
            "    {\r\n"
            "      \"name\": \"Gerichtsf\\u00E4lle\",\r\n"
            "      \"ordner\": [\r\n"
            "        \"C:\\\\Akten\\\\M\\u00FCller\",\r\n"
            "        \"D:\\\\\\\"x\\\"\\t\\uD834\\uDD1E\"\r\n"
            "      ]\r\n"
            "    },\r\n"
            "    {\r\n"
            "      \"name\": \"Steuern\",\r\n"
            "      \"ordner\": []\r\n"
            "    }\r\n"
            "  ]\r\n"
            "}");
  // Any JSON reader gives the values back unchanged.
  const auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["gruppen"][0]["ordner"][0], "C:\\Akten\\Müller");
  EXPECT_EQ(j["gruppen"][0]["ordner"][1], "D:\\\"x\"\t𝄞");
  EXPECT_EQ(j["gruppen"][0]["name"], "Gerichtsfälle");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
