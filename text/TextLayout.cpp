#include "text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basis/Fehler.h"
#include "text/Schrift.h"

namespace varnek::text {

Glyphenblock::Glyphenblock(std::size_t kapazitaet) : kapazitaet_(kapazitaet) {
  if (kapazitaet == 0) return;
  // Points first: an array of bytes from new is aligned for them.
  speicher_ = std::make_unique_for_overwrite<std::byte[]>(kapazitaet * (sizeof(ui::Point) + 2 * sizeof(std::int32_t)));
  positionen_ = reinterpret_cast<ui::Point*>(speicher_.get());
  glyphen_ = reinterpret_cast<std::int32_t*>(speicher_.get() + kapazitaet * sizeof(ui::Point));
  cluster_ = glyphen_ + kapazitaet;
}

void Glyphenblock::Anhaengen(std::int32_t glyph, ui::Point position, std::int32_t cluster) {
  if (anzahl_ == kapazitaet_) throw basis::OperationFehler("Der Glyphenblock ist voll.");
  ::new (static_cast<void*>(positionen_ + anzahl_)) ui::Point(position);
  ::new (static_cast<void*>(glyphen_ + anzahl_)) std::int32_t(glyph);
  ::new (static_cast<void*>(cluster_ + anzahl_)) std::int32_t(cluster);
  ++anzahl_;
}

namespace {

std::shared_ptr<const Glyphenblock> Block(const std::vector<std::int32_t>& glyphen,
                                          const std::vector<ui::Point>& positionen,
                                          const std::vector<std::int32_t>& cluster) {
  if (glyphen.size() != positionen.size() || glyphen.size() != cluster.size())
    throw basis::ArgumentFehler("Glyphen, Positionen und Cluster müssen gleich lang sein.", "glyphen");
  if (glyphen.empty()) return nullptr;
  auto block = std::make_shared<Glyphenblock>(glyphen.size());
  for (std::size_t i = 0; i < glyphen.size(); ++i) block->Anhaengen(glyphen[i], positionen[i], cluster[i]);
  return block;
}

}  // namespace

GlyphenLauf::GlyphenLauf(std::shared_ptr<const text::Schrift> schrift, double groesse,
                         std::vector<std::int32_t> glyphen, std::vector<ui::Point> positionen,
                         std::vector<std::int32_t> cluster, double x, double breite, std::int32_t kennung)
    : schrift_(std::move(schrift)),
      groesse_(groesse),
      block_(Block(glyphen, positionen, cluster)),
      x_(x),
      breite_(breite),
      kennung_(kennung) {
  if (block_) {
    glyphen_ = block_->Glyphen();
    positionen_ = block_->Positionen();
    cluster_ = block_->Cluster();
  }
}

GlyphenLauf::GlyphenLauf(std::shared_ptr<const text::Schrift> schrift, double groesse,
                         std::shared_ptr<const Glyphenblock> block, std::size_t von, std::size_t anzahl, double x,
                         double breite, std::int32_t kennung)
    : schrift_(std::move(schrift)),
      groesse_(groesse),
      block_(std::move(block)),
      x_(x),
      breite_(breite),
      kennung_(kennung) {
  if (block_ && anzahl > 0) {
    if (von > block_->Anzahl() || anzahl > block_->Anzahl() - von)
      throw basis::BereichFehler("Die Glyphen liegen nicht im Block.", "anzahl");
    glyphen_ = block_->Glyphen().subspan(von, anzahl);
    positionen_ = block_->Positionen().subspan(von, anzahl);
    cluster_ = block_->Cluster().subspan(von, anzahl);
  }
}

std::shared_ptr<const ui::GlyphRun> GlyphenLauf::AlsGlyphRun(ui::Point origin) const {
  if (!ring_) ring_ = std::make_shared<Ring>();
  const auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const auto& lauf : ring_->Laeufe) {
    if (lauf && gleich(lauf->Origin().X, origin.X) && gleich(lauf->Origin().Y, origin.Y)) return lauf;
  }
  auto lauf = std::make_shared<const ui::GlyphRun>(schrift_, groesse_, origin, glyphen_, positionen_);
  ring_->Laeufe[static_cast<std::size_t>(ring_->Zaehler & 3)] = lauf;
  ++ring_->Zaehler;
  return lauf;
}

