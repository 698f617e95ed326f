/*
 * Checks the building blocks of the set-up pages and the folder dialog behind them, from a plain
 * call up to a picker that blocks on another thread. The first tests need no window: they call the
 * blocks directly and read the resulting controls back. The typing test sends key events through a
 * headless host window. The dialog test adds a dispatcher and a picker that the test opens and
 * releases itself, so it can look at the page while the dialog is still open. There the order
 * matters: the click, the wait for the question, the answer, pumping, and only then the teardown.
 */
#include "installer/wizard/Wahlseite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "basis/Utf.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/testhilfe/Lauftakt.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Threadkennung.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::PumpeBis;

// Adds nothing but a title and inherits the constructor, so the checks on Setze and on the null
// state exercise the base class itself.
class Seite : public Wahlseite {
public:
  using Wahlseite::Wahlseite;
  std::string Titel() const override { return "Ordner"; }
};

// The text pointer is dereferenced unchecked, so the block must have a text set.
std::string Text(const ui::TextBlock& t) { return basis::Utf8(*t.TextZeiger(), basis::Schlecht::Ablehnen); }

// A folder picker that holds its caller until the test lets it go, and notes the thread.
class Wartewahl : public ui::IDateiauswahl {
public:
  // Runs on the caller's thread and blocks it until Gib. An answer gives one folder and a cancel
  // an empty list; a failure throws, even if an answer was set too.
  std::vector<std::shared_ptr<const ui::Ordner>> WaehleOrdnerAsync(const ui::OrdnerOptionen& o,
                                                                   const basis::Abbruch&) override {
    std::vector<std::shared_ptr<const ui::Ordner>> ordner;
    bool scheitern = false;
    // This copy shares ownership of the counter, so the increment after the lock is released needs
    // no member, even if the picker is being destroyed by then.
    const auto zurueck = zurueck_;
    {
      // The lock must end before the count moves: unlocking afterwards could touch a mutex that
      // the test has already destroyed.
      std::unique_lock s(m_);
      optionen_ = o;
      faden_ = ui::AktuelleThreadkennung();
      gefragt_ = true;
      cv_.notify_all();
      // Waiting releases the mutex, so Optionen, Faden and Gib can get in while the dialog counts
      // as open. The predicate also covers a Gib that came before this wait.
      cv_.wait(s, [&] { return frei_; });
      scheitern = scheitern_;
      if (antwort_) ordner.push_back(std::make_shared<ui::Pfadordner>(*antwort_));
    }
    // The last touch of this object: the test may end it once the count moved.
    zurueck->fetch_add(1);
    // Thrown after the count has moved, from a local flag, so a failing dialog also satisfies
    // WarteAufRueckkehr.
    if (scheitern) throw basis::EinAusgabeFehler("Der Dialog ging nicht auf.");
    return ordner;
  }
  // Polls the counter for up to 10 seconds, then gives false. It avoids the condition variable,
  // since a notify after the count would touch the picker once more.
  bool WarteAufRueckkehr() {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (zurueck_->load() == 0)
      if (std::chrono::steady_clock::now() > ende) return false;
    return true;
  }
  // No answer means the user cancelled. The release is permanent: frei_ is not reset, so a further
  // question would return at once with the same answer.
  void Gib(std::optional<std::u16string> antwort, bool scheitern = false) {
    std::lock_guard s(m_);
    antwort_ = std::move(antwort);
    scheitern_ = scheitern;
    frei_ = true;
    cv_.notify_all();
  }
  // The flag stays set, so a question asked before this call is not missed. False means none came
  // within 10 seconds.
  bool WarteAufFrage() {
    std::unique_lock s(m_);
    return cv_.wait_for(s, std::chrono::seconds(10), [&] { return gefragt_; });
  }
  // Returns a copy made under the lock; it holds the caller's options only once WarteAufFrage has
  // given true.
  ui::OrdnerOptionen Optionen() {
    std::lock_guard s(m_);
    return optionen_;
  }
  std::int32_t Faden() {
    std::lock_guard s(m_);
    return faden_;
  }

private:
  std::mutex m_;
  std::condition_variable cv_;
  bool gefragt_ = false, frei_ = false, scheitern_ = false;
  std::optional<std::u16string> antwort_;
  ui::OrdnerOptionen optionen_;
  std::int32_t faden_ = 0;
  std::shared_ptr<std::atomic<int>> zurueck_ = std::make_shared<std::atomic<int>>(0);
};

