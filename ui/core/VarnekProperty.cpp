/*
 * Keeps the process-wide registry behind the typed properties. A typed registration builds its
 * object first and hands it to Eintragen, which under one mutex claims the pair of owner and name,
 * assigns the next index, takes ownership and lists inheriting properties. Anzahl and
 * ErbendeEigenschaften read without taking that mutex.
 */
#include "ui/core/VarnekProperty.h"

#include <set>

#include "basis/Leerraum.h"

namespace varnek::ui {

namespace {

struct Verzeichnis {
  std::mutex sperre;
  std::set<std::pair<const Typ*, std::string>> namen;
  std::vector<std::unique_ptr<VarnekProperty<>>> alle;
  Kopierliste<const VarnekProperty<>*> erbende;
  std::atomic<std::int32_t> zaehler{0};
};

// Lives for the whole process, so that properties held in static fields outlast every object.
Verzeichnis& Register() {
  static Verzeichnis* verzeichnis = new Verzeichnis();
  return *verzeichnis;
}

}  // namespace

VarnekProperty<void>::VarnekProperty(std::string name, const Typ& besitzer, bool vererbt, bool angehaengt,
                                     bool nurLesbar)
    : name_(std::move(name)), besitzer_(&besitzer), vererbt_(vererbt), angehaengt_(angehaengt), nurLesbar_(nurLesbar) {
  // Throwing here comes before Eintragen, so a blank name leaves no trace in the registry.
  if (basis::IstLeerOderLeerraum(name_)) throw basis::ArgumentFehler("Der Name darf nicht leer sein.", "name");
}

VarnekProperty<>* VarnekProperty<void>::Eintragen(std::unique_ptr<VarnekProperty<>> eigenschaft) {
  auto& r = Register();
  std::lock_guard sperre(r.sperre);
  // The pair is claimed before the counter moves, so a refused duplicate uses no index and is
  // destroyed with its unique_ptr.
  if (!r.namen.emplace(eigenschaft->besitzer_, eigenschaft->name_).second)
    throw basis::ArgumentFehler("Die Eigenschaft „" + eigenschaft->name_ + "“ ist für " +
                                    eigenschaft->besitzer_->Name() + " bereits registriert.",
                                "name");
  eigenschaft->index_ = r.zaehler.load(std::memory_order_relaxed);
  // Writers are serialised by the mutex, so the load above can be relaxed; this release store
  // pairs with the acquire load in Anzahl.
  r.zaehler.store(eigenschaft->index_ + 1, std::memory_order_release);
  VarnekProperty<>* zeiger = eigenschaft.get();
  r.alle.push_back(std::move(eigenschaft));
  if (zeiger->vererbt_) r.erbende.Haenge(zeiger);
  return zeiger;
}

std::mutex& VarnekProperty<void>::Sperre() noexcept { return Register().sperre; }

const std::vector<const VarnekProperty<>*>& VarnekProperty<void>::ErbendeEigenschaften() noexcept {
  return Register().erbende.Lies();
}

std::int32_t VarnekProperty<void>::Anzahl() noexcept { return Register().zaehler.load(std::memory_order_acquire); }

}  // namespace varnek::ui
