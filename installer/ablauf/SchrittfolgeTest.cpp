/*
 * Drives the step runner with scripted steps and compares the outcome, the log file and the
 * sequence of reports with a table. Each Probeschritt notes its start and then runs a small
 * function that reports, throws or cancels. Separate tests cover a failing report callback, a
 * failing log and missing arguments, where the runner must raise instead of returning an outcome.
 */
#include "installer/ablauf/Schrittfolge.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "basis/Datei.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/Umgebung.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Probesystem.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

using Sink = std::function<void(const Stand&)>;
using Tat = std::function<void(const Sink&, const basis::Abbruch&, basis::AbbruchQuelle&)>;

// A step whose behaviour is handed in as a function. It holds the cancellation source and the list
// of started steps by reference, so both must outlive it.
class Probeschritt final : public Schritt {
public:
  Probeschritt(std::string name, Tat tat, basis::AbbruchQuelle& quelle, std::vector<std::string>& lauf)
      : name_(std::move(name)), tat_(std::move(tat)), quelle_(quelle), lauf_(lauf) {}
  std::string Name() const override { return name_; }
  void AusfuehrenAsync(Kontext&, std::function<void(const Stand&)> fortschritt,
                       const basis::Abbruch& abbruch) override {
    // Noted before the action, so a step that throws counts as started too.
    lauf_.push_back(name_);
    // An empty function means a step that does nothing; calling it would raise
    // std::bad_function_call.
    if (tat_) tat_(fortschritt, abbruch, quelle_);
  }

private:
  std::string name_;
  Tat tat_;
  basis::AbbruchQuelle& quelle_;
  std::vector<std::string>& lauf_;
};