TEST(Wahlseite, SetzeErsetztDieWahlUndMeldet) {
  WahlZustand z(nullptr, Installationswahl{});
  auto s = ui::FrameworkElement::Neu<Seite>(&z);
  int meldungen = 0;
  // The handler reads the port from the state, not from the event, and so proves that the new
  // choice is stored before the message goes out.
  auto abo = s->Geaendert().Abonniere([&](AssistentSeite& sender) {
    EXPECT_EQ(&sender, s.get());
    EXPECT_EQ(z.Wahl.Port, 18081);
    ++meldungen;
  });
  const Installationswahl vorher = z.Wahl;
  // The function sees the old choice as const and returns a changed copy: 18080 becomes 18081,
  // while the copy in vorher keeps 18080.
  s->Setze([](const Installationswahl& w) {
    Installationswahl neu(w);
    neu.Port = 18081;
    return neu;
  });
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(vorher.Port, 18080);
  try {
    // nullptr turns into an empty std::function. The error comes before any message, so the count
    // below is still 1.
    s->Setze(nullptr);
    FAIL();
  } catch (const basis::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "aendern");
  }
  EXPECT_EQ(meldungen, 1);
  try {
    Seite ohne(nullptr);
    FAIL();
  } catch (const basis::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "z");
  }
}

TEST(Wahlseite, NullPanelWirdAbgelehnt) {
  WahlZustand z(nullptr, Installationswahl{});
  auto s = ui::FrameworkElement::Neu<Seite>(&z);
  // Fails both when nothing is thrown and when the error names another parameter. The calls below
  // also pass no action, yet the panel is what gets named.
  const auto erwarte = [](auto&& rufe) {
    try {
      rufe();
      ADD_FAILURE();
    } catch (const basis::ArgumentNullFehler& f) {
      EXPECT_EQ(f.Parameter(), "p");
    }
  };
  erwarte([] { Wahlseite::Feld(nullptr, "Port", "1", nullptr); });
  erwarte([&] { s->Ordnerfeld(nullptr, "Ordner", "/x", "Wählen", nullptr); });
  erwarte([] { Wahlseite::Haken(nullptr, "Autostart", true, nullptr); });
}

TEST(Wahlseite, FrageUndFeld) {
  auto p = Wahlseite::Frage("Wohin?", "Der Ordner des Programms.");
  ASSERT_EQ(p->Children().Count(), 2);
  EXPECT_EQ(p->Spacing(), 4);
  EXPECT_EQ(Text(dynamic_cast<ui::TextBlock&>(*p->Children()[0])), "Wohin?");
  EXPECT_EQ(Text(dynamic_cast<ui::TextBlock&>(*p->Children()[1])), "Der Ordner des Programms.");
  std::vector<std::string> texte;
  auto box = Wahlseite::Feld(p.get(), "Port", std::nullopt, [&](const std::string& t) { texte.push_back(t); });
  // Frage gave two children and Feld appends two more: the heading at index 2 and the box at index
  // 3.
  ASSERT_EQ(p->Children().Count(), 4);
  EXPECT_EQ(Text(dynamic_cast<ui::TextBlock&>(*p->Children()[2])), "Port");
  EXPECT_EQ(p->Children()[3], box.get());
  EXPECT_EQ(*box->Text(), u"");
  EXPECT_EQ(box->MinWidth(), 520);
  // The initial text is no change.
  EXPECT_TRUE(texte.empty());
  // Every change calls the action once, with the whole text; a lone surrogate arrives as
  // ill-formed UTF-8, not as U+FFFD.
  box->SetText(u"1");
  box->SetText(u"18");
  box->SetText(u"18\xD800");
  box->SetText(u"");
  ASSERT_EQ(texte.size(), 4u);
  EXPECT_EQ(texte[0], "1");
  EXPECT_EQ(texte[1], "18");
  // U+D800 splits into the bits D, 20 and 00 (hex), which give ED, A0 and 80.
  EXPECT_EQ(texte[2], "18\xED\xA0\x80");
  EXPECT_EQ(texte[3], "");
  // The engine's text comes into the box unchanged, umlauts and broken bytes alike.
  auto zweite = Wahlseite::Feld(p.get(), "Ordner", "C:\\Gerichtsfälle\xED\xA0\x80", nullptr);
  EXPECT_EQ(*zweite->Text(), u"C:\\Gerichtsfälle\xD800");
}

