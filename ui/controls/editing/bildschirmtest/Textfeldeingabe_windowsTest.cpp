// The Fluent text box in a real window on the X server under Wine, driven by xdotool as a
// person uses it: clicks place the caret, typing (ä, €, a character outside the BMP) arrives
// once per character, Backspace and Delete, Shift and Ctrl with the arrows, Home and End, double
// and triple clicks, a drag and word drags both ways, Ctrl+A; Ctrl+C and Ctrl+X reach the X
// clipboard (xclip reads them), Ctrl+V pastes what xclip put there (its first line); Ctrl+Z and
// Ctrl+Y; Enter with Weiter and Tab move the focus; a long line and a multi-line box scroll.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ui/controls/editing/bildschirmtest/testhilfe/Textfelder.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::Inhalt;
using test::TextfelderFenster;

TEST_F(TextfelderFenster, TippenLoeschenWaehlenAblageUndRueckgaengig) {
  TextBox& b = *seite->Feld;
  const std::u16string anfang = Inhalt(b);  // "Fristen im Blick"
  const auto laenge = static_cast<std::int32_t>(anfang.size());

  // A click focuses the box and puts the caret between "Fristen" and " im".
  Klick(Bei(b, 7));
  ASSERT_TRUE(b.IsFocused());
  EXPECT_EQ(Auswahl(b), std::make_pair(7, 7));

  // Each character once, ä and € (off the keyboard) included.
  Tippe(b, "x\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(Inhalt(b), u"Fristenx\u00E4\u20AC im Blick");
  EXPECT_EQ(Auswahl(b), std::make_pair(10, 10));

  // Backspace deletes before the caret, Delete after it.
  Xdo({"key", "BackSpace"});
  EXPECT_EQ(Inhalt(b), u"Fristenx\u00E4 im Blick");
  Xdo({"key", "Left", "Left", "Delete"});
  EXPECT_EQ(Inhalt(b), u"Fristen\u00E4 im Blick");
  EXPECT_EQ(Auswahl(b), std::make_pair(7, 7));
  Xdo({"key", "Delete"});
  EXPECT_EQ(Inhalt(b), anfang);

  // Ctrl+Backspace takes the word before the caret; Ctrl+Z brings it back.
  Xdo({"key", "ctrl+BackSpace"});
  EXPECT_EQ(Inhalt(b), u" im Blick");
  Xdo({"key", "ctrl+z"});
  EXPECT_EQ(Inhalt(b), anfang);

  // Home and End, Shift with arrows and with Home, Ctrl+Shift+Left by words.
  Xdo({"key", "End"});
  EXPECT_EQ(Auswahl(b), std::make_pair(laenge, laenge));
  Xdo({"key", "shift+Left", "shift+Left"});
  EXPECT_EQ(b.SelectionStart(), laenge - 2);
  EXPECT_EQ(b.SelectionLength(), 2);
  Xdo({"key", "ctrl+shift+Left"});
  EXPECT_EQ(b.SelectionStart(), 11);  // the start of "Blick"
  Xdo({"key", "shift+Home"});
  EXPECT_EQ(b.SelectionStart(), 0);
  EXPECT_EQ(b.SelectionLength(), laenge);
  Xdo({"key", "Home"});
  EXPECT_EQ(Auswahl(b), std::make_pair(0, 0));
  Xdo({"key", "ctrl+Right"});
  EXPECT_EQ(Auswahl(b), std::make_pair(8, 8));  // past "Fristen "

  // A double click takes the word, a triple click the whole text; Ctrl+A everything again.
  Zeiger(Bei(b, 9));
  Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
  treiber->Warte(0.6);
  EXPECT_EQ(Auswahl(b), std::make_pair(8, 10));  // "im"
  Xdo({"click", "--repeat", "3", "--delay", "80", "1"});
  treiber->Warte(0.6);
  EXPECT_EQ(Auswahl(b), std::make_pair(0, laenge));
  // Pressed a second time and dragged, the selection grows by whole words, either way.
  for (const auto& [nach, erwartet] : {std::pair{13, std::make_pair(8, 16)}, std::pair{2, std::make_pair(0, 10)}}) {
    const POINT von = Bei(b, 9), bis = Bei(b, nach);
    // One xdotool call: the second press follows the first at once, whatever the machine's load.
    Xdo({"mousemove", von.x, von.y, "click", "1", "mousedown", "1"});
    Xdo({"mousemove", bis.x, bis.y});
    Xdo({"mouseup", "1"});
    treiber->Warte(0.6);
    EXPECT_EQ(Auswahl(b), erwartet) << "bis " << nach;
  }
  Klick(Bei(b, 3));
  EXPECT_EQ(Auswahl(b), std::make_pair(3, 3));
  Xdo({"key", "ctrl+a"});
  EXPECT_EQ(Auswahl(b), std::make_pair(0, laenge));

  // A drag selects; Ctrl+C puts exactly the selection on the X clipboard.
  Zeiger(Bei(b, 11));
  Xdo({"mousedown", "1"});
  // Right of the text's end in the box: the last caret stop.
  Zeiger(Bildschirm(b, b.Lage().Width - 12, b.Lage().Height / 2));
  Xdo({"mouseup", "1"});
  treiber->Warte(0.6);
  ASSERT_EQ(Auswahl(b), std::make_pair(11, 16));
  Xdo({"key", "ctrl+c"});
  EXPECT_EQ(LiesAblage("Blick"), "Blick");

  // What xclip put there comes in with Ctrl+V over the selection, its first line only.
  SetzeAblage("Takt\xC3\xA4\nzweite Zeile");
  Xdo({"key", "ctrl+v"});
  for (int versuch = 0; versuch < 10 && Inhalt(b) == anfang; ++versuch) test::PumpeBis([] { return false; }, 200ms);
  EXPECT_EQ(Inhalt(b), u"Fristen im Takt\u00E4");
  EXPECT_EQ(Auswahl(b), std::make_pair(16, 16));

  // Ctrl+Z takes the paste back with the selection it replaced; Ctrl+Y does it again.
  Xdo({"key", "ctrl+z"});
  EXPECT_EQ(Inhalt(b), anfang);
  EXPECT_EQ(Auswahl(b), std::make_pair(11, 16));
  Xdo({"key", "ctrl+y"});
  EXPECT_EQ(Inhalt(b), u"Fristen im Takt\u00E4");

  // Ctrl+X moves the selection to the clipboard (and leaves no xclip behind serving it).
  Xdo({"key", "ctrl+shift+Left"});
  Xdo({"key", "ctrl+x"});
  EXPECT_EQ(Inhalt(b), u"Fristen im ");
  EXPECT_EQ(LiesAblage("Takt\xC3\xA4"), "Takt\xC3\xA4");
}

TEST_F(TextfelderFenster, FokusweiterUndBildlauf) {
  TextBox& zahl = *seite->Zahl->Text();
  TextBox& notiz = *seite->Notiz;
  // Enter with the action Weiter and Tab move the focus on: text box, password box, number field
  // (its step buttons take no focus).
  seite->Feld->SetEingabeaktion(Eingabeaktion::Weiter);
  Klick(Mitte(*seite->Feld));
  ASSERT_TRUE(seite->Feld->IsFocused());
  Xdo({"key", "Return"});
  EXPECT_TRUE(seite->Kennwort->IsFocused());
  EXPECT_EQ(Inhalt(*seite->Feld), u"Fristen im Blick");
  Xdo({"key", "Tab"});
  EXPECT_TRUE(zahl.IsFocused());

  // A character outside the BMP arrives once, as one scalar value (a surrogate pair).
  Xdo({"key", "ctrl+a"});
  Tippe(zahl, "\xF0\x9D\x84\x9E");
  EXPECT_EQ(Inhalt(zahl), u"\U0001D11E");

  // A line longer than the field: End scrolls the caret into view, Home back to the start.
  zahl.SetText(u"1234567890123456789012345678901234567890");
  Xdo({"key", "End"});
  ASSERT_NE(zahl.Bildlauf(), nullptr);
  EXPECT_GT(zahl.Bildlauf()->Offset().X, 0);
  const Rect caret = zahl.ZeichenRechteck(zahl.Puffer().Laenge());
  const double x = zahl.LokalZuWurzel().Transform({caret.X, 0}).X;
  const double links = zahl.Bildlauf()->LokalZuWurzel().Transform({0, 0}).X;
  EXPECT_GE(x, links);
  EXPECT_LE(x, links + zahl.Bildlauf()->Viewport().Width + 1);
  Xdo({"key", "Home"});
  EXPECT_EQ(zahl.Bildlauf()->Offset().X, 0);

  // PageDown moves the caret a page down and scrolls the multi-line box; the wheel scrolls it.
  Klick(Bei(notiz, 2));
  ASSERT_TRUE(notiz.IsFocused());
  ASSERT_NE(notiz.Bildlauf(), nullptr);
  EXPECT_EQ(notiz.Bildlauf()->Offset().Y, 0);
  Xdo({"key", "Next"});
  EXPECT_GT(notiz.SelectionStart(), 2 * 9);
  EXPECT_GT(notiz.Bildlauf()->Offset().Y, 0);
  Xdo({"key", "ctrl+Home"});
  EXPECT_EQ(notiz.Bildlauf()->Offset().Y, 0);
  Zeiger(Mitte(notiz));
  Xdo({"click", "5"});
  EXPECT_GT(notiz.Bildlauf()->Offset().Y, 0);
  EXPECT_EQ(notiz.SelectionStart(), 0) << "the wheel leaves the caret";
}

}  // namespace
}  // namespace varnek::ui
