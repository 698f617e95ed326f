/*
 * Covers the parts of the package check that need no signed package: the normalising of names, the
 * early refusals and the text form of a result. Packages are built in memory and run through the
 * stream overload, so opening the ZIP and finding the two JSON files are tested along with it.
 * Each package fails before a certificate chain is looked at, which is why a revocation source
 * that just throws is enough.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Fehler.h"
#include "trust/Paketpruefung.h"
#include "trust/Varnekwurzel.h"

namespace varnek::trust {
namespace {

using archiv::test::TestZip;

// Revocation lists behind a source that never answers.
std::shared_ptr<Sperrlisten> Unerreichbar() {
  // Throws the error of a failed connection, so no test here depends on a network.
  return std::make_shared<Sperrlisten>([](const std::string&, const basis::Abbruch&) -> SperrAntwort {
    throw basis::EinAusgabeFehler("nicht erreichbar");
  });
}

Pruefergebnis Pruefe(const std::vector<std::uint8_t>& paket) {
  const Vertrauen vertrauen = Varnekwurzel::Varnek(Unerreichbar());
  std::istringstream strom(std::string(paket.begin(), paket.end()));
  return Paketpruefung::Pruefe(&strom, &vertrauen);
}

TEST(Paketpruefung, NormalisiereOrganisationsnamen) {
  // Characters outside the kept set vanish without leaving a "-": "Ôté" gives "t", and the tab and
  // control character in "abc" join their neighbours. In " -Straße." the leading separators are
  // never written and the one from the final dot is trimmed. The literal with \x01 is split
  // because "c" would otherwise be read as a part of the escape.
  const struct {
    std::optional<std::string> ein;
    std::optional<std::string> aus;
  } faelle[] = {
      {"Müller & Söhne GmbH", "mueller-soehne-gmbh"},
      {" -Straße.", "strasse"},
      {"ÄÖÜ", "aeoeue"},
      {"Ôté", "t"},
      {"Varnek", "varnek"},
      {"VARNEK_Global  Pakete", "varnek-global-pakete"},
      {"a\tb\x01"
       "c",
       "abc"},
      {" .-_ &!", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(Paketpruefung::Normalisiere(f.ein), f.aus) << f.ein.value_or("(keiner)");
}

TEST(Paketpruefung, KaputtePaketeGebenErgebnisse) {
  // One byte over the limit of 1,048,576 for each of the two JSON files.
  const std::string gross(1'048'577, ' ');
  // A missing signature gives Unsigniert and the later failures give Ungueltig. "Signatur.json"
  // counts as missing because names are matched exactly. The last case shows how an exception from
  // parsing ends up in the general reason, with its type name and no namespace.
  const struct {
    const char* name;
    std::vector<std::uint8_t> paket;
    Pruefstufe stufe;
    std::string grund;
  } faelle[] = {
      {"kein ZIP", {'k', 'e', 'i', 'n'}, Pruefstufe::Ungueltig, "Das Paket ist kein gültiges ZIP: ZIP: "},
      {"ohne alles", TestZip{}.Bytes(), Pruefstufe::Unsigniert, "Das Paket ist nicht signiert."},
      {"nur Inhalt", TestZip{}.Dazu("inhalt.json", "{}").Bytes(), Pruefstufe::Unsigniert,
       "Das Paket ist nicht signiert."},
      {"Signatur in anderer Schreibung", TestZip{}.Dazu("Signatur.json", "{}").Bytes(), Pruefstufe::Unsigniert,
       "Das Paket ist nicht signiert."},
      {"ohne Inhalt", TestZip{}.Dazu("signatur.json", "{}").Bytes(), Pruefstufe::Ungueltig,
       "Dem Paket fehlt das Inhaltsverzeichnis."},
      {"zu gross", TestZip{}.Dazu("signatur.json", "{}").Dazu("inhalt.json", gross).Bytes(), Pruefstufe::Ungueltig,
       "Inhaltsverzeichnis oder Signatur sind zu gross."},
      {"Signatur unlesbar", TestZip{}.Dazu("signatur.json", "{").Dazu("inhalt.json", "{}").Bytes(),
       Pruefstufe::Ungueltig, "Die Signatur ist unlesbar."},
      {"Format als Text", TestZip{}.Dazu("signatur.json", R"({"format":"1"})").Dazu("inhalt.json", "{}").Bytes(),
       Pruefstufe::Ungueltig, "Das Paket lässt sich nicht prüfen (JsonTypFehler)."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto e = Pruefe(f.paket);
    EXPECT_EQ(e.Stufe, f.stufe);
    ASSERT_TRUE(e.Grund);
    // Only the start has to match, because the ZIP layer adds its own detail after "ZIP: ".
    EXPECT_EQ(e.Grund->rfind(f.grund, 0), 0u) << f.name << ": " << *e.Grund;
    // A refused package reports neither publisher nor entries, so a caller finds no half-checked
    // data in the result.
    EXPECT_EQ(e.Herausgeber, std::nullopt);
    EXPECT_TRUE(e.Eintraege.empty());
    EXPECT_FALSE(e.Vertrauenswuerdig());
  }
  const Vertrauen v = Varnekwurzel::Varnek(Unerreichbar());
  // The cast picks the stream overload; a bare nullptr would fit the archive overload just as well
  // and would not compile.
  EXPECT_THROW(Paketpruefung::Pruefe(static_cast<std::istream*>(nullptr), &v), basis::ArgumentNullFehler);
  std::istringstream leer;
  // The empty stream is no ZIP either, but the null argument is noticed before the stream is read.
  EXPECT_THROW(Paketpruefung::Pruefe(&leer, nullptr), basis::ArgumentNullFehler);
}

TEST(Paketpruefung, ErgebnisText) {
  Pruefergebnis e;
  e.Stufe = Pruefstufe::SperreNichtPruefbar;
  e.Grund = "g";
  e.Herausgeber = "varnek";
  // A day without a time stands for midnight UTC, hence T00:00:00Z in the text.
  e.Signiert = std::chrono::sys_days(std::chrono::year(2026) / 1 / 2);
  e.Eintraege = {{"a", 1, "ab"}};
  // Fields that are not set print as nothing after the "=", as Fingerabdruck does here.
  // SperreNichtPruefbar still counts as vertrauenswuerdig.
  EXPECT_EQ(e.Text(),
            "Pruefergebnis { Stufe = SperreNichtPruefbar, Grund = g, Herausgeber = varnek, Fingerabdruck = , "
            "Signiert = 2026-01-02T00:00:00Z, Eintraege = [Paketeintrag { Pfad = a, Groesse = 1, Sha256 = ab }], "
            "Vertrauenswuerdig = True }");
  // The first 40 characters end just after "Grund", so the test fixes the level and the order of
  // the first fields only.
  EXPECT_EQ(Pruefergebnis::Ungueltig("x").Text().substr(0, 40), "Pruefergebnis { Stufe = Ungueltig, Grund");
}

}  // namespace
}  // namespace varnek::trust
