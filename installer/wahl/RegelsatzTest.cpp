/*
 * Tests the rule set reader through its public functions: the exact German message for each kind
 * of bad document, the values kept from a lenient but valid one, the helpers TagMonat and Kurz,
 * and the two built-in sets. Small helpers build documents from text, and Fehler also checks on
 * every call that a message and a result exclude each other. The last test depends on the content
 * of the embedded documents, so its counts change with them.
 */
#include "installer/wahl/Regelsatz.h"

#include <gtest/gtest.h>

#include "installer/wahl/FeiertageDe.h"

namespace varnek::fristwerk::installer {
namespace {

// The reader takes bytes; the span only points into dokument, which lives through the call.
std::optional<Regelsatz> Lies(const std::string& dokument, std::string& fehler) {
  return Regelsatz::Lies(std::span(reinterpret_cast<const std::uint8_t*>(dokument.data()), dokument.size()), fehler);
}

std::string Fehler(const std::string& dokument) {
  // Starts with a leftover text, so a reader that forgot to clear the message on success would be
  // noticed.
  std::string fehler = "alt";
  const auto r = Lies(dokument, fehler);
  // Holds for every document: a result comes with an empty message, a failure with a filled one.
  EXPECT_EQ(r.has_value(), fehler.empty()) << dokument;
  return fehler;
}

// A small valid set; each case adds keys after "name".
std::string Mit(const std::string& rest) {
  // The rest must begin with a comma, since it follows directly after the regions. Holiday cases
  // can refer to the regions A1 and B, while "C" is unknown.
  return R"({"land": "XX", "name": "Testland", "regionen": {"A1": "Eins", "B": "Zwei"})" + rest + "}";
}

std::string Viele(const std::string& eintrag, int anzahl) {
  std::string s;
  // The comma goes before each entry but the first, so the list has no trailing comma.
  for (int i = 0; i < anzahl; ++i) s += (i ? "," : "") + eintrag;
  return s;
}

// Compares whole sentences, so a change of wording in the reader needs the same change here.
// Limits are tried just past the edge: 17 levels, a name of 101 characters, a region code of 11,
// 501 holidays, 21 Hemmungen.
TEST(Regelsatz, Meldungen) {
  // One character over what Kurz keeps, so the message must show 40 and the ellipsis. The x stays
  // in lower case there because the message quotes the key as written, not its normalised form.
  const std::string lang41(41, 'x');
  // Each case has a single fault unless noted, because the reader stops at the first one and would
  // hide the second.
  struct Fall {
    std::string dokument;
    std::string meldung;
  } const faelle[] = {
      {"[1]", "Der Regelsatz ist kein JSON-Objekt."},
      {"{\"land\": \"DE\", // Kommentar\n}", "Der Regelsatz ist kein gültiges JSON: Fehler an Stelle 16."},
      {"{\"a\":" + std::string(16, '[') + std::string(16, ']') + "}",
       "Der Regelsatz ist kein gültiges JSON: Die Verschachtelung ist tiefer als 16 Ebenen."},
      {"{\"land\": \"D1\", \"name\": \"x\"}", "„land“ muss ein Länderkürzel aus zwei Buchstaben sein."},
      {"{\"land\": \"DEU\", \"name\": \"x\"}", "„land“ muss ein Länderkürzel aus zwei Buchstaben sein."},
      {"{\"land\": 5, \"name\": \"x\"}", "„land“ muss ein Länderkürzel aus zwei Buchstaben sein."},
      {"{\"land\": \" ch \", \"name\": \"x\"}",
       "Die Fristen der Schweiz rechnet das Programm selbst; ein Regelsatz für CH wird nicht angenommen."},
      {"{\"land\": \"DE\", \"name\": \"\"}", "„name“ fehlt oder ist länger als 100 Zeichen."},
      {"{\"land\": \"DE\", \"name\": \"" + std::string(101, 'n') + "\"}",
       "„name“ fehlt oder ist länger als 100 Zeichen."},
      {"{\"land\": \"DE\", \"name\": \"x\", \"regionen\": []}", "„regionen“ muss ein Objekt sein."},
      {"{\"land\": \"DE\", \"name\": \"x\", \"regionen\": {\"ABCDEFGHIJK\": \"n\"}}", "Region „ABCDEFGHIJK“ ungültig."},
      {"{\"land\": \"DE\", \"name\": \"x\", \"regionen\": {\"" + lang41 + "\": \"n\"}}",
       "Region „" + std::string(40, 'x') + "…“ ungültig."},
      {"{\"land\": \"DE\", \"name\": \"x\", \"regionen\": {\"A-B\": \"n\"}}", "Region „A-B“ ungültig."},
      {"{\"land\": \"DE\", \"name\": \"x\", \"regionen\": {\"A\": 1}}", "Region „A“ ungültig."},
      {Mit(", \"quellen\": []"), "„quellen“ muss ein Objekt sein."},
      {Mit(", \"quellen\": {\"Beginn\": {}}"),
       "„quellen“: „Beginn“ ist keine bekannte Art (beginn, ende, werktag, postaufgabe)."},
      {Mit(", \"quellen\": {\"ende\": \"x\"}"),
       "„quellen“: „ende“ ist keine bekannte Art (beginn, ende, werktag, postaufgabe)."},
      {Mit(", \"quellen\": {\"ende\": {\"1\": \"x\"}}"), "„quellen.ende“: „1“ ist keine Verfahrensordnung."},
      {Mit(", \"quellen\": {\"ende\": {\"ZPO\": \"\"}}"), "„quellen.ende.ZPO“ muss Text bis 200 Zeichen sein."},
      {Mit(", \"feiertage\": {}"), "„feiertage“ muss eine Liste sein."},
      {Mit(", \"feiertage\": [1]"), "„feiertage“: jeder Eintrag ist ein Objekt."},
      {Mit(", \"feiertage\": [{\"tag\": \"2-29\"}]"), "„feiertage“: „2-29“ ist kein Tag wie 12-25."},
      {Mit(", \"feiertage\": [{\"tag\": \"04-31\"}]"), "„feiertage“: „04-31“ ist kein Tag wie 12-25."},
      {Mit(", \"feiertage\": [{\"tag\": \"12-24\", \"wochentagVor\": \"3\"}]"),
       "„feiertage“: „3“ ist kein Wochentag (Wednesday …)."},
      {Mit(", \"feiertage\": [{\"ostern\": 101}]"),
       "„feiertage“: jeder Eintrag braucht „tag“ (12-25) oder „ostern“ (Abstand in Tagen)."},
      {Mit(", \"feiertage\": [{\"ostern\": 1.5}]"),
       "„feiertage“: jeder Eintrag braucht „tag“ (12-25) oder „ostern“ (Abstand in Tagen)."},
      {Mit(", \"feiertage\": [{}]"),
       "„feiertage“: jeder Eintrag braucht „tag“ (12-25) oder „ostern“ (Abstand in Tagen)."},
      {Mit(", \"feiertage\": [{\"ostern\": 1, \"regionen\": \"A1\"}]"), "„feiertage.regionen“ muss eine Liste sein."},
      {Mit(", \"feiertage\": [{\"ostern\": 1, \"regionen\": [7]}]"),
       "„feiertage.regionen“: „“ steht nicht in „regionen“."},
      {Mit(", \"wieFeiertage\": [{\"ostern\": 1, \"regionen\": [\"C\"]}]"),
       "„wieFeiertage.regionen“: „C“ steht nicht in „regionen“."},
      // Both lists fail: the message of "wieFeiertage" wins.
      {Mit(", \"feiertage\": 1, \"wieFeiertage\": 2"), "„wieFeiertage“ muss eine Liste sein."},
      {Mit(", \"feiertage\": [" + Viele("{\"ostern\": 1}", 501) + "]"), "Mehr als 500 Feiertage."},
      {Mit(", \"feiertage\": [" + Viele("{\"ostern\": 1}", 300) + "], \"wieFeiertage\": [" +
           Viele("{\"ostern\": 2}", 201) + "]"),
       "Mehr als 500 Feiertage."},
      {Mit(", \"hemmungen\": {}"), "„hemmungen“ muss eine Liste sein."},
      {Mit(", \"hemmungen\": [{\"von\": \"07-15\"}]"), "„hemmungen“: jeder Eintrag braucht „von“ und „bis“ wie 07-15."},
      {Mit(", \"hemmungen\": [{\"von\": \"07-15\", \"bis\": \"08-17\"}]"),
       "„hemmungen“: „ordnungen“ fehlt (Liste wie [\"zpo\"])."},
      {Mit(", \"hemmungen\": [{\"von\": \"07-15\", \"bis\": \"08-17\", \"ordnungen\": [\"zpo\", 1]}]"),
       "„hemmungen.ordnungen“: „1“ ist keine Verfahrensordnung."},
      {Mit(", \"hemmungen\": [{\"von\": \"07-15\", \"bis\": \"08-17\", \"ordnungen\": [\"zivil\"]}]"),
       "„hemmungen.ordnungen“: „\"zivil\"“ ist keine Verfahrensordnung."},
      {Mit(", \"hemmungen\": [{\"von\": \"07-15\", \"bis\": \"08-17\", \"ordnungen\": []}]"),
       "„hemmungen“: „quelle“ fehlt."},
      {Mit(", \"hemmungen\": [" +
           Viele("{\"von\": \"01-01\", \"bis\": \"01-01\", \"ordnungen\": [], \"quelle\": \"q\"}", 21) + "]"),
       "Mehr als 20 Hemmungen."},
      {Mit(", \"hemmungen\": [{\"von\": \"01-01\", \"bis\": \"12-31\", \"ordnungen\": [], \"quelle\": \"q\"}]"),
       "Die Hemmungen decken 366 Tage im Jahr; erlaubt sind höchstens 120."},
  };
  // Only the first 200 bytes are printed on failure, as the cases with hundreds of entries are
  // long.
  for (const auto& f : faelle) EXPECT_EQ(Fehler(f.dokument), f.meldung) << f.dokument.substr(0, 200);
}

TEST(Regelsatz, Groesse) {
  std::string dokument = Mit("");
  // Blanks fill the document to exactly the limit. They follow the closing brace and so do not
  // affect parsing; one more byte must be refused for its size alone.
  dokument += std::string(262144 - dokument.size(), ' ');
  EXPECT_EQ(Fehler(dokument), "");
  EXPECT_EQ(Fehler(dokument + " "), "Der Regelsatz ist grösser als 256 KiB.");
}

TEST(Regelsatz, Werte) {
  std::string fehler;
  // One document gathers the tolerated oddities: trailing commas, text after the closing brace,
  // padded and repeated region codes, values of the wrong type and years out of range.
  const auto r = Lies(R"({"land": " de ", "name": " Name ", "regionen": {" bw ": "Baden", "BW": "Später", "b2": "x",},
    "quellen": {"werktag": {"ZPO": "§ 1", "*": "§ 2"}},
    "eingangZaehlt": "nein",
    "feiertage": [{"tag": "12-25", "ostern": 1}, {"tag": 5, "ostern": -100, "regionen": [" bw", "BW"], "ab": 1850, "bis": 2200},
                  {"tag": "02-29", "wochentagVor": "wednesday", "ab": "2019"}],
    "hemmungen": [{"von": "12-24", "bis": "01-06", "ordnungen": ["ZPO", "bgg"], "nichtSummarisch": 1, "quelle": "§ 222"}],
  } nicht gelesen)",
                      fehler);
  ASSERT_TRUE(r) << fehler;
  EXPECT_EQ(r->Land, "DE");
  // The land code is trimmed, the name is kept with its blanks.
  EXPECT_EQ(r->Name, " Name ");
  // " bw " and "BW" fall together and the later name stays.
  EXPECT_EQ(r->Regionen, (std::map<std::string, std::string>{{"B2", "x"}, {"BW", "Später"}}));
  EXPECT_EQ(r->Quellen.at("werktag"), (std::map<std::string, std::string>{{"*", "§ 2"}, {"zpo", "§ 1"}}));
  // "nein" is a text, not the JSON value false, so the default remains.
  EXPECT_TRUE(r->EingangZaehlt);
  ASSERT_EQ(r->Feiertage.size(), 3u);
  EXPECT_EQ(r->Feiertage[0].Monat, 12);
  // The entry has both "tag" and "ostern"; the text in "tag" wins.
  EXPECT_FALSE(r->Feiertage[0].Ostern);
  // Here "tag" is the number 5, so the entry is read by "ostern", at its lowest allowed value.
  EXPECT_EQ(r->Feiertage[1].Ostern, -100);
  EXPECT_EQ(r->Feiertage[1].Regionen, std::set<std::string>{"BW"});
  // 1850 lies before 1900 and is dropped without an error, while 2200 is the last year allowed.
  EXPECT_FALSE(r->Feiertage[1].Ab);
  EXPECT_EQ(r->Feiertage[1].Bis, 2200);
  EXPECT_EQ(r->Feiertage[2].Wochentag, Wochentag::Wednesday);
  // The year was given as the text "2019", which does not count as a number.
  EXPECT_FALSE(r->Feiertage[2].Ab);
  ASSERT_EQ(r->Hemmungen.size(), 1u);
  const auto& h = r->Hemmungen[0];
  EXPECT_EQ(h.Ordnungen, (std::set<Verfahrensordnung>{Verfahrensordnung::Zpo, Verfahrensordnung::Bgg}));
  // The document says 1, and only true would set the flag.
  EXPECT_FALSE(h.NichtSummarisch);
  // The period 12-24 to 01-06 crosses the year end: both sides of New Year and the last day are
  // inside, the days just outside are not.
  EXPECT_TRUE(h.Enthaelt(2025, 12, 31));
  EXPECT_TRUE(h.Enthaelt(2025, 1, 1));
  EXPECT_TRUE(h.Enthaelt(2025, 1, 6));
  EXPECT_FALSE(h.Enthaelt(2025, 1, 7));
  EXPECT_FALSE(h.Enthaelt(2025, 12, 23));
  // The reader never fills this field.
  EXPECT_FALSE(r->Herkunft);

