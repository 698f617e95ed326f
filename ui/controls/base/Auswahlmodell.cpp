#include "ui/controls/base/Auswahlmodell.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

namespace {
bool Mit(ModifierKeys m, ModifierKeys bit) { return Hat(m, bit); }
// Room for one more entry before the state changes, so that the append cannot fail after it;
// grown by doubling: reserving one more each time would copy the list at every step.
template <typename T>
void Platz(std::vector<T>& v) {
  if (v.size() == v.capacity()) v.reserve(std::max<std::size_t>(8, 2 * v.capacity()));
}
// Buckets for a walk's items at once: a set growing to a million items rehashes some twenty
// times, a seventh of a forced walk. Small walks grow as they go.
void Vorab(std::unordered_set<Objekt>& menge, std::size_t mehr) {
  // reserve() rehashes to its own bucket count even where the buckets already suffice.
  const std::size_t ziel = menge.size() + mehr;
  if (mehr >= 4096 && static_cast<double>(ziel) > static_cast<double>(menge.bucket_count()) * menge.max_load_factor())
    menge.reserve(ziel);
}
}  // namespace

std::string Textform(SelectionMode modus) {
  switch (modus) {
    case SelectionMode::Single: return "Single";
    case SelectionMode::Multiple: return "Multiple";
    case SelectionMode::Extended: return "Extended";
  }
  return std::to_string(static_cast<int>(modus));
}

Auswahlmodell::Auswahlmodell(Anzahlfunktion anzahl, Elementfunktion element)
    : anzahl_(std::move(anzahl)), element_(std::move(element)), thread_(AktuelleThreadkennung()) {
  if (!anzahl_) throw basis::ArgumentNullFehler("anzahl");
  if (!element_) throw basis::ArgumentNullFehler("element");
}

void Auswahlmodell::Pruefe() const {
  if (AktuelleThreadkennung() != thread_)
    throw basis::OperationFehler("Das Auswahlmodell gehört dem Thread, der es angelegt hat.");
}

std::int32_t Auswahlmodell::Anzahl() const { return std::max(anzahl_(), 0); }

bool Auswahlmodell::Gueltig(std::int32_t index) const { return index >= 0 && index < Anzahl(); }

void Auswahlmodell::Verdichte() {
  // Inside a batch the pending items keep their places for the undo log.
  if (batch_) return;
  VerdichteJetzt();
}

void Auswahlmodell::VerdichteJetzt() {
  if (ausstehend_.empty()) return;
  // A shrinking range leaves its pending items at the end: cut them off without a pass.
  const std::size_t zahl = ausstehend_.size();
  if (zahl <= gewaehlte_.size()) {
    const auto ab = gewaehlte_.end() - static_cast<std::ptrdiff_t>(zahl);
    if (std::all_of(ab, gewaehlte_.end(), [this](const Objekt& o) { return ausstehend_.count(o) > 0; })) {
      gewaehlte_.erase(ab, gewaehlte_.end());
      ausstehend_.clear();
      return;
    }
  }
  // Into a new list, so that a failing item hash leaves the old one whole.
  Liste neu;
  neu.reserve(gewaehlte_.size());
  for (const Objekt& o : gewaehlte_)
    if (!ausstehend_.count(o)) neu.push_back(o);
  gewaehlte_.swap(neu);
  ausstehend_.clear();
}

void Auswahlmodell::Begrenze() {
  const std::int32_t n = Anzahl();
  if (aktuell_ >= n) aktuell_ = n - 1;
  if (anker_ >= n) anker_ = n - 1;
  if (zuletzt_ >= n) zuletzt_ = -1;
}

