// Input-method composition and placement, and clipboard text, on a real window under Wine.
#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/windows/Imeplatz.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;
using test::PumpeLeer;

class TexteingabeTest : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    FensterOptionen o;
    o.Titel = u"Texteingabe";
    o.Breite = 400;
    o.Hoehe = 200;
    fenster = WindowsFenster::Erzeuge(o);
    fenster->Eingabe()
        .Abonniere([this](const EingabeEreignis& e) {
          if (e.Art >= EingabeArt::KompositionBeginn && e.Art <= EingabeArt::KompositionEnde)
            kompositionen.push_back(e);
        })
        .Behalten();
  }
  // The composition goes to the focused window.
  void ZeigeMitFokus() {
    fenster->Zeige();
    SetForegroundWindow(Hwnd());
    SetFocus(Hwnd());
    PumpeLeer();
  }
  void TearDown() override {
    if (fenster && fenster->Griff()) fenster->Dispose();
    PumpeLeer();
    WindowsFenster::WirfAusstehende();
  }
  HWND Hwnd() const { return static_cast<HWND>(fenster->Griff()); }

  std::shared_ptr<WindowsFenster> fenster;
  std::vector<EingabeEreignis> kompositionen;
};

struct Kontext {
  explicit Kontext(HWND h) : hwnd(h), k(ImmGetContext(h)) {}
  ~Kontext() {
    if (k) ImmReleaseContext(hwnd, k);
  }
  HWND hwnd;
  HIMC k;
};

