// The Fluent text box, password box and number field in a real window on the X server under
// Wine: the screenshots at rest and while typing equal the headless page given the same input;
// xdotool clicks, types (ä and € included), deletes, selects and undoes as a person does, and the
// X clipboard (xclip) carries what Ctrl+C copies and what Ctrl+V pastes. The password box shows
// only its mask, leaves the clipboard alone and keeps the input method away.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/editing/NumericUpDown.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

// A text box, a password box and a number field in the light theme; the caret does not blink,
// so that a screenshot and the headless picture catch it in the same phase.
struct Textfeldseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<TextBox> Feld = FrameworkElement::Neu<TextBox>();
  std::shared_ptr<PasswordBox> Kennwort = FrameworkElement::Neu<PasswordBox>();
  std::shared_ptr<NumericUpDown> Zahl = FrameworkElement::Neu<NumericUpDown>();
  std::shared_ptr<TextBox> Notiz = FrameworkElement::Neu<TextBox>();

  explicit Textfeldseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    test::RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(12);
    Wurzel->SetChild(spalte);
    Feld->SetText(u"Fristen im Blick");
    Feld->SetCaretBlinkzeit(0);
    Kennwort->SetCaretBlinkzeit(0);
    spalte->FuegeHinzu(Feld);
    spalte->FuegeHinzu(Kennwort);
    Zahl->SetHorizontalAlignment(HorizontalAlignment::Left);
    Zahl->SetWidth(160);
    spalte->FuegeHinzu(Zahl);
    std::u16string zeilen;
    for (int i = 1; i <= 30; ++i)
      zeilen += u"Zeile " + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\n";
    Notiz->SetAcceptsReturn(true);
    Notiz->SetHeight(90);
    Notiz->SetText(zeilen);
    Notiz->SetCaretBlinkzeit(0);
    spalte->FuegeHinzu(Notiz);
    if (Zahl->ApplyTemplate() && Zahl->Text()) {
      Zahl->Text()->SetCaretBlinkzeit(0);
      Zahl->Text()->SetText(u"42");
    }
  }
};

// The same page in the dark theme: the text box disabled, the password box with the mask * and
// a password, the number field's text box with a validation error.
struct DunkleTextfeldseite : Textfeldseite {
  explicit DunkleTextfeldseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) : Textfeldseite(schriften) {
    Wurzel->SetTheme(Fluent::Standardtheme(true));
    Wurzel->SetBackground(FluentVorlagen::Pinsel(*Wurzel, Fluent_Farben::FensterHintergrund));
    Feld->SetIsEnabled(false);
    Kennwort->SetPasswordChar(u'*');
    Kennwort->SetPassword(u"geheim");
    if (Zahl->Text()) Zahl->Text()->SetValue(Validation::HasErrorPropertyKey, true);
  }
};

std::u16string Inhalt(const TextBoxBase& b) { return std::u16string(b.Puffer().Text()); }

class TextfelderFenster : public test::Seitenfenster<Textfeldseite> {
protected:
  TextfelderFenster() : Seitenfenster("varnek-textfelder", Size{360, 300}, 200ms) {}

