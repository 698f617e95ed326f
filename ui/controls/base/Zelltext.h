#pragma once
// A light single-line text for cells drawn in large numbers (calendar days, headers, segments
// of date fields): its own buffer of at most 4096 UTF-16 units, laid out once per text, face,
// size and library; plain Latin-range text straight from the character map as one glyph run,
// everything else through the text formatter; shortened with a trailing "…" when it does not
// fit. Buffers, arrays and the glyph run are reused and only grow.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextAbschnitt.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"
#include "ui/controls/base/TextElement.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/GlyphRun.h"

namespace varnek::text {
class Schrift;
class Schriftbibliothek;
}  // namespace varnek::text

namespace varnek::ui {

class Zelltext : public FrameworkElement {
public:
  VARNEK_TYP(Zelltext, FrameworkElement)

private:
  static void AusrichtungRueckruf(VarnekObject& o, const text::TextAusrichtung&, const text::TextAusrichtung&);

public:
  static constexpr std::int32_t kHoechstLaenge = 4096;
  static constexpr std::int32_t kHoechstSchritte = 32;
  static constexpr char16_t kEllipse = u'\u2026';

  // Links to Ende; the cell never justifies.
  static bool IstAusrichtung(const text::TextAusrichtung& a) {
    return static_cast<std::int32_t>(a) >= 0 && static_cast<std::int32_t>(a) <= 4;
  }
  static inline VarnekProperty<text::TextAusrichtung>* const TextAlignmentProperty =
      VarnekProperty<text::TextAusrichtung>::Register<Zelltext>(
          "TextAlignment", PropertyMetadata<text::TextAusrichtung>(text::TextAusrichtung::Anfang)
                               .MitPruefe(&IstAusrichtung)
                               .MitGeaendert(&AusrichtungRueckruf));

  // The characters the fast path draws without shaping.
  static constexpr bool IstEinfach(char16_t c) noexcept {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xAC) || (c >= 0xAE && c <= 0x24F) ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x20A0 && c <= 0x20CF);
  }
  // Unicode white space: no cut point for trimming.
  static constexpr bool IstLeerraum(char16_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
  }

  Zelltext();
  ~Zelltext() override;

  // Owner thread only. Keeps at most 4096 units without splitting a pair at the end; CR LF,
  // CR, LF, tab, U+2028 and U+2029 become one blank each. An unchanged text changes nothing.
  void SetzeText(std::u16string_view text);
  // The current text (kept until the next change).
  const std::u16string& Text() const;
  std::u16string_view Zeichen() const noexcept { return {puffer_.data(), static_cast<std::size_t>(laenge_)}; }

  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung a) { SetValue(TextAlignmentProperty, a); }

  // --- what the layout holds (read by tests and the calendar's cells) --------------------
  std::int64_t Textversion() const noexcept { return version_; }
  bool Vorbereitet() const noexcept { return schrift_ && bereitet_ == version_; }
  // Preparations that did work (a kept layout does not count).
  std::int64_t Vorbereitungen() const noexcept { return vorbereitungen_; }
  // Every call of the text formatter, the ellipsis's included.
  std::int64_t Formatierungen() const noexcept { return formatierungen_; }
  bool Schnell() const noexcept { return schnell_; }
  const std::shared_ptr<const text::Schrift>& Schrift() const noexcept { return schrift_; }
  double Grundlinie() const noexcept { return grundlinie_; }
  double Zeilenhoehe() const noexcept { return zeilenhoehe_; }
  // The advance up to the end of the last character other than U+0020.
  double Textbreite() const noexcept { return textbreite_; }
  double Vorschub() const noexcept { return vorschub_; }
  // Fast path: glyph ids and x positions of the text's characters.
  std::span<const std::int32_t> Glyphen() const noexcept {
    return {glyphen_.data(), schnell_ ? static_cast<std::size_t>(laenge_) : 0};
  }
  std::span<const Point> Positionen() const noexcept {
    return {positionen_.data(), schnell_ ? static_cast<std::size_t>(laenge_) : 0};
  }
  std::size_t Kapazitaet() const noexcept { return glyphen_.size(); }
  const std::shared_ptr<GlyphRun>& Lauf() const noexcept { return lauf_; }
  std::int32_t Auslassungsglyphe() const noexcept { return auslassungsGlyphe_; }
  const std::shared_ptr<const text::TextLayout>& Layout() const noexcept { return layout_; }

  bool Gekuerzt() const noexcept { return gekuerzt_; }
  // Characters shown before the ellipsis.
  std::int32_t GezeigteZeichen() const noexcept { return gekuerzt_ ? gezeigt_ : laenge_; }
  // Fast path: the end of the shown characters; full path: the width of the trimmed layout.
  double GekuerzteBreite() const noexcept { return gekuerzteBreite_; }
  const std::shared_ptr<const text::TextLayout>& GekuerztesLayout() const noexcept { return gekuerztLayout_; }
  // The ellipsis glyph's advance, or the width of "…" laid out when the face has none.
  double Auslassungsbreite();
  // What a draw covers: the trimmed width plus the ellipsis, else the text width.
  double Zeichenbreite();

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void OnRender(DrawingContext& kontext) override;
  bool BleibtUngespiegelt() const override { return true; }
  void SchreibrichtungGeaendert(ui::FlowDirection alt, ui::FlowDirection neu) override;