// Typed as the host delivers it: one call per typed character and per deletion, each with the
// whole text; the folder button of a window without a picker changes nothing.
TEST(Wahlseite, GetipptesFeld) {
  ui::test::Hostfenster f;
  WahlZustand z(f.Fenster.get(), Installationswahl{});
  auto s = ui::FrameworkElement::Neu<Seite>(&z);
  std::vector<std::string> texte;
  auto box = s->Ordnerfeld(f.Spalte.get(), "Briefordner", "", "Briefordner wählen",
                           [&](const std::string& t) { texte.push_back(t); });
  f.Zeige();
  ASSERT_TRUE(box->Focus());
  std::int64_t zeit = 0;
  // The three characters take one, two and four bytes in UTF-8; the last is also a surrogate pair
  // in UTF-16, and still must arrive as one change.
  for (const char32_t c : {U'/', U'\u00e4', U'\U0001F600'})
    f.Eingabe().Verarbeite(ui::EingabeEreignis::Text(static_cast<std::int32_t>(c), ui::ModifierKeys::None, ++zeit));
  // Deletes the whole emoji, not just its low surrogate, so the fourth text equals the second.
  f.Tippe(ui::Key::Back);
  EXPECT_EQ(texte, (std::vector<std::string>{"/", "/\xC3\xA4", "/\xC3\xA4\xF0\x9F\x98\x80", "/\xC3\xA4"}));
  // The column held nothing before, so heading, box and button sit at 0, 1 and 2.
  auto* knopf = dynamic_cast<ui::Button*>(f.Spalte->Children()[2]);
  ASSERT_NE(knopf, nullptr);
  f.Eingabe().SetzeDateiauswahl(nullptr);
  knopf->Klicke();
  EXPECT_EQ(texte.size(), 4u);
  EXPECT_EQ(*box->Text(), u"/\u00e4");
}

TEST(Wahlseite, OptionUndHaken) {
  struct Fall {
    std::optional<std::string> text;
    std::u16string name;
  };
  for (const Fall& f : {Fall{"Deutsch", u"Deutsch"}, Fall{std::nullopt, u""}}) {
    auto r = Wahlseite::Option(f.text, "sprache", true);
    const auto* block = dynamic_cast<const ui::TextBlock*>(r->Content().Element());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(*block->TextZeiger(), f.name);
    EXPECT_EQ(block->GetValue(ui::TextBlock::TextWrappingProperty), ui::TextWrapping::Wrap);
    EXPECT_EQ(r->Automation().Name(), f.name);
    EXPECT_EQ(r->GroupName(), u"sprache");
    EXPECT_EQ(r->IsChecked(), std::optional<bool>(true));
    EXPECT_EQ(r->Margin(), (ui::Thickness{0, 6, 0, 2}));
  }
  auto p = Wahlseite::Frage("Extras", "");
  std::vector<bool> rufe;
  auto h = Wahlseite::Haken(p.get(), "Autostart", false, [&](bool an) { rufe.push_back(an); });
  EXPECT_EQ(p->Children()[2], h.get());
  EXPECT_EQ(h->Margin(), (ui::Thickness{0, 4, 0, 4}));
  h->SetIsChecked(true);
  h->SetIsChecked(false);
  // Setting the state it already has is no change: four calls to SetIsChecked give three calls of
  // the action.
  h->SetIsChecked(false);
  h->SetIsChecked(true);
  EXPECT_EQ(rufe, (std::vector<bool>{true, false, true}));
}

TEST(WahlZustand, OhneDialogdienstSofortNichts) {
  WahlZustand ohneFenster(nullptr, Installationswahl{});
  auto a = ohneFenster.OrdnerAsync(u"Ordner", u"/opt");
  // Already fulfilled on return, with no dispatcher to pump; the empty result is the same as for a
  // cancel.
  EXPECT_EQ(a->Stand(), ui::Ausgang::Erfuellt);
  EXPECT_EQ(a->Ergebnis(), std::nullopt);
  // A window that no host shows has no picker either.
  auto fenster = ui::FrameworkElement::Neu<ui::Window>();
  WahlZustand ungezeigt(fenster.get(), Installationswahl{});
  a = ungezeigt.OrdnerAsync(u"Ordner", u"/opt");
  EXPECT_EQ(a->Stand(), ui::Ausgang::Erfuellt);
  EXPECT_EQ(a->Ergebnis(), std::nullopt);
}