  // The screen point just right of the caret stop before character `index`, half-way down its
  // line; and the same point in the window root for the headless page.
  Point ImFenster(TextBoxBase& b, std::int32_t index) {
    const Rect z = b.ZeichenRechteck(index);
    return b.LokalZuWurzel().Transform({z.X + 1, z.Y + z.Height / 2});
  }
  POINT Bei(TextBoxBase& b, std::int32_t index) {
    const Rect z = b.ZeichenRechteck(index);
    return Bildschirm(b, z.X + 1, z.Y + z.Height / 2);
  }
  // A click, then long enough a pause that the next one does not count with it.
  void Klick(POINT g) {
    Zeiger(g);
    Xdo({"click", "1"});
    treiber->Warte(0.6);
  }
  // Far from every control: no pointer-over colour in the picture.
  static constexpr Point kWeg{350, 290};
  POINT Weg() { return Bildschirm(*seite->Wurzel, kWeg.X, kWeg.Y); }
  // One character at a time: when Wine misses xdotool's keymap change for a character off the
  // keyboard, nothing arrives and the character is typed again; it never arrives twice.
  void Tippe(TextBoxBase& b, const std::string& utf8) {
    const std::u16string zeichen = basis::Utf16(utf8, basis::Schlecht::Ablehnen);
    for (std::size_t i = 0; i < zeichen.size();) {
      const std::size_t n = (zeichen[i] >= 0xD800 && zeichen[i] <= 0xDBFF) ? 2 : 1;
      const std::u16string eins = zeichen.substr(i, n);
      const std::u16string vorher = Inhalt(b);
      for (int versuch = 0; versuch < 6 && Inhalt(b) == vorher; ++versuch) {
        Xdo({"type", basis::Utf8(eins, basis::Schlecht::Ablehnen)});
        test::PumpeBis([&] { return Inhalt(b) != vorher; }, 1s);
      }
      EXPECT_NE(Inhalt(b), vorher) << "nicht angekommen: " << basis::Utf8(eins, basis::Schlecht::Ersetzen);
      i += n;
    }
  }
  std::string LiesAblage(const std::string& erwartet) {
    std::string gelesen;
    for (int versuch = 0; versuch < 10 && gelesen != erwartet; ++versuch) {
      gelesen = treiber->Ablage().value("text", std::string());
      if (gelesen != erwartet) treiber->Warte(0.2);
    }
    return gelesen;
  }
  void SetzeAblage(const std::string& text) {
    const auto a = treiber->SetzeAblage(text);
    ASSERT_EQ(a.value("rc", -1), 0) << a.dump();
    // Wine takes note of the new X owner on its own clipboard thread.
    treiber->Warte(0.3);
  }
  std::pair<std::int32_t, std::int32_t> Auswahl(const TextBoxBase& b) {
    return {b.SelectionStart(), b.SelectionStart() + b.SelectionLength()};
  }
  // The pointer's way for the headless page: to `p`, press, release, away.
  static void KlickKopflos(std::vector<EingabeEreignis>& e, Point p, Point weg) {
    auto zeiger = [&](EingabeArt art, Point q, ZeigerTasten gehalten, ZeigerTasten geaendert) {
      e.push_back(
          EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, q, gehalten, geaendert, ModifierKeys::None, 0, 0.5f));
    };
    zeiger(EingabeArt::ZeigerBewegt, p, ZeigerTasten::None, ZeigerTasten::None);
    zeiger(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Links, ZeigerTasten::Links);
    zeiger(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::None, ZeigerTasten::Links);
    zeiger(EingabeArt::ZeigerBewegt, weg, ZeigerTasten::None, ZeigerTasten::None);
  }
  static void TippeKopflos(std::vector<EingabeEreignis>& e, std::u16string_view text) {
    for (char16_t z : text) e.push_back(EingabeEreignis::Text(z, ModifierKeys::None, 0));
  }
  void Vergleiche(const std::string& name, const std::vector<EingabeEreignis>& eingaben) {
    Textfeldseite kopie(schriften);
    const auto a = fenster->Vergleiche(name, kopie.Wurzel, eingaben);
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }
};

TEST_F(TextfelderFenster, BildschirmGleichtDerHeadlessSeite) {
  ASSERT_TRUE(seite->Zahl->Text());
  EXPECT_EQ(Inhalt(*seite->Zahl->Text()), u"42");
  const POINT weg = Weg();
  Zeiger(weg);
  Vergleiche("textfelder-ruhe", {});

  // Clicked after "Fristen", typed into: focus surface, focus line, caret after the new text.
  std::vector<EingabeEreignis> kopflos;
  const Point stelle = ImFenster(*seite->Feld, 7);
  KlickKopflos(kopflos, stelle, kWeg);
  Klick(Bei(*seite->Feld, 7));
  Zeiger(weg);
  ASSERT_TRUE(seite->Feld->IsFocused());
  Tippe(*seite->Feld, " \xC3\xA4");
  TippeKopflos(kopflos, u" \u00E4");
  EXPECT_EQ(Inhalt(*seite->Feld), u"Fristen \u00E4 im Blick");
  Vergleiche("textfelder-getippt", kopflos);

  // The password box: a mask character per typed one, caret after them; the text box's input
  // stays in the headless page's list, so that both pages show it.
  const Point kennwort = ImFenster(*seite->Kennwort, 0);
  KlickKopflos(kopflos, kennwort, kWeg);
  Klick(Bei(*seite->Kennwort, 0));
  Zeiger(weg);
  ASSERT_TRUE(seite->Kennwort->IsFocused());
  Tippe(*seite->Kennwort, "geheim");
  TippeKopflos(kopflos, u"geheim");
  EXPECT_EQ(*seite->Kennwort->AnzeigeText(), std::u16string(6, PasswordBox::kStandardMaske));
  Vergleiche("textfelder-kennwort", kopflos);
}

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

