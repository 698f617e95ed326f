/*
 * Drives the installer's main window through a headless probe and checks which screen follows
 * which, what it says and what reaches the log. The tests put step lists or a removal function
 * into the probe, open the window, press buttons and pump the event loop until a screen or state
 * appears. Steps and removals work beside the test's thread, so the tests wait for a visible state
 * before they look at results. Exit codes tie the runs to the finish screen: 0 is done, 2 failed,
 * 3 cancelled. Hooks that change the environment have to be set before the window opens.
 */
#include "installer/wizard/fenster/Hauptfenster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/ablauf/Zeitgeber.h"
#include "installer/produkt/Programmort.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/Schrittliste.h"
#include "installer/wizard/fenster/EntfernenSeite.h"
#include "installer/wizard/fenster/FertigSeite.h"
#include "installer/wizard/fenster/StartSeite.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/StackPanel.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using basis::test::ErwarteFehler;
using test::Fensterprobe;
using test::Schrittprobe;
using test::Texte;
using test::Wartender;

std::u16string U(const std::string& s) { return basis::Utf16(s, basis::Schlecht::Ersetzen); }

// Compares whole texts, not parts of them: "Abgebrochen" does not match a block reading
// "Abgebrochen.", so title and error line can be told apart.
bool Hat(const std::vector<std::u16string>& texte, const std::string& text) {
  return std::find(texte.begin(), texte.end(), U(text)) != texte.end();
}

// Joins the texts one per line for failure messages. Bad characters are replaced rather than
// refused, so that a broken text can still be printed.
std::string Zeilen(const std::vector<std::u16string>& texte) {
  std::string s;
  for (const auto& t : texte) s += basis::Utf8(t, basis::Schlecht::Ersetzen) + "\n";
  return s;
}

// A latch the test opens for a worker.
struct Riegel {
  std::mutex m;
  std::condition_variable cv;
  // Guarded by m. It is never set back, so a worker that comes after the opening passes straight
  // through, and opening twice does no harm.
  bool offen = false;
  void Oeffne() {
    {
      // The flag changes under the lock, so a waiter cannot check it, miss the change and then
      // sleep through the notification. The inner block frees the lock before the waiters wake.
      std::lock_guard l(m);
      offen = true;
    }
    cv.notify_all();
  }
  void Warte() {
    std::unique_lock l(m);
    // The predicate covers both a wake-up without cause and a latch that was opened before the
    // wait began.
    cv.wait(l, [&] { return offen; });
  }
};

TEST(Hauptfenster, AufbauUndArgumente) {
  Fensterprobe p;
  // The expected text is taken from an error built with the parameter's name. The test thus fixes
  // which argument is refused, without repeating the wording of the message.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] {
              ui::FrameworkElement::Neu<Hauptfenster>(nullptr, [](WahlZustand&) { return Assistent::Seiten{}; });
            }),
            basis::ArgumentNullFehler("umgebung").what());
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { ui::FrameworkElement::Neu<Hauptfenster>(&p.u, Hauptfenster::Seitenquelle()); }),
            basis::ArgumentNullFehler("seiten").what());
  // With false the probe does not load, so the window still holds its "Lade …" placeholder. With
  // loading, the first screen would already have replaced it.
  p.Oeffne(false);
  EXPECT_EQ(p.f->TitleText(), u"Varnek Fristwerk Installer");
  EXPECT_EQ(p.f->Width(), 900);
  EXPECT_EQ(p.f->Height(), 640);
  auto* lade = dynamic_cast<ui::TextBlock*>(p.f->Inhalt().Content().Element());
  ASSERT_NE(lade, nullptr);
  EXPECT_EQ(lade->Text(), u"Lade \u2026");
  EXPECT_EQ(lade->Margin(), (ui::Thickness{24, 24, 24, 24}));
  EXPECT_EQ(p.f->Zustand().Wahl.Programmordner, p.ordner.Unter("Programm"));
  EXPECT_EQ(p.f->Zustand().Fenster, p.f.get());
  EXPECT_EQ(p.f->Schliessfrage().Visibility(), ui::Visibility::Collapsed);

  const std::string nullF = basis::ArgumentNullFehler("f").what();
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([] { ui::FrameworkElement::Neu<WillkommenSeite>(nullptr); }),
            nullF);
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([] { ui::FrameworkElement::Neu<EntfernenSeite>(nullptr); }),
            nullF);
  // A real window is passed here and in the next check, so the null argument behind it is the one
  // that gets reported.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { ui::FrameworkElement::Neu<StartSeite>(p.f.get(), static_cast<const Installiert*>(nullptr)); }),
            basis::ArgumentNullFehler("inst").what());
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { ui::FrameworkElement::Neu<FertigSeite>(p.f.get(), 0, nullptr, std::nullopt); }),
            basis::ArgumentNullFehler("k").what());
}