  EXPECT_FALSE(Lies(Mit(", \"eingangZaehlt\": false"), fehler)->EingangZaehlt);
  // The same string served the earlier call too, and it must still be empty after this success.
  EXPECT_EQ(fehler, "");
}

TEST(Regelsatz, TagMonat) {
  int m = 0, t = 0;
  EXPECT_TRUE(Regelsatz::TagMonat("02-29", m, t));
  // Checks both outputs in one number: month 2 and day 29 give 229.
  EXPECT_EQ(m * 100 + t, 229);
  // "+1-01", "01 01" and "01-1 " have the right length and fail only on a digit or the hyphen;
  // "04-31" fails on the length of the month.
  for (const char* schlecht : {"2-29", "13-01", "04-31", "00-10", "01-00", "+1-01", "01 01", "01-1 ", ""})
    EXPECT_FALSE(Regelsatz::TagMonat(schlecht, m, t)) << schlecht;
}

TEST(Regelsatz, Kurz) {
  EXPECT_EQ(Regelsatz::Kurz(std::string(40, 'a')), std::string(40, 'a'));
  // "ä" is two bytes but one unit, so it fills the 40th place and only "b" is cut.
  EXPECT_EQ(Regelsatz::Kurz(std::string(39, 'a') + "äb"), std::string(39, 'a') + "ä…");
  EXPECT_EQ(Regelsatz::Kurz(std::string(39, 'a') + "𝄞"), std::string(39, 'a') + "…");  // no half pair
}