void Auswahlmodell::Aktion(const std::function<void()>& aktion) {
  Pruefe();
  if (batch_) {
    aktion();
    return;
  }
  const std::int32_t aktuell = aktuell_, anker = anker_, zuletzt = zuletzt_;
  batch_ = std::make_unique<Batch>();
  Liste hinzu, weg;
  try {
    aktion();
    // The batch goes after this, and a failure needs only its undo log: a list without items
    // netted out is moved, not copied.
    Batch& b = *batch_;
    hinzu = b.Hinzu.size() == b.HinzuMenge.size() ? std::move(b.Hinzu) : Fertig(b.Hinzu, b.HinzuMenge);
    weg = b.Weg.size() == b.WegMenge.size() ? std::move(b.Weg) : Fertig(b.Weg, b.WegMenge);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    bereich_.reset();
    Zuruecknehmen();
    aktuell_ = aktuell;
    anker_ = anker;
    zuletzt_ = zuletzt;
    batch_.reset();
    try {
      VerdichteJetzt();
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
    if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
    return;
  }
  batch_.reset();
  try {
    VerdichteJetzt();
  } catch (...) {
    // The items stay pending; the next compaction takes them out.
    Anwendung::MeldeAusnahme(std::current_exception());
  }
  if (hinzu.empty() && weg.empty()) return;
  geaendert_.Ausloesen(hinzu, weg);
}

Auswahlmodell::Liste Auswahlmodell::Fertig(const Liste& liste, const std::unordered_set<Objekt>& menge) {
  if (liste.size() == menge.size()) return liste;
  Liste ergebnis;
  std::unordered_set<Objekt> genommen;
  for (const Objekt& o : liste)
    if (menge.count(o) && genommen.insert(o).second) ergebnis.push_back(o);
  return ergebnis;
}

void Auswahlmodell::Zuruecknehmen() {
  std::vector<Logeintrag>& log = batch_->Log;
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    try {
      if (it->Hinzu) {
        menge_.erase(it->Element);
        if (it->WarAusstehend)
          ausstehend_.insert(it->Element);
        else
          gewaehlte_.pop_back();
      } else {
        menge_.insert(it->Element);
        ausstehend_.erase(it->Element);
      }
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
}

void Auswahlmodell::Vermerke(const Objekt& element, bool hinzu) {
  Batch& b = *batch_;
  std::unordered_set<Objekt>& gegen = hinzu ? b.WegMenge : b.HinzuMenge;
  if (gegen.erase(element)) return;
  std::unordered_set<Objekt>& eigen = hinzu ? b.HinzuMenge : b.WegMenge;
  Liste& liste = hinzu ? b.Hinzu : b.Weg;
  Platz(liste);
  if (eigen.insert(element).second) liste.push_back(element);
}

void Auswahlmodell::Nimm(const Objekt& element) {
  if (menge_.count(element)) return;
  if (!imBereich_) bereich_.reset();
  const bool warAusstehend = ausstehend_.count(element) > 0;
  std::vector<Logeintrag>& log = batch_->Log;
  Platz(log);
  if (!warAusstehend) {
    gewaehlte_.push_back(element);
    try {
      menge_.insert(element);
    } catch (...) {
      gewaehlte_.pop_back();
      throw;
    }
  } else {
    menge_.insert(element);
  }
  log.push_back({element, true, warAusstehend});
  if (warAusstehend) ausstehend_.erase(element);
  Vermerke(element, true);
}

void Auswahlmodell::Lass(const Objekt& element) {
  if (!menge_.count(element)) return;
  if (!imBereich_) bereich_.reset();
  std::vector<Logeintrag>& log = batch_->Log;
  Platz(log);
  menge_.erase(element);
  log.push_back({element, false, false});
  ausstehend_.insert(element);
  Vermerke(element, false);
}

void Auswahlmodell::Setze(const Objekt& element, std::int32_t index) {
  zuletzt_ = index;
  if (menge_.size() == 1 && menge_.count(element)) return;
  Ersetze(element, 0, -1, false, true);
}

void Auswahlmodell::Schalte(const Objekt& element, std::int32_t index) {
  if (menge_.count(element)) {
    Lass(element);
  } else {
    Nimm(element);
    zuletzt_ = index;
  }
}

void Auswahlmodell::Bereich(std::int32_t a, std::int32_t b, bool andereBehalten) {
  const std::int32_t von = std::min(a, b), bis = std::max(a, b);
  if (andereBehalten)
    Ersetze(nullptr, von, bis, true, false);
  else if (!bereich_ || !ausstehend_.empty() || !Versetze(von, bis))
    Durchlaufe(von, bis);
  zuletzt_ = -1;
}

namespace {
// Marks the range's own element operations, so that they keep the range's record.
class ImBereich {
public:
  explicit ImBereich(bool& flagge) : flagge_(flagge) { flagge_ = true; }
  ~ImBereich() { flagge_ = false; }
  ImBereich(const ImBereich&) = delete;
  ImBereich& operator=(const ImBereich&) = delete;

private:
  bool& flagge_;
};

int Richtung(std::int64_t von, std::int64_t nach) { return von < nach ? 1 : von > nach ? -1 : 0; }
}  // namespace

void Auswahlmodell::Haenge(std::vector<Lauf>& laeufe, std::int32_t anfang, std::int32_t ende) {
  if (!laeufe.empty()) {
    Lauf& l = laeufe.back();
    const std::int64_t schritt = std::int64_t{anfang} - l.Ende;
    const int alt = Richtung(l.Anfang, l.Ende), neu = Richtung(anfang, ende);
    if ((schritt == 1 || schritt == -1) && (alt == 0 || alt == schritt) && (neu == 0 || neu == schritt)) {
      l.Ende = ende;
      return;
    }
  }
  laeufe.push_back({anfang, ende});
}

// The walk of Ersetze(none, von, bis, no, no); on the way it notes where the kept items lie, so
// that the next range can go by the difference.
void Auswahlmodell::Durchlaufe(std::int32_t von, std::int32_t bis) {
  ImBereich markiert(imBereich_);
  bereich_.reset();
  const std::uint32_t unstet = unstet_;
  // Items pending from earlier in the action keep their places when taken again.
  const bool sauber = ausstehend_.empty();
  const auto laenge = static_cast<std::size_t>(std::int64_t{bis} - von + 1);
  std::unordered_set<Objekt> gewollt;
  Vorab(gewollt, laenge);
  for (std::int64_t i = von; i <= bis; ++i) gewollt.insert(element_(static_cast<std::int32_t>(i)));
  Vorab(ausstehend_, menge_.size());
  Vorab(batch_->WegMenge, menge_.size());
  // The kept items in list order; they stay in front of the appended ones.
  std::vector<Objekt> behalten;
  for (std::size_t i = 0; i < gewaehlte_.size(); ++i) {
    const Objekt o = gewaehlte_[i];
    if (!menge_.count(o)) continue;
    if (!gewollt.count(o))
      Lass(o);
    else
      behalten.push_back(o);
  }
  // Where each kept item lies; an item met twice in the range leaves no record.
  std::unordered_map<Objekt, std::int32_t> stelle;
  stelle.reserve(behalten.size());
  bool einmal = true;
  Vorab(menge_, laenge);
  Vorab(batch_->HinzuMenge, laenge);
  for (std::int64_t i = von; i <= bis; ++i) {
    const auto index = static_cast<std::int32_t>(i);
    Objekt o = element_(index);
    if (einmal && menge_.count(o) && !stelle.emplace(o, index).second) einmal = false;
    Nimm(o);
  }
  if (!einmal || !sauber || unstet != unstet_ || menge_.size() != laenge || stelle.size() != behalten.size()) return;
  Bereichsstand stand{von, bis, {}};
  std::vector<std::int32_t> belegt;
  belegt.reserve(behalten.size());
  for (const Objekt& o : behalten) {
    const auto it = stelle.find(o);
    if (it == stelle.end()) return;
    Haenge(stand.Laeufe, it->second, it->second);
    if (stand.Laeufe.size() > GroessteLaufzahl) return;
    belegt.push_back(it->second);
  }
  // The new items were appended in ascending order: the gaps between the kept ones.
  std::sort(belegt.begin(), belegt.end());
  std::int64_t ab = von;
  for (const std::int32_t b : belegt) {
    if (ab < b) Haenge(stand.Laeufe, static_cast<std::int32_t>(ab), b - 1);
    if (stand.Laeufe.size() > GroessteLaufzahl) return;
    ab = std::int64_t{b} + 1;
  }
  if (ab <= bis) Haenge(stand.Laeufe, static_cast<std::int32_t>(ab), bis);
  if (stand.Laeufe.size() <= GroessteLaufzahl) bereich_ = std::move(stand);
}

// The same as the walk while the selection is still the last range's and the new range lies
// inside it or around it: a growing range appends the new items in ascending order, a
// shrinking one lets the items outside go in list order. Ranges that only overlap or cross the
// anchor walk: an item coming in may equal one going out, and the walk keeps it in its place.
bool Auswahlmodell::Versetze(std::int32_t von, std::int32_t bis) {
  ImBereich markiert(imBereich_);
  Bereichsstand alt = std::move(*bereich_);
  bereich_.reset();
  const std::int64_t laenge = std::int64_t{alt.Bis} - alt.Von + 1;
  if (menge_.size() != static_cast<std::size_t>(laenge) || gewaehlte_.size() != menge_.size()) return false;
  const bool waechst = von <= alt.Von && bis >= alt.Bis, schrumpft = von >= alt.Von && bis <= alt.Bis;
  if (!waechst && !schrumpft) return false;
  const std::uint32_t unstet = unstet_;
  const auto lies = [this](std::int64_t i) { return element_(static_cast<std::int32_t>(i)); };
  Bereichsstand neu{von, bis, {}};
  bool einmal = true;
  if (waechst) {
    neu.Laeufe = std::move(alt.Laeufe);
    const auto nimm = [&](std::int64_t a, std::int64_t b) {
      if (a > b) return;
      for (std::int64_t i = a; i <= b; ++i) {
        const std::size_t vorher = menge_.size();
        Nimm(lies(i));
        if (menge_.size() == vorher) einmal = false;
      }
      Haenge(neu.Laeufe, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
    };
    nimm(von, std::int64_t{alt.Von} - 1);
    nimm(std::int64_t{alt.Bis} + 1, bis);
  } else {
    const auto lass = [&](std::int64_t a, std::int64_t b, int schritt) {
      if (a > b) return;
      if (schritt > 0)
        for (std::int64_t i = a; i <= b; ++i) Lass(lies(i));
      else
        for (std::int64_t i = b; i >= a; --i) Lass(lies(i));
    };
    for (const Lauf& l : alt.Laeufe) {
      const std::int64_t unten = std::min(l.Anfang, l.Ende), oben = std::max(l.Anfang, l.Ende);
      const std::int64_t vonUnten = std::min<std::int64_t>(oben, std::int64_t{von} - 1);
      const std::int64_t vonOben = std::max<std::int64_t>(unten, std::int64_t{bis} + 1);
      // In the run's own order: a descending run meets its upper end first.
      if (l.Ende >= l.Anfang) {
        lass(unten, vonUnten, 1);
        lass(vonOben, oben, 1);
      } else {
        lass(vonOben, oben, -1);
        lass(unten, vonUnten, -1);
      }
      const std::int64_t a = std::max<std::int64_t>(unten, von), b = std::min<std::int64_t>(oben, bis);
      if (a > b) continue;
      if (l.Ende >= l.Anfang)
        Haenge(neu.Laeufe, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
      else
        Haenge(neu.Laeufe, static_cast<std::int32_t>(b), static_cast<std::int32_t>(a));
    }
  }
  // Equal items at several indexes make the selection smaller than the range: walk next time.
  if (einmal && unstet == unstet_ && menge_.size() == static_cast<std::size_t>(std::int64_t{bis} - von + 1) &&
      neu.Laeufe.size() <= GroessteLaufzahl)
    bereich_ = std::move(neu);
  return true;
}

void Auswahlmodell::Ersetze(const Objekt& element, std::int32_t von, std::int32_t bis, bool andereBehalten,
                            bool mitElement) {
  const std::size_t laenge = bis >= von ? static_cast<std::size_t>(std::int64_t{bis} - von + 1) : 0;
  if (!andereBehalten) {
    std::unordered_set<Objekt> gewollt;
    Vorab(gewollt, laenge + 1);
    if (mitElement) gewollt.insert(element);
    for (std::int64_t i = von; i <= bis; ++i) gewollt.insert(element_(static_cast<std::int32_t>(i)));
    Vorab(ausstehend_, menge_.size());
    Vorab(batch_->WegMenge, menge_.size());
    // Lass only marks, so the list keeps its length during the walk.
    for (std::size_t i = 0; i < gewaehlte_.size(); ++i) {
      const Objekt o = gewaehlte_[i];
      if (menge_.count(o) && !gewollt.count(o)) Lass(o);
    }
  }
  Vorab(menge_, laenge + 1);
  Vorab(batch_->HinzuMenge, laenge + 1);
  if (mitElement) Nimm(element);
  for (std::int64_t i = von; i <= bis; ++i) Nimm(element_(static_cast<std::int32_t>(i)));
}

void Auswahlmodell::Klicke(std::int32_t index, ModifierKeys m) {
  Pruefe();
  if (!Gueltig(index)) return;
  Aktion([&] {
    const Objekt element = element_(index);
    const bool shift = Mit(m, ModifierKeys::Shift), strg = Mit(m, ModifierKeys::Control);
    const bool bereich = modus_ == SelectionMode::Extended && shift && anker_ >= 0;
    switch (modus_) {
      case SelectionMode::Single:
        if (strg && menge_.count(element))
          Lass(element);
        else
          Setze(element, index);
        break;
      case SelectionMode::Multiple: Schalte(element, index); break;
      case SelectionMode::Extended:
        if (bereich)
          Bereich(anker_, index, strg);
        else if (strg)
          Schalte(element, index);
        else
          Setze(element, index);
        break;
    }
    aktuell_ = index;
    if (!bereich) anker_ = index;
  });
}

void Auswahlmodell::Navigiere(std::int32_t index, ModifierKeys m) {
  Pruefe();
  const std::int32_t n = Anzahl();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  Aktion([&] {
    aktuell_ = index;
    const bool shift = Mit(m, ModifierKeys::Shift), strg = Mit(m, ModifierKeys::Control);
    if (modus_ == SelectionMode::Multiple) {
      if (!shift) anker_ = index;
    } else if (modus_ == SelectionMode::Extended && shift && anker_ >= 0) {
      Bereich(anker_, index, strg);
    } else if (modus_ == SelectionMode::Extended && strg) {
    } else {
      Setze(element_(index), index);
      anker_ = index;
    }
  });
}

void Auswahlmodell::Leertaste(ModifierKeys m) {
  Pruefe();
  const std::int32_t index = aktuell_;
  if (!Gueltig(index)) return;
  Aktion([&] {
    const Objekt element = element_(index);
    if (modus_ == SelectionMode::Multiple || (modus_ == SelectionMode::Extended && Mit(m, ModifierKeys::Control)))
      Schalte(element, index);
    else
      Setze(element, index);
    anker_ = index;
  });
}

void Auswahlmodell::AlleAuswaehlen() {
  Pruefe();
  const std::int32_t n = Anzahl();
  if (modus_ == SelectionMode::Single || n == 0) return;
  Aktion([&] {
    Ersetze(nullptr, 0, n - 1, false, false);
    zuletzt_ = -1;
  });
}

bool Auswahlmodell::SetzeAktuell(std::int32_t index) {
  Pruefe();
  const bool gut = Gueltig(index);
  aktuell_ = gut ? index : -1;
  return gut;
}

void Auswahlmodell::Waehle(const Objekt& element, std::int32_t index) {
  Aktion([&] {
    Setze(element, index);
    if (Gueltig(index)) aktuell_ = anker_ = index;
  });
}

void Auswahlmodell::Fuege(const Objekt& element) {
  if (modus_ == SelectionMode::Single) {
    Waehle(element, -1);
    return;
  }
  Aktion([&] { Nimm(element); });
}

void Auswahlmodell::Entferne(const Objekt& element) {
  Aktion([&] { Lass(element); });
}

void Auswahlmodell::Leere() {
  Aktion([&] { Ersetze(nullptr, 0, -1, false, false); });
}

void Auswahlmodell::SetModus(SelectionMode modus) {
  if (static_cast<std::uint8_t>(modus) > 2) throw basis::BereichFehler("value");
  Pruefe();
  modus_ = modus;
  if (modus != SelectionMode::Single || menge_.size() <= 1) return;
  Verdichte();
  // The first item of the ordered selection that is still selected.
  for (const Objekt& o : gewaehlte_) {
    if (!menge_.count(o)) continue;
    const Objekt erstes = o;
    Aktion([&] { Setze(erstes, -1); });
    return;
  }
}

void Auswahlmodell::Verschiebe(std::int32_t bei, std::int32_t delta) {
  Pruefe();
  bereich_.reset();
  const auto schiebe = [&](std::int32_t& index) {
    if (index < bei) return;
    const std::int64_t ende = static_cast<std::int64_t>(bei) - delta;
    std::int64_t neu;
    if (delta < 0 && index < ende)
      neu = static_cast<std::int64_t>(bei) - 1;
    else
      neu = static_cast<std::int64_t>(index) + delta;
    index = static_cast<std::int32_t>(std::clamp<std::int64_t>(neu, -1, std::numeric_limits<std::int32_t>::max()));
  };
  schiebe(aktuell_);
  schiebe(anker_);
  schiebe(zuletzt_);
}

void Auswahlmodell::WaehleErsatz(const std::function<std::int32_t()>& ersatz) {
  if (!menge_.empty() || !ersatz) return;
  const std::int32_t i = ersatz();
  if (Gueltig(i)) Setze(element_(i), i);
}

void Auswahlmodell::Bereinige(const std::function<bool(const Objekt&)>& nochDa,
                              const std::function<std::int32_t()>& ersatz) {
  if (!nochDa) throw basis::ArgumentNullFehler("nochDa");
  Pruefe();
  bereich_.reset();
  Aktion([&] {
    Begrenze();
    zuletzt_ = -1;
    for (std::size_t i = 0; i < gewaehlte_.size(); ++i) {
      const Objekt o = gewaehlte_[i];
      if (menge_.count(o) && !nochDa(o)) Lass(o);
    }
    WaehleErsatz(ersatz);
  });
}

void Auswahlmodell::Bereinige(const Liste* entfernte, const std::function<bool(const Objekt&)>& nochDa,
                              const std::function<std::int32_t()>& ersatz) {
  if (!nochDa) throw basis::ArgumentNullFehler("nochDa");
  Pruefe();
  bereich_.reset();
  Aktion([&] {
    Begrenze();
    if (entfernte)
      for (const Objekt& o : *entfernte)
        if (menge_.count(o) && !nochDa(o)) Lass(o);
    WaehleErsatz(ersatz);
  });
}

}  // namespace varnek::ui
