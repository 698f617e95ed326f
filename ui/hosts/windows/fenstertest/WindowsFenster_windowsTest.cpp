/*
 * Checks a real window from creation to disposal: thread ownership, size and state, painting,
 * input translation and the handling of handler errors. Most tests send or post raw window
 * messages and compare the events and changes that the fixture's subscriptions collect. Sent
 * messages are handled before SendMessageW returns, while posted ones need the pump, so the tests
 * pump before they look at posted input. Counters from Zaehlerstand show work that has no visible
 * result, such as blits and repaint requests. Closing comes last in the fixture and ends by
 * throwing any exception a handler left behind.
 */
#include "ui/hosts/windows/WindowsFenster.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/windows/ImeLeser.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;
using test::PumpeLeer;

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

// Collects input events and change kinds separately, across all windows a test makes. Tests clear
// the lists before the step they examine, because creating and showing a window may already report
// changes.
class WindowsFensterTest : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
  }
  std::shared_ptr<WindowsFenster> Neu(double breite = 320, double hoehe = 200) {
    FensterOptionen o;
    o.Titel = u"Probe";
    o.Breite = breite;
    o.Hoehe = hoehe;
    auto f = WindowsFenster::Erzeuge(o);
    f->Eingabe().Abonniere([this](const EingabeEreignis& e) { eingaben.push_back(e); }).Behalten();
    f->Geaendert().Abonniere([this](const FensterAenderung& a) { aenderungen.push_back(a.Art); }).Behalten();
    fenster.push_back(f);
    return f;
  }
  void TearDown() override {
    for (auto& f : fenster)
      if (f->Griff()) f->Dispose();
    PumpeLeer();
    // An exception stored by a handler surfaces here, so a test cannot pass while hiding one.
    WindowsFenster::WirfAusstehende();
  }
  bool Hatte(FensterAenderungsArt art) const {
    for (auto a : aenderungen)
      if (a == art) return true;
    return false;
  }
  std::vector<std::shared_ptr<WindowsFenster>> fenster;
  std::vector<EingabeEreignis> eingaben;
  std::vector<FensterAenderungsArt> aenderungen;
};

TEST_F(WindowsFensterTest, FremderThreadBekommtDenFehlerJederOperation) {
  auto f = Neu();
  // Valid arguments, so that nothing but the thread check can make ZeigeBereiche fail.
  auto flaeche = std::make_shared<PixelFlaeche>(4, 4);
  const std::vector<PixelRechteck> bereiche = {{0, 0, 4, 4}};
  struct Fall {
    const char* name;
    std::function<void()> aufruf;
  } faelle[] = {
      {"SetzeDunkel", [&] { f->SetzeDunkel(true); }},
      {"SetzeMindestgroesse",
       [&] {
         f->SetzeMindestgroesse({10, 10});
       }},
      {"SetzeRichtung", [&] { f->SetzeRichtung(true); }},
      {"Zeige", [&] { f->Zeige(); }},
      {"SetzeTitel", [&] { f->SetzeTitel(u"x"); }},
      {"SetzeGroesse",
       [&] {
         f->SetzeGroesse({10, 10});
       }},
      {"SetzeZustand", [&] { f->SetzeZustand(2); }},
      {"SetzeBesitzer", [&] { f->SetzeBesitzer(nullptr); }},
      {"Aktiviere", [&] { f->Aktiviere(); }},
      {"FordereBildAn", [&] { f->FordereBildAn(); }},
      {"ZeigeBereiche", [&] { f->ZeigeBereiche(bereiche, flaeche); }},
      {"Dispose", [&] { f->Dispose(); }},
      {"PruefeThread", [&] { f->PruefeThread(); }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::string meldung;
    // The exception is caught on the thread itself, since one that leaves a thread function ends
    // the program. join comes before meldung is read, so the two threads never touch it at the
    // same time.
    std::thread([&] {
      try {
        fall.aufruf();
      } catch (const basis::OperationFehler& e) {
        meldung = e.what();
      }
    }).join();
    EXPECT_EQ(meldung, "Ein Fenster gehört dem Thread, der es erzeugt hat.");
  }
  // The refused calls must have thrown before changing anything: the window still exists, and
  // darkness, direction and the repaint count have their starting values.
  EXPECT_NE(f->Griff(), nullptr);
  EXPECT_FALSE(f->Dunkel());
  EXPECT_FALSE(f->RechtsNachLinks());
  EXPECT_EQ(f->Zaehlerstand().Neuzeichnen, 0);
}

TEST_F(WindowsFensterTest, FehlendeArgumente) {
  // The cast picks the pointer overload; a bare nullptr would not name it clearly.
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { WindowsFenster::Erzeuge(static_cast<const FensterOptionen*>(nullptr)); }),
            "Der Wert darf nicht fehlen. (Parameter „optionen“)");
  auto f = Neu();
  // The surface is checked even when there is no rectangle to show.
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { f->ZeigeBereiche({}, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „flaeche“)");
}

