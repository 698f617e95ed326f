/*
 * Keeps an editable UTF-16 text and the log that can undo and redo its changes. Logged edits run
 * through Aendere, which reserves room, lets Protokolliere save the removed and inserted text, and
 * then has Tausche alter the array and notify the listener. Undo and redo move position_ through
 * the log and swap the saved texts back in. Log entries refer to the pool by offset and lie there
 * in order without gaps, removed text before inserted text; dropping entries at either end relies
 * on that. Allocation comes before the text changes, and views into the buffer's own blocks are
 * copied first.
 */
#include "ui/controls/editing/TextPuffer.h"

#include <algorithm>
#include <cstring>

#include "basis/Nullen.h"
#include "ui/controls/editing/Wortgrenzen.h"

namespace varnek::ui {
namespace {

// First and second half of a surrogate pair: U+1F600 is stored as D83D DE00, and a position
// between the two would split the character.
bool Hoch(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool Tief(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

template <typename T>
T* Nimm(Pufferspeicher& speicher, std::int32_t anzahl) {
  // The block is raw memory that is zeroed and no constructor runs, so T must be a type for which
  // that is enough.
  auto* block = static_cast<T*>(speicher.Hole(static_cast<std::size_t>(anzahl) * sizeof(T)));
  std::memset(static_cast<void*>(block), 0, static_cast<std::size_t>(anzahl) * sizeof(T));
  return block;
}

template <typename T>
void Wirf(Pufferspeicher& speicher, T*& block, std::int32_t anzahl) noexcept {
  // `anzahl` must be the count the block was taken with, since the wiped and returned size is
  // computed from it. The pointer is nulled, so a second call does nothing.
  if (block == nullptr) return;
  const auto bytes = static_cast<std::size_t>(anzahl) * sizeof(T);
  basis::Nullen(block, bytes);
  speicher.Gib(block, bytes);
  block = nullptr;
}

// The new capacity for at least `bedarf`: doubling from `minimum`, never beyond what the
// limit can need.
std::int32_t Gewachsen(std::int32_t alt, std::int32_t bedarf, std::int32_t minimum, std::int32_t grenze) noexcept {
  // With a minimum of 16, growing from 16 for 17 units gives 32, and for 100 units gives 100. The
  // limit caps the doubling but not `bedarf`, which callers must have checked.
  const std::int64_t doppelt = std::max<std::int64_t>(minimum, 2 * static_cast<std::int64_t>(alt));
  return static_cast<std::int32_t>(std::max<std::int64_t>(bedarf, std::min<std::int64_t>(doppelt, grenze)));
}

// A wiped copy of a text that lies in one of the buffer's own blocks.
class Kopie {
public:
  Kopie(Pufferspeicher& speicher, std::u16string_view text)
      : speicher_(speicher), laenge_(static_cast<std::int32_t>(text.size())) {
    // An empty text takes no block; Wirf then has nothing to give back.
    if (laenge_ == 0) return;
    block_ = Nimm<char16_t>(speicher_, laenge_);
    std::memcpy(block_, text.data(), text.size() * sizeof(char16_t));
  }
  Kopie(const Kopie&) = delete;
  Kopie& operator=(const Kopie&) = delete;
  ~Kopie() { Wirf(speicher_, block_, laenge_); }
  std::u16string_view Text() const noexcept { return {block_, static_cast<std::size_t>(laenge_)}; }

private:
  Pufferspeicher& speicher_;
  char16_t* block_ = nullptr;
  std::int32_t laenge_ = 0;
};

}  // namespace

TextPuffer::TextPuffer(std::int32_t anfangslaenge, Pufferspeicher& speicher) : speicher_(speicher) {
  // At least 16 units are taken even for a zero or negative request, so text_ is never null after
  // construction.
  kapazitaet_ = std::max(16, std::min(anfangslaenge, kHoechstlaenge));
  text_ = Nimm<char16_t>(speicher_, kapazitaet_);
}

TextPuffer::~TextPuffer() {
  Wirf(speicher_, text_, kapazitaet_);
  Wirf(speicher_, pool_, poolKapazitaet_);
  Wirf(speicher_, protokoll_, protokollKapazitaet_);
}

// Returns the position just after the nearest break before `position`. In "ab\ncd", position 4
// gives 3. CR and LF each count as a break on their own.
std::int32_t TextPuffer::ZeilenAnfang(std::int32_t position) const noexcept {
  for (std::int32_t i = std::clamp(position, 0, laenge_); i > 0; --i)
    if (text_[i - 1] == u'\n' || text_[i - 1] == u'\r') return i;
  return 0;
}

// Stops in front of the break: in "ab\ncd", position 1 gives 2.
std::int32_t TextPuffer::ZeilenEnde(std::int32_t position) const noexcept {
  for (std::int32_t i = std::clamp(position, 0, laenge_); i < laenge_; ++i)
    if (text_[i] == u'\n' || text_[i] == u'\r') return i;
  return laenge_;
}

void TextPuffer::SetzeHoechstlaenge(std::int32_t laenge) noexcept {
  // Text already longer than the new maximum is not shortened; the limit acts on later insertions
  // through Raum.
  hoechstlaenge_ = std::clamp(laenge, 0, kHoechstlaenge);
}

void TextPuffer::SetzeRueckgaengigGrenze(std::int32_t grenze) noexcept {
  grenze_ = std::clamp(grenze, 0, kHoechstSchritte);
  if (grenze_ < eintraege_) {
    // Redo steps go first. With 5 entries, 3 of them undoable, and a new limit of 4, this leaves
    // 3; the count below is then -1 and no older step is lost.
    VerwerfeWiederholen();
    EntferneAelteste(eintraege_ - grenze_);
  }
}

std::int32_t TextPuffer::Ausgerichtet(std::int32_t position) const noexcept {
  const std::int32_t p = std::clamp(position, 0, laenge_);
  // Moves back to the start of the pair. A lone half is left alone.
  if (p > 0 && p < laenge_ && Tief(text_[p]) && Hoch(text_[p - 1])) return p - 1;
  return p;
}

std::int32_t TextPuffer::Gekuerzt(std::u16string_view text, std::int32_t raum) noexcept {
  const auto laenge = static_cast<std::int64_t>(text.size());
  if (raum <= 0) return 0;
  if (laenge <= raum) return static_cast<std::int32_t>(laenge);
  std::int32_t genommen = 0;
  while (genommen < raum) {
    // Taking at least 1 guarantees progress. With room for 3 units and clusters of 2 and 2, the
    // result is 2, as the second cluster would not fit whole.
    const std::int32_t breite = std::max(1, Wortgrenzen::GraphemBreite(text, genommen));
    if (breite > raum - genommen) break;
    genommen += breite;
  }
  return genommen;
}

bool TextPuffer::InMir(std::u16string_view text) const noexcept {
  if (text.empty()) return false;
  const auto* p = text.data();
  const auto innen = [p](const char16_t* block, std::int32_t kapazitaet) {
    // std::less gives a total order even for pointers into different blocks, which the plain
    // operators do not promise.
    return block != nullptr && std::less_equal<const char16_t*>()(block, p) &&
           std::less<const char16_t*>()(p, block + kapazitaet);
  };
  return innen(text_, kapazitaet_) || innen(pool_, poolKapazitaet_);
}

void TextPuffer::SetzeText(std::u16string_view text) {
  // A view into our own blocks would be wiped or shifted while it is still being read, so the work
  // is repeated with a copy.
  if (InMir(text)) {
    const Kopie kopie(speicher_, text);
    SetzeText(kopie.Text());
    return;
  }
  std::size_t n = std::min<std::size_t>(text.size(), kHoechstlaenge);
  // The cut must not keep the first half of a pair whose second half falls beyond the limit.
  if (n < text.size() && Hoch(text[n - 1])) --n;
  // Reserved before the log is cleared, so a failed allocation loses nothing.
  Reserviere(static_cast<std::int32_t>(n));
  LeereProtokoll();
  anker_ = caret_ = 0;
  Tausche(0, laenge_, text.substr(0, n));
}

void TextPuffer::Leere() noexcept {
  const std::int32_t alt = laenge_;
  // Wipes the whole capacity and keeps the block, so nothing has to be allocated.
  basis::Nullen(text_, static_cast<std::size_t>(kapazitaet_) * sizeof(char16_t));
  LeereProtokoll();
  laenge_ = anker_ = caret_ = 0;
  ++version_;
  if (hoerer_) hoerer_(0, alt, 0);
}

std::int32_t TextPuffer::Raum(std::int32_t von, std::int32_t bis) const noexcept {
  const std::int32_t hoechst = hoechstlaenge_ == 0 ? kHoechstlaenge : hoechstlaenge_;
  // With a maximum of 10, a length of 8 and 3 units replaced, 5 fit. The result is negative when
  // SetzeText has stored more than the maximum; Gekuerzt then yields 0.
  return hoechst + (bis - von) - laenge_;
}

std::int32_t TextPuffer::ErsetzeOhneProtokoll(std::int32_t von, std::int32_t bis, std::u16string_view text) {
  if (InMir(text)) {
    const Kopie kopie(speicher_, text);
    return ErsetzeOhneProtokoll(von, bis, kopie.Text());
  }
  // Taken as given, only clamped: a composition's range is its own record and must be met
  // exactly, also where removing the replaced text joined two lone halves into a pair — moved
  // off that seam, the replaced text would come back before the first half.
  von = std::clamp(von, 0, laenge_);
  bis = std::clamp(bis, von, laenge_);
  const std::int32_t n = Gekuerzt(text, Raum(von, bis));
  Reserviere(laenge_ - (bis - von) + n);
  Tausche(von, bis, text.substr(0, static_cast<std::size_t>(n)));
  // Joined halves of a pair may lie around the end; the caret never stays between them.
  anker_ = caret_ = Ausgerichtet(von + n);
  verschmelzen_ = false;
  return n;
}

void TextPuffer::Waehle(std::int32_t anker, std::int32_t caret) noexcept {
  anker_ = Ausgerichtet(anker);
  caret_ = Ausgerichtet(caret);
  // Moving the caret ends a run, so typing afterwards starts a new undo step.
  verschmelzen_ = false;
}

bool TextPuffer::Ersetze(std::u16string_view text, Protokollart art) {
  if (InMir(text)) {
    const Kopie kopie(speicher_, text);
    return Ersetze(kopie.Text(), art);
  }
  const std::int32_t von = AuswahlAnfang();
  const std::int32_t bis = AuswahlEnde();
  const std::int32_t n = Gekuerzt(text, Raum(von, bis));
  // With a selection, an insertion cut down to nothing still goes ahead and deletes the selected
  // text.
  if (n == 0 && von == bis) return false;
  Aendere(von, bis, text.substr(0, static_cast<std::size_t>(n)), art, false);
  return true;
}

bool TextPuffer::LoescheRueckwaerts(bool wortweise) {
  if (HatAuswahl()) return Ersetze({}, Protokollart::Ersetzen);
  const std::int32_t von =
      wortweise ? Wortgrenzen::VorigesWort(Text(), caret_) : Wortgrenzen::VorigeGrenze(Text(), caret_);
  if (von >= caret_) return false;
  // The direction flag lets Protokolliere join this to a run of backward deletions.
  Aendere(von, caret_, {}, Protokollart::Loeschen, true);
  return true;
}

bool TextPuffer::LoescheVorwaerts(bool wortweise) {
  if (HatAuswahl()) return Ersetze({}, Protokollart::Ersetzen);
  const std::int32_t bis =
      wortweise ? Wortgrenzen::NaechstesWort(Text(), caret_) : Wortgrenzen::NaechsteGrenze(Text(), caret_);
  if (bis <= caret_) return false;
  Aendere(caret_, bis, {}, Protokollart::Loeschen, false);
  return true;
}

void TextPuffer::Aendere(std::int32_t von, std::int32_t bis, std::u16string_view text, Protokollart art,
                         bool rueckwaerts) {
  if (InMir(text)) {
    const Kopie kopie(speicher_, text);
    Aendere(von, bis, kopie.Text(), art, rueckwaerts);
    return;
  }
  von = Ausgerichtet(von);
  bis = Ausgerichtet(bis);
  if (von > bis) std::swap(von, bis);
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), kHoechstlaenge));
  text = text.substr(0, static_cast<std::size_t>(n));
  const std::int64_t neu = static_cast<std::int64_t>(laenge_) - (bis - von) + n;
  // Only the hard limit is checked here; the settable maximum is applied in Ersetze. An oversized
  // change is dropped without a log entry or notification.
  if (neu > kHoechstlaenge) return;
  // Both blocks are made big enough first, so a failed allocation leaves text and log as they were.
  Reserviere(static_cast<std::int32_t>(neu));
  // Must run before Tausche: it reads the removed text out of text_, and the anchor and caret as
  // they were before the change.
  if (grenze_ > 0) Protokolliere(von, bis, text, art, rueckwaerts);
  Tausche(von, bis, text);
  anker_ = caret_ = Ausgerichtet(von + n);
}

