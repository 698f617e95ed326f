#pragma once
// Read-only text: a plain Text or the text of its inline content, on one line or wrapped,
// trimmed with an ellipsis or shortened as a path when it does not fit, aligned in its width
// and drawn with the inherited text properties. Formatting (shaping and line breaking) runs
// only when an input of the cached layout changed; a layout made without a width limit serves
// every wider width when nothing depends on the width.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextAbschnitt.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"
#include "ui/controls/base/TextElement.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

enum class TextWrapping : std::uint8_t { NoWrap = 0, Wrap = 1 };
enum class TextTrimming : std::uint8_t { None = 0, CharacterEllipsis = 1, PathEllipsis = 2 };
inline std::span<const std::string_view> Namen(TextWrapping) {
  static constexpr std::string_view namen[] = {"NoWrap", "Wrap"};
  return namen;
}
inline std::span<const std::string_view> Namen(TextTrimming) {
  static constexpr std::string_view namen[] = {"None", "CharacterEllipsis", "PathEllipsis"};
  return namen;
}

class Inline;
class Verweiselement;
class TextBlock;

// One stretch of a block's built text and the inline it came from.
struct InlineAbschnitt {
  std::shared_ptr<Inline> Element;
  std::int32_t Start = 0;
  std::int32_t Laenge = 0;
};

// Inline content of a text block. The program builds no inline type of its own; an inline
// contributes its text and its sections when the block walks its content.
class Inline : public std::enable_shared_from_this<Inline> {
public:
  static constexpr std::int32_t kHoechstBesuche = 100000;

  virtual ~Inline() = default;
  // Appends the text and the sections; `besuche` counts every inline of the walk, nested ones
  // included, and an inline adds nothing once it passed kHoechstBesuche.
  virtual void Sammle(std::u16string& text, std::vector<InlineAbschnitt>& abschnitte, std::int32_t& besuche) = 0;
  // A link answers itself.
  virtual Verweiselement* AlsVerweis() noexcept { return nullptr; }
};

// The inlines of one block, in order. Every change raises the block's inline version; a walk
// over the list fails when the list changes under it.
class InlineCollection {
public:
  explicit InlineCollection(TextBlock& besitzer) : besitzer_(besitzer) {}
  InlineCollection(const InlineCollection&) = delete;
  InlineCollection& operator=(const InlineCollection&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
  bool Leer() const noexcept { return liste_.empty(); }
  const std::shared_ptr<Inline>& operator[](std::int32_t index) const;
  void Add(std::shared_ptr<Inline> element);
  void Insert(std::int32_t index, std::shared_ptr<Inline> element);
  void RemoveAt(std::int32_t index);
  void Clear();

  class Iterator {
  public:
    Iterator(const InlineCollection* liste, std::size_t i) : liste_(liste), i_(i), stand_(liste->stand_) {}
    const std::shared_ptr<Inline>& operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& b) const noexcept { return i_ == b.i_; }

  private:
    const InlineCollection* liste_;
    std::size_t i_;
    std::uint64_t stand_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, liste_.size()}; }

private:
  void Geaendert();

  TextBlock& besitzer_;
  std::vector<std::shared_ptr<Inline>> liste_;
  std::uint64_t stand_ = 0;
};

class TextBlock : public FrameworkElement {
public:
  VARNEK_TYP(TextBlock, FrameworkElement)

  class Verweisflaeche;
  using Textzeiger = std::shared_ptr<const std::u16string>;

  // Makes text blocks the content presenter's text display; the program calls it once at start-up.
  static void AlsTextanzeige();

private:
  static Textzeiger BegrenzeText(VarnekObject&, const Textzeiger& t);
  static void TextRueckruf(VarnekObject& o, const Textzeiger&, const Textzeiger& neu);
  template <typename T>
  static void Messen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(true);
  }
  template <typename T>
  static void Anordnen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(false);
  }