TEST(Hauptfenster, LadenZeigtDenPassendenBildschirm) {
  {
    SCOPED_TRACE("nichts installiert");
    Fensterprobe p;
    p.Oeffne();
    auto* w = p.Bildschirm<WillkommenSeite>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Spalte().Margin(), (ui::Thickness{24, 24, 24, 24}));
    EXPECT_EQ(w->Spalte().Spacing(), 10);
    EXPECT_EQ(w->Spalte().Children().Count(), 5);  // title, three hints, the row
    const auto t = Texte(*w);
    EXPECT_TRUE(Hat(t, "Varnek Fristwerk einrichten")) << Zeilen(t);
    EXPECT_FALSE(Hat(t, "Testmodus: ohne Autostart, Verknüpfungen und Eintrag zum Entfernen.")) << Zeilen(t);
  }
  {
    SCOPED_TRACE("Testmodus");
    Fensterprobe p(Art::Fenster, true);
    p.Oeffne();
    auto* w = p.Bildschirm<WillkommenSeite>();
    ASSERT_NE(w, nullptr);
    // One child more than the five of a normal welcome: the test mode adds its own hint to the
    // column.
    EXPECT_EQ(w->Spalte().Children().Count(), 6);
    EXPECT_TRUE(Hat(Texte(*w), "Testmodus: ohne Autostart, Verknüpfungen und Eintrag zum Entfernen."));
  }
  // The second value stands for a version file with nothing but a line break. The installation
  // still counts as one, and the screen says "Fristwerk unbekannt" in place of "Fristwerk 2.4.0".
  for (const char* fassung : {"2.4.0\n", "\n"}) {
    SCOPED_TRACE(fassung);
    Fensterprobe p;
    p.Installiere(fassung);
    p.Oeffne();
    auto* s = p.Bildschirm<StartSeite>();
    ASSERT_NE(s, nullptr);
    const auto t = Texte(*s);
    EXPECT_TRUE(Hat(t, "Varnek Fristwerk ist installiert")) << Zeilen(t);
    EXPECT_TRUE(Hat(t, std::string("Fristwerk ") + (fassung[0] == '\n' ? "unbekannt" : "2.4.0"))) << Zeilen(t);
    EXPECT_TRUE(Hat(t, p.ordner.Unter("Programm"))) << Zeilen(t);
    EXPECT_TRUE(Hat(t, "Entfernen \u2026")) << Zeilen(t);
    ASSERT_TRUE(p.f->Installation());
    EXPECT_EQ(p.f->Installation()->Port(), 18090);
    // "Öffnen" opens the installation's program with its port.
    p.Enter(s->OeffnenKnopf());
    EXPECT_EQ(p.Geoeffnet(), std::vector<std::string>{"Programm " + p.ordner.Unter("Programm") + " 18090"});
    // "Entfernen …" leads to the removal screen.
    p.Enter(s->EntfernenKnopf());
    EXPECT_NE(p.Bildschirm<EntfernenSeite>(), nullptr);
  }
  {
    SCOPED_TRACE("--entfernen ohne Installation");
    // Started for removal, the window goes to the removal screen even when nothing is installed,
    // and names the folder of the current choice.
    Fensterprobe p(Art::Entfernen);
    p.Oeffne();
    auto* e = p.Bildschirm<EntfernenSeite>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(Hat(Texte(*e),
                    "Programm, Autostart und Verknüpfungen werden entfernt. Die Briefe bleiben immer. "
                    "Programmordner: " +
                        p.ordner.Unter("Programm")));
    // Removing everything has to be ticked by the user; the screen never starts with it.
    EXPECT_EQ(e->AllesHaken().IsChecked(), false);
    EXPECT_EQ(e->Status().Text(), u"");
  }
}

