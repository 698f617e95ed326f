/*
 * Turns a plain text or a list of inlines into one cached layout, then measures, arranges and
 * draws from it. Measure and arrange both go through Setze, which hands over to SetzeInlines as
 * soon as the block holds an inline; both compare text, font and layout settings with those stored
 * beside layout_ and format again when the stored layout cannot serve. Plain text that overflows
 * can be shortened with an ellipsis, while inline content yields sections that are coloured one by
 * one. OnRender formats nothing and draws the last layout, so a Setze must come before it.
 */
#include "ui/controls/base/TextBlock.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "basis/Fehler.h"
#include "text/TextZeichner.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Pfadkuerzung.h"
#include "ui/controls/base/Verweisflaeche.h"
#include "ui/graphics/DoppelGleich.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

namespace {

// Used to drop blanks before an ellipsis. The range ends at 0x200A, so the zero-width space 0x200B
// does not count as white space.
bool IstLeerraum(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

// --- inline collection ------------------------------------------------------------------

const std::shared_ptr<Inline>& InlineCollection::operator[](std::int32_t index) const {
  if (index < 0 || index >= Count()) throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
  return liste_[static_cast<std::size_t>(index)];
}

const std::shared_ptr<Inline>& InlineCollection::Iterator::operator*() const {
  // stand_ was copied when the iterator was made, so an insert or removal since then shows as a
  // difference before a possibly stale index is used. operator== compares positions only and does
  // not notice a change.
  if (stand_ != liste_->stand_) throw basis::OperationFehler("Die Inline-Liste wurde während des Durchlaufs geändert.");
  return liste_->liste_[i_];
}

InlineCollection::Iterator& InlineCollection::Iterator::operator++() {
  if (stand_ != liste_->stand_) throw basis::OperationFehler("Die Inline-Liste wurde während des Durchlaufs geändert.");
  ++i_;
  return *this;
}

void InlineCollection::Add(std::shared_ptr<Inline> element) { Insert(Count(), std::move(element)); }

void InlineCollection::Insert(std::int32_t index, std::shared_ptr<Inline> element) {
  besitzer_.PruefeZugriff();
  if (!element) throw basis::ArgumentNullFehler("element");
  // index == Count() is allowed and appends: with 3 elements, 3 is valid here, while RemoveAt
  // stops at 2.
  if (index < 0 || index > Count()) throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
  liste_.insert(liste_.begin() + index, std::move(element));
  Geaendert();
}

void InlineCollection::RemoveAt(std::int32_t index) {
  besitzer_.PruefeZugriff();
  if (index < 0 || index >= Count()) throw basis::BereichFehler("Index ausserhalb der Elemente.", "index");
  liste_.erase(liste_.begin() + index);
  Geaendert();
}

void InlineCollection::Clear() {
  besitzer_.PruefeZugriff();
  // Clearing an empty list changes nothing, so running iterators stay valid and the block keeps
  // its layout.
  if (liste_.empty()) return;
  liste_.clear();
  Geaendert();
}

void InlineCollection::Geaendert() {
  // Two counters move on a change: stand_ ends running iterators, and the block's inlineVersion_
  // outdates its cached inline layout.
  ++stand_;
  besitzer_.InlinesGeaendert();
}

// --- text block -------------------------------------------------------------------------

const TextBlock::Textzeiger& TextBlock::LeererText() {
  // Built on the first call, so the static initialiser of TextProperty can already use it as the
  // default value.
  static const Textzeiger leer = std::make_shared<const std::u16string>();
  return leer;
}

// Replacing null here is what lets Text() and Setze dereference the stored pointer without a
// check.
TextBlock::Textzeiger TextBlock::BegrenzeText(VarnekObject&, const Textzeiger& t) { return t ? t : LeererText(); }

void TextBlock::TextRueckruf(VarnekObject& o, const Textzeiger&, const Textzeiger& neu) {
  auto& b = static_cast<TextBlock&>(o);
  b.Automation().Setze(AutomationFeld::Name, neu ? *neu : std::u16string());
  b.Markiere(true);
  b.InvalidateVisual();
  b.InhaltGeaendert();
}

TextBlock::TextBlock() { Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Text); }

TextBlock::~TextBlock() = default;

void TextBlock::InlinesGeaendert() {
  // The version only grows, so a layout built for an earlier state of the list can never match
  // again in SetzeInlines or Inhalt.
  ++inlineVersion_;
  Markiere(true);
  InvalidateVisual();
  InhaltGeaendert();
}

void TextBlock::SchreibrichtungGeaendert(ui::FlowDirection, ui::FlowDirection) {
  Markiere(true);
  InvalidateVisual();
}

// Anfang counts as left only while the direction is not right to left. For such alignments a
// layout made without a width limit can be drawn as it is; the others need the width to place
// their lines.
bool TextBlock::LinksBuendig(text::TextAusrichtung a) const {
  return a == text::TextAusrichtung::Links ||
         (a == text::TextAusrichtung::Anfang && FlowDirection() != ui::FlowDirection::RightToLeft);
}

text::TextFormatierer TextBlock::Formatierer() const {
  return text::TextFormatierer(TextElement::WirksameBibliothek(this),
                               FlowDirection() == ui::FlowDirection::RightToLeft);
}

std::shared_ptr<const text::TextLayout> TextBlock::Formatiere(std::u16string_view text,
                                                              const std::shared_ptr<const text::Schrift>& schrift,
                                                              double groesse, double breite, text::TextAusrichtung a) {
  // Counts each formatter call made through this helper; SetzeInlines calls the formatter directly
  // and raises the counter itself.
  ++formatierungen_;
  return Formatierer().Formatiere(text, schrift, groesse, breite, a);
}

Size TextBlock::MeasureOverride(Size verfuegbar) {
  // Without wrapping or trimming the available width has no influence on the layout, so infinity
  // is passed and the same layout serves whatever width is offered.
  const bool begrenzt = TextWrapping() == ui::TextWrapping::Wrap || TextTrimming() != ui::TextTrimming::None;
  const double breite = begrenzt ? verfuegbar.Width : std::numeric_limits<double>::infinity();
  const auto& layout = Setze(breite);
  if (!layout) return {0, 0};
  // The wish is capped at the offered width: a layout 140 wide with 100 available reports 100,
  // with its height unchanged.
  return {std::min(layout->Breite(), verfuegbar.Width), layout->Hoehe()};
}

Size TextBlock::ArrangeOverride(Size endgroesse) {
  // Unlike in measure, alignment counts here, because a centred or right-aligned line can be
  // placed only once the final width is known. Otherwise infinity is passed again and the layout
  // from measure is reused.
  const bool begrenzt = TextWrapping() == ui::TextWrapping::Wrap || TextTrimming() != ui::TextTrimming::None ||
                        !LinksBuendig(TextAlignment());
  Setze(begrenzt ? endgroesse.Width : std::numeric_limits<double>::infinity());
  AktualisiereVerweise(endgroesse);
  return endgroesse;
}

void TextBlock::LeereCache() {
  // Each cache test asks for layout_ first, so the other stored inputs may stay as they are.
  layout_ = nullptr;
  gezeigt_ = nullptr;
}

const std::shared_ptr<const text::TextLayout>& TextBlock::Setze(double x) {
  // Any inline at all takes precedence over the Text property.
  if (!inlines_.Leer()) return SetzeInlines(x);
  // Sections left from earlier inline content would make OnRender colour plain text by section, so
  // they go together with their layout.
  if (!abschnitte_.empty()) {
    abschnitte_.clear();
    LeereCache();
  }
  const auto schrift = EigeneSchrift();
  if (!schrift) {
    LeereCache();
    return layout_;
  }
  const double groesse = TextElement::WirksameGroesse(this);
  const text::TextAusrichtung a = TextAlignment();
  const ui::TextWrapping w = TextWrapping();
  const ui::TextTrimming t = TextTrimming();
  const Textzeiger text = TextZeiger();
  // The pointers are compared first, which spares the character comparison when the text object is
  // the same; a new object with equal characters still matches.
  const bool gleicheQuelle = layout_ && quelle_ && (quelle_ == text || *quelle_ == *text) && schrift_ == schrift &&
                             groesse_ == groesse && a == ausrichtung_ && w == umbruch_ && t == kuerzung_;
  // Exact hit.
  if (gleicheQuelle && GleichOderNaN(x, breite_)) return layout_;
  // A layout made without a width limit serves every wider width.
  if (gleicheQuelle && w == ui::TextWrapping::NoWrap && LinksBuendig(a) && gezeigt_ == quelle_ &&
      (!std::isfinite(x) || x >= layout_->Breite())) {
    // gezeigt_ == quelle_ above means the layout holds the untrimmed text. If it is 80 wide, a
    // width of 200 reuses it and 60 does not. Storing x makes the next call with this width an
    // exact hit.
    breite_ = x;
    return layout_;
  }
  // Unwrapped text is first formatted without a limit, to learn its natural width for the overflow
  // test below.
  const double grenze = w == ui::TextWrapping::Wrap ? x : std::numeric_limits<double>::infinity();
  auto layout = Formatiere(*text, schrift, groesse, grenze, a);
  // Sharing the pointer with quelle_ marks the text as untrimmed; trimming below replaces it.
  Textzeiger gezeigt = text;
  if (w == ui::TextWrapping::NoWrap) {
    const bool ueberlauf = std::isfinite(x) && x < layout->Breite();
    // Trimming takes place only without wrapping. Overflowing text with trimming None keeps the
    // unlimited layout, whatever its alignment.
    if (ueberlauf && t != ui::TextTrimming::None) {
      Gekuerzt g = t == ui::TextTrimming::PathEllipsis ? KuerzePfad(text, schrift, groesse, x)
                                                       : Kuerze(*text, schrift, groesse, x);
      gezeigt = std::move(g.Text);
      // The shortened layout was made without a width, which is enough for left-aligned text;
      // other alignments need a second pass with x.
      layout = LinksBuendig(a) ? std::move(g.Layout) : Formatiere(*gezeigt, schrift, groesse, x, a);
    } else if (!ueberlauf && std::isfinite(x) && !LinksBuendig(a)) {
      layout = Formatiere(*text, schrift, groesse, x, a);
    }
  }
  layout_ = std::move(layout);
  gezeigt_ = std::move(gezeigt);
  quelle_ = text;
  schrift_ = schrift;
  groesse_ = groesse;
  breite_ = x;
  ausrichtung_ = a;
  umbruch_ = w;
  kuerzung_ = t;
  InvalidateVisual();
  return layout_;
}

TextBlock::Gekuerzt TextBlock::Kuerze(const std::u16string& text, const std::shared_ptr<const text::Schrift>& schrift,
                                      double groesse, double breite) {
  const auto unbegrenzt = std::numeric_limits<double>::infinity();
  Gekuerzt ergebnis;
  // The ellipsis alone is the starting result and is returned even when it is wider than breite,
  // as no shorter candidate exists.
  ergebnis.Text = std::make_shared<const std::u16string>(1, kEllipse);
  ergebnis.Layout = Formatiere(*ergebnis.Text, schrift, groesse, unbegrenzt, text::TextAusrichtung::Anfang);
  // Binary search over the prefix length: unten is the longest length that fitted so far, oben the
  // longest not yet ruled out.
  std::size_t unten = 0, oben = text.size();
  std::u16string kandidat;
  for (std::int32_t schritt = 0; schritt < kHoechstSchritte; ++schritt) {
    // Rounding up keeps the search moving. With 10 characters it tries 5; if that fits, (5 + 10 +
    // 1) / 2 = 8; if that is too wide, oben becomes 7 and 6 is next.
    std::size_t mitte = (unten + oben + 1) / 2;
    // Never cut inside a pair; a text may also begin with a lone low half (0 must not wrap).
    if (mitte > unten && mitte < text.size() && text[mitte] >= 0xDC00 && text[mitte] <= 0xDFFF) --mitte;
    // Nothing longer is left to try, as when both bounds are 7 and the middle is 7 again. An empty
    // text ends here at once.
    if (mitte <= unten) break;
    // Only the candidate loses its trailing blanks; the bounds go on with mitte. A prefix of "abc
    // " is thus measured as "abc…".
    std::size_t ende = mitte;
    while (ende > 0 && IstLeerraum(text[ende - 1])) --ende;
    kandidat.assign(text, 0, ende);
    kandidat.push_back(kEllipse);
    auto layout = Formatiere(kandidat, schrift, groesse, unbegrenzt, text::TextAusrichtung::Anfang);
    if (breite >= layout->Breite()) {
      // Layout and text are replaced together, so the result always describes one and the same
      // string.
      ergebnis.Layout = std::move(layout);
      ergebnis.Text = std::make_shared<const std::u16string>(kandidat);
      unten = mitte;
    } else {
      oben = mitte - 1;
    }
  }
  return ergebnis;
}

TextBlock::Gekuerzt TextBlock::KuerzePfad(const Textzeiger& text, const std::shared_ptr<const text::Schrift>& schrift,
                                          double groesse, double breite) {
  const auto unbegrenzt = std::numeric_limits<double>::infinity();
  // Every distinct candidate is formatted once in this call.
  std::unordered_map<std::u16string, std::shared_ptr<const text::TextLayout>> gemessen;
  auto mass = [&](std::u16string_view kandidat) {
    // The map needs a key that owns its characters, since the view may not outlive this call.
    std::u16string schluessel(kandidat);
    auto it = gemessen.find(schluessel);
    if (it == gemessen.end())
      it = gemessen
               .emplace(std::move(schluessel),
                        Formatiere(kandidat, schrift, groesse, unbegrenzt, text::TextAusrichtung::Anfang))
               .first;
    return it->second->Breite();
  };
  Gekuerzt ergebnis;
  ergebnis.Text = Pfadkuerzung::Kuerze(text, breite, mass);
  auto it = gemessen.find(*ergebnis.Text);
  // The chosen text has usually been measured already, so its layout is taken over; it is
  // formatted here only if the shortening returned a text it never measured.
  ergebnis.Layout = it != gemessen.end()
                        ? it->second
                        : Formatiere(*ergebnis.Text, schrift, groesse, unbegrenzt, text::TextAusrichtung::Anfang);
  return ergebnis;
}

std::u16string TextBlock::BaueText(std::vector<InlineAbschnitt>& abschnitte) const {
  std::u16string text;
  text.reserve(16);
  abschnitte.clear();
  // One counter runs through the whole walk, nested inlines included, so the limit holds for the
  // block and not for each top-level inline.
  std::int32_t besuche = 0;
  for (const auto& element : inlines_) {
    if (besuche > Inline::kHoechstBesuche) break;
    element->Sammle(text, abschnitte, besuche);
  }
  return text;
}

std::shared_ptr<const text::Schrift> TextBlock::EigeneSchrift() {
  const std::u16string& familie = TextElement::Lies(*this, FontFamilyProperty);
  // An empty family stands for the theme's, which may change under the block: not remembered.
  if (familie.empty()) return TextElement::LoeseSchrift(this);
  auto bibliothek = TextElement::WirksameBibliothek(this);
  const std::u16string& variationen = TextElement::Lies(*this, FontVariationsProperty);
  const std::int32_t gewicht = FontWeight(), breite = FontStretch();
  const ui::FontStyle stil = FontStyle();
  Schriftwahl& w = wahl_;
  // Gueltig, not Schrift, tells whether the memo is filled, so a search that found no face is
  // remembered too and is not repeated until a value or the library changes.
  if (w.Gueltig && w.Bibliothek == bibliothek && w.Gewicht == gewicht && w.Breite == breite && w.Stil == stil &&
      w.Familie == familie && w.Variationen == variationen)
    return w.Schrift;
  w.Schrift = TextElement::LoeseSchrift(this, familie, gewicht, stil, breite, variationen);
  w.Bibliothek = std::move(bibliothek);
  w.Familie = familie;
  w.Variationen = variationen;
  w.Gewicht = gewicht;
  w.Breite = breite;
  w.Stil = stil;
  w.Gueltig = true;
  return w.Schrift;
}

// Checks the font side of the inline cache, which inlineVersion_ does not cover: library, face and
// size can change while the list stays the same.
bool TextBlock::FormatGleich() {
  if (bibliothek_ != TextElement::WirksameBibliothek(this) || formate_.empty()) return false;
  if (abschnitte_.empty()) {
    // Content without sections was formatted with a single entry, so only that one is compared.
    return EigeneSchrift() == formate_[0].Schrift && TextElement::WirksameGroesse(this) == formate_[0].Groesse;
  }
  if (formate_.size() != abschnitte_.size()) return false;
  const auto schrift = EigeneSchrift();
  const double groesse = TextElement::WirksameGroesse(this);
  for (const auto& f : formate_)
    if (f.Schrift != schrift || f.Groesse != groesse) return false;
  return true;
}

const std::shared_ptr<const text::TextLayout>& TextBlock::SetzeInlines(double x) {
  const text::TextAusrichtung a = TextAlignment();
  const ui::TextWrapping w = TextWrapping();
  if (layout_ && cacheVersion_ == inlineVersion_ && GleichOderNaN(x, breite_) && a == ausrichtung_ && w == umbruch_ &&
      FormatGleich())
    return layout_;
  auto text = std::make_shared<const std::u16string>(BaueText(abschnitte_));
  // Sections take the block's own font values.
  const auto schrift = EigeneSchrift();
  const double groesse = TextElement::WirksameGroesse(this);
  if (!schrift) {
    LeereCache();
    // inlineVersion_ starts at 0 and only grows, so -1 matches no version and the next call tries
    // again.
    cacheVersion_ = -1;
    return layout_;
  }
  formate_.clear();
  if (abschnitte_.empty()) {
    // Even content without sections gets one entry, which carries face and size to the formatter
    // and gives FormatGleich something to compare.
    formate_.push_back({.Laenge = 0, .Schrift = schrift, .Groesse = groesse, .Kennung = 0});
  } else {
    // Kennung is the section's index, the same index under which OnRender stores that section's
    // brush in pinsel_.
    for (std::size_t i = 0; i < abschnitte_.size(); ++i)
      formate_.push_back({.Laenge = abschnitte_[i].Laenge,
                          .Schrift = schrift,
                          .Groesse = groesse,
                          .Kennung = static_cast<std::int32_t>(i)});
  }
  const double grenze = w == ui::TextWrapping::Wrap ? x : std::numeric_limits<double>::infinity();
  const auto formatierer = Formatierer();
  ++formatierungen_;
  auto layout = formatierer.Formatiere(std::u16string_view(*text), formate_, grenze, a, text::AbsatzForm{});
  // The first pass gave the natural width; only when the line fits is it formatted again with x,
  // to align it. An overflowing line keeps the first layout.
  if (w == ui::TextWrapping::NoWrap && !LinksBuendig(a) && std::isfinite(x) && x >= layout->Breite()) {
    ++formatierungen_;
    layout = formatierer.Formatiere(std::u16string_view(*text), formate_, x, a, text::AbsatzForm{});
  }
  layout_ = std::move(layout);
  gezeigt_ = text;
  breite_ = x;
  cacheVersion_ = inlineVersion_;
  ausrichtung_ = a;
  umbruch_ = w;
  bibliothek_ = formatierer.Bibliothek();
  // Setze needs quelle_ for a cache hit, so clearing it keeps this layout from being taken for one
  // of the plain text, even if the inlines produced no sections.
  quelle_ = nullptr;
  schrift_ = nullptr;
  // The accessible name follows the built text here, since the Text property is not what is shown.
  Automation().Setze(AutomationFeld::Name, *text);
  InvalidateVisual();
  return layout_;
}

TextBlock::Textzeiger TextBlock::Inhalt() const {
  if (!inlines_.Leer()) {
    if (layout_ && gezeigt_ && cacheVersion_ == inlineVersion_) return gezeigt_;
    // A scratch list takes the sections, so that asking for the content leaves the block's own
    // sections, which belong to the cached layout, untouched.
    std::vector<InlineAbschnitt> abschnitte;
    return std::make_shared<const std::u16string>(BaueText(abschnitte));
  }
  const Textzeiger text = TextZeiger();
  // The shown text, possibly shortened, is returned only while it stems from the current Text;
  // after a change the full new text is returned until the next Setze.
  if (layout_ && abschnitte_.empty() && gezeigt_ && quelle_ && (quelle_ == text || *quelle_ == *text)) return gezeigt_;
  return text;
}

TextElement::Pinsel TextBlock::VerweisFarbe(const Verweiselement* v) const {
  TextElement::Pinsel p;
  // The link's own foreground wins over each state, disabled included.
  if (v && v->Vordergrund) return v->Vordergrund;
  if (v && v->IstAktiviert() && IsEnabled()) {
    // The order sets the priority: pressed, then visited, then hovered. A visited link under the
    // pointer therefore keeps its visited colour. In each case the link's own brush goes before
    // the theme's.
    if (v->Gedrueckt) {
      p = v->GedruecktPinsel ? v->GedruecktPinsel : v->Pinsel;
      if (!p) TryFindResource(&ThemeFarben::VerweisGedrueckt, p);
    } else if (v->IstBesucht()) {
      p = v->BesuchtPinsel;
      if (!p) TryFindResource(&ThemeFarben::VerweisBesucht, p);
    } else if (v->Ueber) {
      p = v->Pinsel;
      if (!p) TryFindResource(&ThemeFarben::VerweisUeber, p);
    } else {
      p = v->Pinsel;
      if (!p) TryFindResource(&ThemeFarben::Verweis, p);
    }
  } else if (v) {
    p = v->AusPinsel;
    if (!p) TryFindResource(&ThemeFarben::TextAus, p);
  }
  // Reached without a brush when v is null or the theme lookup found nothing; the link then looks
  // like the surrounding text.
  return p ? p : TextElement::WirksamerVordergrund(this);
}

void TextBlock::OnRender(DrawingContext& kontext) {
  if (!layout_) return;
  if (abschnitte_.empty()) {
    text::TextZeichner::DrawTextLayout(&kontext, TextElement::WirksamerVordergrund(this), layout_.get(), {0, 0});
    return;
  }
  // The buffer only grows and is kept between draws, so it can be longer than the section list;
  // the span below passes just the entries in use.
  if (pinsel_.size() < abschnitte_.size()) pinsel_.resize(abschnitte_.size());
  const TextElement::Pinsel eigener = Foreground();
  const TextElement::Pinsel zeichenfarbe = eigener ? eigener : TextElement::WirksamerVordergrund(this);
  for (std::size_t i = 0; i < abschnitte_.size(); ++i) {
    const Inline* element = abschnitte_[i].Element.get();
    Verweiselement* verweis = element ? const_cast<Inline*>(element)->AlsVerweis() : nullptr;
    pinsel_[i] = verweis ? VerweisFarbe(verweis) : zeichenfarbe;
  }
  text::TextZeichner::DrawTextLayout(&kontext, std::span(pinsel_.data(), abschnitte_.size()), layout_.get(), {0, 0});
  ZeichneUnterstreichungen(kontext);
}

void TextBlock::AlsTextanzeige() {
  ContentPresenter::SetzeTextanzeige(
      {[] { return FrameworkElement::Neu<TextBlock>(); },
       [](FrameworkElement& e, const std::u16string& text) { static_cast<TextBlock&>(e).SetText(text); }});
}

}  // namespace varnek::ui