void GlyphenLauf::TeileZeichnung(const GlyphenLauf& alt) const {
  if (ring_ || !alt.ring_ || schrift_ != alt.schrift_ || glyphen_.size() != alt.glyphen_.size() ||
      std::memcmp(&groesse_, &alt.groesse_, sizeof groesse_) != 0)
    return;
  // Bits, not values: a run drawn from the old arrays must be the one these arrays would make.
  if (!glyphen_.empty() && (std::memcmp(glyphen_.data(), alt.glyphen_.data(), glyphen_.size_bytes()) != 0 ||
                            std::memcmp(positionen_.data(), alt.positionen_.data(), positionen_.size_bytes()) != 0))
    return;
  ring_ = alt.ring_;
}

TextZeile::TextZeile(std::vector<GlyphenLauf> laeufe, double x, double oben, double grundlinie, double hoehe,
                     double breite, std::int32_t beginn, std::int32_t anzahl, bool rechtsNachLinks)
    : laeufe_(std::move(laeufe)),
      x_(x),
      oben_(oben),
      grundlinie_(grundlinie),
      hoehe_(hoehe),
      breite_(breite),
      beginn_(beginn),
      anzahl_(anzahl),
      rechtsNachLinks_(rechtsNachLinks) {}

TextLayout::TextLayout(std::vector<TextZeile> zeilen, double breite, double hoehe, std::int32_t anzahl,
                       std::vector<double> kanteLinks, std::vector<double> kanteRechts,
                       std::vector<bool> rechtsNachLinks, std::vector<bool> graphemanfaenge,
                       std::vector<bool> harteUmbrueche, std::vector<std::int32_t> utf16VonCp,
                       std::vector<std::int32_t> cpVonUtf16)
    : zeilen_(std::move(zeilen)),
      breite_(breite),
      hoehe_(hoehe),
      anzahl_(anzahl),
      kanteLinks_(std::move(kanteLinks)),
      kanteRechts_(std::move(kanteRechts)),
      rechtsNachLinks_(std::move(rechtsNachLinks)),
      graphemanfaenge_(std::move(graphemanfaenge)),
      harteUmbrueche_(std::move(harteUmbrueche)),
      utf16VonCp_(std::move(utf16VonCp)),
      cpVonUtf16_(std::move(cpVonUtf16)) {
  const auto n = static_cast<std::size_t>(std::max(anzahl_, 0));
  if (zeilen_.empty() || kanteLinks_.size() != n || kanteRechts_.size() != n || rechtsNachLinks_.size() != n ||
      harteUmbrueche_.size() != n || graphemanfaenge_.size() != n + 1 || utf16VonCp_.size() != n + 1 ||
      cpVonUtf16_.empty())
    throw basis::ArgumentFehler("Die Felder des Layouts passen nicht zur Anzahl der Zeichen.", "anzahl");
}

std::int32_t TextLayout::GraphemAnfang(std::int32_t cp) const {
  if (cp <= 0) return cp;
  while (cp < anzahl_ && !graphemanfaenge_[static_cast<std::size_t>(cp)]) {
    --cp;
    if (cp == 0) break;
  }
  return cp;
}

void TextLayout::TeileZeichnung(const TextLayout& alt) const {
  if (&alt == this) return;
  const std::size_t n = std::min(zeilen_.size(), alt.zeilen_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto& neu = zeilen_[i].Laeufe();
    const auto& vorher = alt.zeilen_[i].Laeufe();
    if (neu.size() != vorher.size()) continue;
    for (std::size_t j = 0; j < neu.size(); ++j) neu[j].TeileZeichnung(vorher[j]);
  }
}

std::int32_t TextLayout::ZeileVonCp(std::int32_t cp) const {
  std::int32_t lo = 0, hi = static_cast<std::int32_t>(zeilen_.size()) - 1;
  while (lo < hi) {
    const std::int32_t mitte = (lo + hi + 1) / 2;
    if (cp < zeilen_[static_cast<std::size_t>(mitte)].Beginn())
      hi = mitte - 1;
    else
      lo = mitte;
  }
  return lo;
}