// The picker runs on a thread of its own while the UI thread goes on; the chosen folder comes
// back on the UI thread into the box, and so once more to the action.
TEST(WahlZustand, OrdnerfeldUeberDenDialog) {
  struct Fall {
    std::optional<std::u16string> antwort;
    bool scheitern;
  };
  // A folder the picker can name on either system.
  const std::u16string gewaehlt = basis::AufWindows ? u"C:\\Akten\\Frist Wärk" : u"/srv/Frist Wärk";
  // A chosen folder, a cancel and a failing dialog, each with its own dispatcher, window and
  // picker.
  for (const Fall& f : {Fall{gewaehlt, false}, Fall{std::nullopt, false}, Fall{std::nullopt, true}}) {
    auto d = ui::Dispatcher::Erzeuge();
    const auto ui = ui::AktuelleThreadkennung();
    ui::test::Hostfenster h;
    h.Zeige();
    Wartewahl wahl;
    h.Eingabe().SetzeDateiauswahl(&wahl);
    WahlZustand z(h.Fenster.get(), Installationswahl{});
    auto s = ui::FrameworkElement::Neu<Seite>(&z);
    auto p = Wahlseite::Frage("Wohin?", "");
    std::vector<std::string> texte;
    std::vector<std::int32_t> faeden;
    auto box =
        s->Ordnerfeld(p.get(), "Programmordner", "/opt/fristwerk", "Programmordner wählen", [&](const std::string& t) {
          texte.push_back(t);
          faeden.push_back(ui::AktuelleThreadkennung());
        });
    ASSERT_EQ(p->Children().Count(), 5);
    auto* knopf = dynamic_cast<ui::Button*>(p->Children()[4]);
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->Content().Textform(), u"Ordner wählen …");
    int gemeldet = 0;
    // A failure on the picker's thread has no caller left to catch it, so it is expected here;
    // marking it as handled lets the test go on.
    auto abo = ui::Anwendung::UnhandledException().Abonniere([&](ui::UnbehandelteAusnahmeEventArgs& e) {
      ++gemeldet;
      e.Behandelt = true;
    });
    knopf->Klicke();
    // Back at once, with the picker still open.
    ASSERT_TRUE(wahl.WarteAufFrage());
    EXPECT_NE(wahl.Faden(), ui);
    EXPECT_EQ(wahl.Optionen().Titel, std::optional<std::u16string>(u"Programmordner wählen"));
    EXPECT_EQ(wahl.Optionen().Startpfad, std::optional<std::u16string>(u"/opt/fristwerk"));
    EXPECT_FALSE(wahl.Optionen().Mehrfach);
    // Pumped while the picker still blocks: no text may reach the action before there is an
    // answer.
    d->Abarbeiten();
    EXPECT_TRUE(texte.empty());
    wahl.Gib(f.antwort, f.scheitern);
    if (f.antwort) {
      // The answer crosses threads through the dispatcher, so the box changes only while this
      // thread pumps.
      ASSERT_TRUE(PumpeBis(*d, [&] { return !texte.empty(); }));
      EXPECT_EQ(texte, std::vector<std::string>{basis::Utf8(gewaehlt, basis::Schlecht::Ablehnen)});
      EXPECT_EQ(faeden, std::vector<std::int32_t>{ui});
      EXPECT_EQ(*box->Text(), *f.antwort);
    } else if (f.scheitern) {
      ASSERT_TRUE(PumpeBis(*d, [&] { return gemeldet == 1; }));
      EXPECT_EQ(*box->Text(), u"/opt/fristwerk");
    } else {
      // A cancel: nothing arrives, however long the UI thread pumps.
      for (int i = 0; i < 50; ++i) {
        // An event that must not come can't be waited for, so 50 rounds with 2 ms pauses give a
        // stray one at least 100 ms to show up.
        d->Abarbeiten();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      EXPECT_TRUE(texte.empty());
      EXPECT_EQ(*box->Text(), u"/opt/fristwerk");
    }
    // The picker lives on this stack frame, so its thread must have left it before the round ends.
    EXPECT_TRUE(wahl.WarteAufRueckkehr());
    EXPECT_EQ(gemeldet, f.scheitern ? 1 : 0);
    // The host was given a plain pointer, and wahl is destroyed before h, so the pointer is taken
    // back first.
    h.Eingabe().SetzeDateiauswahl(nullptr);
    h.Fenster->Close();
    d->Dispose();
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