// Welcome, "Los", the wizard, "Installieren", the progress page, the finish screen; log lines
// reach the page and the file.
TEST(Hauptfenster, EinrichtungVomWillkommenBisFertig) {
  Fensterprobe p;
  // Written by the step on the worker and read by the test's thread, hence atomic.
  std::atomic<bool> imLauf{false};
  p.installieren = [&](const Umgebung&) {
    return Vorgaenge::Liste{
        Schrittprobe("Paket",
                     [&](Kontext& k, const auto& f, const auto&) {
                       imLauf = true;
                       k.Protokoll()("Paket 2.4.0 geprüft");
                       f(Stand{"Prüfe", 1, 2});
                       k.SetFassung("2.4.0");
                     }),
        Schrittprobe("Einstellungen", [](Kontext& k, const auto&, const auto&) { k.SetPort(18091); })};
  };
  p.Oeffne();
  p.Enter(p.Bildschirm<WillkommenSeite>()->LosKnopf());
  Assistent* a = p.Bildschirm<Assistent>();
  ASSERT_NE(a, nullptr);
  // The wizard's pages are built on the first "Los", not when the window opens.
  EXPECT_EQ(p.seitenGebaut, 1);
  EXPECT_EQ(a, p.f->AssistentOderNichts());
  // The first call moves to the last page, where the button's text changes to "Installieren"; the
  // second one ends the wizard and starts the run.
  a->Weiter();
  EXPECT_EQ(a->WeiterText(), "Installieren");
  a->Weiter();  // the finish action
  auto* seite = p.Bildschirm<FortschrittSeite>();
  ASSERT_NE(seite, nullptr);
  // The finish screen replaces the progress page as the window's content. Without this shared
  // pointer the page could be gone, and seite would dangle when its log is read at the end.
  const auto halter = p.f->Inhalt().Content().ElementZeiger();  // looked at after the run
  // No pumping was needed up to here: the page and the running state are in place as soon as the
  // finish action returns.
  EXPECT_EQ(p.f->Laufend(), Hauptfenster::Lauf::Einrichtung);
  EXPECT_EQ(seite->Schritteliste().Zeilen().size(), 2u);
  // The end of the run reaches the window through the event loop, so the test has to pump for the
  // finish screen to appear.
  ASSERT_TRUE(p.pumpe.Bis([&] { return p.Bildschirm<FertigSeite>() != nullptr; }));
  EXPECT_TRUE(imLauf);
  p.Lege();
  auto* fertig = p.Bildschirm<FertigSeite>();
  EXPECT_EQ(fertig->Code(), 0);
  EXPECT_EQ(p.f->Laufend(), Hauptfenster::Lauf::Keiner);
  const auto t = Texte(*fertig);
  EXPECT_TRUE(Hat(t, "Varnek Fristwerk 2.4.0 ist eingerichtet")) << Zeilen(t);
  EXPECT_TRUE(Hat(t,
                  "Für dieses System gibt es das Programm nicht; \u201EÖffnen\u201C zeigt Fristwerk im Browser: "
                  "http://127.0.0.1:18091/ui"))
      << Zeilen(t);
  EXPECT_TRUE(
      Hat(t, "Briefe hineinlegen: " + (std::filesystem::path(p.ordner.Unter("Briefe")) / "NewDokument").string()))
      << Zeilen(t);
  EXPECT_TRUE(Hat(t,
                  "Die KI melden Sie im Programm an: Einstellungen \u203A KI-Werkzeuge auf diesem Rechner \u203A "
                  "Anmelden. Die Seite des Anbieters öffnet sich im Browser."))
      << Zeilen(t);
  ASSERT_EQ(fertig->Knoepfe().size(), 3u);
  p.Enter(*fertig->Knoepfe()[0]);
  p.Enter(*fertig->Knoepfe()[1]);
  // The probe records what would be opened instead of opening it. The order shows that the first
  // button leads to the program and the second to the letters folder.
  EXPECT_EQ(p.Geoeffnet(), (std::vector<std::string>{
                               "Programm " + p.ordner.Unter("Programm") + " 18091",
                               "Ort " + (std::filesystem::path(p.ordner.Unter("Briefe")) / "NewDokument").string()}));
  EXPECT_NE(p.Protokoll().find("Paket 2.4.0 geprüft"), std::string::npos);
  // The bracket holds the step's place and the total: the second of two steps.
  EXPECT_NE(p.Protokoll().find("[2/2] Einstellungen: fertig"), std::string::npos);
  // The page got the same lines.
  EXPECT_NE(basis::Utf8(seite->Protokollblock().Text(), basis::Schlecht::Ablehnen).find("Paket 2.4.0 geprüft"),
            std::string::npos);
  p.Enter(*fertig->Knoepfe()[2]);
  EXPECT_TRUE(p.f->Geschlossen());
}

