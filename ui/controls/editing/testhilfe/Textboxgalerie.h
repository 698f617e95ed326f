#pragma once
// Tests only: the text box gallery as rows, each a page of its own (a framed test box on grey),
// so that every row can hold the keyboard focus in its own window: caret, selection with and
// without focus, composition, spelling marks, placeholder, right-to-left, wrapped and centred
// text. Drawn headless and shown in real windows alike; the caret does not blink.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Probebox.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui::test {

namespace boxgalerie {
inline std::shared_ptr<const Brush> Farbe(std::uint32_t argb) {
  return std::make_shared<SolidColorBrush>(
      Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

template <typename T>
void Rahmen(T& e) {
  e.SetBackground(Farbe(0xFFFFFFFF));
  e.SetBorderBrush(Farbe(0xFF8A8A8A));
  e.SetBorderThickness({1, 1, 1, 1});
  e.SetPadding({6, 4, 6, 4});
}
}  // namespace boxgalerie

// The test faces, and a CJK collection where installed, so that composed kana show as glyphs
// (the composition row's family when present); none without DejaVu.
inline std::shared_ptr<text::Schriftbibliothek> Galeriebibliothek() {
  static const std::shared_ptr<text::Schriftbibliothek> b = []() -> std::shared_ptr<text::Schriftbibliothek> {
    if (!std::filesystem::exists(kDejaVu)) return nullptr;
    auto neu = std::make_shared<text::Schriftbibliothek>();
    for (const char* p : {kDejaVu, "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
      if (std::filesystem::exists(p)) neu->HinzufuegenDatei(p, 1);
    return neu;
  }();
  return b;
}

struct Textboxzeile {
  std::string Name;
  std::shared_ptr<Probebox> Box;
  // The grey page holding the framed box: a window's content.
  std::shared_ptr<Border> Seite;
  // What Stelle does once the row is in a window.
  bool Fokus = false;
  std::int32_t Auswahl = 0, Laenge = 0;
  std::u16string Komponiert;
};

// The rows in gallery order.
inline std::vector<Textboxzeile> BaueTextboxgalerie(const std::shared_ptr<text::Schriftbibliothek>& bib) {
  std::vector<Textboxzeile> zeilen;
  // The references below stay valid while the rows are added.
  zeilen.reserve(9);
  const auto neu = [&](std::string name, std::u16string_view text, double breite = 280,
                       bool platzhalterVorlage = false) -> Textboxzeile& {
    auto b = FrameworkElement::Neu<Probebox>();
    b->SetUseLayoutRounding(false);
    b->SetValue(TextElement::SchriftbibliothekProperty, bib);
    b->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    b->SetValue(TextElement::FontSizeProperty, 16.0);
    b->SetValue(TextElement::ForegroundProperty, boxgalerie::Farbe(0xFF202020));
    b->SetCaretBlinkzeit(0);
    b->SetHorizontalAlignment(HorizontalAlignment::Left);
    b->SetVerticalAlignment(VerticalAlignment::Top);
    b->SetzeTextVonAussen(text);
    std::shared_ptr<FrameworkElement> aussen = b;
    if (platzhalterVorlage) {
      // That template has no frame of its own: a border that looks like the others gives it one.
      b->SetTemplate(TextBoxBase::PlatzhalterVorlage());
      auto r = FrameworkElement::Neu<Border>();
      boxgalerie::Rahmen(*r);
      r->SetHorizontalAlignment(HorizontalAlignment::Left);
      r->SetVerticalAlignment(VerticalAlignment::Top);
      r->SetChild(b);
      b->SetHorizontalAlignment(HorizontalAlignment::Stretch);
      aussen = r;
    } else {
      boxgalerie::Rahmen(*b);
    }
    aussen->SetUseLayoutRounding(false);
    aussen->SetMargin({8, 6, 8, 0});
    aussen->SetWidth(breite);
    auto seite = FrameworkElement::Neu<Border>();
    seite->SetUseLayoutRounding(false);
    seite->SetBackground(boxgalerie::Farbe(0xFFF0F0F0));
    seite->SetChild(aussen);
    Textboxzeile z;
    z.Name = std::move(name);
    z.Box = b;
    z.Seite = seite;
    zeilen.push_back(std::move(z));
    return zeilen.back();
  };
  auto& caret = neu("caret", u"Caret am Ende");
  caret.Fokus = true;
  caret.Auswahl = 13;
  auto& mitFokus = neu("auswahl-fokus", u"Auswahl mit Fokus");
  mitFokus.Fokus = true;
  mitFokus.Laenge = 7;
  neu("auswahl-ohne-fokus", u"Auswahl ohne Fokus").Laenge = 7;
  auto& komposition = neu("komposition", u"Eingabe: ");
  komposition.Fokus = true;
  komposition.Auswahl = 9;
  komposition.Komponiert = u"\u306B\u307B\u3093";
  // Set as the family itself: the fallback chains of the other systems do not name it.
  if (bib->Finde(u"Noto Sans CJK JP", 400, 5, false))
    komposition.Box->SetValue(TextElement::FontFamilyProperty, std::u16string(u"Noto Sans CJK JP"));
  auto& rechtschreibung = neu("rechtschreibung", u"Ein Satz mit Fehlre und Tipfehlern");
  rechtschreibung.Box->SetSpellCheckDictionary(
      std::make_shared<Wortliste>(std::vector<std::u16string>{u"Ein", u"Satz", u"mit", u"und"}));
  rechtschreibung.Box->SetIsSpellCheckEnabled(true);
  neu("platzhalter", u"", 280, true).Box->SetPlaceholderText(std::make_shared<const std::u16string>(u"Name eingeben"));
  auto& rtl = neu("rechts-nach-links", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
  rtl.Box->SetFlowDirection(FlowDirection::RightToLeft);
  rtl.Fokus = true;
  rtl.Auswahl = 9;
  neu("umbruch", u"Ein langer Text, der in dieser schmalen Box auf mehrere Zeilen umbricht.", 200)
      .Box->SetTextWrapping(TextWrapping::Wrap);
  neu("mitte", u"zentriert").Box->SetTextAlignment(text::TextAusrichtung::Mitte);
  return zeilen;
}

// The row's state once it is in a window: the focus, the selection, a running composition with
// its cursor at the end.
inline bool Stelle(const Textboxzeile& z, EingabeVerwaltung& eingabe) {
  if (z.Fokus && !eingabe.Fokussiere(z.Box.get())) return false;
  z.Box->Select(z.Auswahl, z.Laenge);
  if (!z.Komponiert.empty()) {
    TextCompositionEventArgs e(UIElement::TextCompositionEvent);
    e.SetPhase(1);
    e.SetText(z.Komponiert);
    e.SetCursor(static_cast<std::int32_t>(z.Komponiert.size()));
    z.Box->Komposition(e);
  }
  return true;
}

}  // namespace varnek::ui::test
