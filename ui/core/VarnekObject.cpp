/*
 * Implements the untemplated half of the property object: its checks, the store table, attaching
 * to an inheritance parent, and the token that ends a subscription. Calls that carry no value type
 * go to the property, which calls back into the object's typed methods. Owner and foreign readers
 * share one atomic table pointer and a reader counter, so an insertion publishes a whole new table
 * instead of changing the old one.
 */
#include "ui/core/VarnekObject.h"

#include <string>

#include "ui/core/WertBereichFehler.h"

namespace varnek::ui {

namespace {
// One empty table serves every object that has no store yet, so tabelle_ is never null and
// construction allocates no table. It must not be deleted.
const VarnekObject::Tabelle& LeereTabelle() {
  static const VarnekObject::Tabelle leer;
  return leer;
}
}  // namespace

VarnekObject::VarnekObject() : tabelle_(&LeereTabelle()), besitzer_(AktuelleThreadkennung()) {}

// The current table owns the stores. Tables kept in alteTabellen_ hold copies of the same
// pointers, so they are freed without deleting stores again.
VarnekObject::~VarnekObject() {
  const Tabelle* tabelle = tabelle_.load(std::memory_order_acquire);
  for (Wertspeicher<>* speicher : *tabelle) delete speicher;
  if (tabelle != &LeereTabelle()) delete tabelle;
}

const Typ& VarnekObject::KlassenTyp() {
  static const Typ typ("VarnekObject", nullptr, &typeid(VarnekObject));
  return typ;
}

void VarnekObject::PruefeZugriff() const {
  const std::int32_t aufrufer = AktuelleThreadkennung();
  if (aufrufer != besitzer_)
    throw basis::OperationFehler("Dieses Objekt gehört Thread " + std::to_string(besitzer_) + "; Thread " +
                                 std::to_string(aufrufer) + " darf es nicht ändern.");
}

void VarnekObject::PruefeSetzbar(Vorrang stufe) {
  // Levels 2 to 6 pass; 1 (Geerbt), 0 and 7 fail.
  const auto wert = static_cast<unsigned>(stufe);
  if (wert < 2 || wert > 6)
    throw WertBereichFehler("Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum.", "stufe",
                            std::to_string(wert));
}

void VarnekObject::PruefeSchreibbar(const VarnekProperty<>& eigenschaft) {
  if (eigenschaft.NurLesbar())
    throw basis::OperationFehler(eigenschaft.Text() +
                                 " ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels.");
}

Wertspeicher<>* VarnekObject::FindeFremd(std::int32_t index) const noexcept {
  // Pairs with FuegeEin: either the owner sees this reader and keeps the old table, or this
  // reader sees the new table.
  fremdeLeser_.fetch_add(1, std::memory_order_seq_cst);
  const Tabelle& tabelle = *tabelle_.load(std::memory_order_seq_cst);
  const std::int32_t position = Suche(tabelle, index);
  Wertspeicher<>* ergebnis = position >= 0 ? tabelle[static_cast<std::size_t>(position)] : nullptr;
  fremdeLeser_.fetch_sub(1, std::memory_order_release);
  return ergebnis;
}

// `position` is where the store belongs in index order. Only pointers are copied, so references to
// existing stores stay valid.
void VarnekObject::FuegeEin(std::int32_t position, Wertspeicher<>* speicher) {
  const Tabelle* alt = tabelle_.load(std::memory_order_relaxed);
  auto neu = std::make_unique<Tabelle>();
  neu->reserve(alt->size() + 1);
  neu->insert(neu->end(), alt->begin(), alt->begin() + position);
  neu->push_back(speicher);
  neu->insert(neu->end(), alt->begin() + position, alt->end());
  tabelle_.store(neu.release(), std::memory_order_seq_cst);
  if (alt == &LeereTabelle()) return;
  // The counter is read after the new table is published. At zero, a later reader can only find
  // the new table; otherwise the old one is kept until the object ends.
  if (fremdeLeser_.load(std::memory_order_seq_cst) == 0) {
    delete alt;
  } else {
    if (!alteTabellen_) alteTabellen_ = std::make_unique<std::vector<std::unique_ptr<const Tabelle>>>();
    alteTabellen_->emplace_back(alt);
  }
}

std::weak_ptr<const char> VarnekObject::Anker() {
  if (!anker_) anker_ = std::make_shared<const char>('\0');
  return anker_;
}

void VarnekObject::ClearValue(const VarnekProperty<>* eigenschaft, Vorrang stufe) {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  PruefeZugriff();
  PruefeSetzbar(stufe);
  PruefeSchreibbar(*eigenschaft);
  // Depth -1 marks a change made by a caller, not by the tree.
  eigenschaft->LoescheStufe(*this, stufe, -1);
}

bool VarnekObject::HasLocalValue(const VarnekProperty<>* eigenschaft) const {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  const Wertspeicher<>* speicher = Finde(*eigenschaft);
  return speicher && speicher->Hat(Vorrang::Lokal);
}

VarnekObject::Abmeldung VarnekObject::Abonniere(const VarnekProperty<>* eigenschaft, std::function<void()> geaendert) {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  // Checked here because the wrapper built from this function is itself never empty.
  if (!geaendert) throw basis::ArgumentNullFehler("geaendert");
  return eigenschaft->Abonniere(*this, std::move(geaendert));
}

// Counts levels with `objekt` at `tiefe`. Stopping at the limit bounds the recursion.
std::int32_t VarnekObject::Hoehe(const VarnekObject& objekt, std::int32_t tiefe) {
  if (tiefe >= HoechsteTiefe) return tiefe;
  std::int32_t hoechste = tiefe;
  const std::int32_t anzahl = objekt.VererbungsKinderAnzahl();
  for (std::int32_t i = 0; i < anzahl; ++i)
    if (const VarnekObject* kind = objekt.VererbungsKind(i)) hoechste = std::max(hoechste, Hoehe(*kind, tiefe + 1));
  return hoechste;
}

void VarnekObject::SetzeVererbungsEltern(VarnekObject* eltern) {
  PruefeZugriff();
  std::int32_t anzahl = 0;
  for (const VarnekObject* o = eltern; o; o = o->VererbungsEltern()) {
    if (o == this)
      throw basis::OperationFehler("Ein Objekt kann nicht von sich selbst oder einem seiner Nachkommen erben.");
    ++anzahl;
  }
  // A chain of 1000 above a subtree of 24 levels gives 1024 and passes; 25 levels give 1025 and
  // fail.
  if (anzahl + Hoehe(*this, 1) > HoechsteTiefe)
    throw basis::ArgumentFehler("Der Baum wäre tiefer als " + std::to_string(HoechsteTiefe) + " Ebenen.", "eltern");
  // Stored before the values flow, since callbacks may ask for the parent. It stays set even if
  // one fails.
  eltern_.store(eltern, std::memory_order_release);
  std::exception_ptr erster;
  for (const VarnekProperty<>* eigenschaft : VarnekProperty<>::ErbendeEigenschaften()) {
    try {
      eigenschaft->UebernimmVon(eltern, *this, 0);
    } catch (...) {
      // One failing property does not keep the others from being taken over.
      if (!erster) erster = std::current_exception();
    }
  }
  if (erster) std::rethrow_exception(erster);
}

VarnekObject_Abmeldung& VarnekObject_Abmeldung::operator=(VarnekObject_Abmeldung&& o) noexcept {
  if (this != &o) {
    // A refused Dispose leaves the old subscription running, while this token takes over the other
    // one.
    try {
      Dispose();
    } catch (...) {
    }
    besitzer_ = o.besitzer_;
    anker_ = std::move(o.anker_);
    speicher_ = o.speicher_;
    nummer_ = o.nummer_;
    o.speicher_ = nullptr;
    o.besitzer_ = nullptr;
  }
  return *this;
}

VarnekObject_Abmeldung::~VarnekObject_Abmeldung() {
  try {
    Dispose();
  } catch (...) {
    // On a foreign thread the subscription stays, as an explicit Dispose there would leave it.
  }
}

void VarnekObject_Abmeldung::Dispose() {
  if (!speicher_) return;
  // The anchor dies with the object, and the store with it, so neither pointer may be used here.
  if (anker_.expired()) {
    speicher_ = nullptr;
    return;
  }
  besitzer_->PruefeZugriff();
  speicher_->EntferneAbonnent(nummer_);
  speicher_ = nullptr;
}

}  // namespace varnek::ui