TEST_F(WindowsFensterTest, KlassennutzungWirdGezaehltUndFreigegeben) {
  // The window class is shared by all windows of the process, so counts are compared with the
  // value found at the start.
  const std::int32_t vorher = WindowsFenster::Klassennutzung();
  auto a = Neu();
  auto b = Neu();
  EXPECT_EQ(WindowsFenster::Klassennutzung(), vorher + 2);
  EXPECT_TRUE(WindowsFenster::KlasseRegistriert());
  a->Dispose();
  EXPECT_EQ(a->Griff(), nullptr);
  EXPECT_TRUE(a->IstBeendet());
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Geschlossen));
  EXPECT_EQ(WindowsFenster::Klassennutzung(), vorher + 1);
  a->Dispose();  // nothing left to do
  EXPECT_EQ(WindowsFenster::Klassennutzung(), vorher + 1);
  b->Dispose();
  EXPECT_EQ(WindowsFenster::Klassennutzung(), vorher);
  // The class goes away with its last user. That can be checked only if no other window held it
  // before this test.
  if (vorher == 0) {
    EXPECT_FALSE(WindowsFenster::KlasseRegistriert());
  }
}

TEST_F(WindowsFensterTest, AbgebrochenesSchliessenBehaeltFensterUndKlasse) {
  auto f = Neu();
  bool abbrechen = true;
  int anfragen = 0;
  f->SchliessenAngefragt()
      .Abonniere([&](SchliessenAngefragtArgs& a) {
        ++anfragen;
        a.Abbrechen = abbrechen;
      })
      .Behalten();
  SendMessageW(H(f), WM_CLOSE, 0, 0);
  EXPECT_EQ(anfragen, 1);
  EXPECT_NE(f->Griff(), nullptr);
  EXPECT_TRUE(WindowsFenster::KlasseRegistriert());
  abbrechen = false;
  SendMessageW(H(f), WM_CLOSE, 0, 0);
  EXPECT_EQ(anfragen, 2);
  EXPECT_EQ(f->Griff(), nullptr);
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Geschlossen));
}

TEST_F(WindowsFensterTest, ClientgroesseFolgtDenOptionenUndSetzeGroesse) {
  auto f = Neu(333, 222);
  EXPECT_EQ(f->Groesse(), (Size{333, 222}));
  EXPECT_EQ(f->ClientBreite(), 333);
  f->SetzeGroesse({400, 250});
  EXPECT_EQ(f->Groesse(), (Size{400, 250}));
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Groesse));
  // The minimum applies at once and separately by axis: the width rises from 400 to 500, while the
  // height of 250 already exceeds 100 and stays.
  f->SetzeMindestgroesse({500, 100});
  EXPECT_EQ(f->Groesse(), (Size{500, 250}));
  MINMAXINFO info{};
  SendMessageW(H(f), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The frame comes on top.
  EXPECT_GT(info.ptMinTrackSize.x, 500);
  EXPECT_GT(info.ptMinTrackSize.y, 100);
}