TEST(Hauptfenster, FertigseiteNachCodeProgrammUndKi) {
  Fensterprobe p;
  p.Oeffne();
  // Each case names texts that have to be on the page and texts that must not be. The second list
  // catches a page that shows the hints of two cases at once.
  struct Fall {
    std::int32_t code;
    bool programm;
    KiWeg ki;
    std::optional<std::string> fehler;
    std::vector<std::string> texte;
    std::vector<std::string> nicht;
  };
  const std::string protokoll = "Das Protokoll: " + p.u.Protokolldatei;
  const std::string browser =
      "Für dieses System gibt es das Programm nicht; \u201EÖffnen\u201C zeigt Fristwerk im Browser: "
      "http://127.0.0.1:18095/ui";
  const std::string start =
      "\u201EÖffnen\u201C startet das Programm Fristwerk. Später finden Sie es im Startmenü, "
      "unter Programme oder auf dem Schreibtisch.";
  const std::string anmelden =
      "Die KI melden Sie im Programm an: Einstellungen \u203A KI-Werkzeuge auf diesem Rechner \u203A Anmelden. Die "
      "Seite des Anbieters öffnet sich im Browser.";
  // Code 0 gives the success page, and only there does the choice of the subscription bring the
  // hint to sign in. Code 3 reads as cancelled. Other codes count as not finished, which the 7
  // shows. Whether "start" or "browser" appears depends on the program file, not on the code
  // alone.
  const std::vector<Fall> faelle = {
      {0,
       false,
       KiWeg::ClaudeAbo,
       std::nullopt,
       {"Varnek Fristwerk 2.5.1 ist eingerichtet", browser, anmelden, "Öffnen", "Briefordner öffnen", "Schliessen"},
       {start}},
      {0, true, KiWeg::ClaudeAbo, std::nullopt, {start, anmelden}, {browser}},
      {0, true, KiWeg::ApiSchluessel, std::nullopt, {start}, {anmelden, browser}},
      {0, false, KiWeg::Lokal, std::nullopt, {browser}, {anmelden}},
      {2,
       false,
       KiWeg::ClaudeAbo,
       std::string("Paket: Es fehlt. Bitte laden."),
       {"Die Einrichtung ist nicht fertig", "Paket: Es fehlt. Bitte laden.", protokoll, "Protokoll öffnen", "Zurück",
        "Schliessen"},
       {anmelden, "Öffnen"}},
      {2,
       true,
       KiWeg::ClaudeAbo,
       std::nullopt,
       {"Die Einrichtung ist nicht fertig", Hauptfenster::Schrittfehler},
       {start}},
      {3, false, KiWeg::ClaudeAbo, std::string("Abgebrochen."), {"Abgebrochen", "Abgebrochen.", protokoll}, {}},
      {7,
       true,
       KiWeg::ApiSchluessel,
       std::nullopt,
       {"Die Einrichtung ist nicht fertig", Hauptfenster::Schrittfehler},
       {"Abgebrochen"}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.code) + (fall.programm ? " mit Programm " : " ohne Programm ") +
                 std::to_string(static_cast<int>(fall.ki)));
    // A copy, so that a case's choice of KI does not change the state of the window the cases
    // share.
    Installationswahl w = p.f->Zustand().Wahl;
    w.Ki = fall.ki;
    const std::string exe = Programmort::Pfad(w.Programmordner, "win-x64");
    // The cases share one folder. The second case writes a program file, and without the clearing
    // the fourth, which expects the browser text, would still find it.
    std::filesystem::remove_all(basis::PfadAus(w.Programmordner));
    // A file at the expected path is enough for the page to count the program as present; its two
    // letters of content are never run.
    if (fall.programm)
      p.ordner.Schreibe(basis::PfadText(std::filesystem::relative(basis::PfadAus(exe), p.ordner.pfad)), "MZ");
    auto k = std::make_shared<Kontext>(w, p.system, nullptr, nullptr, Zeitgeber::System());
    k->SetFassung("2.5.1");
    k->SetPort(18095);
    // The page is built by hand from code, context and error. No run takes place, so each
    // combination can be tested, even ones a run here would not give.
    auto fertig = ui::FrameworkElement::Neu<FertigSeite>(p.f.get(), fall.code, k, fall.fehler);
    p.f->Zeige(fertig);
    p.Lege();
    const auto t = Texte(*fertig);
    for (const auto& e : fall.texte) EXPECT_TRUE(Hat(t, e)) << e << "\n" << Zeilen(t);
    for (const auto& e : fall.nicht) EXPECT_FALSE(Hat(t, e)) << e << "\n" << Zeilen(t);
    EXPECT_EQ(fertig->Knoepfe().size(), 3u);
    if (fall.code != 0) {
      // The error line is red.
      auto* zeile = dynamic_cast<ui::TextBlock*>(fertig->Spalte().Children()[1]);
      ASSERT_NE(zeile, nullptr);
      // Child 0 is the title and child 1 the error line. A case without an error of its own, such
      // as code 7, has to show the general step error there.
      EXPECT_EQ(zeile->Text(), U(fall.fehler.value_or(Hauptfenster::Schrittfehler)));
    }
  }
}

