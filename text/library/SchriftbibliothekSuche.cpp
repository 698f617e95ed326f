// The lookups of the font library: a face by family and style, the fallback face, the
// fallback chain and the face for one character.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "text/AbgebildeteDatei.h"
#include "text/Schrift.h"
#include "text/library/Schriftabgleich.h"
#include "text/library/Schriftbibliothek.h"

namespace varnek::text {

namespace {

// Both ends are inclusive, so a single character has Von equal to Bis. A table of these must stay
// sorted by Von and free of overlaps, because IstEmojiDarstellung finds its place by binary search
// and then tests just one range.
struct Bereich {
  char32_t Von;
  char32_t Bis;
};

// Emoji_Presentation, with the blocks from U+1F300 on taken whole.
constexpr std::array<Bereich, 50> kEmojiDarstellung = {{
    {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},
    {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},
    {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
}};

// Either sign is enough: a face with Farbart() 0 still counts as coloured when Stufen() is not
// empty.
bool HatFarbe(const Schrift& schrift) { return schrift.Farbart() > 0 || !schrift.Stufen().empty(); }

}  // namespace

bool Schriftbibliothek::IstEmojiDarstellung(char32_t zeichen) noexcept {
  if (zeichen < kEmojiDarstellung.front().Von || zeichen > kEmojiDarstellung.back().Bis) return false;
  // Finds the first range that starts after the character; only the range before it can hold the
  // character. For U+231C that is the one starting at U+23E9, and its predecessor ends at U+231B,
  // so the answer is false.
  const auto it = std::upper_bound(kEmojiDarstellung.begin(), kEmojiDarstellung.end(), zeichen,
                                   [](char32_t z, const Bereich& b) { return z < b.Von; });
  return it != kEmojiDarstellung.begin() && zeichen <= std::prev(it)->Bis;
}

// Takes the lock itself although Finde calls it with the lock already held, so sperre_ has to be a
// mutex that one thread may lock again. The result is a separate list, in the order of eintraege_,
// that the caller may shrink.
std::vector<std::shared_ptr<SchriftEintrag>> Schriftbibliothek::Kandidaten(std::u16string_view familie,
                                                                           std::int32_t vorrat) const {
  const std::u16string schluessel = Familienschluessel(familie);
  std::lock_guard sperre(sperre_);
  std::vector<std::shared_ptr<SchriftEintrag>> ergebnis;
  for (const auto& e : eintraege_)
    if (e->Vorrat() == vorrat && !e->Unbrauchbar() && e->Schluessel() == schluessel) ergebnis.push_back(e);
  return ergebnis;
}

// Gives the face already loaded or reads and parses it under the lock, so two threads cannot load
// the same entry twice. A handled failure marks the entry unusable, which makes Kandidaten pass
// over it from then on.
std::shared_ptr<const Schrift> Schriftbibliothek::Lade(SchriftEintrag& eintrag) {
  std::lock_guard sperre(sperre_);
  if (auto geladen = eintrag.Geladen()) return geladen;
  Gelesen gelesen = LeseDatei(basis::PfadAus(basis::Utf8(eintrag.Quelle(), basis::Schlecht::Ersetzen)));
  if (!gelesen.Lesbar) {
    // No message is added here, since LeseDatei has already recorded why the file could not be
    // read.
    eintrag.SetUnbrauchbar();
    return nullptr;
  }
  std::u16string nachricht;
  // The caught types count as damaged font data and end in a message and nullptr. Other
  // exceptions, such as std::bad_alloc, go on to the caller and leave the entry unmarked.
  try {
    auto schrift = Schrift::Laden(gelesen.Bytes, eintrag.Index());
    eintrag.SetGeladen(schrift);
    return schrift;
  } catch (const basis::DatenFehler& e) {
    nachricht = basis::Utf16(e.what(), basis::Schlecht::Ersetzen);
  } catch (const basis::ArgumentFehler& e) {
    nachricht = basis::Utf16(e.what(), basis::Schlecht::Ersetzen);
  } catch (const std::out_of_range& e) {
    nachricht = basis::Utf16(e.what(), basis::Schlecht::Ersetzen);
  } catch (const std::overflow_error& e) {
    nachricht = basis::Utf16(e.what(), basis::Schlecht::Ersetzen);
  }
  // Nothing will use the bytes after a failed parse, so a mapped file is released at once. After a
  // successful load the mapping has to stay.
  if (gelesen.Abbildung) gelesen.Abbildung->Dispose();
  MeldeUnterSperre(eintrag.Quelle(), nachricht);
  eintrag.SetUnbrauchbar();
  return nullptr;
}

std::shared_ptr<const Schrift> Schriftbibliothek::Eingestellt(const std::shared_ptr<const Schrift>& schrift,
                                                              const Stil& stil) {
  // Instanz leaves out an axis whose range is upside down (damaged data).
  if (schrift->Achsen().empty()) return schrift;
  return schrift->Instanz(schrift->AchswerteFuer(stil.Gewicht, stil.Breite, stil.Kursiv));
}

// Looks in the cache, then loads the best match, falling back to the next best while loading
// fails. Out-of-range requests are clamped before they become the cache key, so weight 1200 and
// weight 1000 share one result.
std::shared_ptr<const Schrift> Schriftbibliothek::Finde(std::u16string_view familie, std::int32_t gewicht,
                                                        std::int32_t breite, bool kursiv) {
  const Stil stil{std::clamp(gewicht, 1, 1000), std::clamp(breite, 1, 9), kursiv};
  const std::u16string schluessel = Familienschluessel(familie);
  std::lock_guard sperre(sperre_);
  auto& karte = familien_[schluessel];
  // A stored nullptr is a hit too: a family that was not found is not searched again until the
  // cache is emptied.
  if (const auto it = karte.find(stil); it != karte.end()) return it->second;
  auto kandidaten = Kandidaten(familie, 0);
  // Pool 1 is consulted only when pool 0 has no usable entry of the family. Pool 0 therefore wins
  // even where pool 1 has the closer weight.
  if (kandidaten.empty()) kandidaten = Kandidaten(familie, 1);
  std::shared_ptr<const Schrift> schrift;
  while (!kandidaten.empty() && !schrift) {
    // Waehle works on a copy, so the list that the next round depends on stays as it is.
    auto kopie = kandidaten;
    const auto eintrag = Schriftabgleich::Waehle(kopie, stil.Gewicht, stil.Breite, stil.Kursiv);
    if (!eintrag) break;
    schrift = Lade(*eintrag);
    // Removes the entry just tried, whether or not it loaded. Without this a broken file would be
    // chosen again and again and the loop would not end.
    std::erase(kandidaten, eintrag);
  }
  if (schrift) schrift = Eingestellt(schrift, stil);
  // A registration on this thread in between (none can come from another) would have
  // emptied the map; look the family up again rather than keep the reference.
  familien_[schluessel][stil] = schrift;
  return schrift;
}

// Tries the chain families in order, then the family of the first entry. The result can still be
// nullptr, when there are no entries or that family has no face that loads.
std::shared_ptr<const Schrift> Schriftbibliothek::Rueckfall(std::int32_t gewicht, std::int32_t breite, bool kursiv) {
  for (const auto& familie : ersatzkette_)
    if (auto schrift = Finde(familie, gewicht, breite, kursiv)) return schrift;
  std::u16string erste;
  {
    std::lock_guard sperre(sperre_);
    if (eintraege_.empty()) return nullptr;
    erste = eintraege_.front()->Familie();
  }
  return Finde(erste, gewicht, breite, kursiv);
}

// Chains are cached by the face's own weight, width and slant, not by its family, so faces of
// equal style share one. Chain families that Finde cannot supply are left out, and the result may
// be empty but is not null.
std::shared_ptr<const Schriftbibliothek::Schriftkette> Schriftbibliothek::Kette(
    const std::shared_ptr<const Schrift>& schrift) {
  if (!schrift) throw basis::ArgumentNullFehler("schrift");
  const Stil stil{schrift->Gewicht(), schrift->Breite(), schrift->Kursiv()};
  std::shared_ptr<Kettenkarte> karte;
  {
    std::lock_guard sperre(kettenSperre_);
    // Keeps hold of the map seen now. If ketten_ is pointed at a new map while the chain is being
    // built, the finished chain goes into the old map and cannot bring stale faces into the new
    // one.
    karte = ketten_;
    if (const auto it = karte->find(stil); it != karte->end()) return it->second;
  }
  // Built without kettenSperre_, because Finde takes sperre_ and may read files.
  auto kette = std::make_shared<Schriftkette>();
  for (const auto& familie : ersatzkette_)
    if (auto gefunden = Finde(familie, stil.Gewicht, stil.Breite, stil.Kursiv)) kette->push_back(std::move(gefunden));
  std::lock_guard sperre(kettenSperre_);
  // If another thread stored a chain for this style first, try_emplace keeps that one and returns
  // it, so both callers share the same object.
  return karte->try_emplace(stil, std::move(kette)).first->second;
}

std::shared_ptr<const Schrift> Schriftbibliothek::FuerZeichen(char32_t zeichen,
                                                              const std::shared_ptr<const Schrift>& gewaehlt) {
  if (!gewaehlt) throw basis::ArgumentNullFehler("gewaehlt");
  std::shared_ptr<const Schriftkette> kette;
  // A character shown as emoji by default goes first to a coloured chain face, even if the chosen
  // face has a plain glyph for it. A chosen face that is itself coloured skips this step.
  if (IstEmojiDarstellung(zeichen) && !HatFarbe(*gewaehlt)) {
    kette = Kette(gewaehlt);
    for (const auto& schrift : *kette)
      if (HatFarbe(*schrift) && schrift->KannZeichnen(zeichen)) return schrift;
  }
  if (gewaehlt->KannZeichnen(zeichen)) return gewaehlt;
  if (!kette) kette = Kette(gewaehlt);
  for (const auto& schrift : *kette)
    if (schrift->KannZeichnen(zeichen)) return schrift;
  // No face can draw the character. The caller still gets a usable face rather than nullptr.
  return gewaehlt;
}

}  // namespace varnek::text