TEST(Regelsatz, Eingebaut) {
  const auto& saetze = Regelsaetze::Eingebaut();
  // Keys are the upper-case codes taken from the documents.
  ASSERT_EQ(saetze.size(), 2u);
  const Regelsatz& de = saetze.at("DE");
  const Regelsatz& at = saetze.at("AT");
  EXPECT_EQ(de.Name, "Deutschland");
  EXPECT_TRUE(de.EingangZaehlt);
  EXPECT_EQ(de.Regionen.size(), 16u);
  EXPECT_EQ(de.Regionen.at("TH"), "Thüringen");
  EXPECT_EQ(de.Feiertage.size(), 19u);
  EXPECT_EQ(de.WieFeiertage.size(), 3u);
  // The only weekday check on a built-in set; it expects that entry to stay last in the German
  // list.
  EXPECT_EQ(de.Feiertage.back().Wochentag, Wochentag::Wednesday);
  EXPECT_EQ(de.Quellen.at("werktag").at("vwvg"), "§ 31 Abs. 3 VwVfG");
  EXPECT_EQ(at.Name, "Österreich");
  EXPECT_FALSE(at.EingangZaehlt);
  EXPECT_TRUE(at.Regionen.empty());
  EXPECT_EQ(at.Feiertage.size(), 15u);
  EXPECT_EQ(at.Quellen.at("postaufgabe").at("stpo"), "§ 84 Abs. 2 StPO");
  // Counts the covered days as the reader does for its limit of 120, with days shared by several
  // periods counted once.
  int gedeckt = 0;
  for (int m = 1; m <= 12; ++m)
    for (int t = 1; t <= 31; ++t) {
      int mm = 0, tt = 0;
      char text[24];  // room for any two ints, as the compiler checks
      std::snprintf(text, sizeof text, "%02d-%02d", m, t);
      // The loop runs to 31 in every month; TagMonat drops days that do not exist, such as 02-30.
      if (!Regelsatz::TagMonat(text, mm, tt)) continue;
      for (const auto& h : at.Hemmungen)
        if (h.Enthaelt(2024, m, t)) {
          ++gedeckt;
          break;
        }
    }
  EXPECT_EQ(gedeckt, 48);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