bool TextPuffer::Rueckgaengig() {
  if (position_ == 0) return false;
  const Protokolleintrag e = protokoll_[position_ - 1];
  // Clamped because unlogged changes may have shortened the text since the entry was written.
  const std::int32_t von = std::min(e.position, laenge_);
  const std::int32_t bis = std::min(e.position + e.eingefuegtLaenge, laenge_);
  // Reserved before position_ moves, so a failure leaves the step still undoable.
  Reserviere(laenge_ - (bis - von) + e.entferntLaenge);
  --position_;
  // The pool keeps both texts, so the same entry serves Wiederholen afterwards.
  Tausche(von, bis, {pool_ + e.entferntAb, static_cast<std::size_t>(e.entferntLaenge)});
  anker_ = Ausgerichtet(e.ankerVorher);
  caret_ = Ausgerichtet(e.caretVorher);
  verschmelzen_ = false;
  return true;
}

bool TextPuffer::Wiederholen() {
  if (position_ >= eintraege_) return false;
  const Protokolleintrag e = protokoll_[position_];
  const std::int32_t von = std::min(e.position, laenge_);
  const std::int32_t bis = std::min(e.position + e.entferntLaenge, laenge_);
  Reserviere(laenge_ - (bis - von) + e.eingefuegtLaenge);
  ++position_;
  Tausche(von, bis, {pool_ + e.eingefuegtAb, static_cast<std::size_t>(e.eingefuegtLaenge)});
  // Redo puts the caret behind the inserted text, whereas undo restores the earlier selection.
  anker_ = caret_ = Ausgerichtet(von + e.eingefuegtLaenge);
  verschmelzen_ = false;
  return true;
}