// A failed and a cancelled run (injected step lists); "Zurück" and "Los" give the same
// wizard on the page where it was left.
TEST(Hauptfenster, GescheitertUndAbgebrochenUndZurueck) {
  Fensterprobe p;
  // The function below is called for each run and reads this through a reference, so setting it
  // later is enough to give the second run the other list.
  bool abbrechen = false;
  p.installieren = [&](const Umgebung&) {
    if (abbrechen) return Vorgaenge::Liste{Schrittprobe("Paket"), Wartender("Laufzeit"), Schrittprobe("Programm")};
    return Vorgaenge::Liste{Schrittprobe("Paket", [](Kontext&, const auto&, const auto&) {
      // The three parts come out as one line, "Das Paket fehlt: Es ist nicht da. Bitte laden.",
      // with a colon after the first.
      throw Schrittfehler("Das Paket fehlt", "Es ist nicht da.", "Bitte laden.");
    })};
  };
  p.Oeffne();
  p.Enter(p.Bildschirm<WillkommenSeite>()->LosKnopf());
  Assistent* a = p.Bildschirm<Assistent>();
  a->Weiter();
  // Started directly instead of by the wizard's last button, because the test needs the returned
  // task to wait for its code.
  EXPECT_EQ(p.pumpe.Warte(p.f->InstallierenAsync()), 2);
  p.Lege();
  auto* fertig = p.Bildschirm<FertigSeite>();
  ASSERT_NE(fertig, nullptr);
  EXPECT_TRUE(Hat(Texte(*fertig), "Das Paket fehlt: Es ist nicht da. Bitte laden.")) << Zeilen(Texte(*fertig));
  p.Enter(*fertig->Knoepfe()[0]);
  EXPECT_EQ(p.Geoeffnet(), std::vector<std::string>{"Ort " + p.u.Protokolldatei});
  p.Enter(*fertig->Knoepfe()[1]);  // "Zurück"
  ASSERT_NE(p.Bildschirm<WillkommenSeite>(), nullptr);
  p.Enter(p.Bildschirm<WillkommenSeite>()->LosKnopf());
  // The same pointer, the same index and a build count still at 1: the window keeps its wizard
  // across a failed run, so the user's entries are not asked for again.
  EXPECT_EQ(p.Bildschirm<Assistent>(), a);
  EXPECT_EQ(a->Index(), 1u);
  EXPECT_EQ(p.seitenGebaut, 1);

  abbrechen = true;
  auto lauf = p.f->InstallierenAsync();
  auto* seite = p.Bildschirm<FortschrittSeite>();
  ASSERT_NE(seite, nullptr);
  // Cancelling waits until the second step runs. An earlier press could end the run before the
  // waiting step was reached, and the test would no longer show a running step being cancelled.
  ASSERT_TRUE(p.pumpe.Bis([&] { return seite->Schritteliste().Zeilen()[1].Zustand == Schrittzustand::Laeuft; }));
  p.Lege();
  p.Enter(seite->Abbrechenknopf());
  EXPECT_EQ(p.pumpe.Warte(lauf), 3);
  p.Lege();
  const auto t = Texte(*p.Bildschirm<FertigSeite>());
  // Two separate texts: the title without a full stop and the error line with one.
  EXPECT_TRUE(Hat(t, "Abgebrochen")) << Zeilen(t);
  EXPECT_TRUE(Hat(t, "Abgebrochen.")) << Zeilen(t);
}

