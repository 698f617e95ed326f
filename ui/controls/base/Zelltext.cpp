/*
 * Turns a string into a single line drawn in a cell, doing work only where something changed.
 * SetzeText cleans the text into a buffer and raises version_; measuring runs Bereite, which picks
 * the face and lays the text out, as a plain glyph row where it can and through the text formatter
 * otherwise. Arranging then trims to the final width, and drawing skips a text that is not
 * prepared. bereitet_ ties the layout to version_, so a new text makes the old layout stale;
 * letzteBreite_ and laufstand_ do the same for trimming and the glyph run.
 */
#include "ui/controls/base/Zelltext.h"

#include <algorithm>
#include <array>
#include <limits>

#include "text/Schrift.h"
#include "text/TextZeichner.h"
#include "ui/graphics/DoppelGleich.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {

namespace {

constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

bool IstHoch(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IstTief(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Becomes a blank: the cell has one line.
bool IstZeilenZeichen(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == 0x2028 || c == 0x2029; }

// The slot of a character of the simple ranges in the table below.
constexpr std::int32_t kTafel = 0x250 + 0x18 + 0x30;
// Only for characters IstEinfach accepts; others would land in a wrong slot or outside the table.
// The three ranges lie one after another: U+2026 gets 0x250 + 0x16 = 0x266, and the last one,
// U+20CF, gets 0x297, one below kTafel.
constexpr std::int32_t Platz(char16_t c) noexcept {
  if (c < 0x250) return c;
  if (c >= 0x2010 && c <= 0x2027) return 0x250 + (c - 0x2010);
  return 0x268 + (c - 0x20A0);
}

// Glyph ids and advances of the simple ranges in the face last laid out on this thread, filled
// as characters come: the cells of a calendar or a grid share one face, and the character map
// is a hash look-up per character. The table holds its face, so no other face can take its
// address.
struct Zeichentafel {
  fonts::TrueTypeFont::Zeiger Font;
  std::array<std::int32_t, kTafel> Glyphe;
  std::array<std::int32_t, kTafel> Vorschub;

  static Zeichentafel& Fuer(const fonts::TrueTypeFont::Zeiger& font) {
    thread_local Zeichentafel tafel;
    if (tafel.Font != font) {
      tafel.Font = font;
      tafel.Glyphe.fill(-1);
    }
    return tafel;
  }
  // The glyph of `c` (0 when the face lacks it) and its advance in font units.
  std::int32_t Lies(char16_t c, std::int32_t& vorschub) {
    const auto i = static_cast<std::size_t>(Platz(c));
    if (Glyphe[i] < 0) {
      Glyphe[i] = Font->GidForCodepoint(c);
      Vorschub[i] = Font->AdvanceWidth(Glyphe[i]);
    }
    vorschub = Vorschub[i];
    return Glyphe[i];
  }
};

}  // namespace

void Zelltext::AusrichtungRueckruf(VarnekObject& o, const text::TextAusrichtung&, const text::TextAusrichtung& neu) {
  auto& z = static_cast<Zelltext&>(o);
  z.ausrichtung_ = neu;
  z.ausrichtungGelesen_ = true;
  z.InvalidateVisual();
}

Zelltext::Zelltext() = default;
Zelltext::~Zelltext() = default;

void Zelltext::SetzeText(std::u16string_view text) {
  PruefeZugriff();
  // The buffer holds no line characters, so an equal input of the same length is the same
  // text: the common case of a frame over unchanged cells, in one comparison.
  if (text.size() == static_cast<std::size_t>(laenge_) &&
      (text.empty() || std::char_traits<char16_t>::compare(text.data(), puffer_.data(), text.size()) == 0))
    return;
  std::int32_t n = 0;
  bool anders = false;
  for (std::size_t i = 0; i < text.size() && n < kHoechstLaenge; ++i) {
    char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    if (IstZeilenZeichen(c)) c = u' ';
    // The last unit left: a pair that does not fit whole is left out whole.
    if (n == kHoechstLaenge - 1 && IstHoch(c) && i + 1 < text.size() && IstTief(text[i + 1])) break;
    const auto stelle = static_cast<std::size_t>(n);
    // Nothing is written while the input matches the buffer. The first difference makes room and
    // switches to writing; growing keeps the units matched so far, so they need no second pass.
    if (!anders) {
      if (n < laenge_ && puffer_[stelle] == c) {
        ++n;
        continue;
      }
      anders = true;
      // At most one unit per input unit.
      Wachse(std::min<std::size_t>(text.size(), kHoechstLaenge));
    }
    puffer_[stelle] = c;
    ++n;
  }
  // The length counts too: "1" over "12" finds no differing unit but is still a change.
  if (!anders && n == laenge_) return;
  laenge_ = n;
  ++version_;
  kopieGueltig_ = false;
  Markiere(true);
  InvalidateVisual();
  textGemeldet_ = true;
}

void Zelltext::Wachse(std::size_t bedarf) {
  if (puffer_.size() >= bedarf) return;
  // Doubling keeps growth rare, up to the limit: 3000 units and a need of 3001 give 4096, not
  // 6000. The caller caps the need at that limit, so the result is never too small.
  const std::size_t neu = std::min<std::size_t>(std::max(2 * puffer_.size(), bedarf), kHoechstLaenge);
  puffer_.resize(neu);
}

const std::u16string& Zelltext::Text() const {
  if (!kopieGueltig_) {
    kopie_.assign(puffer_.data(), static_cast<std::size_t>(laenge_));
    kopieGueltig_ = true;
  }
  return kopie_;
}

void Zelltext::SchreibrichtungGeaendert(ui::FlowDirection, ui::FlowDirection) {
  // -1 never equals version_, which starts at 0 and only rises, so the text is laid out anew. The
  // ellipsis was laid out in the old direction and goes too.
  bereitet_ = -1;
  auslassung_ = nullptr;
  Markiere(true);
  InvalidateVisual();
}

std::shared_ptr<const text::Schrift> Zelltext::WaehleSchrift() {
  auto bibliothek = TextElement::WirksameBibliothek(this);
  const std::u16string* familie = &TextElement::Lies(*this, TextElement::FontFamilyProperty);
  // An empty family stands for the theme's: read anew, it may change under the cell.
  themaAbhaengig_ = familie->empty();
  if (familie->empty()) {
    themaFamilie_.clear();
    if (TryFindResource(&Theme::Schriftfamilie(), themaFamilie_)) familie = &themaFamilie_;
  }
  const std::u16string& variationen = TextElement::Lies(*this, TextElement::FontVariationsProperty);
  const std::int32_t gewicht = GetValue(TextElement::FontWeightProperty);
  const std::int32_t breite = GetValue(TextElement::FontStretchProperty);
  const ui::FontStyle stil = GetValue(TextElement::FontStyleProperty);
  Schriftwahl& w = wahl_;
  // The last face is returned while all values match, a null one included, so a failed search is
  // not repeated for the same values.
  if (w.Gueltig && w.Bibliothek == bibliothek && w.Gewicht == gewicht && w.Breite == breite && w.Stil == stil &&
      w.Familie == *familie && w.Variationen == variationen)
    return w.Schrift;
  w.Schrift = TextElement::LoeseSchrift(this, *familie, gewicht, stil, breite, variationen);
  w.Bibliothek = std::move(bibliothek);
  w.Familie = *familie;
  w.Variationen = variationen;
  w.Gewicht = gewicht;
  w.Breite = breite;
  w.Stil = stil;
  w.Gueltig = true;
  return w.Schrift;
}

// Reads bibliothek_, schrift_ and groesse_, so Bereite sets these first. The layout gets no width
// limit and starts at the start edge; trimming and alignment are the cell's own work.
std::shared_ptr<const text::TextLayout> Zelltext::Formatiere(std::u16string_view text) {
  ++formatierungen_;
  return text::TextFormatierer(bibliothek_, FlowDirection() == ui::FlowDirection::RightToLeft)
      .Formatiere(text, schrift_, groesse_, kUnbegrenzt, text::TextAusrichtung::Anfang);
}

bool Zelltext::Bereite() {
  if (schrift_ && gewaehltStand_ == schriftStand_ && !themaAbhaengig_) {
    if (bereitet_ == version_) return true;
    BereiteText();
    return true;
  }
  // Taken before the values are read: a change that arrives during the choice leaves the two
  // counts unequal, and the next call reads again.
  const std::uint32_t stand = schriftStand_;
  auto schrift = WaehleSchrift();
  if (!schrift) {
    if (schrift_) {
      schrift_ = nullptr;
      layout_ = nullptr;
      gekuerztLayout_ = nullptr;
      auslassung_ = nullptr;
      InvalidateVisual();
    }
    bereitet_ = -1;
    return false;
  }
  const double angegeben = GetValue(TextElement::FontSizeProperty);
  if (std::isnan(angegeben)) themaAbhaengig_ = true;
  const double groesse = TextElement::WirksameGroesse(this, angegeben);
  gewaehltStand_ = stand;
  const bool gleicheSchrift = schrift == schrift_ && groesse == groesse_ && wahl_.Bibliothek == bibliothek_;
  if (gleicheSchrift && bereitet_ == version_) return true;
  if (!gleicheSchrift) auslassung_ = nullptr;
  schrift_ = std::move(schrift);
  groesse_ = groesse;
  bibliothek_ = wahl_.Bibliothek;
  BereiteText();
  return true;
}

void Zelltext::BereiteText() {
  ++vorbereitungen_;
  bereitet_ = -1;

  // Half the line gap goes above and half below. Ascent 0.9, descent -0.2 and gap 0.1 at size 10
  // give a baseline at 9.5 and a height of 9.5 + 2.5 = 12.
  const double luecke = schrift_->Zeilenabstand() / 2;
  grundlinie_ = (luecke + schrift_->Oberlaenge()) * groesse_;
  zeilenhoehe_ = grundlinie_ + (luecke - schrift_->Unterlaenge()) * groesse_;
  layout_ = nullptr;
  schnell_ = FlowDirection() != ui::FlowDirection::RightToLeft && SetzeSchnell();
  if (!schnell_) {
    layout_ = Formatiere(Zeichen());
    textbreite_ = layout_->Breite();
    zeilenhoehe_ = layout_->Hoehe();
    vorschub_ = textbreite_;
    if (!layout_->Zeilen().empty()) grundlinie_ = layout_->Zeilen().front().Grundlinie();
  }
  bereitet_ = version_;
  // NaN matches no real width, so the next arrange trims the new text even if the cell kept its
  // size.
  letzteBreite_ = std::nan("");
  gekuerzt_ = false;
  gezeigt_ = laenge_;
  gekuerzteBreite_ = 0;
  gekuerztLayout_ = nullptr;
  // A new text was reported already and not drawn since.
  if (!textGemeldet_) InvalidateVisual();
}

bool Zelltext::SetzeSchnell() {
  const fonts::TrueTypeFont& font = *schrift_->Font();
  const double einheiten = font.UnitsPerEm();
  Zeichentafel& tafel = Zeichentafel::Fuer(schrift_->Font());
  if (!(einheiten > 0)) return false;
  const auto n = static_cast<std::size_t>(laenge_);
  for (std::size_t i = 0; i < n; ++i)
    if (!IstEinfach(puffer_[i])) return false;
  if (glyphen_.size() < n + 1) {
    const std::size_t neu = std::min<std::size_t>(std::max(2 * glyphen_.size(), n + 1), kHoechstLaenge + 1);
    // The used entries are all written again below, so the arrays are replaced rather than copied.
    // The new run is filled at the next draw, because vorbereitungen_ has risen already and
    // laufstand_ cannot match.
    glyphen_ = std::vector<std::int32_t>(neu);
    positionen_ = std::vector<Point>(neu);
    lauf_ = std::make_shared<GlyphRun>(static_cast<std::int32_t>(neu));
  }
  // x runs over all characters, breite ends at the last one that is not a blank. Advances 500, 500
  // and 250 for "ab " at 1000 units per em and size 10 give x 12.5 and breite 10.
  double x = 0, breite = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = puffer_[i];
    std::int32_t vorschub = 0;
    const std::int32_t glyphe = tafel.Lies(c, vorschub);
    if (glyphe == 0) return false;
    glyphen_[i] = glyphe;
    positionen_[i] = {x, 0};
    x += vorschub * groesse_ / einheiten;
    if (c != u' ') breite = x;
  }
  glyphen_[n] = 0;
  // The end of the whole text, so the position at k is the width of the first k characters for k
  // up to the length; KuerzeSchnell relies on it.
  positionen_[n] = {x, 0};
  textbreite_ = breite;
  vorschub_ = x;
  auslassungsGlyphe_ = font.GidForCodepoint(kEllipse);
  auslassungsVorschub_ = auslassungsGlyphe_ != 0 ? font.AdvanceWidth(auslassungsGlyphe_) * groesse_ / einheiten : 0;
  return true;
}

const std::shared_ptr<const text::TextLayout>& Zelltext::Auslassung() {
  if (!auslassung_) {
    static constexpr char16_t ellipse[] = {kEllipse};
    auslassung_ = Formatiere(std::u16string_view(ellipse, 1));
    auslassungsLaeufe_.clear();
    for (const auto& zeile : auslassung_->Zeilen())
      for (const auto& lauf : zeile.Laeufe())
        auslassungsLaeufe_.push_back(std::make_shared<GlyphRun>(static_cast<std::int32_t>(lauf.Glyphen().size())));
  }
  return auslassung_;
}

double Zelltext::Auslassungsbreite() {
  if (!schrift_) return 0;
  if (schnell_ && auslassungsGlyphe_ != 0) return auslassungsVorschub_;
  return Auslassung()->Breite();
}

double Zelltext::Zeichenbreite() {
  if (!gekuerzt_) return textbreite_;
  // The full path's trimmed width holds the ellipsis already; adding it here would count it twice.
  return gekuerzteBreite_ + (schnell_ ? Auslassungsbreite() : 0);
}

void Zelltext::Kuerze(double breite) {
  if (GleichOderNaN(breite, letzteBreite_)) return;
  letzteBreite_ = breite;
  const bool vorher = gekuerzt_;
  const std::int32_t vorherGezeigt = gezeigt_;
  if (!(breite < textbreite_)) {
    gekuerzt_ = false;
    gezeigt_ = laenge_;
    gekuerzteBreite_ = 0;
    gekuerztLayout_ = nullptr;
  } else if (schnell_) {
    KuerzeSchnell(breite);
  } else {
    KuerzeVoll(breite);
    // Another layout may show the same number of characters, which the check below would miss.
    if (gekuerzt_) InvalidateVisual();
  }
  if (gekuerzt_ != vorher || gezeigt_ != vorherGezeigt) InvalidateVisual();
}

void Zelltext::KuerzeSchnell(double breite) {
  const double auslassung = Auslassungsbreite();
  // The ends of the characters never fall: the longest prefix that fits, by halving.
  std::int32_t unten = 0, oben = laenge_;
  // Ends 5, 10, 15, 20, an ellipsis of 6 and a width of 17: 10 + 6 fits, 15 + 6 does not, so two
  // characters stay. The middle rounds up, or unten could stand still forever. Length 0 is never
  // tested, so a cell narrower than the ellipsis still shows it.
  while (unten < oben) {
    const std::int32_t mitte = unten + (oben - unten + 1) / 2;
    if (positionen_[static_cast<std::size_t>(mitte)].X + auslassung <= breite)
      unten = mitte;
    else
      oben = mitte - 1;
  }
  while (unten > 0 && IstLeerraum(puffer_[static_cast<std::size_t>(unten - 1)])) --unten;
  gekuerzt_ = true;
  gezeigt_ = unten;
  gekuerzteBreite_ = unten > 0 ? positionen_[static_cast<std::size_t>(unten)].X : 0;
}

void Zelltext::KuerzeVoll(double breite) {
  std::shared_ptr<const text::TextLayout> bestes;
  std::int32_t gezeigt = 0;
  std::int32_t unten = 0, oben = laenge_;
  // Each step lays out a candidate, since shaped text has no width per prefix to look up. Halving
  // 4096 units takes about 13 steps, so the limit only bounds the loop.
  for (std::int32_t schritt = 0; schritt < kHoechstSchritte; ++schritt) {
    std::int32_t mitte = unten + (oben - unten + 1) / 2;
    const auto m = static_cast<std::size_t>(mitte);
    // A cut inside a surrogate pair moves in front of it: with the pair at units 2 and 3, a middle
    // of 3 becomes 2.
    if (mitte > unten && mitte < laenge_ && IstTief(puffer_[m]) && IstHoch(puffer_[m - 1])) --mitte;
    if (mitte <= unten) break;
    std::int32_t ende = mitte;
    while (ende > 0 && IstLeerraum(puffer_[static_cast<std::size_t>(ende - 1)])) --ende;
    kandidat_.assign(puffer_.data(), static_cast<std::size_t>(ende));
    kandidat_.push_back(kEllipse);
    auto layout = Formatiere(kandidat_);
    if (layout->Breite() <= breite) {
      bestes = std::move(layout);
      gezeigt = ende;
      unten = mitte;
    } else {
      oben = mitte - 1;
    }
  }
  // Nothing fitted: the ellipsis stands alone, even if it is wider than the cell.
  if (!bestes) bestes = Auslassung();
  gekuerzt_ = true;
  gezeigt_ = gezeigt;
  gekuerzteBreite_ = bestes->Breite();
  gekuerztLayout_ = std::move(bestes);
}

Size Zelltext::MeasureOverride(Size verfuegbar) {
  if (!Bereite()) return {0, 0};
  return {std::min(verfuegbar.Width, textbreite_), zeilenhoehe_};
}

Size Zelltext::ArrangeOverride(Size endgroesse) {
  // Arranging follows a valid measure, which prepared the text already.
  if (Vorbereitet() || Bereite()) Kuerze(endgroesse.Width);
  return endgroesse;
}

void Zelltext::OnRender(DrawingContext& kontext) {
  textGemeldet_ = false;
  if (!Vorbereitet()) return;
  const TextElement::Pinsel pinsel = TextElement::WirksamerVordergrund(this);
  const double a = Zeichenbreite();
  const double w = Lage().Width, h = Lage().Height;
  const text::TextLayout* layout = schnell_ ? nullptr : (gekuerzt_ ? gekuerztLayout_ : layout_).get();
  // Start and end follow the first laid out line, not the cell's own direction; the fast path has
  // no layout and counts as left to right.
  const bool rechtsNachLinks = layout && !layout->Zeilen().empty() && layout->Zeilen().front().RechtsNachLinks();
  double x = 0;
  if (!ausrichtungGelesen_) {
    ausrichtung_ = TextAlignment();
    ausrichtungGelesen_ = true;
  }
  switch (ausrichtung_) {
    case text::TextAusrichtung::Mitte: x = (w - a) / 2; break;
    case text::TextAusrichtung::Rechts: x = w - a; break;
    case text::TextAusrichtung::Anfang: x = rechtsNachLinks ? w - a : 0; break;
    case text::TextAusrichtung::Ende: x = rechtsNachLinks ? 0 : w - a; break;
    default: break;
  }
  const double y = (h - zeilenhoehe_) / 2;
  if (layout) {
    text::TextZeichner::DrawTextLayout(&kontext, pinsel, layout, {x, y});
    return;
  }
  const auto n = static_cast<std::size_t>(gekuerzt_ ? gezeigt_ : laenge_);
  const Point ursprung{x, y + grundlinie_};
  // A draw of the state the run holds already leaves it as it is.
  const Laufstand stand{vorbereitungen_, gezeigt_, gekuerzt_, gekuerzteBreite_, ursprung};
  const bool fuellen = !(stand == laufstand_);
  if (gekuerzt_ && auslassungsGlyphe_ != 0) {
    if (fuellen) {
      // The slot after the shown characters is lent to the ellipsis for this run.
      const std::int32_t glyphe = glyphen_[n];
      const Point lage = positionen_[n];
      glyphen_[n] = auslassungsGlyphe_;
      positionen_[n] = {gekuerzteBreite_, 0};
      lauf_->Setze(schrift_, groesse_, ursprung, std::span(glyphen_.data(), n + 1),
                   std::span(positionen_.data(), n + 1));
      // Put back because a wider arrange shows this character again without a new preparation, and
      // KuerzeSchnell reads these positions.
      glyphen_[n] = glyphe;
      positionen_[n] = lage;
      laufstand_ = stand;
    }
    kontext.DrawGlyphRun(pinsel, lauf_);
    return;
  }
  if (n > 0) {
    if (fuellen) {
      lauf_->Setze(schrift_, groesse_, ursprung, std::span(glyphen_.data(), n), std::span(positionen_.data(), n));
      laufstand_ = stand;
    }
    kontext.DrawGlyphRun(pinsel, lauf_);
  }
  if (gekuerzt_) ZeichneAuslassung(kontext, pinsel, x + gekuerzteBreite_, y + grundlinie_);
}

void Zelltext::ZeichneAuslassung(DrawingContext& kontext, const TextElement::Pinsel& pinsel, double x, double y) {
  const auto& layout = Auslassung();
  std::size_t i = 0;
  for (const auto& zeile : layout->Zeilen()) {
    for (const auto& lauf : zeile.Laeufe()) {
      // Empty runs still move i on, so the runs stay paired with those Auslassung made.
      if (i >= auslassungsLaeufe_.size() || lauf.Glyphen().empty()) {
        ++i;
        continue;
      }
      // On the cell's baseline, though the ellipsis may come from a taller fallback face.
      auto& ziel = auslassungsLaeufe_[i++];
      ziel->Setze(lauf.Schrift(), lauf.Groesse(), {x + zeile.X() + lauf.X(), y}, lauf.Glyphen(), lauf.Positionen());
      kontext.DrawGlyphRun(pinsel, ziel);
    }
  }
}

}  // namespace varnek::ui
