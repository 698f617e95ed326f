#pragma once
// Tests only: the page of the text-field screen tests (a text box, a password box with a
// placeholder, a number field and a multi-line box; light and dark) and their fixture — clicks
// at caret stops, typing that retries a character Wine missed, the X clipboard, and the same
// input for the headless page.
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

namespace varnek::ui::test {

// A text box, a password box (with a placeholder), a number field and a multi-line box in the
// light theme; the caret does not blink,
// so that a screenshot and the headless picture catch it in the same phase.
struct Textfeldseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<TextBox> Feld = FrameworkElement::Neu<TextBox>();
  std::shared_ptr<PasswordBox> Kennwort = FrameworkElement::Neu<PasswordBox>();
  std::shared_ptr<NumericUpDown> Zahl = FrameworkElement::Neu<NumericUpDown>();
  std::shared_ptr<TextBox> Notiz = FrameworkElement::Neu<TextBox>();

  explicit Textfeldseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(12);
    Wurzel->SetChild(spalte);
    Feld->SetText(u"Fristen im Blick");
    Feld->SetCaretBlinkzeit(0);
    Kennwort->SetCaretBlinkzeit(0);
    Kennwort->SetPlaceholderText(std::make_shared<const std::u16string>(u"Kennwort"));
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

inline std::u16string Inhalt(const TextBoxBase& b) { return std::u16string(b.Puffer().Text()); }

class TextfelderFenster : public Seitenfenster<Textfeldseite> {
protected:
  TextfelderFenster() : Seitenfenster("varnek-textfelder", Size{360, 300}, std::chrono::milliseconds(200)) {}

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
        PumpeBis([&] { return Inhalt(b) != vorher; }, std::chrono::seconds(1));
      }
      EXPECT_NE(Inhalt(b), vorher) << "nicht angekommen: " << basis::Utf8(eins, basis::Schlecht::Ersetzen);
      i += n;
    }
  }
  std::string LiesAblage(const std::string& erwartet) { return treiber->LiesAblage(erwartet); }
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

class DunkleTextfelderFenster : public Seitenfenster<DunkleTextfeldseite> {
protected:
  DunkleTextfelderFenster()
      : Seitenfenster("varnek-textfelder-dunkel", Size{360, 300}, std::chrono::milliseconds(200)) {}
};

}  // namespace varnek::ui::test