TEST_F(WindowsFensterTest, EinBildwunschBisZumMalen) {
  auto f = Neu();
  int takte = 0;
  bool nochmal = false;
  f->BildTakt()
      .Abonniere([&](Zeitspanne) {
        ++takte;
        if (nochmal) {
          // Cleared before the request, or each tick would ask for another and the painting would
          // never stop.
          nochmal = false;
          f->FordereBildAn();
        }
      })
      .Behalten();
  f->Zeige();
  PumpeLeer();
  f->FordereBildAn();
  f->FordereBildAn();
  // Two requests before a paint merge into one. Nothing has been pumped since, so the first is
  // certainly still open.
  EXPECT_EQ(f->Zaehlerstand().Neuzeichnen, 1);
  ASSERT_TRUE(PumpeBis([&] { return takte == 1; }));
  // Before any surface there is nothing to paint.
  EXPECT_EQ(f->Zaehlerstand().Blits, 0);
  EXPECT_EQ(f->Zaehlerstand().Abgleiche, 0);

  // A request during the tick: one DwmFlush, one further paint.
  nochmal = true;
  // This request brings tick 2, and the handler asks again during it, which brings tick 3.
  // Neuzeichnen therefore goes from 1 to 3, while only the request made inside a tick adds to
  // Abgleiche.
  f->FordereBildAn();
  ASSERT_TRUE(PumpeBis([&] { return takte == 3; }));
  EXPECT_EQ(f->Zaehlerstand().Neuzeichnen, 3);
  EXPECT_EQ(f->Zaehlerstand().Abgleiche, 1);
  // Empties the queue to show that no fourth tick follows.
  PumpeLeer();
  EXPECT_EQ(takte, 3);
}

TEST_F(WindowsFensterTest, BereicheNachDemZerstoerenWerdenNurGemerkt) {
  auto f = Neu();
  auto flaeche = std::make_shared<PixelFlaeche>(8, 8);
  const std::vector<PixelRechteck> bereiche = {{0, 0, 8, 8}, {2, 2, 0, 4}, {100, 100, 5, 5}};
  f->Zeige();
  f->ZeigeBereiche(bereiche, flaeche);
  // Empty and outside rectangles are no blit.
  EXPECT_EQ(f->Zaehlerstand().Blits, 1);
  f->Dispose();
  // After Dispose the call neither throws nor draws; the count stays at 1. A late frame from the
  // owner thread is thus harmless to the caller.
  f->ZeigeBereiche(bereiche, flaeche);
  EXPECT_EQ(f->Zaehlerstand().Blits, 1);
}

