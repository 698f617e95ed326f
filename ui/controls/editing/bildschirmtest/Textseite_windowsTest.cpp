// The text display gallery in a real window on the X server under Wine: its screenshot equals
// the same tree drawn on a headless window, and a selectable block answers xdotool's clicks,
// drags and keys as a person uses them; what it copies reaches the X clipboard (xclip).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/Wortgrenzen.h"
#include "ui/controls/editing/testhilfe/Textgalerie.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

class TextseiteFenster : public testing::Test {
protected:
  void SetUp() override {
    treiber = test::Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    bibliothek = test::Probebibliothek();
    if (!bibliothek) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  void TearDown() override {
    if (bindung) bindung->Dispose();
    if (fenster && fenster->Griff()) fenster->Dispose();
    test::PumpeLeer();
  }
  void Oeffne(const std::u16string& titel) {
    FensterOptionen o;
    o.Titel = titel;
    o.Breite = 340;
    o.Hoehe = 640;
    fenster = WindowsFenster::Erzeuge(o);
    fenster->Zeige();
    fenster->Aktiviere();
    test::PumpeLeer();
    bindung = std::make_shared<Fensterbindung>(fenster, galerie.Seite);
    ASSERT_TRUE(test::PumpeBis([&] { return fenster->Zaehlerstand().Blits > 0; }));
    test::PumpeLeer();
  }
  // The screen point of the caret position before character `index` of the block, half-way
  // down its line, nudged right so that the nearest position is that one.
  std::pair<long, long> Bildpunkt(const SelectableTextBlock& b, std::int32_t index) {
    const Rect z = b.ZeichenRechteck(index);
    const Point p = b.LokalZuWurzel().Transform({z.X + 1, z.Y + z.Height / 2});
    const double s = fenster->Skalierung();
    POINT g{static_cast<LONG>(std::lround(p.X * s)), static_cast<LONG>(std::lround(p.Y * s))};
    ClientToScreen(H(fenster), &g);
    return {g.x, g.y};
  }
  // Runs one xdotool command and lets the window handle what it caused; a pause afterwards
  // keeps the next click from counting as a double click.
  void Tu(nlohmann::json args, bool pause = false) {
    const auto a = treiber->Xdotool(std::move(args));
    EXPECT_EQ(a.value("rc", -1), 0) << a.dump();
    test::PumpeBis([] { return false; }, 150ms);
    test::PumpeLeer();
    if (pause) treiber->Warte(0.6);
    test::PumpeLeer();
  }
  void Zeige(const SelectableTextBlock& b, std::int32_t index) {
    const auto [x, y] = Bildpunkt(b, index);
    Tu({"mousemove", x, y});
  }
  std::pair<std::int32_t, std::int32_t> Auswahl(const SelectableTextBlock& b) {
    return {b.SelectionStart(), b.SelectionEnd()};
  }

  std::optional<test::Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> bibliothek;
  test::Textgalerie galerie = test::BaueTextgalerie(test::Probebibliothek());
  std::shared_ptr<WindowsFenster> fenster;
  std::shared_ptr<Fensterbindung> bindung;
};

TEST_F(TextseiteFenster, BildschirmGleichtDerHeadlessGalerie) {
  Oeffne(u"varnek-textseite");
  const test::Textgalerie andere = test::BaueTextgalerie(bibliothek);
  const test::KopfloseVorlage v(andere.Seite, fenster->Groesse(), fenster->Skalierung());
  auto a = treiber->Foto("textseite", H(fenster), v.Bild());
  // The X server may show the paint a moment late: look again a few times.
  for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
    test::PumpeBis([] { return false; }, 500ms);
    a = treiber->Foto("textseite-" + std::to_string(versuch), H(fenster), v.Bild());
  }
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
}

TEST_F(TextseiteFenster, MausUndTastenWaehlenUndKopierenInDieAblage) {
  Oeffne(u"varnek-textwahl");
  treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-textwahl}"});
  test::PumpeLeer();
  SelectableTextBlock& b = *galerie.MitFokus;
  const std::u16string text(b.Text());
  const auto laenge = static_cast<std::int32_t>(text.size());
  const std::int32_t dieser = static_cast<std::int32_t>(text.find(u"dieser"));

  // A click focuses the block and puts an empty selection there.
  Zeige(b, 3);
  Tu({"click", "1"}, true);
  EXPECT_EQ(bindung->Eingabe().Fokus(), &b);
  EXPECT_EQ(Auswahl(b), std::make_pair(3, 3));

  // Press, drag, release.
  Zeige(b, 0);
  Tu({"mousedown", "1"});
  Zeige(b, 7);
  Tu({"mouseup", "1"}, true);
  EXPECT_EQ(Auswahl(b), std::make_pair(0, 7));

  // Shift+click moves the end and keeps the start; Shift+arrows move it on by a character.
  Zeige(b, 12);
  Tu({"keydown", "shift"});
  Tu({"click", "1"});
  Tu({"keyup", "shift"}, true);
  EXPECT_EQ(Auswahl(b), std::make_pair(0, 12));
  Tu({"key", "shift+Right", "shift+Right"});
  EXPECT_EQ(Auswahl(b), std::make_pair(0, 14));
  Tu({"key", "shift+Left"});
  EXPECT_EQ(Auswahl(b), std::make_pair(0, 13));

  // A double click takes the word, a triple click everything.
  Zeige(b, dieser + 2);
  Tu({"click", "--repeat", "2", "--delay", "80", "1"}, true);
  EXPECT_EQ(Auswahl(b), Wortgrenzen::WortBei(text, dieser + 2));
  EXPECT_EQ(Auswahl(b), std::make_pair(dieser, dieser + 6));
  Tu({"click", "--repeat", "3", "--delay", "80", "1"}, true);
  EXPECT_EQ(Auswahl(b), std::make_pair(0, laenge));

  // Escape drops the selection, Ctrl+A takes it all again.
  Tu({"key", "Escape"});
  EXPECT_FALSE(b.CanCopy());
  Tu({"key", "ctrl+a"});
  EXPECT_EQ(Auswahl(b), std::make_pair(0, laenge));

  // Ctrl+C puts exactly the selection on the clipboard that X programs read.
  Zeige(b, dieser);
  Tu({"mousedown", "1"});
  Zeige(b, dieser + 6);
  Tu({"mouseup", "1"}, true);
  ASSERT_EQ(Auswahl(b), std::make_pair(dieser, dieser + 6));
  Tu({"key", "ctrl+c"});
  std::string gelesen;
  for (int versuch = 0; versuch < 10 && gelesen != "dieser"; ++versuch) {
    const auto a = treiber->Ablage();
    gelesen = a.value("text", std::string());
    if (gelesen != "dieser") treiber->Warte(0.2);
  }
  EXPECT_EQ(gelesen, "dieser");
}

}  // namespace
}  // namespace varnek::ui