TEST_F(TextfelderFenster, KennwortZeigtNurDieMaskeUndKopiertNichts) {
  PasswordBox& k = *seite->Kennwort;
  // While the text box has the focus the window has its input context (when Wine gives one).
  Klick(Mitte(*seite->Feld));
  ASSERT_TRUE(seite->Feld->IsFocused());
  HIMC imText = Win32::ImmGetContext(fenster->Griff());
  if (imText) Win32::ImmReleaseContext(fenster->Griff(), imText);

  Klick(Mitte(k));
  ASSERT_TRUE(k.IsFocused());
  HIMC imKennwort = Win32::ImmGetContext(fenster->Griff());
  EXPECT_EQ(imKennwort, nullptr) << "kein Eingabekontext, solange das Kennwortfeld den Fokus hat";
  if (imKennwort) Win32::ImmReleaseContext(fenster->Griff(), imKennwort);

  Tippe(k, "geh\xC3\xA4im");
  EXPECT_EQ(Inhalt(k), u"geh\u00E4im");
  EXPECT_EQ(*k.AnzeigeText(), std::u16string(6, PasswordBox::kStandardMaske));

  // Copy and cut are taken but do nothing: the clipboard keeps what xclip put there.
  SetzeAblage("vorher");
  Xdo({"key", "ctrl+a"});
  EXPECT_EQ(k.SelectionLength(), 6);
  Xdo({"key", "ctrl+c"});
  Xdo({"key", "ctrl+x"});
  EXPECT_EQ(Inhalt(k), u"geh\u00E4im");
  treiber->Warte(0.3);
  EXPECT_EQ(LiesAblage("vorher"), "vorher");

  // A double click takes the whole text, not a word; Ctrl+Backspace deletes to the start.
  Xdo({"key", "End"});
  Zeiger(Bei(k, 2));
  Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
  treiber->Warte(0.6);
  EXPECT_EQ(Auswahl(k), std::make_pair(0, 6));
  Klick(Bei(k, 4));
  Xdo({"key", "ctrl+BackSpace"});
  EXPECT_EQ(Inhalt(k), u"im");
  // No undo log: Ctrl+Z brings nothing back.
  Xdo({"key", "ctrl+z"});
  EXPECT_EQ(Inhalt(k), u"im");

  // Pasting into it works, over the selection; the mask follows.
  Xdo({"key", "ctrl+a"});
  Xdo({"key", "ctrl+v"});
  for (int versuch = 0; versuch < 10 && Inhalt(k) == u"im"; ++versuch) test::PumpeBis([] { return false; }, 200ms);
  EXPECT_EQ(Inhalt(k), u"vorher");
  EXPECT_EQ(*k.AnzeigeText(), std::u16string(6, PasswordBox::kStandardMaske));

  // Back in the text box, the input context returns.
  Klick(Mitte(*seite->Feld));
  if (imText) {
    HIMC wieder = Win32::ImmGetContext(fenster->Griff());
    EXPECT_NE(wieder, nullptr);
    if (wieder) Win32::ImmReleaseContext(fenster->Griff(), wieder);
  }
  // The text box copies, so that no xclip is left serving the clipboard.
  Xdo({"key", "ctrl+a"});
  Xdo({"key", "ctrl+c"});
  EXPECT_EQ(LiesAblage("Fristen im Blick"), "Fristen im Blick");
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

class DunkleTextfelderFenster : public test::Seitenfenster<DunkleTextfeldseite> {
protected:
  DunkleTextfelderFenster() : Seitenfenster("varnek-textfelder-dunkel", Size{360, 300}, 200ms) {}
};

TEST_F(DunkleTextfelderFenster, BildschirmGleichtDerHeadlessSeite) {
  ASSERT_TRUE(seite->Zahl->Text());
  EXPECT_FALSE(seite->Feld->IsEnabled());
  EXPECT_EQ(*seite->Kennwort->AnzeigeText(), u"******");
  Xdo({"mousemove", Bildschirm(*seite->Wurzel, 350, 290).x, Bildschirm(*seite->Wurzel, 350, 290).y});
  DunkleTextfeldseite kopie(schriften);
  auto a = fenster->Vergleiche("textfelder-dunkel", kopie.Wurzel);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  // A click into the disabled box gives it no focus.
  Xdo({"mousemove", Mitte(*seite->Feld).x, Mitte(*seite->Feld).y});
  Xdo({"click", "1"});
  EXPECT_FALSE(seite->Feld->IsFocused());
}

}  // namespace
}  // namespace varnek::ui