void TextPuffer::Reserviere(std::int32_t laenge) {
  if (laenge <= kapazitaet_) return;
  const std::int32_t neu = Gewachsen(kapazitaet_, laenge, 16, kHoechstlaenge);
  // The old block is released only once the new one exists and holds the text.
  char16_t* block = Nimm<char16_t>(speicher_, neu);
  std::memcpy(block, text_, static_cast<std::size_t>(laenge_) * sizeof(char16_t));
  Wirf(speicher_, text_, kapazitaet_);
  text_ = block;
  kapazitaet_ = neu;
}

void TextPuffer::ReservierePool(std::int32_t laenge) {
  if (laenge <= poolKapazitaet_) return;
  const std::int32_t neu = Gewachsen(poolKapazitaet_, laenge, 16, kPoolGrenze);
  char16_t* block = Nimm<char16_t>(speicher_, neu);
  // On first use pool_ is still null, and memcpy must not be given a null pointer.
  if (poolBelegt_ > 0) std::memcpy(block, pool_, static_cast<std::size_t>(poolBelegt_) * sizeof(char16_t));
  Wirf(speicher_, pool_, poolKapazitaet_);
  pool_ = block;
  poolKapazitaet_ = neu;
}

// Expects a valid range, enough capacity and a text outside text_. For "abcdef" with 1 to 3
// replaced by "X", "def" moves to 2, X goes to 1 and the freed last unit is wiped. The tail moves
// first, since a longer insertion would overwrite it.
void TextPuffer::Tausche(std::int32_t von, std::int32_t bis, std::u16string_view text) noexcept {
  const auto n = static_cast<std::int32_t>(text.size());
  const std::int32_t neu = laenge_ - (bis - von) + n;
  if (bis < laenge_)
    std::memmove(text_ + von + n, text_ + bis, static_cast<std::size_t>(laenge_ - bis) * sizeof(char16_t));
  if (n > 0) std::memcpy(text_ + von, text.data(), static_cast<std::size_t>(n) * sizeof(char16_t));
  if (neu < laenge_) basis::Nullen(text_ + neu, static_cast<std::size_t>(laenge_ - neu) * sizeof(char16_t));
  laenge_ = neu;
  ++version_;
  // The listener must not throw, as this method is noexcept. In Aendere, undo and redo it runs
  // before anchor and caret are moved, so it may still see the old ones.
  if (hoerer_) hoerer_(von, bis - von, n);
}

