/*
 * Turns argument lists and made-up environments into an `Auftrag` and compares the result, first
 * by kind, then by value, then with both sources combined. Each call passes its own lookup, so
 * variables set on the test machine can't change a result.
 */
#include "installer/Befehlszeile.h"

#include <gtest/gtest.h>

#include <map>

namespace varnek::fristwerk::installer {
namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
Umgebungslookup Aus(std::map<std::string, std::string> werte) {
  return [werte](std::string_view name) -> std::optional<std::string> {
    auto it = werte.find(std::string(name));
    if (it == werte.end()) return std::nullopt;
    return it->second;
  };
}

// Not the same as a default `Umgebungslookup`, which would make `Lies` read the process
// environment.
const Umgebungslookup Leer = Aus({});

TEST(Befehlszeile, Arten) {
  struct Fall {
    std::vector<std::string> args;
    Art art;
  } const faelle[] = {
      {{}, Art::Fenster},
      {{"--still"}, Art::StillInstallieren},
      {{"--entfernen"}, Art::Entfernen},
      {{"--entfernen", "--still"}, Art::StillEntfernen},
      {{"--still", "--still"}, Art::StillInstallieren},
      {{"--entfernen", "--alles"}, Art::Entfernen},
      {{"--alles"}, Art::Falsch},
      {{"--still", "--entfernen", "--paket", "p"}, Art::Falsch},
      {{"--entfernen", "--wahl", "w.json"}, Art::Falsch},
      {{"--Still"}, Art::Falsch},
      {{""}, Art::Falsch},
      {{"still"}, Art::Falsch},
      {{"--wahl"}, Art::Falsch},
      {{"--wahl", "--still"}, Art::Falsch},
      {{"--still", "--port", "18080"}, Art::StillInstallieren},
      {{"--port", "+1"}, Art::Falsch},
      {{"--port", "-1"}, Art::Falsch},
      {{"--port", "1 000"}, Art::Falsch},
      {{"--port", "1.000"}, Art::Falsch},
      {{"--port", " 80"}, Art::Falsch},
      {{"--port", "2147483648"}, Art::Falsch},
      {{"--port", "2147483647"}, Art::Fenster},
      {{"--port", ""}, Art::Falsch},
      {{"--quelle", "-"}, Art::Fenster},
  };
  // The brackets make an empty argument visible in a failure: `{"--port", ""}` prints as
  // `[--port][]`.
  for (const auto& f : faelle) {
    std::string text;
    for (const auto& a : f.args) text += "[" + a + "]";
    EXPECT_EQ(Befehlszeile::Lies(f.args, Leer).Art, f.art) << text;
  }
}

// A lone "-" is taken as a value, an empty `--paket` stays an empty string rather than none, and
// "0080" passes as a number before 9000 replaces it.
TEST(Befehlszeile, Werte) {
  const Auftrag a = Befehlszeile::Lies(
      {"--still", "--wahl", "-", "--paket", "", "--programmordner", "C:\\P", "--briefe", "B", "--port", "0080",
       "--quelle", "https://example.invalid/x", "--ohne-autostart", "--port", "9000"},
      Leer);
  EXPECT_EQ(a.Art, Art::StillInstallieren);
  EXPECT_EQ(a.WahlDatei, "-");
  EXPECT_EQ(a.Paket, "");
  EXPECT_EQ(a.Programmordner, "C:\\P");
  EXPECT_EQ(a.Briefe, "B");
  EXPECT_EQ(a.Port, 9000);  // the later value wins
  EXPECT_EQ(a.Quelle, "https://example.invalid/x");
  EXPECT_TRUE(a.OhneAutostart);
  EXPECT_FALSE(a.Alles);
}

TEST(Befehlszeile, Umgebung) {
  // A variable of blanks counts as unset, and "true" doesn't switch the flag on; the "1" further
  // down does.
  const auto u = Aus({{"FWK_PROGRAMMORDNER", "D:\\Fristwerk"}, {"FWK_BRIEFE", "  \t"}, {"FWK_OHNE_AUTOSTART", "true"}});
  Auftrag a = Befehlszeile::Lies({}, u);
  EXPECT_EQ(a.Programmordner, "D:\\Fristwerk");
  EXPECT_EQ(a.Briefe, std::nullopt);
  EXPECT_FALSE(a.OhneAutostart);

  // The argument beats the variable for the folder, while the flag still comes from the
  // environment.
  a = Befehlszeile::Lies({"--programmordner", "E:\\x"},
                         Aus({{"FWK_PROGRAMMORDNER", "D:\\y"}, {"FWK_OHNE_AUTOSTART", "1"}}));
  EXPECT_EQ(a.Programmordner, "E:\\x");
  EXPECT_TRUE(a.OhneAutostart);

  // A refused command line carries nothing, also not what the environment set.
  EXPECT_EQ(Befehlszeile::Lies({"--unbekannt"}, u), Auftrag{.Art = Art::Falsch});
}

}  // namespace
}  // namespace varnek::fristwerk::installer
