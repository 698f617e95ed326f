/*
 * Lays out the text of a text box, paints it with its selection and marks, and places the caret
 * child. Measuring and arranging both go through Setze, which keeps the last layout together with
 * the inputs it was made from. Drawing takes that stored layout as it is and never formats. The
 * selection outline has a cache of its own, tied to the layout object and the selected range.
 * Brushes come from the owner first, then for caret and selection from the theme, then from a
 * fixed fallback.
 */
#include "ui/controls/editing/TextAnsicht.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/TextFormatierer.h"
#include "text/TextZeichner.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/editing/SpellCheck.h"
#include "ui/controls/editing/TextBoxBase.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/theme/TextBoxBase_Farben.h"

namespace varnek::ui {
namespace {

constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

// NaN never equals itself, so with a plain == a stored NaN width would miss the cache on each
// call.
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

const std::shared_ptr<const Brush>& Blau() {
  static const std::shared_ptr<const Brush> blau =
      std::make_shared<const SolidColorBrush>(Color{255, 0x00, 0x78, 0xD4});
  return blau;
}

const std::shared_ptr<const Brush>& Weiss() {
  static const std::shared_ptr<const Brush> weiss = std::make_shared<const SolidColorBrush>(Color{255, 255, 255, 255});
  return weiss;
}

}  // namespace

void TextAnsicht::CaretStrich::SetzePinsel(std::shared_ptr<const Brush> pinsel) {
  // Compares the brush object, not its colour. OnRender hands the brush over on each drawing;
  // without this return each of them would invalidate the caret again.
  if (pinsel == pinsel_) return;
  pinsel_ = std::move(pinsel);
  InvalidateVisual();
}

void TextAnsicht::CaretStrich::OnRender(DrawingContext& kontext) {
  if (pinsel_) kontext.DrawRectangle(pinsel_, nullptr, {0, 0, Lage().Width, Lage().Height});
}

TextAnsicht::TextAnsicht(TextBoxBase& besitzer)
    : caret_(std::make_shared<CaretStrich>()), besitzer_(&besitzer), breite_(std::nan("")) {
  caret_->SetVisibility(ui::Visibility::Hidden);
  AddVisualChild(caret_);
}

std::shared_ptr<const text::TextLayout> TextAnsicht::Setze(double breite) {
  auto schrift = TextElement::LoeseSchrift(besitzer_);
  if (!schrift) {
    // The other stored inputs may stay as they are: the cache check below asks for a layout first.
    layout_ = nullptr;
    return nullptr;
  }
  TextBlock::Textzeiger text = besitzer_->Anzeigetext();
  if (!text) text = TextBlock::LeererText();
  const double groesse = TextElement::WirksameGroesse(besitzer_);
  const text::TextAusrichtung ausrichtung = besitzer_->TextAlignment();
  // Callers take 1 off the width, so an offered 0.5 arrives as -0.5. NaN fails this comparison and
  // passes through.
  if (breite < 0) breite = 0;
  const bool rtl = besitzer_->FlowDirection() == ui::FlowDirection::RightToLeft;
  // Text and face are compared by object: a new text object with the same characters is formatted
  // again. The stored pointers keep the old objects alive, so a new one cannot turn up at the same
  // address and match by accident.
  if (layout_ && text == text_ && schrift == schrift_ && groesse == groesse_ && Gleich(breite, breite_) &&
      ausrichtung == ausrichtung_ && rtl == rechtsNachLinks_)
    return layout_;
  const text::TextFormatierer formatierer(TextElement::WirksameBibliothek(besitzer_), rtl);
  auto neu =
      formatierer.Formatiere(text.get(), schrift, groesse, std::isnan(breite) ? kUnbegrenzt : breite, ausrichtung);
  // After a keystroke nearly every line is as before: their glyph runs need not be made again.
  if (neu && layout_) neu->TeileZeichnung(*layout_);
  // The old layout may go only now, since the new one has just taken over drawing data from it.
  layout_ = std::move(neu);
  text_ = std::move(text);
  schrift_ = std::move(schrift);
  groesse_ = groesse;
  breite_ = breite;
  ausrichtung_ = ausrichtung;
  rechtsNachLinks_ = rtl;
  InvalidateVisual();
  return layout_;
}

std::shared_ptr<const text::TextLayout> TextAnsicht::AktuellesLayout() {
  // Asks again with the last width, so an edit since the last layout pass is already in the
  // result.
  if (!std::isnan(breite_)) return Setze(breite_);
  return layout_;
}

Rect TextAnsicht::CaretBei(std::int32_t index) {
  const auto layout = AktuellesLayout();
  if (!layout) return {};
  const Rect c = layout->Caret(index);
  // A caret position of 10 gives the stroke 9.5 to 10.5; at 0.3 the left edge would be -0.2 and is
  // held at 0.
  return {std::max(0.0, c.X - 0.5), c.Y, 1, c.Height};
}

double TextAnsicht::ZeilenHoehe() const {
  if (!layout_ || layout_->Zeilen().empty()) return 0;
  return layout_->Zeilen().front().Hoehe();
}

bool TextAnsicht::LinksBuendig(text::TextAusrichtung a) const {
  return a == text::TextAusrichtung::Links ||
         (a == text::TextAusrichtung::Anfang && besitzer_->FlowDirection() != ui::FlowDirection::RightToLeft);
}

void TextAnsicht::Neuzeichnen() {
  InvalidateVisual();
  MeldeFlaeche();
  VerwirfAusdehnung();
}

void TextAnsicht::SchreibrichtungGeaendert(ui::FlowDirection, ui::FlowDirection) {
  // The direction is one of the layout's inputs, so a new measure pass has to reach Setze.
  InvalidateMeasure();
  InvalidateVisual();
}

Size TextAnsicht::MeasureOverride(Size verfuegbar) {
  // One unit is kept back for the caret and added again in the result: 100 offered means text
  // formatted to 99.
  const double grenze = besitzer_->TextWrapping() == ui::TextWrapping::Wrap ? verfuegbar.Width - 1 : kUnbegrenzt;
  const auto layout = Setze(grenze);
  // Comes before the check for a layout, so the child is measured in either case.
  caret_->Measure({1, ZeilenHoehe()});
  if (!layout) return {0, 0};
  return {layout->Breite() + 1, layout->Hoehe()};
}

Size TextAnsicht::ArrangeOverride(Size endgroesse) {
  // Wrapped text and text not set to the left need the real width to place their lines. For the
  // rest the limit stays infinite as in the measure pass, and the cached layout is used again.
  const bool echt = besitzer_->TextWrapping() == ui::TextWrapping::Wrap || !LinksBuendig(besitzer_->TextAlignment());
  Setze(echt ? endgroesse.Width - 1 : kUnbegrenzt);
  // Needs Setze to have run first: CaretBei formats with the width stored there.
  caret_->Arrange(CaretBei(besitzer_->Puffer().Caret()));
  return endgroesse;
}

std::shared_ptr<const PathGeometry> TextAnsicht::AuswahlFlaeche(const std::shared_ptr<const text::TextLayout>& layout) {
  const std::int32_t anfang = besitzer_->Puffer().AuswahlAnfang();
  const std::int32_t ende = anfang + besitzer_->SelectionLength();
  // auswahlLayout_ owns its layout, so equal pointers do mean the same layout.
  if (layout == auswahlLayout_ && anfang == auswahlAnfang_ && ende == auswahlEnde_) return auswahlFlaeche_;
  auswahlRechtecke_.clear();
  layout->Auswahl(anfang, ende, &auswahlRechtecke_);
  std::shared_ptr<const PathGeometry> flaeche;
  // Without rectangles the outline stays null, which OnRender treats like no selection.
  if (!auswahlRechtecke_.empty()) {
    PathBuilder pfad;
    for (const Rect& r : auswahlRechtecke_)
      pfad.MoveTo(r.X, r.Y)
          .LineTo(r.X + r.Width, r.Y)
          .LineTo(r.X + r.Width, r.Y + r.Height)
          .LineTo(r.X, r.Y + r.Height)
          .Close();
    // The rectangles all run the same way round, so with Nonzero an overlap of two lines stays
    // filled.
    flaeche = pfad.Build(FillRule::Nonzero);
  }
  auswahlLayout_ = layout;
  auswahlAnfang_ = anfang;
  auswahlEnde_ = ende;
  auswahlFlaeche_ = flaeche;
  return flaeche;
}

void TextAnsicht::ZeichneMarken(DrawingContext& kontext, const text::TextLayout& layout) {
  const auto vordergrund = TextElement::WirksamerVordergrund(besitzer_);
  const auto [anfang, laenge] = besitzer_->KompositionsBereich();
  if (laenge > 0) {
    // The underline is the lowest unit of each rectangle: Y 20 and height 16 put it at 35.
    markenRechtecke_.clear();
    layout.Auswahl(anfang, anfang + laenge, &markenRechtecke_);
    for (const Rect& r : markenRechtecke_)
      kontext.DrawRectangle(vordergrund, nullptr, {r.X, r.Y + r.Height - 1, r.Width, 1});
  }
  if (!besitzer_->IsSpellCheckEnabled()) return;
  const auto gelegt = static_cast<std::int64_t>(text_ ? text_->size() : 0);
  for (const auto& fehler : besitzer_->PruefeAlles()) {
    // The findings may belong to a newer text than the one laid out. With 10 units laid out, a
    // finding at 8 of length 4 ends at 12 and stops the loop. The sum is made in 64 bits so that
    // it cannot overflow.
    if (static_cast<std::int64_t>(fehler.Start) + fehler.Laenge > gelegt) break;
    markenRechtecke_.clear();
    layout.Auswahl(fehler.Start, fehler.Start + fehler.Laenge, &markenRechtecke_);
    for (const Rect& r : markenRechtecke_) SpellCheck::Welle(kontext, r);
  }
}

void TextAnsicht::OnRender(DrawingContext& kontext) {
  // Setze is not called here, as it may invalidate the element in the middle of its drawing. The
  // local pointer keeps the layout alive until the end.
  const auto layout = layout_;
  if (!layout) return;
  const auto vordergrund = TextElement::WirksamerVordergrund(besitzer_);
  std::shared_ptr<const Brush> caretPinsel = besitzer_->CaretBrush();
  if (!caretPinsel) TryFindResource(&TextBoxBase_Farben::Caret, caretPinsel);
  if (!caretPinsel) caretPinsel = vordergrund;
  caret_->SetzePinsel(caretPinsel);

  std::shared_ptr<const PathGeometry> flaeche;
  if (besitzer_->HatTastaturfokus() && besitzer_->Puffer().HatAuswahl()) flaeche = AuswahlFlaeche(layout);
  // Drawn first, so the selection fill and the text are painted over the marks.
  ZeichneMarken(kontext, *layout);
  if (!flaeche) {
    text::TextZeichner::DrawTextLayout(&kontext, vordergrund, layout.get(), {0, 0});
    return;
  }
  std::shared_ptr<const Brush> auswahl = besitzer_->SelectionBrush();
  if (!auswahl) TryFindResource(&TextBoxBase_Farben::Auswahl, auswahl);
  if (!auswahl) auswahl = Blau();
  kontext.DrawGeometry(auswahl, nullptr, flaeche);
  text::TextZeichner::DrawTextLayout(&kontext, vordergrund, layout.get(), {0, 0});
  std::shared_ptr<const Brush> auswahlText;
  if (!TryFindResource(&TextBoxBase_Farben::AuswahlText, auswahlText) || !auswahlText) auswahlText = Weiss();
  // The whole text is already there in the normal colour; this second pass, clipped to the
  // selection, recolours it up to the exact edge, even inside a glyph. The clip must be popped
  // again below.
  kontext.PushClip(flaeche);
  text::TextZeichner::DrawTextLayout(&kontext, auswahlText, layout.get(), {0, 0});
  kontext.Pop();
}

}  // namespace varnek::ui