// One call of the report callback, recorded. No outcome means a running report, an outcome marks
// the step's final one.
struct Bericht {
  int index;
  std::optional<Ausgang> ausgang;
  Stand stand;
  bool operator==(const Bericht&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it to show a Bericht in a
// failed comparison.
void PrintTo(const Bericht& b, std::ostream* os) {
  *os << b.index << " " << (b.ausgang ? Text(*b.ausgang) : "-") << " " << Text(b.stand);
}

// The log file's lines without their time stamps; each must carry one.
std::vector<std::string> Protokollzeilen(const std::string& datei) {
  std::vector<std::string> zeilen;
  std::error_code ec;
  // A run that logs nothing creates no file. The cases "leere Liste" and "vorher abgebrochen" rely
  // on getting an empty list here.
  if (!std::filesystem::exists(basis::PfadAus(datei), ec)) return zeilen;
  const std::string text = basis::LiesDatei(basis::PfadAus(datei));
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    const std::size_t ende = text.find("\r\n", anfang);
    EXPECT_NE(ende, std::string::npos) << "Zeile ohne CR LF";
    // EXPECT_NE does not stop the function, so the loop has to be left by hand; otherwise the
    // start would be computed from npos.
    if (ende == std::string::npos) break;
    const std::string zeile = text.substr(anfang, ende - anfang);
    EXPECT_GE(zeile.size(), 20u);
    EXPECT_EQ(zeile[4], '-');
    EXPECT_EQ(zeile[13], ':');
    EXPECT_EQ(zeile[19], ' ');
    // Drops the 19 characters of the time stamp and the blank, which differ from run to run.
    zeilen.push_back(zeile.substr(20));
    anfang = ende + 2;
  }
  return zeilen;
}

struct Schrittangabe {
  std::string name;
  Tat tat;
};

// One row of the table: the steps, whether the run is cancelled before it starts, and everything
// it must then produce. The running report that the runner itself makes with the step's name is
// left out of `zwischen`.
struct Fall {
  const char* titel;
  std::vector<Schrittangabe> schritte;
  bool vorherAbbrechen;
  Ausgang ausgang;
  std::vector<std::string> protokoll;
  std::vector<Bericht> schluss;  // final reports only
  std::vector<Stand> zwischen;   // running reports a step made itself, in order
};

const Tat nichts;
// The records are copied into the function, so it can outlive the row that it was made for.
Tat Meldet(std::vector<Stand> staende) {
  return [staende](const Sink& p, const basis::Abbruch&, basis::AbbruchQuelle&) {
    for (const auto& s : staende) p(s);
  };
}
template <typename F>
Tat Wirft(F fehler) {
  // Takes a factory rather than an exception object, so each call throws a fresh error with its
  // exact type, and the runner's typed handlers can match it.
  return [fehler](const Sink&, const basis::Abbruch&, basis::AbbruchQuelle&) { throw fehler(); };
}
// Cancels in the middle of the step: the check after the request raises AbbruchFehler, and because
// the request is real, the runner reports Abgebrochen and not Fehler.
const Tat brichtInnenAb = [](const Sink& p, const basis::Abbruch& a, basis::AbbruchQuelle& q) {
  p(Stand{"Lade …", 1, 0});
  q.Abbrechen();
  a.Pruefe();
};
// Requests the cancellation but ends normally. The step therefore counts as Fertig, and the runner
// stops before the next one.
const Tat brichtDanachAb = [](const Sink&, const basis::Abbruch&, basis::AbbruchQuelle& q) { q.Abbrechen(); };

const std::string grund = "Testmodus: kein Autostart, keine Verknüpfungen, kein Eintrag zum Entfernen.";
// The message that Schrittfehler composes from "Das Paket fehlt", "/tmp/x gibt es nicht." and the
// advice: a colon after the first part, a blank after the second. The same text is expected in the
// log and in the final report.
const std::string paketFehlt = "Das Paket fehlt: /tmp/x gibt es nicht. Bitte den Pfad hinter --paket prüfen.";

// "Schlusstexte" covers the four ways to a final text: no report gives "Fertig.", the plain
// sentence "Schon da." is kept, a last text with an ellipsis gives "Fertig.", and so does a count
// of 7 out of 10. A step named "Nie" stands behind each step that must end the run; its name may
// appear neither in the log nor in the reports.
std::vector<Fall> Faelle() {
  return {
      {"leere Liste", {}, false, Ausgang::Fertig, {}, {}, {}},
      {"vorher abgebrochen", {{"A", nichts}}, true, Ausgang::Abgebrochen, {}, {}, {}},
      {"Schlusstexte",
       {{"Still", nichts},
        {"Spricht", Meldet({{"Prüfe …", 0, 0}, {"Schon da.", 0, 0}})},
        {"Arbeitet", Meldet({{"Entpacke die .NET-Laufzeit …", 0, 0}})},
        {"Zaehlt", Meldet({{"7,0 von 10,0 MB", 7, 10}})}},
       false,
       Ausgang::Fertig,
       {"[1/4] Still", "[1/4] Still: fertig", "[2/4] Spricht", "[2/4] Spricht: fertig", "[3/4] Arbeitet",
        "[3/4] Arbeitet: fertig", "[4/4] Zaehlt", "[4/4] Zaehlt: fertig"},
       {{0, Ausgang::Fertig, {"Fertig.", 0, 0}},
        {1, Ausgang::Fertig, {"Schon da.", 0, 0}},
        {2, Ausgang::Fertig, {"Fertig.", 0, 0}},
        {3, Ausgang::Fertig, {"Fertig.", 0, 0}}},
       {{"Prüfe …", 0, 0}, {"Schon da.", 0, 0}, {"Entpacke die .NET-Laufzeit …", 0, 0}, {"7,0 von 10,0 MB", 7, 10}}},
      {"Überspringen und weiter",
       {{"Autostart", Wirft([] { return Uebersprungen(grund); })}, {"Danach", nichts}},
       false,
       Ausgang::Fertig,
       {"[1/2] Autostart", "[1/2] Autostart: übersprungen \u2013 " + grund, "[2/2] Danach", "[2/2] Danach: fertig"},
       {{0, Ausgang::Uebersprungen, {grund, 0, 0}}, {1, Ausgang::Fertig, {"Fertig.", 0, 0}}},
       {}},
      {"Schrittfehler hält an",
       {{"Vorher", nichts},
        {"Paket finden", Wirft([] {
           // The inner error must show up in the log after " ---> ", while the final report for
           // the user leaves it out.
           return Schrittfehler("Das Paket fehlt", "/tmp/x gibt es nicht.", "Bitte den Pfad hinter --paket prüfen.",
                                std::make_exception_ptr(basis::EinAusgabeFehler("Kein Zugang.")));
         })},
        {"Nie", nichts}},
       false,
       Ausgang::Fehler,
       {"[1/3] Vorher", "[1/3] Vorher: fertig", "[2/3] Paket finden",
        "[2/3] Paket finden: FEHLER varnek::fristwerk::installer::Schrittfehler: " + paketFehlt +
            " ---> varnek::basis::EinAusgabeFehler: Kein Zugang."},
       {{0, Ausgang::Fertig, {"Fertig.", 0, 0}}, {1, Ausgang::Fehler, {paketFehlt, 0, 0}}},
       {}},
      {"anderer Fehler",
       {{"Kopieren", Wirft([] { return basis::EinAusgabeFehler("Die Platte ist voll."); })}, {"Nie", nichts}},
       false,
       Ausgang::Fehler,
       {"[1/2] Kopieren", "[1/2] Kopieren: FEHLER varnek::basis::EinAusgabeFehler: Die Platte ist voll."},
       {{0,
         Ausgang::Fehler,
         {"Kopieren ist gescheitert: Die Platte ist voll. Das Protokoll nennt Einzelheiten.", 0, 0}}},
       {}},
      {"eigener Abbruchfehler ohne Abbruch ist ein Fehler",
       {{"Warten", Wirft([] { return basis::AbbruchFehler(); })}},
       false,
       Ausgang::Fehler,
       {"[1/1] Warten", "[1/1] Warten: FEHLER varnek::basis::AbbruchFehler: Der Vorgang wurde abgebrochen."},
       {{0,
         Ausgang::Fehler,
         {"Warten ist gescheitert: Der Vorgang wurde abgebrochen. Das Protokoll nennt "
          "Einzelheiten.",
          0, 0}}},
       {}},
      {"Abbruch im Schritt",
       {{"Laden", brichtInnenAb}, {"Nie", nichts}},
       false,
       Ausgang::Abgebrochen,
       {"[1/2] Laden", "[1/2] Laden: abgebrochen"},
       {{0, Ausgang::Abgebrochen, {"Abgebrochen.", 0, 0}}},
       {{"Lade …", 1, 0}}},
      {"Abbruch zwischen Schritten",
       {{"Erster", brichtDanachAb}, {"Nie", nichts}},
       false,
       Ausgang::Abgebrochen,
       {"[1/2] Erster", "[1/2] Erster: fertig"},
       {{0, Ausgang::Fertig, {"Fertig.", 0, 0}}},
       {}},
  };
}

TEST(Schrittfolge, LaeuftDieTabelle) {
  for (const Fall& fall : Faelle()) {
    SCOPED_TRACE(fall.titel);
    // A new folder for each row, so the log holds the lines of one run and can be compared as a
    // whole.
    Probeordner ordner;
    Umgebung u;
    u.Protokolldatei = ordner.Unter("installer.log");
    Kontext k = u.Kontext(Installationswahl::Vorgabe(Orte{"/p", "/b"}));

    basis::AbbruchQuelle quelle;
    // Done before the runner is called, so its check ahead of the first step already sees the
    // request.
    if (fall.vorherAbbrechen) quelle.Abbrechen();
    std::vector<std::string> gelaufen;
    std::vector<std::shared_ptr<Schritt>> schritte;
    for (const auto& s : fall.schritte)
      schritte.push_back(std::make_shared<Probeschritt>(s.name, s.tat, quelle, gelaufen));

    std::vector<Bericht> berichte;
    const Ausgang a = Schrittfolge::LaufeAsync(
        schritte, k,
        [&](int i, std::optional<Ausgang> aus, const Stand& st) {
          // Records running and final reports in one list, so their order can be checked too.
          berichte.push_back({i, aus, st});
        },
        quelle.Token());

    EXPECT_EQ(a, fall.ausgang);
    EXPECT_EQ(Protokollzeilen(u.Protokolldatei), fall.protokoll);

    // Each started step: its name first as a running report, later exactly one final one.
    std::vector<Bericht> schluss;
    std::vector<Stand> zwischen;
    std::vector<int> begonnen;
    for (const Bericht& b : berichte) {
      if (b.ausgang) {
        schluss.push_back(b);
        continue;
      }
      const std::string& name = fall.schritte[static_cast<std::size_t>(b.index)].name;
      // Steps run one after the other, so a change of index marks the first report of a new step.
      // That one must carry the bare name; later ones come from the step itself.
      if (begonnen.empty() || begonnen.back() != b.index) {
        begonnen.push_back(b.index);
        EXPECT_EQ(b.stand, (Stand{name, 0, 0}));
      } else {
        zwischen.push_back(b.stand);
      }
    }
    EXPECT_EQ(schluss, fall.schluss);
    EXPECT_EQ(zwischen, fall.zwischen);
    // Equal counts tie the three views together: each step that announced itself also ran and got
    // one final report. For a run cancelled beforehand all three are zero.
    EXPECT_EQ(begonnen.size(), schluss.size());
    EXPECT_EQ(gelaufen.size(), schluss.size());
  }
}

// A failing report callback is the caller's error, not the step's: it leaves the runner.
TEST(Schrittfolge, FehlerDesMeldersBeendenDenLauf) {
  Probeordner ordner;
  Umgebung u;
  u.Protokolldatei = ordner.Unter("installer.log");
  Kontext k = u.Kontext(Installationswahl{});
  basis::AbbruchQuelle quelle;
  std::vector<std::string> gelaufen;
  std::vector<std::shared_ptr<Schritt>> schritte{
      std::make_shared<Probeschritt>("A", Meldet({{"Zwischenstand", 0, 0}}), quelle, gelaufen),
      std::make_shared<Probeschritt>("B", nichts, quelle, gelaufen)};
  EXPECT_THROW(Schrittfolge::LaufeAsync(
                   schritte, k,
                   [](int, std::optional<Ausgang>, const Stand& s) {
                     // The report with the step's name passes, so the error arises inside the
                     // step, when it calls its sink.
                     if (s.Text == "Zwischenstand") throw std::logic_error("Anzeige kaputt");
                   },
                   quelle.Token()),
               std::logic_error);
  EXPECT_EQ(gelaufen, std::vector<std::string>{"A"});
  // Neither ": fertig" nor ": FEHLER" follows the start line, because the callback's error leaves
  // the runner before the step's result is logged.
  EXPECT_EQ(Protokollzeilen(u.Protokolldatei), std::vector<std::string>{"[1/2] A"});
}

TEST(Schrittfolge, FehlerDesProtokollsBeendenDenLauf) {
  // Built directly instead of through Umgebung, so that the log function can throw. It lets the
  // start line "[1/2] A" pass and fails at "[1/2] A: fertig".
  Kontext k(
      Installationswahl{}, std::make_shared<test::Probesystem>(),
      [](const std::string& zeile) {
        if (zeile.ends_with(": fertig")) throw basis::EinAusgabeFehler("Protokoll kaputt");
      },
      nullptr, Zeitgeber::System());
  basis::AbbruchQuelle quelle;
  std::vector<std::string> gelaufen;
  std::vector<std::shared_ptr<Schritt>> schritte{std::make_shared<Probeschritt>("A", nichts, quelle, gelaufen),
                                                 std::make_shared<Probeschritt>("B", nichts, quelle, gelaufen)};
  EXPECT_THROW(Schrittfolge::LaufeAsync(
                   schritte, k, [](int, std::optional<Ausgang>, const Stand&) {}, quelle.Token()),
               basis::EinAusgabeFehler);
  // A did run; the error came from the log line after it, and B was not started.
  EXPECT_EQ(gelaufen, std::vector<std::string>{"A"});
}

TEST(Schrittfolge, FehlendeArgumente) {
  Umgebung u;
  Kontext k = u.Kontext(Installationswahl{});
  const auto melde = [](int, std::optional<Ausgang>, const Stand&) {};
  // The step list is empty here, so the missing callback is noticed even when there would be
  // nothing to report.
  ASSERT_EQ(
      ErwarteFehler<basis::ArgumentNullFehler>([&] { Schrittfolge::LaufeAsync({}, k, nullptr, basis::Abbruch()); }),
      "Der Wert darf nicht fehlen. (Parameter „melde“)");
  // The callback is present this time, so the message must name the list that holds the null step.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { Schrittfolge::LaufeAsync({nullptr}, k, melde, basis::Abbruch()); }),
            "Der Wert darf nicht fehlen. (Parameter „schritte“)");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