private:
  friend class TextElement;
  // Called when one of the cell's effective font values changes.
  void SchriftwerteGeaendert() noexcept { ++schriftStand_; }
  bool Bereite();
  void BereiteText();
  bool SetzeSchnell();
  void Kuerze(double breite);
  void KuerzeSchnell(double breite);
  void KuerzeVoll(double breite);
  void Wachse(std::size_t bedarf);
  std::shared_ptr<const text::Schrift> WaehleSchrift();
  const std::shared_ptr<const text::TextLayout>& Auslassung();
  std::shared_ptr<const text::TextLayout> Formatiere(std::u16string_view text);
  void ZeichneAuslassung(DrawingContext& kontext, const TextElement::Pinsel& pinsel, double x, double y);

  std::vector<char16_t> puffer_;
  std::int32_t laenge_ = 0;
  std::int64_t version_ = 0;
  mutable std::u16string kopie_;
  mutable bool kopieGueltig_ = true;

  std::shared_ptr<const text::Schrift> schrift_;
  double groesse_ = 0;
  std::shared_ptr<text::Schriftbibliothek> bibliothek_;
  std::int64_t bereitet_ = -1;
  double grundlinie_ = 0, zeilenhoehe_ = 0, textbreite_ = 0, vorschub_ = 0;
  bool schnell_ = false;
  std::shared_ptr<const text::TextLayout> layout_;

  // Fast path: one entry more than the text, for the ellipsis a trimmed draw puts after it.
  std::vector<std::int32_t> glyphen_;
  std::vector<Point> positionen_;
  std::shared_ptr<GlyphRun> lauf_;
  std::int32_t auslassungsGlyphe_ = 0;
  double auslassungsVorschub_ = 0;

  double letzteBreite_ = std::nan("");
  bool gekuerzt_ = false;
  std::int32_t gezeigt_ = 0;
  double gekuerzteBreite_ = 0;
  std::shared_ptr<const text::TextLayout> gekuerztLayout_;
  std::u16string kandidat_;
  // "…" alone, for faces without the glyph and for the full path when nothing else fits.
  std::shared_ptr<const text::TextLayout> auslassung_;
  std::vector<std::shared_ptr<GlyphRun>> auslassungsLaeufe_;

  // The face for the font values of the last preparation, kept while they stay.
  struct Schriftwahl {
    bool Gueltig = false;
    std::shared_ptr<text::Schriftbibliothek> Bibliothek;
    std::u16string Familie, Variationen;
    std::int32_t Gewicht = 0, Breite = 0;
    ui::FontStyle Stil = ui::FontStyle::Normal;
    std::shared_ptr<const text::Schrift> Schrift;
  } wahl_;
  std::u16string themaFamilie_;
  // Changes of the font values, and their count at the last choice: while they match and no
  // value came from the theme (which may change under the cell), the face is not read again.
  std::uint32_t schriftStand_ = 0, gewaehltStand_ = 0;
  bool themaAbhaengig_ = true;
  // What the glyph run was last filled from: a draw of the same state leaves it as it is.
  struct Laufstand {
    std::int64_t Vorbereitung = -1;
    std::int32_t Gezeigt = -1;
    bool Gekuerzt = false;
    double Breite = 0;
    Point Ursprung;
    bool operator==(const Laufstand&) const = default;
  } laufstand_;

  // The alignment as its change hook last saw it: read once, then kept by the hook.
  text::TextAusrichtung ausrichtung_ = text::TextAusrichtung::Anfang;
  bool ausrichtungGelesen_ = false;
  // SetzeText reported the cell for redrawing, and no draw came since.
  bool textGemeldet_ = false;

  std::int64_t vorbereitungen_ = 0;
  std::int64_t formatierungen_ = 0;
};

}  // namespace varnek::ui
