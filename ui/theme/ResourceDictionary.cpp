/*
 * Implements look-up, merging, freezing and change reports for a graph of dictionaries. Owners
 * hold their merged dictionaries strongly, and these point back weakly, so values are searched
 * downwards and changes are announced upwards. Each walk that must not visit a dictionary twice
 * draws a fresh stamp and leaves it on those it has seen. Changes to the merged list run their
 * checks first, then update both directions, and report last.
 */
#include "ui/theme/ResourceDictionary.h"

#include <deque>
#include <mutex>
#include <string>

#include "ui/core/RoutedEvent.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

namespace {
// One lock for the merging lists of all dictionaries; held only while a list is read or
// changed, never while callbacks run.
std::mutex& Einbindesperre() {
  static std::mutex sperre;
  return sperre;
}
// The first stamp given out is 1, so the 0 of a new dictionary never looks like a visit.
std::atomic<std::uint64_t> stempelzaehler{0};

constexpr const char* Eingefroren = "Das Wörterbuch ist eingefroren und kann nicht geändert werden.";
}  // namespace

std::uint64_t ResourceDictionary::NeuerStempel() noexcept {
  return stempelzaehler.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ResourceDictionary::FalscherTyp() {
  throw UngueltigeUmwandlung("Der Wert im Wörterbuch hat nicht den Typ des Schlüssels.");
}

void ResourceDictionary::PruefeSchreiben(bool eingefroren) {
  if (eingefroren && Eingefroren()) throw basis::OperationFehler(ui::Eingefroren);
  const std::int32_t ich = AktuelleThreadkennung();
  std::int32_t besitzer = 0;
  // Owner 0 means unowned, and the first writer claims it here. When the exchange fails, besitzer
  // receives the current owner, so the second test lets that same thread through.
  if (besitzer_.compare_exchange_strong(besitzer, ich, std::memory_order_relaxed) || besitzer == ich) return;
  throw basis::OperationFehler("Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.");
}

const std::any* ResourceDictionary::Suche(const void* schluessel, std::int32_t tiefe, std::int32_t& besucht) const {
  if (auto eintrag = eintraege_.find(schluessel); eintrag != eintraege_.end()) return &eintrag->second;
  if (!eingebundene_ || tiefe >= HoechsteTiefe) return nullptr;
  const auto& liste = eingebundene_->liste_;
  for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
    // The counter is shared by the whole recursion. TryGet starts it at 1 for the root, so at most
    // 255 merged dictionaries are searched; past that the outer loops stop as well and the key
    // counts as missing.
    if (++besucht > HoechsteBesuche) return nullptr;
    if (const std::any* gefunden = (*it)->Suche(schluessel, tiefe + 1, besucht)) return gefunden;
  }
  return nullptr;
}

bool ResourceDictionary::Enthaelt(const ResourceDictionary* ziel, const ResourceDictionary* besitzer,
                                  std::uint64_t stempel, std::int32_t tiefe, std::int32_t& besucht) {
  if (ziel == besitzer) return true;
  // This must come before the depth test: a dictionary at depth 16 that merges nothing is still
  // allowed, and only one that merges more is too deep.
  if (!ziel->HatEingebundene()) return false;
  // Already walked in this check by another path, so it need not be walked again.
  if (ziel->stempel_.load(std::memory_order_relaxed) == stempel) return false;
  ziel->stempel_.store(stempel, std::memory_order_relaxed);
  // True means "refuse" here, so running into either limit gives the same answer as a real circle.
  if (tiefe >= HoechsteTiefe) return true;
  for (const auto& kind : ziel->eingebundene_->liste_) {
    if (++besucht > HoechsteBesuche) return true;
    if (Enthaelt(kind.get(), besitzer, stempel, tiefe + 1, besucht)) return true;
  }
  return false;
}

std::int32_t ResourceDictionary::FriereEin() {
  // An already frozen dictionary skips the thread test, so a repeated freeze is accepted from any
  // thread.
  if (!Eingefroren()) PruefeSchreiben(false);
  const std::uint64_t stempel = NeuerStempel();
  std::vector<ResourceDictionary*> stapel{this};
  std::int32_t gezaehlt = 0;
  while (!stapel.empty()) {
    ResourceDictionary* d = stapel.back();
    stapel.pop_back();
    // A dictionary reachable by several paths lies on the stack more than once but is counted
    // once.
    if (d->stempel_.load(std::memory_order_relaxed) == stempel) continue;
    d->stempel_.store(stempel, std::memory_order_relaxed);
    d->eingefroren_.store(true, std::memory_order_release);
    ++gezaehlt;
    if (d->eingebundene_)
      for (const auto& kind : d->eingebundene_->liste_) stapel.push_back(kind.get());
  }
  return gezaehlt;
}

ResourceDictionary::EingebundeneListe& ResourceDictionary::Eingebundene() {
  // The list's constructor is private and open to this class as a friend, which std::make_unique
  // is not.
  if (!eingebundene_) eingebundene_.reset(new EingebundeneListe(*this));
  return *eingebundene_;
}

void ResourceDictionary::TrageEin(ResourceDictionary& einbindend) {
  // A frozen dictionary has no further changes to report, so it does not record who merges it. One
  // that is not frozen is written to below and must therefore belong to the calling thread.
  if (Eingefroren()) return;
  PruefeSchreiben(false);
  std::lock_guard sperre(Einbindesperre());
  einbindende_.push_back(einbindend.weak_from_this());
}