TEST_F(TexteingabeTest, KompositionTraegtDieEchtenTexte) {
  ZeigeMitFokus();
  const std::u16string text = u"漢\U0002000B字";
  {
    Kontext k(Hwnd());
    ASSERT_TRUE(k.k);
    ImmSetOpenStatus(k.k, TRUE);
    ASSERT_TRUE(ImmSetCompositionStringW(k.k, SCS_SETSTR, const_cast<char16_t*>(text.data()),
                                         static_cast<DWORD>(text.size() * 2), nullptr, 0));
  }
  ASSERT_TRUE(PumpeBis([&] {
    for (const auto& e : kompositionen)
      if (e.Art == EingabeArt::KompositionAenderung) return true;
    return false;
  })) << "keine Komposition";
  {
    Kontext k(Hwnd());
    ASSERT_TRUE(ImmNotifyIME(k.k, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
  }
  ASSERT_TRUE(
      PumpeBis([&] { return !kompositionen.empty() && kompositionen.back().Art == EingabeArt::KompositionEnde; }));
  PumpeLeer();
  ASSERT_GE(kompositionen.size(), 3u);
  EXPECT_EQ(kompositionen.front().Art, EingabeArt::KompositionBeginn);
  // Wine empties the composition string before it hands over the result.
  std::optional<std::u16string> geaendert;
  std::u16string beendet;
  int enden = 0;
  for (const auto& e : kompositionen) {
    if (e.Art == EingabeArt::KompositionAenderung && !geaendert) geaendert = e.KompositionsText;
    if (e.Art == EingabeArt::KompositionEnde) {
      ++enden;
      beendet = e.KompositionsText;
    }
  }
  EXPECT_EQ(geaendert, text);
  EXPECT_EQ(beendet, text);
  EXPECT_EQ(enden, 1);
}

TEST_F(TexteingabeTest, EinWerfenderEmpfaengerHaeltDieAnderenSaetzeNichtAuf) {
  ZeigeMitFokus();
  int beginne = 0;
  fenster->Eingabe()
      .Abonniere([&](const EingabeEreignis& e) {
        if (e.Art == EingabeArt::KompositionBeginn && ++beginne == 1) throw basis::OperationFehler("Empfänger kaputt");
      })
      .Behalten();
  const std::u16string text = u"かな";
  {
    Kontext k(Hwnd());
    ImmSetOpenStatus(k.k, TRUE);
    ImmSetCompositionStringW(k.k, SCS_SETSTR, const_cast<char16_t*>(text.data()), static_cast<DWORD>(text.size() * 2),
                             nullptr, 0);
  }
  PumpeBis([&] {
    for (const auto& e : kompositionen)
      if (e.Art == EingabeArt::KompositionAenderung) return true;
    return false;
  });
  {
    Kontext k(Hwnd());
    ImmNotifyIME(k.k, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
  }
  PumpeLeer();
  ASSERT_EQ(beginne, 1);
  bool aenderung = false;
  for (const auto& e : kompositionen)
    aenderung |= e.Art == EingabeArt::KompositionAenderung && e.KompositionsText == text;
  EXPECT_TRUE(aenderung);
  EXPECT_EQ(basis::test::ErwarteFehler<basis::OperationFehler>([&] { WindowsFenster::WirfAusstehende(); }),
            "Empfänger kaputt");
}

TEST_F(TexteingabeTest, PlatzDerEingabefensterAmCaret) {
  struct Fall {
    const char* name;
    bool rechtsNachLinks;
    Rect caret;
  } faelle[] = {
      {"links nach rechts", false, {10, 20, 2, 16}},
      {"rechts nach links", true, {30.5, 40.5, 1.5, 18}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fenster->SetzeRichtung(f.rechtsNachLinks);
    fenster->SetzeTexteingabe(TexteingabeZustand{true, true, f.caret});
    const Imerechteck soll =
        Imeplatz::Caret(f.caret, fenster->Skalierung(), f.rechtsNachLinks, fenster->ClientBreite());
    Kontext k(Hwnd());
    ASSERT_TRUE(k.k);
    COMPOSITIONFORM komposition{};
    ASSERT_TRUE(ImmGetCompositionWindow(k.k, &komposition));
    EXPECT_EQ(komposition.dwStyle, static_cast<DWORD>(CFS_POINT));
    EXPECT_EQ(komposition.ptCurrentPos.x, soll.Links);
    EXPECT_EQ(komposition.ptCurrentPos.y, soll.Oben);
    EXPECT_EQ(komposition.rcArea.right, soll.Rechts);
    EXPECT_EQ(komposition.rcArea.bottom, soll.Unten);
    CANDIDATEFORM kandidaten{};
    ASSERT_TRUE(ImmGetCandidateWindow(k.k, 0, &kandidaten));
    EXPECT_EQ(kandidaten.dwStyle, static_cast<DWORD>(CFS_EXCLUDE));
    EXPECT_EQ(kandidaten.rcArea.left, soll.Links);
    EXPECT_EQ(kandidaten.rcArea.top, soll.Oben);
  }
}

TEST_F(TexteingabeTest, OhneImeWirdDerKontextEinmalGeloest) {
  const TexteingabeZustand ohne{true, false, {}};
  fenster->SetzeTexteingabe(ohne);
  EXPECT_TRUE(fenster->ImeGeloest());
  EXPECT_FALSE(Kontext(Hwnd()).k);
  // Put a context of our own in place: a second call without IME must leave it alone.
  HIMC eigener = ImmCreateContext();
  ImmAssociateContext(Hwnd(), eigener);
  fenster->SetzeTexteingabe(ohne);
  EXPECT_EQ(Kontext(Hwnd()).k, eigener);
  ImmAssociateContext(Hwnd(), nullptr);
  ImmDestroyContext(eigener);
  fenster->Loese();
  EXPECT_FALSE(fenster->ImeGeloest());
  EXPECT_TRUE(Kontext(Hwnd()).k);
  fenster->SetzeTexteingabe(TexteingabeZustand{false, true, {}});
  EXPECT_TRUE(fenster->ImeGeloest());
  fenster->SetzeTexteingabe(TexteingabeZustand{true, true, {}});
  EXPECT_FALSE(fenster->ImeGeloest());
  EXPECT_TRUE(Kontext(Hwnd()).k);
}

// --- clipboard --------------------------------------------------------------------------

bool SetzeRoh(HWND h, const std::u16string& einheiten) {
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, einheiten.size() * 2);
  std::memcpy(GlobalLock(g), einheiten.data(), einheiten.size() * 2);
  GlobalUnlock(g);
  if (!OpenClipboard(h)) return false;
  EmptyClipboard();
  const bool ok = SetClipboardData(CF_UNICODETEXT, g) != nullptr;
  CloseClipboard();
  return ok;
}

TEST_F(TexteingabeTest, ZwischenablageHinUndZurueck) {
  const std::u16string text = u"Grüße \U0001D11E aus Wine";
  ASSERT_TRUE(fenster->SchreibeText(text));
  EXPECT_EQ(fenster->LeseText(), text);
  ASSERT_TRUE(fenster->SchreibeText(u""));
  EXPECT_EQ(fenster->LeseText(), u"");
  // Reading ends at the first NUL.
  ASSERT_TRUE(SetzeRoh(Hwnd(), std::u16string(u"ab\0cd\0", 6)));
  EXPECT_EQ(fenster->LeseText(), u"ab");
  // Held open by someone else: none, and false.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(fenster->LeseText());
  EXPECT_FALSE(fenster->SchreibeText(u"besetzt"));
  CloseClipboard();
  EXPECT_EQ(fenster->LeseText(), u"ab");
}

TEST_F(TexteingabeTest, OhneSpeicherBleibtDerAlteText) {
  ASSERT_TRUE(fenster->SchreibeText(u"bleibt"));
  int rufe = 0;
  fenster->SetzeAblagespeicher([&](std::size_t) -> void* {
    ++rufe;
    return nullptr;
  });
  EXPECT_FALSE(fenster->SchreibeText(u"geht verloren"));
  EXPECT_EQ(rufe, 1);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(fenster->LeseText(), u"bleibt");
  fenster->SetzeAblagespeicher({});
  // Too long: not even memory is asked for.
  EXPECT_FALSE(fenster->SchreibeText(std::u16string(0x1000001, u'x')));
  EXPECT_EQ(fenster->LeseText(), u"bleibt");
}

TEST_F(TexteingabeTest, NurDerEigeneFadenRuftDieDiensteAuf) {
  int fehler = 0;
  std::thread([&] {
    for (auto rufe : {std::function<void()>([&] { fenster->LeseText(); }),
                      std::function<void()>([&] { fenster->SchreibeText(u"x"); }),
                      std::function<void()>([&] { fenster->SetzeTexteingabe({}); }),
                      std::function<void()>([&] { fenster->Loese(); })}) {
      try {
        rufe();
      } catch (const basis::OperationFehler& e) {
        if (std::string(e.what()) == "Ein Fenster gehört dem Thread, der es erzeugt hat.") ++fehler;
      }
    }
  }).join();
  EXPECT_EQ(fehler, 4);
}

}  // namespace
}  // namespace varnek::ui