TEST(Hauptfenster, AktualisierenVomStartbildschirm) {
  Fensterprobe p;
  p.Installiere();
  // Empty until the step has run, so a run that skipped the step fails at the check below instead
  // of comparing default values.
  std::optional<Installationswahl> gesehen;
  p.aktualisieren = [&](const Umgebung&) {
    // The step keeps the choice it was given, which is the one place where the test can see what
    // the update really works with.
    return Vorgaenge::Liste{Schrittprobe("Paket", [&](Kontext& k, const auto&, const auto&) {
      gesehen = k.Wahl();
      k.SetFassung("2.5.0");
      k.SetPort(k.Wahl().Port);
    })};
  };
  p.Oeffne();
  // The choice differs from the installation: the update takes the installation's.
  p.f->Zustand().Wahl.Gruppen = {};
  auto* s = p.Bildschirm<StartSeite>();
  ASSERT_NE(s, nullptr);
  p.Enter(s->AktualisierenKnopf());
  auto* seite = p.Bildschirm<FortschrittSeite>();
  ASSERT_NE(seite, nullptr);
  p.Lege();
  EXPECT_TRUE(Hat(Texte(*seite), "Fristwerk wird aktualisiert"));
  ASSERT_TRUE(p.pumpe.Bis([&] { return p.Bildschirm<FertigSeite>() != nullptr; }));
  p.Lege();
  // Read only after the finish screen has come, when the worker no longer writes to it.
  ASSERT_TRUE(gesehen);
  EXPECT_EQ(gesehen->Port, 18090);
  EXPECT_EQ(gesehen->Programmordner, p.ordner.Unter("Programm"));
  EXPECT_TRUE(Hat(Texte(*p.Bildschirm<FertigSeite>()), "Varnek Fristwerk 2.5.0 ist eingerichtet"));
  ASSERT_TRUE(p.f->Installation());
}

// Errors that escape the runs end on the finish screen with code 2, the message in red and
// the full form in the log.
TEST(Hauptfenster, FehlerAusserhalbDerSchritteEndenAufDerFertigseite) {
  struct Fall {
    const char* name;
    // The two functions split a case at the opening of the window: richte changes the probe before
    // it, starte sets off the run after it.
    std::function<void(Fensterprobe&)> richte;
    std::function<void(Fensterprobe&)> starte;
    std::string text;
    std::string protokoll;
  };
  // The task is dropped on purpose: these errors must not need a caller who waits for them, and
  // the finish screen is what the test waits for.
  const auto installiere = [](Fensterprobe& p) { (void)p.f->InstallierenAsync(); };
  // The cases differ in where the error arises: while the list is built, while the HTTP client is
  // made, in a list with a null entry, in the update and in the removal. All of them have to end
  // the same way.
  const std::vector<Fall> faelle = {
      {"Paketschritt",
       [](Fensterprobe& p) {
         p.installieren = [](const Umgebung&) -> Vorgaenge::Liste {
           throw basis::DatenFehler("Die Paketquelle ist keine Adresse.");
         };
       },
       installiere, "Die Paketquelle ist keine Adresse.",
       "Fehler ausserhalb der Schritte: varnek::basis::DatenFehler: Die Paketquelle ist keine Adresse."},
      {"Kontext",
       [](Fensterprobe& p) {
         p.u.Http = std::make_shared<const HttpFabrik>(
             []() -> std::unique_ptr<HttpKlient> { throw basis::EinAusgabeFehler("Kein Netz."); });
         p.installieren = [](const Umgebung&) { return Vorgaenge::Liste{Schrittprobe("Paket")}; };
       },
       installiere, "Kein Netz.", "varnek::basis::EinAusgabeFehler: Kein Netz."},
      {"ohne Nachricht",
       [](Fensterprobe& p) {
         // An error with an empty message must not leave an empty red line: the screen falls back
         // on the general step error.
         p.installieren = [](const Umgebung&) -> Vorgaenge::Liste { throw std::runtime_error(""); };
       },
       installiere, Hauptfenster::Schrittfehler, "Fehler ausserhalb der Schritte: "},
      {"Liste mit Lücke", [](Fensterprobe&) {},
       [](Fensterprobe& p) {
         (void)p.f->FuehreAusAsync("Fristwerk wird eingerichtet", {Schrittprobe("Paket"), nullptr},
                                   p.f->Zustand().Wahl);
       },
       basis::ArgumentNullFehler("schritte").what(), "varnek::basis::ArgumentNullFehler"},
      {"Aktualisierung",
       [](Fensterprobe& p) {
         p.aktualisieren = [](const Umgebung&) -> Vorgaenge::Liste { throw std::runtime_error("Quelle kaputt."); };
       },
       [](Fensterprobe& p) { (void)p.f->AktualisierenAsync(); }, "Quelle kaputt.", "Quelle kaputt."},
      {"Entfernung",
       [](Fensterprobe& p) {
         p.entfernen = [](Kontext&, bool) -> std::string { throw basis::ZugriffFehler("Der Ordner ist gesperrt."); };
       },
       [](Fensterprobe& p) {
         // The window was not started for removal and stands on the welcome screen, so the removal
         // page is shown by hand.
         p.f->Zeige(ui::FrameworkElement::Neu<EntfernenSeite>(p.f.get()));
         p.Lege();
         p.Enter(p.Bildschirm<EntfernenSeite>()->EntfernenKnopf());
       },
       "Der Ordner ist gesperrt.", "varnek::basis::ZugriffFehler: Der Ordner ist gesperrt."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Each case gets a window of its own, so that neither a changed environment nor an old log
    // line can satisfy the next one.
    Fensterprobe p;
    fall.richte(p);  // before the window copies the environment
    p.Oeffne();
    fall.starte(p);
    ASSERT_TRUE(p.pumpe.Bis([&] { return p.Bildschirm<FertigSeite>() != nullptr; }));
    p.Lege();
    auto* fertig = p.Bildschirm<FertigSeite>();
    EXPECT_EQ(fertig->Code(), 2);
    auto* zeile = dynamic_cast<ui::TextBlock*>(fertig->Spalte().Children()[1]);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->Text(), U(fall.text));
    EXPECT_TRUE(Hat(Texte(*fertig), "Die Einrichtung ist nicht fertig"));
    EXPECT_NE(p.Protokoll().find(fall.protokoll), std::string::npos) << p.Protokoll();
    // The state has to be free again after an error as well, or the window would go on treating a
    // run as active when it is asked to close.
    EXPECT_EQ(p.f->Laufend(), Hauptfenster::Lauf::Keiner);
  }
}