void TextPuffer::Haenge(std::u16string_view text) noexcept {
  if (text.empty()) return;
  // The caller must have reserved the room with ReservierePool.
  std::memcpy(pool_ + poolBelegt_, text.data(), text.size() * sizeof(char16_t));
  poolBelegt_ += static_cast<std::int32_t>(text.size());
}

void TextPuffer::Protokolliere(std::int32_t von, std::int32_t bis, std::u16string_view text, Protokollart art,
                               bool rueckwaerts) {
  const std::u16string_view entfernt{text_ + von, static_cast<std::size_t>(bis - von)};
  const auto r = static_cast<std::int32_t>(entfernt.size());
  const auto i = static_cast<std::int32_t>(text.size());
  // Once the redo steps are gone, the last entry's text ends the pool, so merging can simply
  // append to it.
  VerwerfeWiederholen();

  if (verschmelzen_ && eintraege_ > 0 && protokoll_[eintraege_ - 1].art == art) {
    Protokolleintrag& e = protokoll_[eintraege_ - 1];
    // Typing "a" at 5 and "b" at 6 gives one entry at 5 with length 2. Its saved anchor and caret
    // stay those from before the "a".
    if (art == Protokollart::Tippen && r == 0 && von == e.position + e.eingefuegtLaenge &&
        poolBelegt_ + i <= kPoolGrenze) {
      ReservierePool(poolBelegt_ + i);
      Haenge(text);
      e.eingefuegtLaenge += i;
      return;
    }
    if (art == Protokollart::Loeschen && i == 0 && e.eingefuegtLaenge == 0 && e.rueckwaerts == rueckwaerts &&
        poolBelegt_ + r <= kPoolGrenze) {
      if (rueckwaerts && bis == e.position) {
        ReservierePool(poolBelegt_ + r);
        Haenge(entfernt);
        // Backspacing "c" and then "b" appends to "cb"; the rotation restores text order, "bc",
        // which undo inserts as it stands.
        std::rotate(pool_ + e.entferntAb, pool_ + e.entferntAb + e.entferntLaenge, pool_ + poolBelegt_);
        e.position = von;
        e.entferntLaenge += r;
        // The inserted part is empty, but its offset must follow, because the pool end of an entry
        // is computed from it.
        e.eingefuegtAb = e.entferntAb + e.entferntLaenge;
        return;
      }
      // Deleting forwards leaves the position unchanged as the following text slides in, and the
      // pieces already arrive in order.
      if (!rueckwaerts && von == e.position) {
        ReservierePool(poolBelegt_ + r);
        Haenge(entfernt);
        e.entferntLaenge += r;
        e.eingefuegtAb = e.entferntAb + e.entferntLaenge;
        return;
      }
    }
  }

  // A change too large for the pool clears the log, since older steps could not be undone across
  // an unrecorded one. The change itself still takes place.
  if (static_cast<std::int64_t>(r) + i > kPoolGrenze) {
    LeereProtokoll();
    return;
  }
  // Makes room for one more step: 100 entries at a limit of 100 drop 1. The loop below drops more
  // while the pool would overflow.
  std::int32_t weg = std::min(std::max(0, eintraege_ - grenze_ + 1), eintraege_);
  const auto ende = [this](std::int32_t k) {
    return k == 0 ? 0 : protokoll_[k - 1].eingefuegtAb + protokoll_[k - 1].eingefuegtLaenge;
  };
  while (weg < eintraege_ && poolBelegt_ - ende(weg) + r + i > kPoolGrenze) ++weg;
  EntferneAelteste(weg);
  // Allocation comes before any change of the log, so a failure leaves it whole.
  ReservierePool(poolBelegt_ + r + i);
  if (eintraege_ == protokollKapazitaet_) {
    const std::int32_t neu = std::max(8, 2 * protokollKapazitaet_);
    auto* block = Nimm<Protokolleintrag>(speicher_, neu);
    if (eintraege_ > 0) std::memcpy(block, protokoll_, static_cast<std::size_t>(eintraege_) * sizeof(Protokolleintrag));
    Wirf(speicher_, protokoll_, protokollKapazitaet_);
    protokoll_ = block;
    protokollKapazitaet_ = neu;
  }
  Protokolleintrag e;
  e.position = von;
  e.entferntAb = poolBelegt_;
  e.entferntLaenge = r;
  Haenge(entfernt);
  e.eingefuegtAb = poolBelegt_;
  e.eingefuegtLaenge = i;
  Haenge(text);
  e.ankerVorher = anker_;
  e.caretVorher = caret_;
  e.art = art;
  e.rueckwaerts = rueckwaerts;
  protokoll_[eintraege_++] = e;
  position_ = eintraege_;
  // Only typing and deleting can be continued by the next change; the other kinds stand as steps
  // of their own.
  verschmelzen_ = art == Protokollart::Tippen || art == Protokollart::Loeschen;
}