// The numbers are 0 for restored, 1 for minimized, 2 for maximized and 3 for full screen. Each
// change goes through the window system, so the queue is pumped before state and reports are
// compared.
TEST_F(WindowsFensterTest, ZustaendeUndIhreMeldungen) {
  auto f = Neu();
  f->Zeige();
  PumpeLeer();
  aenderungen.clear();
  f->SetzeZustand(1);
  PumpeLeer();
  EXPECT_EQ(f->Zustand(), 1);
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Minimiert));
  f->SetzeZustand(0);
  PumpeLeer();
  EXPECT_EQ(f->Zustand(), 0);
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Wiederhergestellt));
  f->SetzeZustand(2);
  PumpeLeer();
  EXPECT_EQ(f->Zustand(), 2);
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Maximiert));
  f->SetzeZustand(3);
  PumpeLeer();
  EXPECT_EQ(f->Zustand(), 3);
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Vollbild));
  // Full screen takes the caption away; returning to 0 at the end has to bring it back.
  EXPECT_EQ(GetWindowLongPtrW(H(f), GWL_STYLE) & WS_CAPTION, 0);
  aenderungen.clear();
  // Values on either side of 0 to 3 are ignored: no error, no change of state and no report.
  f->SetzeZustand(4);
  f->SetzeZustand(-1);
  PumpeLeer();
  EXPECT_EQ(f->Zustand(), 3);
  EXPECT_TRUE(aenderungen.empty());
  f->SetzeZustand(0);
  PumpeLeer();
  EXPECT_EQ(f->Zustand(), 0);
  EXPECT_TRUE(Hatte(FensterAenderungsArt::Wiederhergestellt));
  EXPECT_NE(GetWindowLongPtrW(H(f), GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(WindowsFensterTest, GroessenmeldungenDirekt) {
  auto f = Neu();
  aenderungen.clear();
  // Sent by hand, so the order does not depend on the window manager. A repeated minimize is
  // reported again and not filtered out.
  SendMessageW(H(f), WM_SIZE, SIZE_MINIMIZED, 0);
  SendMessageW(H(f), WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(aenderungen,
            (std::vector<FensterAenderungsArt>{FensterAenderungsArt::Minimiert, FensterAenderungsArt::Minimiert}));
  aenderungen.clear();
  // The first restore after a minimize is reported as Wiederhergestellt, although the size is new
  // as well. The next one finds the window already restored and counts as a plain change of size.
  SendMessageW(H(f), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 100));
  SendMessageW(H(f), WM_SIZE, SIZE_RESTORED, MAKELPARAM(310, 100));
  EXPECT_EQ(aenderungen, (std::vector<FensterAenderungsArt>{FensterAenderungsArt::Wiederhergestellt,
                                                            FensterAenderungsArt::Groesse}));
  EXPECT_EQ(f->Groesse(), (Size{310, 100}));
}

TEST_F(WindowsFensterTest, DpiWechselOhneRechteckAendertNichts) {
  auto f = Neu();
  aenderungen.clear();
  // Without a suggested rectangle the DPI message is ignored altogether, scale included.
  SendMessageW(H(f), 0x02E0, MAKEWPARAM(144, 144), 0);
  EXPECT_EQ(f->Skalierung(), 1.0);
  EXPECT_TRUE(aenderungen.empty());
  // 480 by 300 is the original 320 by 200 times 1.5, and 144 / 96 = 1.5 is the new scale. The
  // report of the scale must come before any other change.
  RECT r{10, 10, 10 + 480, 10 + 300};
  SendMessageW(H(f), 0x02E0, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(f->Skalierung(), 1.5);
  ASSERT_FALSE(aenderungen.empty());
  EXPECT_EQ(aenderungen.front(), FensterAenderungsArt::Skalierung);
}

TEST_F(WindowsFensterTest, TastenUndZeichenAusNachrichten) {
  auto f = Neu();
  // Sent, so that no translation adds characters of its own.
  SendMessageW(H(f), WM_KEYDOWN, 'A', (0x1E << 16) | 1);
  // The scan code sits in bits 16 to 23 and bit 24 marks an extended key. That bit turns Alt into
  // the right Alt key and adds the 0xE000 prefix: 0x38 becomes 0xE038.
  SendMessageW(H(f), WM_KEYDOWN, VK_MENU, (0x38 << 16) | (1 << 24) | 1);
  // The six characters give four text events: the pair D83D DE00 joins to 1F600, the lone D800
  // becomes FFFD once 'a' follows, 'a' stays, and the lone DC00 becomes FFFD. Tab gives none.
  PostMessageW(H(f), WM_CHAR, 0xD83D, 0);
  PostMessageW(H(f), WM_CHAR, 0xDE00, 0);
  PostMessageW(H(f), WM_CHAR, 0xD800, 0);
  PostMessageW(H(f), WM_CHAR, 'a', 0);
  PostMessageW(H(f), WM_CHAR, 0xDC00, 0);
  PostMessageW(H(f), WM_CHAR, VK_TAB, 0);
  ASSERT_TRUE(PumpeBis([&] { return eingaben.size() >= 6; }));
  // Pumps on after the sixth event, so a surplus event from the tab would show in the count.
  PumpeLeer();
  ASSERT_EQ(eingaben.size(), 6u);
  EXPECT_EQ(eingaben[0].Key, Key::A);
  EXPECT_EQ(eingaben[0].Scancode, 0x1E);
  EXPECT_EQ(eingaben[1].Key, Key::RightAlt);
  EXPECT_EQ(eingaben[1].Scancode, 0xE038);
  const std::int32_t zeichen[] = {0x1F600, 0xFFFD, 'a', 0xFFFD};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(eingaben[2 + i].Art, EingabeArt::Text);
    EXPECT_EQ(eingaben[2 + i].Zeichen, zeichen[i]);
  }
}

TEST_F(WindowsFensterTest, MausRadUndSpiegelung) {
  auto f = Neu(300, 200);
  PostMessageW(H(f), WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  PostMessageW(H(f), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  PostMessageW(H(f), WM_LBUTTONUP, 0, MAKELPARAM(11, 21));
  ASSERT_TRUE(PumpeBis([&] { return eingaben.size() >= 3; }));
  EXPECT_EQ(eingaben[0].Art, EingabeArt::ZeigerBewegt);
  EXPECT_EQ(eingaben[0].Position, (Point{10, 20}));
  EXPECT_EQ(eingaben[1].Art, EingabeArt::ZeigerGedrueckt);
  EXPECT_EQ(eingaben[1].Druck, 0.5f);
  EXPECT_EQ(eingaben[2].Art, EingabeArt::ZeigerLosgelassen);

  eingaben.clear();
  f->SetzeRichtung(true);
  EXPECT_TRUE(f->RechtsNachLinks());
  PostMessageW(H(f), WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  ASSERT_TRUE(PumpeBis([&] { return !eingaben.empty(); }));
  // Mirrored pixels run from 0 to 299, so x = 10 becomes 300 - 1 - 10 = 289; y is unchanged.
  EXPECT_EQ(eingaben[0].Position, (Point{300 - 1 - 10, 20}));

  // A pointer leave goes on without pointer information; other pointer messages need it.
  eingaben.clear();
  // No real pointer has these ids, so no information can be fetched for them. This message yields
  // nothing, while the next two still yield a leave for 77 and a cancel for 78.
  PostMessageW(H(f), 0x0245, 77, 0);
  PostMessageW(H(f), 0x024A, 77, 0);
  PostMessageW(H(f), 0x024C, 78, 0);
  // The pointer wheel needs no pointer information.
  POINT p{5, 6};
  ClientToScreen(H(f), &p);
  // The wheel message carries screen coordinates, hence the conversion above. The cast to 16 bits
  // keeps the sign of -240 inside the high word; divided by 120 per notch this gives -2.
  PostMessageW(H(f), 0x024E, static_cast<WPARAM>(static_cast<std::uint16_t>(-240)) << 16, MAKELPARAM(p.x, p.y));
  ASSERT_TRUE(PumpeBis([&] { return eingaben.size() >= 3; }));
  PumpeLeer();
  ASSERT_EQ(eingaben.size(), 3u);
  EXPECT_EQ(eingaben[0].Art, EingabeArt::ZeigerVerlassen);
  EXPECT_EQ(eingaben[0].ZeigerId, 77u);
  EXPECT_EQ(eingaben[1].Art, EingabeArt::ZeigerAbgebrochen);
  EXPECT_EQ(eingaben[1].ZeigerId, 78u);
  EXPECT_EQ(eingaben[2].Art, EingabeArt::ZeigerRad);
  EXPECT_EQ(eingaben[2].RadY, -2);
  EXPECT_EQ(eingaben[2].Position, (Point{300 - 1 - 5, 6}));
}

TEST_F(WindowsFensterTest, AusnahmeImHandlerBleibtImFachDesThreads) {
  auto f = Neu();
  f->Eingabe().Abonniere([](const EingabeEreignis&) { throw basis::OperationFehler("erste"); }).Behalten();
  // The handler runs inside the window procedure, where an exception must not unwind through
  // system code. It is stored for the thread, and SendMessageW returns normally.
  SendMessageW(H(f), WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(WindowsFenster::HatAusstehende());
  // Throwing also empties the store, which the second call below confirms by doing nothing;
  // otherwise TearDown would throw it again.
  EXPECT_EQ(basis::test::ErwarteFehler<basis::OperationFehler>([&] { WindowsFenster::WirfAusstehende(); }), "erste");
  EXPECT_FALSE(WindowsFenster::HatAusstehende());
  EXPECT_NO_THROW(WindowsFenster::WirfAusstehende());
}

TEST_F(WindowsFensterTest, DunklerRahmenRuftDenFensterverwalter) {
  auto f = Neu();
  f->SetzeDunkel(true);
  // Repeating the same value makes no further call to the window manager, so the count is 1 and
  // only the change back to false makes it 2.
  f->SetzeDunkel(true);
  EXPECT_TRUE(f->Dunkel());
  EXPECT_EQ(f->Zaehlerstand().DunkelRufe, 1);  // S_OK at the first attribute
  f->SetzeDunkel(false);
  EXPECT_EQ(f->Zaehlerstand().DunkelRufe, 2);
}

TEST_F(WindowsFensterTest, ImeLeserOhneUndMitKontext) {
  ImeLeser leser;
  // Without a context the reader answers with empty text and cursor -1 instead of failing.
  EXPECT_EQ(leser.Lese(0x8), u"");
  EXPECT_EQ(leser.Cursor(), -1);
  auto f = Neu();
  HIMC k = Win32::ImmGetContext(H(f));
  if (!k) GTEST_SKIP() << "kein Eingabekontext";
  leser.SetzeKontext(k);
  // No composition is open: the system answers nothing, the reader the empty text.
  EXPECT_EQ(leser.Lese(0x8), u"");
  EXPECT_EQ(leser.Lese(0x800), u"");
  EXPECT_LE(leser.Cursor(), 0);
  // The reader lets go of the context before it is released, so it never holds a handle that is no
  // longer valid.
  leser.SetzeKontext(nullptr);
  Win32::ImmReleaseContext(H(f), k);
}

}  // namespace
}  // namespace varnek::ui