// Closing during an install asks; staying keeps the run, cancelling fires the page's token
// and the window closes once the run returned. During a removal it closes when that ended.
TEST(Hauptfenster, SchliessenWaehrendEinesLaufs) {
  {
    SCOPED_TRACE("Einrichtung");
    Fensterprobe p;
    // The first step waits until it is cancelled, so the run cannot end by itself between the
    // checks.
    p.installieren = [](const Umgebung&) { return Vorgaenge::Liste{Wartender("Laufzeit"), Schrittprobe("Programm")}; };
    p.Oeffne();
    auto lauf = p.f->InstallierenAsync();
    FortschrittSeite* seite = p.f->LaufendeSeite();
    ASSERT_NE(seite, nullptr);
    // The system's close request, as Alt+F4 gives it.
    EXPECT_FALSE(p.Hf().FrageSchliessen());
    EXPECT_FALSE(p.f->Geschlossen());
    EXPECT_EQ(p.f->Schliessfrage().Visibility(), ui::Visibility::Visible);
    p.Lege();
    p.Enter(p.f->BleibenKnopf());
    EXPECT_EQ(p.f->Schliessfrage().Visibility(), ui::Visibility::Collapsed);
    EXPECT_FALSE(seite->AbbruchAngefordert());
    EXPECT_NE(p.Protokoll().find("Fenster bleibt offen: Der Lauf geht weiter."), std::string::npos);

    // After staying, a new request asks again: the first answer is not remembered.
    EXPECT_FALSE(p.f->Close());
    p.Lege();
    p.Enter(p.f->AbbrechenUndSchliessenKnopf());
    EXPECT_TRUE(seite->AbbruchAngefordert());
    EXPECT_NE(p.Protokoll().find("Lauf abgebrochen beim Schliessen"), std::string::npos);
    // The press only asks the run to stop. The window stays open until the run has come back with
    // code 3, and closes by itself then.
    EXPECT_EQ(p.pumpe.Warte(lauf), 3);
    EXPECT_TRUE(p.f->Geschlossen());
    EXPECT_NE(p.Protokoll().find("Der Lauf ist beendet: Das Fenster schliesst."), std::string::npos);
  }
  {
    SCOPED_TRACE("Entfernung");
    Fensterprobe p(Art::Entfernen);
    // Holds the removal open until the test has made its two close requests. It stands before
    // fertig and the function that use it from the worker.
    Riegel riegel;
    std::atomic<bool> fertig{false};
    p.entfernen = [&](Kontext&, bool) {
      riegel.Warte();
      fertig = true;
      return std::string("Das Programm ist entfernt.");
    };
    p.Oeffne();
    p.Enter(p.Bildschirm<EntfernenSeite>()->EntfernenKnopf());
    EXPECT_EQ(p.f->Laufend(), Hauptfenster::Lauf::Entfernung);
    EXPECT_FALSE(p.Hf().FrageSchliessen());
    EXPECT_FALSE(p.f->Close());  // asked again: still waiting, nothing more
    // A removal shows no question. The window notes the wish to close, refuses for now and carries
    // it out when the removal is over.
    EXPECT_EQ(p.f->Schliessfrage().Visibility(), ui::Visibility::Collapsed);
    EXPECT_NE(p.Protokoll().find("Fenster geschlossen während der Entfernung"), std::string::npos);
    EXPECT_FALSE(p.f->Geschlossen());
    riegel.Oeffne();
    ASSERT_TRUE(p.pumpe.Bis([&] { return p.f->Geschlossen(); }));
    // Set as the last thing before the removal returns, so it shows that the window did not close
    // ahead of it.
    EXPECT_TRUE(fertig);
  }
}