void ResourceDictionary::TrageAus(const ResourceDictionary& einbindend) {
  std::lock_guard sperre(Einbindesperre());
  // Going backwards keeps the remaining indices valid after an erase. Expired references met on
  // the way are dropped too, but only one live match is removed: a dictionary merged twice by the
  // same owner is recorded twice.
  for (std::size_t i = einbindende_.size(); i-- > 0;) {
    auto ziel = einbindende_[i].lock();
    if (ziel && ziel.get() != &einbindend) continue;
    einbindende_.erase(einbindende_.begin() + static_cast<std::ptrdiff_t>(i));
    if (ziel) break;
  }
}

std::vector<std::shared_ptr<ResourceDictionary>> ResourceDictionary::HoleEinbindende() const {
  std::vector<std::shared_ptr<ResourceDictionary>> lebend;
  std::lock_guard sperre(Einbindesperre());
  auto& liste = const_cast<ResourceDictionary*>(this)->einbindende_;
  // Compacts in place: from live A, expired, live B, A stays in slot 0, B moves to slot 1 and the
  // list shrinks to two.
  std::size_t behalten = 0;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    if (auto ziel = liste[i].lock()) {
      lebend.push_back(std::move(ziel));
      // A self-move would empty the reference.
      if (behalten != i) liste[behalten] = std::move(liste[i]);
      ++behalten;
    }
  }
  liste.resize(behalten);
  return lebend;
}

std::int32_t ResourceDictionary::MeldeNeu() {
  const std::uint64_t stempel = NeuerStempel();
  // Stamping the start itself keeps it from being queued again.
  stempel_.store(stempel, std::memory_order_relaxed);
  struct Stufe {
    std::shared_ptr<ResourceDictionary> Halt;
    ResourceDictionary* Woerterbuch;
    std::int32_t Ebene;
  };
  // Halt keeps a queued dictionary alive even if a callback releases its last other owner. The
  // queue is worked from the front, so nearer dictionaries hear of the change before those further
  // up.
  std::deque<Stufe> schlange{{nullptr, this, 0}};
  std::exception_ptr erster;
  std::int32_t besucht = 0;
  while (!schlange.empty()) {
    Stufe jetzt = std::move(schlange.front());
    schlange.pop_front();
    ++besucht;
    if (jetzt.Woerterbuch->aenderung_) {
      try {
        jetzt.Woerterbuch->aenderung_();
      } catch (...) {
        // Only the first failure is kept, and it is raised after everyone has been told; the
        // change that led here is not undone.
        if (!erster) erster = std::current_exception();
      }
    }
    if (jetzt.Ebene >= HoechsteTiefe) continue;
    for (auto& oben : jetzt.Woerterbuch->HoleEinbindende()) {
      if (oben->stempel_.load(std::memory_order_relaxed) == stempel) continue;
      oben->stempel_.store(stempel, std::memory_order_relaxed);
      ResourceDictionary* roh = oben.get();
      schlange.push_back({std::move(oben), roh, jetzt.Ebene + 1});
    }
  }
  if (erster) std::rethrow_exception(erster);
  return besucht;
}

const std::shared_ptr<ResourceDictionary>& ResourceDictionary::EingebundeneListe::operator[](std::int32_t index) const {
  if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
  return liste_[static_cast<std::size_t>(index)];
}

void ResourceDictionary::EingebundeneListe::Pruefe(const ResourceDictionary* item) const {
  if (!item) throw basis::ArgumentNullFehler("item");
  besitzer_.PruefeSchreiben(true);
  std::int32_t besucht = 0;
  if (Enthaelt(item, &besitzer_, NeuerStempel(), 0, besucht))
    throw basis::OperationFehler(
        "Das Wörterbuch enthält das einbindende schon (Kreis) oder ist zu tief verschachtelt.");
}

void ResourceDictionary::EingebundeneListe::Insert(std::int32_t index, std::shared_ptr<ResourceDictionary> item) {
  Pruefe(item.get());
  if (Count() >= HoechsteEingebundene)
    throw basis::OperationFehler("Ein Wörterbuch bindet höchstens " + std::to_string(HoechsteEingebundene) +
                                 " weitere ein.");
  if (index < 0 || index > Count()) throw basis::BereichFehler("index");
  // Reserving before the back reference is recorded means the insertion below needs no new memory,
  // so a failed allocation cannot leave the item pointing to an owner that does not list it.
  liste_.reserve(liste_.size() + 1);
  item->TrageEin(besitzer_);
  liste_.insert(liste_.begin() + index, std::move(item));
  besitzer_.MeldeNeu();
}

void ResourceDictionary::EingebundeneListe::RemoveAt(std::int32_t index) {
  besitzer_.PruefeSchreiben(true);
  if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
  // The copy keeps the dictionary alive until the report is done, even if the list held the last
  // reference.
  auto item = liste_[static_cast<std::size_t>(index)];
  item->TrageAus(besitzer_);
  liste_.erase(liste_.begin() + index);
  besitzer_.MeldeNeu();
}

void ResourceDictionary::EingebundeneListe::Clear() {
  besitzer_.PruefeSchreiben(true);
  // Emptying an empty list changes nothing and is not reported.
  if (liste_.empty()) return;
  for (const auto& item : liste_) item->TrageAus(besitzer_);
  liste_.clear();
  besitzer_.MeldeNeu();
}

}  // namespace varnek::ui