void TextPuffer::VerwerfeWiederholen() noexcept {
  if (position_ >= eintraege_) return;
  // The pool end of the last undoable entry; what lies behind it belongs to redo steps.
  const std::int32_t ende =
      position_ == 0 ? 0 : protokoll_[position_ - 1].eingefuegtAb + protokoll_[position_ - 1].eingefuegtLaenge;
  basis::Nullen(pool_ + ende, static_cast<std::size_t>(poolBelegt_ - ende) * sizeof(char16_t));
  poolBelegt_ = ende;
  eintraege_ = position_;
}

void TextPuffer::EntferneAelteste(std::int32_t anzahl) noexcept {
  anzahl = std::min(anzahl, eintraege_);
  if (anzahl <= 0) return;
  const Protokolleintrag& letzter = protokoll_[anzahl - 1];
  const std::int32_t weg = letzter.eingefuegtAb + letzter.eingefuegtLaenge;
  const std::int32_t rest = poolBelegt_ - weg;
  if (rest > 0) std::memmove(pool_, pool_ + weg, static_cast<std::size_t>(rest) * sizeof(char16_t));
  // After the move, the last `weg` units of the used range hold stale copies.
  basis::Nullen(pool_ + rest, static_cast<std::size_t>(weg) * sizeof(char16_t));
  poolBelegt_ = rest;
  const std::int32_t bleiben = eintraege_ - anzahl;
  if (bleiben > 0)
    std::memmove(static_cast<void*>(protokoll_), protokoll_ + anzahl,
                 static_cast<std::size_t>(bleiben) * sizeof(Protokolleintrag));
  basis::Nullen(protokoll_ + bleiben, static_cast<std::size_t>(anzahl) * sizeof(Protokolleintrag));
  for (std::int32_t k = 0; k < bleiben; ++k) {
    // The kept texts moved forward by `weg`, so their offsets shrink by the same amount.
    protokoll_[k].entferntAb -= weg;
    protokoll_[k].eingefuegtAb -= weg;
  }
  eintraege_ = bleiben;
  position_ = std::max(0, position_ - anzahl);
  verschmelzen_ = false;
}

void TextPuffer::LeereProtokoll() noexcept {
  // Wipes both blocks over their full capacity but keeps them for the next entries.
  if (pool_ != nullptr) basis::Nullen(pool_, static_cast<std::size_t>(poolKapazitaet_) * sizeof(char16_t));
  if (protokoll_ != nullptr)
    basis::Nullen(protokoll_, static_cast<std::size_t>(protokollKapazitaet_) * sizeof(Protokolleintrag));
  poolBelegt_ = eintraege_ = position_ = 0;
  verschmelzen_ = false;
}

}  // namespace varnek::ui