// A key held since the last screen repeats: those repeats start nothing; a fresh press does.
TEST(Hauptfenster, GehaltenesEnterStartetNichts) {
  {
    // The worker is held until the running state is seen: a fast one would otherwise finish
    // first. The latch opens at the end in any case, before the window waits for its worker.
    Riegel riegel;
    std::atomic<int> entfernt = 0;
    Fensterprobe p(Art::Entfernen);
    // Has to be declared after p. Locals go in reverse order, so the latch opens before the window
    // is torn down, even when an ASSERT leaves the test early. The latch and the counter stand
    // before p and outlive the worker that uses them.
    struct Auf {
      Riegel& r;
      ~Auf() { r.Oeffne(); }
    } auf{riegel};
    p.entfernen = [&](Kontext&, bool alles) {
      riegel.Warte();
      ++entfernt;
      return std::string(alles ? "Alles entfernt." : "Entfernt.");
    };
    p.Installiere();
    p.Oeffne();
    auto* e = p.Bildschirm<EntfernenSeite>();
    ASSERT_NE(e, nullptr);
    // The tick has to reach the removal function as its bool; the later status "Alles entfernt."
    // proves that it did.
    e->AllesHaken().SetIsChecked(true);
    // The second argument marks the key press as a repeat of a held key.
    for (int i = 0; i < 20; ++i) p.Enter(e->EntfernenKnopf(), true);
    EXPECT_EQ(entfernt.load(), 0);
    // This tells more than the count: a removal started by mistake would stand at the latch with
    // the count still 0, but its button would be disabled.
    EXPECT_TRUE(e->EntfernenKnopf().IsEnabled());
    p.Enter(e->EntfernenKnopf());
    // Disabled at once, while the worker is still held, so a second press cannot start a second
    // removal.
    EXPECT_FALSE(e->EntfernenKnopf().IsEnabled());
    EXPECT_EQ(e->Status().Text(), u"Entferne \u2026");
    riegel.Oeffne();
    ASSERT_TRUE(p.pumpe.Bis([&] { return e->Status().Text() == u"Alles entfernt."; }));
    EXPECT_EQ(entfernt.load(), 1);
    // After a successful removal the button stays off, since nothing is left to remove.
    EXPECT_FALSE(e->EntfernenKnopf().IsEnabled());
  }
  // The same for "Aktualisieren" and "Los".
  Fensterprobe q;
  q.Installiere();
  int aktualisiert = 0;
  q.aktualisieren = [&](const Umgebung&) {
    ++aktualisiert;
    return Vorgaenge::Liste{};
  };
  q.Oeffne();
  for (int i = 0; i < 5; ++i) q.Enter(q.Bildschirm<StartSeite>()->AktualisierenKnopf(), true);
  EXPECT_EQ(aktualisiert, 0);
  EXPECT_NE(q.Bildschirm<StartSeite>(), nullptr);
  // With the program folder gone, loading again finds no installation and brings the welcome
  // screen, whose "Los" is tested next.
  std::filesystem::remove_all(q.ordner.pfad / "Programm");
  q.f->Lade();
  q.Lege();
  for (int i = 0; i < 5; ++i) q.Enter(q.Bildschirm<WillkommenSeite>()->LosKnopf(), true);
  // No wizard exists before the first real press, so a null pointer here shows that none of the
  // repeats got through.
  EXPECT_EQ(q.f->AssistentOderNichts(), nullptr);
  q.Enter(q.Bildschirm<WillkommenSeite>()->LosKnopf());
  EXPECT_NE(q.Bildschirm<Assistent>(), nullptr);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