public:
  static const Textzeiger& LeererText();
  static constexpr char16_t kEllipse = u'\u2026';
  static constexpr std::int32_t kHoechstSchritte = 32;

  // Never none: none reads back as the empty text.
  static inline VarnekProperty<Textzeiger>* const TextProperty = VarnekProperty<Textzeiger>::Register<TextBlock>(
      "Text", PropertyMetadata<Textzeiger>(LeererText()).MitBegrenze(&BegrenzeText).MitGeaendert(&TextRueckruf));
  static inline VarnekProperty<ui::TextWrapping>* const TextWrappingProperty =
      VarnekProperty<ui::TextWrapping>::Register<TextBlock>(
          "TextWrapping", PropertyMetadata<ui::TextWrapping>(ui::TextWrapping::NoWrap)
                              .MitPruefe([](const ui::TextWrapping& w) { return static_cast<std::uint8_t>(w) < 2; })
                              .MitGeaendert(&Messen<ui::TextWrapping>));
  static inline VarnekProperty<ui::TextTrimming>* const TextTrimmingProperty =
      VarnekProperty<ui::TextTrimming>::Register<TextBlock>(
          "TextTrimming", PropertyMetadata<ui::TextTrimming>(ui::TextTrimming::None)
                              .MitPruefe([](const ui::TextTrimming& t) { return static_cast<std::uint8_t>(t) < 3; })
                              .MitGeaendert(&Messen<ui::TextTrimming>));
  static inline VarnekProperty<text::TextAusrichtung>* const TextAlignmentProperty =
      VarnekProperty<text::TextAusrichtung>::Register<TextBlock>(
          "TextAlignment", PropertyMetadata<text::TextAusrichtung>(text::TextAusrichtung::Anfang)
                               .MitPruefe([](const text::TextAusrichtung& a) {
                                 return static_cast<std::int32_t>(a) >= 0 && static_cast<std::int32_t>(a) <= 5;
                               })
                               .MitGeaendert(&Anordnen<text::TextAusrichtung>));

  // The inherited text properties, the very objects of TextElement.
  static inline VarnekProperty<TextElement::Pinsel>* const ForegroundProperty = TextElement::ForegroundProperty;
  static inline VarnekProperty<std::u16string>* const FontFamilyProperty = TextElement::FontFamilyProperty;
  static inline VarnekProperty<double>* const FontSizeProperty = TextElement::FontSizeProperty;
  static inline VarnekProperty<std::int32_t>* const FontWeightProperty = TextElement::FontWeightProperty;
  static inline VarnekProperty<ui::FontStyle>* const FontStyleProperty = TextElement::FontStyleProperty;
  static inline VarnekProperty<std::int32_t>* const FontStretchProperty = TextElement::FontStretchProperty;
  static inline VarnekProperty<std::u16string>* const FontVariationsProperty = TextElement::FontVariationsProperty;

  TextBlock();
  ~TextBlock() override;

  const std::u16string& Text() const { return *GetValue(TextProperty); }
  Textzeiger TextZeiger() const { return GetValue(TextProperty); }
  void SetText(std::u16string_view t) { SetValue(TextProperty, std::make_shared<const std::u16string>(t)); }
  void SetText(Textzeiger t) { SetValue(TextProperty, std::move(t)); }
  ui::TextWrapping TextWrapping() const { return GetValue(TextWrappingProperty); }
  void SetTextWrapping(ui::TextWrapping w) { SetValue(TextWrappingProperty, w); }
  ui::TextTrimming TextTrimming() const { return GetValue(TextTrimmingProperty); }
  void SetTextTrimming(ui::TextTrimming t) { SetValue(TextTrimmingProperty, t); }
  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung a) { SetValue(TextAlignmentProperty, a); }
  TextElement::Pinsel Foreground() const { return GetValue(ForegroundProperty); }
  void SetForeground(TextElement::Pinsel p) { SetValue(ForegroundProperty, std::move(p)); }
  double FontSize() const { return GetValue(FontSizeProperty); }
  void SetFontSize(double v) { SetValue(FontSizeProperty, v); }
  std::int32_t FontWeight() const { return GetValue(FontWeightProperty); }
  void SetFontWeight(std::int32_t v) { SetValue(FontWeightProperty, v); }
  std::u16string FontFamily() const { return GetValue(FontFamilyProperty); }
  void SetFontFamily(const std::u16string& v) { SetValue(FontFamilyProperty, v); }
  ui::FontStyle FontStyle() const { return GetValue(FontStyleProperty); }
  void SetFontStyle(ui::FontStyle v) { SetValue(FontStyleProperty, v); }
  std::int32_t FontStretch() const { return GetValue(FontStretchProperty); }
  void SetFontStretch(std::int32_t v) { SetValue(FontStretchProperty, v); }
  std::u16string FontVariations() const { return GetValue(FontVariationsProperty); }
  void SetFontVariations(const std::u16string& v) { SetValue(FontVariationsProperty, v); }

  InlineCollection& Inlines() noexcept { return inlines_; }
  const InlineCollection& Inlines() const noexcept { return inlines_; }
  std::int64_t InlineVersion() const noexcept { return inlineVersion_; }

  // The text as currently shown.
  Textzeiger Inhalt() const;
  // Formats for a width constraint and caches the result; none when no face is found.
  const std::shared_ptr<const text::TextLayout>& Setze(double breite);
  const std::shared_ptr<const text::TextLayout>& Layout() const noexcept { return layout_; }
  const Textzeiger& GezeigterText() const noexcept { return gezeigt_; }
  const std::vector<InlineAbschnitt>& Abschnitte() const noexcept { return abschnitte_; }

  // A formatter over the block's library and direction.
  text::TextFormatierer Formatierer() const;
  // How many times this block formatted text (every call of the formatter counts).
  std::int64_t Formatierungen() const noexcept { return formatierungen_; }
  // An alignment that needs no width to place its lines.
  bool LinksBuendig(text::TextAusrichtung a) const;

  // Character trimming: the longest prefix (trailing white space dropped) that fits with "…".
  struct Gekuerzt {
    std::shared_ptr<const text::TextLayout> Layout;
    Textzeiger Text;
  };
  Gekuerzt Kuerze(const std::u16string& text, const std::shared_ptr<const text::Schrift>& schrift, double groesse,
                  double breite);
  Gekuerzt KuerzePfad(const Textzeiger& text, const std::shared_ptr<const text::Schrift>& schrift, double groesse,
                      double breite);

  // --- link areas ------------------------------------------------------------------------
  static constexpr std::int32_t kHoechstVerweise = 1000;
  void AktualisiereVerweise(Size endgroesse);
  const std::vector<std::shared_ptr<Verweisflaeche>>& Verweise() const noexcept { return verweise_; }
  std::int64_t Baugeneration() const noexcept { return generation_; }
  // The brush a link's text and underline are drawn in.
  TextElement::Pinsel VerweisFarbe(const Verweiselement* verweis) const;

