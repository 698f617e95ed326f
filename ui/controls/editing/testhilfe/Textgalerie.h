/*
 * Builds one vertical page of sample rows and hands it back with the two selectable blocks that a
 * caller still has to work on. The font library and family are set once on the page, and a row
 * names its own only where it shows something different. Text rows go through one helper, which
 * frames the text and appends it at once, so the special settings of a row are applied after it is
 * already in the tree. The order of the calls is therefore the order from top to bottom.
 */
#pragma once
// Tests only: the text display gallery as one tree (wrapping, both trimmings, the alignments, a
// right-to-left block, weights and italic, fallback, a variable face, a link, path icons and two selectable
// blocks), drawn by the software rasteriser and shown in a real window alike.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/testhilfe/Probeinline.h"
#include "ui/controls/editing/SelectableTextBlock.h"

namespace varnek::ui::test {

inline const char* const kInter = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf";

namespace galerie {
// Alpha sits in the top byte: 0xFFF4F4F8 gives alpha 255, red 244, green 244, blue 248. A value
// written without the leading FF would be fully transparent.
inline std::shared_ptr<const Brush> Farbe(std::uint32_t argb) {
  return std::make_shared<SolidColorBrush>(
      Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

// Returns the text element, not the frame around it, so callers style the text while the frame
// stays the same in each row. Without a width, NaN is passed on instead of a fixed number.
template <typename T = TextBlock>
std::shared_ptr<T> Zeile(StackPanel& p, std::u16string_view text, double breite = NAN) {
  auto t = FrameworkElement::Neu<T>();
  t->SetText(text);
  t->SetWidth(breite);
  t->SetHorizontalAlignment(HorizontalAlignment::Left);
  // The tinted frame makes the extent of the text element visible. It is left-aligned so that it
  // hugs its child instead of filling the column, which would hide the difference between a fixed
  // and a natural width.
  auto rahmen = FrameworkElement::Neu<Border>();
  rahmen->SetBackground(Farbe(0xFFF4F4F8));
  rahmen->SetMargin({0, 0, 0, 4});
  rahmen->SetHorizontalAlignment(HorizontalAlignment::Left);
  rahmen->SetChild(t);
  p.Children().Add(rahmen);
  return t;
}

}  // namespace galerie

// Nothing is focused or selected while building, despite what the two blocks' texts say; that is
// left to the caller, who gets them here for it.
struct Textgalerie {
  std::shared_ptr<StackPanel> Seite;
  std::shared_ptr<SelectableTextBlock> MitFokus, OhneFokus;
};

inline Textgalerie BaueTextgalerie(std::shared_ptr<text::Schriftbibliothek> bibliothek) {
  using galerie::Farbe;
  using galerie::Zeile;
  Textgalerie g;
  auto seite = FrameworkElement::Neu<StackPanel>();
  seite->SetBackground(Farbe(0xFFFFFFFF));
  seite->SetMargin({10, 10, 10, 10});
  // The pointer is moved into the page, so the parameter must not be read below this line.
  seite->SetValue(TextElement::SchriftbibliothekProperty, std::move(bibliothek));
  seite->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));

  // Used twice at width 300, so wrapping and character trimming can be compared on the same text.
  const std::u16string lang =
      u"Der Bescheid vom 3. März ist bis zum 17. April zu beantworten, sonst wird er bestandskräftig.";
  auto umbruch = Zeile(*seite, lang, 300);
  umbruch->SetTextWrapping(TextWrapping::Wrap);
  Zeile(*seite, lang, 300)->SetTextTrimming(TextTrimming::CharacterEllipsis);
  Zeile(*seite, u"C:\\Benutzer\\Anna\\Dokumente\\Briefe\\2026\\Finanzamt\\Bescheid-0417.pdf", 300)
      ->SetTextTrimming(TextTrimming::PathEllipsis);
  // The fixed width leaves slack beside this short word; at its natural width the three alignments
  // would look the same.
  for (auto a : {text::TextAusrichtung::Links, text::TextAusrichtung::Mitte, text::TextAusrichtung::Rechts}) {
    auto t = Zeile(*seite, u"Ausrichtung", 300);
    t->SetTextAlignment(a);
  }
  auto block = Zeile(*seite, u"Kurze Zeilen im Blocksatz werden auf die volle Breite gezogen, die letzte nicht.", 300);
  block->SetTextWrapping(TextWrapping::Wrap);
  block->SetTextAlignment(text::TextAusrichtung::Blocksatz);
  auto rtl = Zeile(*seite, u"שלום עולם — مرحبا بالعالم", 300);
  rtl->SetFlowDirection(FlowDirection::RightToLeft);
  auto fett = Zeile(*seite, u"Fett 700");
  fett->SetFontWeight(700);
  auto kursiv = Zeile(*seite, u"Kursiv und fett kursiv");
  kursiv->SetFontStyle(FontStyle::Italic);
  auto gross = Zeile(*seite, u"Gross 22 in Blau");
  gross->SetFontSize(22);
  gross->SetForeground(Farbe(0xFF1F4E9A));
  // The family name is meant to match nothing, so each script here has to come from a fallback
  // face.
  Zeile(*seite, u"Rückfall: Ελληνικά, Кириллица, עברית")->SetFontFamily(u"Gibt es nicht");
  // A variable face through its settings, in a library of its own so that the others' fallback
  // stays as it is.
  if (std::filesystem::exists(kInter)) {
    auto variabel = std::make_shared<text::Schriftbibliothek>();
    variabel->HinzufuegenDatei(kInter, 1);
    for (const char16_t* v : {u"wght 250", u"wght 800"}) {
      auto t = Zeile(*seite, std::u16string(u"Inter variabel, ") + v);
      // Set on the row itself, this takes the place of the library set on the page; both variable
      // rows share the one library.
      t->SetValue(TextElement::SchriftbibliothekProperty, variabel);
      t->SetFontFamily(u"Inter");
      t->SetFontVariations(v);
    }
  }

  auto verweis = Zeile(*seite, u"");
  verweis->Inlines().Add(std::make_shared<Lauf>(u"Mehr unter "));
  verweis->Inlines().Add(std::make_shared<Verweis>(u"dieser Seite"));
  verweis->Inlines().Add(std::make_shared<Lauf>(u" nachlesen."));

  auto icons = FrameworkElement::Neu<StackPanel>();
  icons->SetOrientation(Orientation::Horizontal);
  icons->SetSpacing(8);
  icons->SetMargin({0, 4, 0, 4});
  // Indices 0 and 1 are ticks, 2 and 3 chevrons; 1 is disabled and 3 runs right to left, so each
  // variant stands next to its plain form.
  for (int art = 0; art < 4; ++art) {
    auto i = FrameworkElement::Neu<PathIcon>();
    i->SetData(art < 2 ? Symbole::Haken() : Symbole::ChevronRechts());
    i->SetWidth(32);
    i->SetHeight(32);
    if (art == 1) i->SetIsEnabled(false);
    if (art == 3) i->SetFlowDirection(FlowDirection::RightToLeft);
    icons->Children().Add(i);
  }
  seite->Children().Add(icons);

  g.MitFokus = Zeile<SelectableTextBlock>(*seite, u"Auswahl mit Fokus: dieser Teil ist markiert.");
  g.OhneFokus = Zeile<SelectableTextBlock>(*seite, u"Auswahl ohne Fokus: dieser Teil ist markiert.");
  g.Seite = seite;
  return g;
}

}  // namespace varnek::ui::test
