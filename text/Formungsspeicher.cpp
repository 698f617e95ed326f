/*
 * Keeps shaping results in 256 slots that are linked in two ways: by hash bucket for finding an
 * entry, and by time of use for choosing the one to replace. Versuche looks a run up and moves a
 * hit to the front; Merke adds a run after a miss, evicting the oldest entry once the slots are
 * full. Links are slot numbers, with kNichts as the end. The links, the clock and the entries
 * change under one lock, while hashing and copying are done before it is taken.
 */
#include "text/Formungsspeicher.h"

#include <algorithm>
#include <functional>

#include "basis/Textform.h"

namespace varnek::text {

namespace {

// The finaliser of MurmurHash3: every input bit reaches every output bit.
constexpr std::uint32_t Mische(std::uint32_t h) noexcept {
  // Each step can be undone (a shift folded in, or a product with an odd number), so different
  // inputs never give the same output.
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

}  // namespace

std::size_t Formungsspeicher::Eintrag::Hash() const {
  // Pointers are hashed, not contents, to agree with operator==, which compares the shared
  // pointers by address.
  std::size_t h = std::hash<std::int32_t>{}(Streuwert);
  for (std::size_t w : {std::hash<std::int32_t>{}(Richtung), std::hash<const void*>{}(Codepoints.get()),
                        std::hash<const void*>{}(Glyphen.get()), std::hash<std::int64_t>{}(Zeit)})
    h = h * 31 + w;
  return h;
}

std::string Formungsspeicher::Eintrag::Text() const {
  auto feld = [](const auto& p) { return p ? "[" + std::to_string(p->size()) + "]" : std::string("null"); };
  return basis::Textform("Eintrag")
      .Feld("Streuwert", Streuwert)
      .Feld("Richtung", Richtung)
      .Feld("Codepoints", feld(Codepoints))
      .Feld("Glyphen", feld(Glyphen))
      .Feld("Zeit", Zeit)
      .Ende();
}

const Glyphenfolge& Formungsspeicher::KeineGlyphen() {
  // One object for the whole program, so callers can recognise it by its address.
  static const Glyphenfolge leer = std::make_shared<const std::vector<ShapedGlyph>>();
  return leer;
}

const Codepunktfolge& Formungsspeicher::KeineCodepunkte() {
  static const Codepunktfolge leer = std::make_shared<const std::vector<char32_t>>();
  return leer;
}

std::int32_t Formungsspeicher::Streuwert(std::span<const char32_t> codepoints, std::int32_t richtung) noexcept {
  // The direction goes in first, so the same run has different hashes left to right and right to
  // left.
  std::uint32_t h = Mische(static_cast<std::uint32_t>(richtung) + 0x9E3779B9u);
  // Multiplying before the next code point is mixed in makes the order count: `ab` and `ba` take
  // different paths.
  for (char32_t c : codepoints) h = Mische(h * 0x01000193u ^ static_cast<std::uint32_t>(c));
  return static_cast<std::int32_t>(h);
}

bool Formungsspeicher::Gleich(const std::vector<char32_t>& feld, std::span<const char32_t> codepoints) noexcept {
  return std::equal(feld.begin(), feld.end(), codepoints.begin(), codepoints.end());
}

std::size_t Formungsspeicher::Suche(std::int32_t streuwert, std::span<const char32_t> codepoints,
                                    std::int32_t richtung) const noexcept {
  // The hash is read as unsigned to pick the bucket: -1 becomes 4294967295 and lands in bucket
  // 255. Merke and Verkette must compute it the same way, or entries are not found.
  for (std::int16_t i = kopf_[static_cast<std::uint32_t>(streuwert) % kEintraege]; i != kNichts;
       i = kette_[static_cast<std::size_t>(i)]) {
    const Eintrag& e = eintraege_[static_cast<std::size_t>(i)];
    // The cheap comparisons come first. Codepoints is never null in a linked slot, because Merke
    // refuses null.
    if (e.Streuwert == streuwert && e.Richtung == richtung && Gleich(*e.Codepoints, codepoints))
      return static_cast<std::size_t>(i);
  }
  return kEintraege;
}

// Under the lock: the entry becomes the most recent one.
void Formungsspeicher::Vorne(std::size_t platz) const noexcept {
  eintraege_[platz].Zeit = ++uhr_;
  const auto p = static_cast<std::int16_t>(platz);
  // Already in front: unlinking it would make the slot its own neighbour.
  if (juengster_ == p) return;
  // A new slot has no neighbours yet, so the unlinking below changes nothing for it; an evicted
  // slot is the tail and passes that role to its predecessor.
  const std::int16_t v = vor_[platz], n = nach_[platz];
  if (v != kNichts) nach_[static_cast<std::size_t>(v)] = n;
  if (n != kNichts) vor_[static_cast<std::size_t>(n)] = v;
  if (aeltester_ == p) aeltester_ = v;
  vor_[platz] = kNichts;
  nach_[platz] = juengster_;
  if (juengster_ != kNichts) vor_[static_cast<std::size_t>(juengster_)] = p;
  juengster_ = p;
  // Only the very first entry gets here with no tail.
  if (aeltester_ == kNichts) aeltester_ = p;
}

// Under the lock: the slot joins its hash's bucket.
void Formungsspeicher::Verkette(std::size_t platz) noexcept {
  auto& kopf = kopf_[static_cast<std::uint32_t>(eintraege_[platz].Streuwert) % kEintraege];
  kette_[platz] = kopf;
  kopf = static_cast<std::int16_t>(platz);
}

bool Formungsspeicher::Versuche(std::span<const char32_t> codepoints, std::int32_t richtung,
                                Glyphenfolge& glyphen) const {
  std::int32_t streuwert;
  return Versuche(codepoints, richtung, glyphen, streuwert);
}

bool Formungsspeicher::Versuche(std::span<const char32_t> codepoints, std::int32_t richtung, Glyphenfolge& glyphen,
                                std::int32_t& streuwert) const {
  // Both outputs are set before any return, so a miss leaves the shared empty result. A run that
  // is too long reports hash 0, which Merke does not store, as it has the same limit.
  glyphen = KeineGlyphen();
  streuwert = 0;
  if (codepoints.size() > kLaengsterSchluessel) return false;
  streuwert = Streuwert(codepoints, richtung);
  std::lock_guard lock(sperre_);
  std::size_t i = Suche(streuwert, codepoints, richtung);
  if (i == kEintraege) return false;
  Vorne(i);
  glyphen = eintraege_[i].Glyphen;
  return true;
}

void Formungsspeicher::Merke(std::span<const char32_t> codepoints, std::int32_t richtung, Glyphenfolge glyphen) {
  if (codepoints.size() > kLaengsterSchluessel) return;
  // The copy is made outside the lock; a refreshed entry drops it again.
  Codepunktfolge kopie = codepoints.empty()
                             ? KeineCodepunkte()
                             : std::make_shared<const std::vector<char32_t>>(codepoints.begin(), codepoints.end());
  Merke(kopie, richtung, std::move(glyphen), Streuwert(codepoints, richtung));
}

void Formungsspeicher::Merke(const Codepunktfolge& codepoints, std::int32_t richtung, Glyphenfolge glyphen,
                             std::int32_t streuwert) {
  if (!codepoints || codepoints->size() > kLaengsterSchluessel) return;
  std::lock_guard lock(sperre_);
  std::size_t i = Suche(streuwert, *codepoints, richtung);
  // Two threads may miss the same run and both shape it. The first result stays, so callers go on
  // sharing one object.
  if (i != kEintraege) {
    Vorne(i);
    return;
  }
  std::size_t platz = anzahl_;
  if (anzahl_ == kEintraege) {
    // the oldest entry leaves its bucket
    platz = static_cast<std::size_t>(aeltester_);
    // Must happen before the slot is overwritten, since its old hash names the bucket. `zeiger`
    // walks the links themselves, so removing the head and removing a middle slot are the same
    // step.
    auto* zeiger = &kopf_[static_cast<std::uint32_t>(eintraege_[platz].Streuwert) % kEintraege];
    while (*zeiger != static_cast<std::int16_t>(platz)) zeiger = &kette_[static_cast<std::size_t>(*zeiger)];
    *zeiger = kette_[platz];
  } else {
    ++anzahl_;
  }
  // Callers that still hold the evicted glyphs keep them through their shared pointer. Verkette
  // reads the new hash and so comes after this line; Vorne replaces the time 0.
  eintraege_[platz] = Eintrag{streuwert, richtung, codepoints, std::move(glyphen), 0};
  Verkette(platz);
  Vorne(platz);
}

std::vector<Formungsspeicher::Eintrag> Formungsspeicher::Eintraege() const {
  std::lock_guard lock(sperre_);
  // Slots fill from 0 upwards and are reused, never emptied, so the first `anzahl_` are the ones
  // in use.
  return {eintraege_.begin(), eintraege_.begin() + static_cast<std::ptrdiff_t>(anzahl_)};
}

}  // namespace varnek::text