protected:
  // The shown content may have changed.
  virtual void InhaltGeaendert() {}

  void OnRender(DrawingContext& kontext) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  bool BleibtUngespiegelt() const override { return true; }
  void SchreibrichtungGeaendert(ui::FlowDirection alt, ui::FlowDirection neu) override;

private:
  friend class InlineCollection;
  friend class Verweisflaeche;

  std::shared_ptr<const text::TextLayout> Formatiere(std::u16string_view text,
                                                     const std::shared_ptr<const text::Schrift>& schrift,
                                                     double groesse, double breite, text::TextAusrichtung a);
  const std::shared_ptr<const text::TextLayout>& SetzeInlines(double breite);
  bool FormatGleich();
  // The face for the block's own font values; remembered while they and the library stay.
  std::shared_ptr<const text::Schrift> EigeneSchrift();
  // The built text of the inlines; fills the section list.
  std::u16string BaueText(std::vector<InlineAbschnitt>& abschnitte) const;
  void LeereCache();
  void InlinesGeaendert();

  void BaueVerweise();
  void FokusWeiter(std::int64_t generation);
  void EntferneVerweis(std::size_t index);
  void ZeichneUnterstreichungen(DrawingContext& kontext);

  InlineCollection inlines_{*this};
  std::int64_t inlineVersion_ = 0;

  std::shared_ptr<const text::TextLayout> layout_;
  Textzeiger gezeigt_;
  Textzeiger quelle_;
  std::shared_ptr<const text::Schrift> schrift_;
  double groesse_ = 0;
  std::shared_ptr<text::Schriftbibliothek> bibliothek_;
  double breite_ = std::nan("");
  text::TextAusrichtung ausrichtung_ = text::TextAusrichtung::Anfang;
  ui::TextWrapping umbruch_ = ui::TextWrapping::NoWrap;
  ui::TextTrimming kuerzung_ = ui::TextTrimming::None;
  std::int64_t cacheVersion_ = -1;
  std::int64_t formatierungen_ = 0;

  struct Schriftwahl {
    bool Gueltig = false;
    std::shared_ptr<text::Schriftbibliothek> Bibliothek;
    std::u16string Familie, Variationen;
    std::int32_t Gewicht = 0, Breite = 0;
    ui::FontStyle Stil = ui::FontStyle::Normal;
    std::shared_ptr<const text::Schrift> Schrift;
  } wahl_;

  std::vector<InlineAbschnitt> abschnitte_;
  std::vector<text::TextAbschnitt> formate_;
  std::vector<TextElement::Pinsel> pinsel_;

  std::vector<std::shared_ptr<Verweisflaeche>> verweise_;
  std::vector<std::shared_ptr<Verweisflaeche>> bau_;
  std::vector<Rect> rechtecke_;
  std::shared_ptr<const text::TextLayout> verweisLayout_;
  Size verweisGroesse_{std::nan(""), std::nan("")};
  std::int64_t generation_ = 0;
  bool grenzeGemeldet_ = false;
};

// What a link area needs of a link: whether it lives, how it activates, its states and brushes.
// The program builds no link type of its own.
class Verweiselement : public Inline {
public:
  virtual bool Lebt() const { return true; }
  virtual void Ausloesen() = 0;
  virtual bool IstAktiviert() const { return true; }
  virtual bool IstBesucht() const { return false; }
  // Runs after an area took the link's text as its name.
  virtual void NachName(TextBlock::Verweisflaeche&) {}
  Verweiselement* AlsVerweis() noexcept override { return this; }

  // 3 never, 2 while hovered, anything else always underlined.
  std::optional<std::uint8_t> Unterstreichung;
  bool Ueber = false;
  bool Gedrueckt = false;
  TextElement::Pinsel Pinsel, GedruecktPinsel, BesuchtPinsel, AusPinsel;
  // The link's own local foreground, if set.
  TextElement::Pinsel Vordergrund;
};

}  // namespace varnek::ui