double TextLayout::CaretX(std::int32_t zeile, std::int32_t cp) const {
  const TextZeile& z = zeilen_[static_cast<std::size_t>(zeile)];
  if (cp < z.Beginn() + z.Anzahl()) {
    const auto c = static_cast<std::size_t>(cp);
    return rechtsNachLinks_[c] ? kanteRechts_[c] : kanteLinks_[c];
  }
  if (z.Anzahl() == 0) return z.X();
  const auto c = static_cast<std::size_t>(cp - 1);
  return rechtsNachLinks_[c] ? kanteLinks_[c] : kanteRechts_[c];
}

ui::Rect TextLayout::Caret(std::int32_t index) const {
  index = std::clamp(index, 0, Laenge16());
  const std::int32_t g = GraphemAnfang(cpVonUtf16_[static_cast<std::size_t>(index)]);
  const std::int32_t zeile = ZeileVonCp(g);
  const TextZeile& z = zeilen_[static_cast<std::size_t>(zeile)];
  return {CaretX(zeile, g), z.Oben(), 0, z.Hoehe()};
}

std::int32_t TextLayout::IndexBei(ui::Point punkt) const {
  double x = std::isnan(punkt.X) ? 0 : std::clamp(punkt.X, -1e12, 1e12);
  const double y = std::isnan(punkt.Y) ? 0 : punkt.Y;
  const auto letzte = static_cast<std::int32_t>(zeilen_.size()) - 1;
  // The first line whose bottom lies below the point; lines stack downwards, so their bottoms
  // rise in order and a binary search finds it in a text of 100,000 lines as fast as in one.
  const auto unter = std::partition_point(zeilen_.begin(), zeilen_.end(),
                                          [y](const TextZeile& z) { return z.Oben() + z.Hoehe() <= y; });
  const std::int32_t zeile = unter == zeilen_.end() ? letzte : static_cast<std::int32_t>(unter - zeilen_.begin());
  const TextZeile& z = zeilen_[static_cast<std::size_t>(zeile)];
  const std::int32_t ende = z.Beginn() + z.Anzahl();
  std::int32_t j = ende;
  while (j > z.Beginn() && harteUmbrueche_[static_cast<std::size_t>(j - 1)]) --j;
  // The end of a wrapped line is the next line's first caret stop, not this one's.
  if (j == ende && zeile != letzte && z.Anzahl() > 0) j = GraphemAnfang(ende - 1);
  std::int32_t beste = -1;
  double abstand = 0;
  for (std::int32_t k = z.Beginn(); k <= j; ++k) {
    if (k < anzahl_ && !graphemanfaenge_[static_cast<std::size_t>(k)]) continue;
    const double d = std::abs(CaretX(zeile, k) - x);
    if (beste < 0 || d < abstand) {
      beste = k;
      abstand = d;
    }
  }
  if (beste < 0) beste = z.Beginn();
  return utf16VonCp_[static_cast<std::size_t>(beste)];
}

void TextLayout::Auswahl(std::int32_t von, std::int32_t bis, std::vector<ui::Rect>* ziel) const {
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  von = std::clamp(von, 0, Laenge16());
  bis = std::clamp(bis, 0, Laenge16());
  const std::int32_t a = cpVonUtf16_[static_cast<std::size_t>(std::min(von, bis))];
  const std::int32_t b = cpVonUtf16_[static_cast<std::size_t>(std::max(von, bis))];
  if (a >= b) return;
  constexpr double kEps = 1e-6;
  for (auto zeile = static_cast<std::size_t>(ZeileVonCp(a)); zeile < zeilen_.size(); ++zeile) {
    const TextZeile& z = zeilen_[zeile];
    if (z.Beginn() >= b) break;
    bool angefuegt = false;
    const std::int32_t ende = std::min(z.Beginn() + z.Anzahl(), b);
    for (std::int32_t c = std::max(a, z.Beginn()); c < ende; ++c) {
      const double links = kanteLinks_[static_cast<std::size_t>(c)];
      const double rechts = kanteRechts_[static_cast<std::size_t>(c)];
      if (!(rechts - links > kEps)) continue;
      if (angefuegt) {
        ui::Rect& r = ziel->back();
        if (links <= r.X + r.Width + kEps && rechts >= r.X - kEps) {
          const double l = std::min(r.X, links);
          const double rr = std::max(r.X + r.Width, rechts);
          r.X = l;
          r.Width = rr - l;
          continue;
        }
      }
      ziel->push_back({links, z.Oben(), rechts - links, z.Hoehe()});
      angefuegt = true;
    }
  }
}

}  // namespace varnek::text
