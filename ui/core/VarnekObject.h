/*
 * Runs every property change through one path and pushes inherited values down the tree. A write
 * is checked, gets or creates its store in Hole, changes one level in AendereStufe and, if that
 * asks for it, is announced by Melde. MeldeInnen calls the property's callback, then the
 * subscribers, then writes the Geerbt level of each child, which repeats the path one level
 * deeper. The parameter `tiefe` travels along: -1 is a caller's own write, 0 and above a write by
 * the tree, and the two differ in how failures are reported.
 */
#pragma once
// The base of every UI object that carries registered properties: bound to the thread that
// built it, one value store per property it uses (sorted by the property's global index),
// and an inheritance parent from which inheriting properties flow down.
//
// Reads (GetValue, TryReadLocalValue, HasLocalValue) check no thread and allocate nothing;
// every change checks the owner thread first. A failure of a callback never breaks a
// notification: it is reported once per notification nesting to Anwendung's sink and, unless
// a subscriber there marked it handled, raised again once the whole change is done.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/Threadkennung.h"
#include "ui/core/Typ.h"
#include "ui/core/VarnekProperty.h"
#include "ui/core/Vorrang.h"
#include "ui/core/Wertspeicher.h"

namespace varnek::ui {

// A snapshot of an object's inheritance children. With `Liste` set the reader takes the
// children from it; without, it asks VererbungsKinderAnzahl and VererbungsKind.
struct KinderStand {
  // With `Leihe` set, the stand is on loan and must go back through GibVererbungsStand; with it
  // null, nothing is returned.
  const VarnekObject* Objekt = nullptr;
  VarnekObject* const* Liste = nullptr;
  std::int32_t Anzahl = 0;
  void* Leihe = nullptr;
  std::uintptr_t LeiheDetail = 0;

  // Usable only when `Liste` is set. An entry may be null, which the reader has to skip.
  VarnekObject* Kind(std::int32_t i) const {
    if (i < 0 || i >= Anzahl) throw basis::BereichFehler("index");
    return Liste[i];
  }
};

// Ends one subscription to a property of one object. Dispose on another thread than the
// object's owner fails and leaves the subscription in place; so does the destructor there,
// which cannot fail.
class [[nodiscard]] VarnekObject_Abmeldung {
public:
  VarnekObject_Abmeldung() = default;
  VarnekObject_Abmeldung(VarnekObject& besitzer, std::weak_ptr<const char> anker, Wertspeicher<>& speicher,
                         std::uint64_t nummer)
      : besitzer_(&besitzer), anker_(std::move(anker)), speicher_(&speicher), nummer_(nummer) {}
  // The members start out empty, so the assignment finds nothing to dispose of and simply takes
  // over the other token.
  VarnekObject_Abmeldung(VarnekObject_Abmeldung&& o) noexcept { *this = std::move(o); }
  VarnekObject_Abmeldung& operator=(VarnekObject_Abmeldung&& o) noexcept;
  VarnekObject_Abmeldung(const VarnekObject_Abmeldung&) = delete;
  VarnekObject_Abmeldung& operator=(const VarnekObject_Abmeldung&) = delete;
  ~VarnekObject_Abmeldung();

  void Dispose();
  // Tells whether this token still holds a subscription. It stays true after the object has died,
  // until Dispose notices that.
  bool Aktiv() const noexcept { return speicher_ != nullptr; }
  VarnekObject* Besitzer() const noexcept { return besitzer_; }

private:
  // Dereferenced only after the anchor has shown that the object still lives.
  VarnekObject* besitzer_ = nullptr;
  std::weak_ptr<const char> anker_;
  Wertspeicher<>* speicher_ = nullptr;
  std::uint64_t nummer_ = 0;
};

class VarnekObject {
public:
  using Abmeldung = VarnekObject_Abmeldung;
  using Tabelle = std::vector<Wertspeicher<>*>;
  // Counts objects on a path, root included. It limits attaching, the height count and the push to
  // children alike.
  static constexpr std::int32_t HoechsteTiefe = 1024;

  VarnekObject();
  virtual ~VarnekObject();
  VarnekObject(const VarnekObject&) = delete;
  VarnekObject& operator=(const VarnekObject&) = delete;

  static const Typ& KlassenTyp();
  virtual const Typ& ObjektTyp() const noexcept { return KlassenTyp(); }

  std::int32_t Besitzerthread() const noexcept { return besitzer_; }
  void PruefeZugriff() const;
  static void PruefeSetzbar(Vorrang stufe);
  static void PruefeSchreibbar(const VarnekProperty<>& eigenschaft);

  // --- typed access -------------------------------------------------------------------
  template <typename T>
  T GetValue(const VarnekProperty<T>* eigenschaft) const;
  // type_identity_t keeps the value out of deduction, so T comes from the property alone and the
  // value converts to it.
  template <typename T>
  void SetValue(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert) {
    SetValue(eigenschaft, wert, Vorrang::Lokal);
  }
  template <typename T>
  void SetValue(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert, Vorrang stufe);
  template <typename T>
  void SetValue(const VarnekPropertyKey<T>* schluessel, const std::type_identity_t<T>& wert);
  template <typename T>
  void SetValue(const VarnekPropertyKey<T>& schluessel, const std::type_identity_t<T>& wert) {
    SetValue(&schluessel, wert);
  }
  // Runs the property's value check and then writes. Thread, level and read-only checks are the
  // caller's part.
  template <typename T>
  void SetzeGeprueft(const VarnekProperty<T>& eigenschaft, const T& wert, Vorrang stufe);
  template <typename T>
  void CoerceValue(const VarnekProperty<T>* eigenschaft);
  template <typename T>
  bool TryReadLocalValue(const VarnekProperty<T>* eigenschaft, T& wert) const;
  template <typename T>
  void ClearValue(const VarnekPropertyKey<T>* schluessel);
  template <typename T>
  void ClearValue(const VarnekPropertyKey<T>& schluessel) {
    ClearValue(&schluessel);
  }
  template <typename T>
  Abmeldung Abonniere(const VarnekProperty<T>* eigenschaft, typename Wertspeicher<T>::Abonnent beobachter);

  // --- untyped access -----------------------------------------------------------------
  void ClearValue(const VarnekProperty<>* eigenschaft, Vorrang stufe);
  bool HasLocalValue(const VarnekProperty<>* eigenschaft) const;
  Abmeldung Abonniere(const VarnekProperty<>* eigenschaft, std::function<void()> geaendert);

  // --- the store machinery the tree and the typed properties drive --------------------
  Wertspeicher<>* Finde(const VarnekProperty<>& eigenschaft) const noexcept {
    // The owner is the only thread that replaces the table, so it may read the pointer relaxed and
    // uncounted. Other threads must be counted, or the table could be deleted while they search
    // it.
    if (AktuelleThreadkennung() != besitzer_) return FindeFremd(eigenschaft.Index());
    const Tabelle& tabelle = *tabelle_.load(std::memory_order_relaxed);
    const std::int32_t position = Suche(tabelle, eigenschaft.Index());
    return position >= 0 ? tabelle[static_cast<std::size_t>(position)] : nullptr;
  }
  template <typename T>
  Wertspeicher<T>* Finde(const VarnekProperty<T>& eigenschaft) const noexcept {
    // The cast relies on Hole having created the store for this index with the property's own T.
    return static_cast<Wertspeicher<T>*>(Finde(static_cast<const VarnekProperty<>&>(eigenschaft)));
  }
  template <typename T>
  Wertspeicher<T>& Hole(const VarnekProperty<T>& eigenschaft);
  template <typename T>
  void SetzeStufe(const VarnekProperty<T>& eigenschaft, const T& wert, Vorrang stufe, std::int32_t tiefe);
  template <typename T>
  void LoescheStufe(const VarnekProperty<T>& eigenschaft, Vorrang stufe, std::int32_t tiefe);
  template <typename T>
  void Melde(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe);
  template <typename T>
  void MeldeInnen(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe);
  // Position of the store for `index`, or the complement of where it belongs.
  static std::int32_t Suche(const Tabelle& speicher, std::int32_t index) noexcept {
    std::int32_t unten = 0;
    std::int32_t oben = static_cast<std::int32_t>(speicher.size()) - 1;
    while (unten <= oben) {
      const std::int32_t mitte = (unten + oben) / 2;
      const std::int32_t hier = speicher[static_cast<std::size_t>(mitte)]->Index;
      if (hier == index) return mitte;
      if (hier < index)
        unten = mitte + 1;
      else
        oben = mitte - 1;
    }
    return ~unten;
  }
  const Tabelle& Speicher() const noexcept { return *tabelle_.load(std::memory_order_acquire); }

  // --- inheritance --------------------------------------------------------------------
  VarnekObject* VererbungsEltern() const noexcept { return eltern_.load(std::memory_order_acquire); }
  void SetzeVererbungsEltern(VarnekObject* eltern);
  static std::int32_t Hoehe(const VarnekObject& objekt, std::int32_t tiefe);

  // The defaults describe an object without children. A class with children overrides this
  // together with VererbungsKind, or hands out a list through NimmVererbungsStand.
  virtual std::int32_t VererbungsKinderAnzahl() const { return 0; }
  virtual KinderStand NimmVererbungsStand() const { return {}; }
  virtual void GibVererbungsStand(KinderStand& stand) const {}
  virtual VarnekObject* VererbungsKind(std::int32_t index) const { throw basis::BereichFehler("index"); }

private:
  void FuegeEin(std::int32_t position, Wertspeicher<>* speicher);
  std::weak_ptr<const char> Anker();
  // The store table read by another thread than the owner: marks the read, so that the owner
  // keeps a table it replaces at that moment alive.
  Wertspeicher<>* FindeFremd(std::int32_t index) const noexcept;
  template <typename T, typename Aenderung>
  void AendereStufe(Wertspeicher<T>& speicher, std::int32_t tiefe, Aenderung aenderung);

  // Points to the shared empty table or to one this object owns. A published table is not
  // modified, only replaced by the owner thread.
  std::atomic<const Tabelle*> tabelle_;
  // Number of foreign threads searching a table right now; mutable because a const read has to
  // count itself.
  mutable std::atomic<std::int32_t> fremdeLeser_{0};
  // Fixed at construction, so any thread may read it without synchronisation.
  const std::int32_t besitzer_;
  std::atomic<VarnekObject*> eltern_{nullptr};
  // Replaced tables that a foreign reader might still have been using. Created at the first such
  // case and freed with the object.
  std::unique_ptr<std::vector<std::unique_ptr<const Tabelle>>> alteTabellen_;
  // Carries no data; only its lifetime matters. Subscription tokens hold it weakly to learn
  // whether the object still exists.
  std::shared_ptr<const char> anker_;
};

// --- template definitions ---------------------------------------------------------------

template <typename T>
T VarnekObject::GetValue(const VarnekProperty<T>* eigenschaft) const {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  // A store also holds the value when no level is set, so its mere presence decides. Without one,
  // the default for the object's actual type applies, and reading creates no store.
  if (const Wertspeicher<T>* speicher = Finde(*eigenschaft)) return speicher->Wert;
  return eigenschaft->StandardFuer(*this);
}

template <typename T>
void VarnekObject::SetValue(const VarnekProperty<T>* eigenschaft, const std::type_identity_t<T>& wert, Vorrang stufe) {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  // The order decides which error a caller sees when several things are wrong: missing property,
  // thread, level, read-only, and last the value itself.
  PruefeZugriff();
  PruefeSetzbar(stufe);
  PruefeSchreibbar(*eigenschaft);
  SetzeGeprueft(*eigenschaft, wert, stufe);
}

template <typename T>
void VarnekObject::SetValue(const VarnekPropertyKey<T>* schluessel, const std::type_identity_t<T>& wert) {
  if (!schluessel) throw basis::ArgumentNullFehler("schluessel");
  PruefeZugriff();
  // Holding the key is the permission, so the read-only check is left out. The level is fixed to
  // Lokal.
  SetzeGeprueft(*schluessel->Eigenschaft(), wert, Vorrang::Lokal);
}

template <typename T>
void VarnekObject::SetzeGeprueft(const VarnekProperty<T>& eigenschaft, const T& wert, Vorrang stufe) {
  // Checked before SetzeStufe, because that creates the store; a refused value therefore leaves
  // the table as it was. Values the tree pushes down go to SetzeStufe directly and are not checked
  // here.
  const auto& pruefe = eigenschaft.Metadaten().Pruefe;
  if (pruefe && !pruefe(wert))
    throw basis::ArgumentFehler("Der Wert „" + WertText(wert) + "“ ist für " + eigenschaft.Text() + " ungültig.",
                                "wert");
  SetzeStufe(eigenschaft, wert, stufe, -1);
}

template <typename T>
void VarnekObject::CoerceValue(const VarnekProperty<T>* eigenschaft) {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  PruefeZugriff();
  Wertspeicher<T>* speicher = Finde(*eigenschaft);
  // Without a store only the default applies, and that is not limited here.
  if (!speicher) return;
  T alt;
  if (speicher->BegrenzeNeu(*this, alt)) Melde(*speicher, alt, -1);
}

template <typename T>
bool VarnekObject::TryReadLocalValue(const VarnekProperty<T>* eigenschaft, T& wert) const {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  const Wertspeicher<T>* speicher = Finde(*eigenschaft);
  if (speicher && speicher->Hat(Vorrang::Lokal)) {
    wert = speicher->Lies(static_cast<std::uint8_t>(Vorrang::Lokal));
    return true;
  }
  // The output is overwritten on failure too, so a caller's earlier content does not survive.
  wert = T{};
  return false;
}

template <typename T>
void VarnekObject::ClearValue(const VarnekPropertyKey<T>* schluessel) {
  if (!schluessel) throw basis::ArgumentNullFehler("schluessel");
  PruefeZugriff();
  LoescheStufe(*schluessel->Eigenschaft(), Vorrang::Lokal, -1);
}

template <typename T>
VarnekObject::Abmeldung VarnekObject::Abonniere(const VarnekProperty<T>* eigenschaft,
                                                typename Wertspeicher<T>::Abonnent beobachter) {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  if (!beobachter) throw basis::ArgumentNullFehler("beobachter");
  PruefeZugriff();
  // Subscribing creates a store even if no level is set. Such a store has Maske 0, which
  // inheritance has to tell apart from a set value.
  Wertspeicher<T>& speicher = Hole(*eigenschaft);
  const std::uint64_t nummer = speicher.HaengeAbonnent(std::move(beobachter));
  return Abmeldung(*this, Anker(), speicher, nummer);
}

template <typename T>
Wertspeicher<T>& VarnekObject::Hole(const VarnekProperty<T>& eigenschaft) {
  const Tabelle& tabelle = *tabelle_.load(std::memory_order_relaxed);
  const std::int32_t position = Suche(tabelle, eigenschaft.Index());
  if (position >= 0) return *static_cast<Wertspeicher<T>*>(tabelle[position]);
  // The new store starts with the default for this object's type, so its value can be read before
  // any level is set.
  auto neu = std::make_unique<Wertspeicher<T>>(eigenschaft, eigenschaft.StandardFuer(*this));
  Wertspeicher<T>& ergebnis = *neu;
  FuegeEin(~position, neu.get());
  // The table owns the store from here on. Until then the unique_ptr frees it if building the new
  // table fails.
  neu.release();
  return ergebnis;
}

// The change of one level and its notification. A change the tree makes (tiefe 0 or more)
// is guarded: a failure that the sink marks handled ends it silently. It runs in a scope of
// its own, so that a failure reported below it is not reported again on its way up.
template <typename T, typename Aenderung>
void VarnekObject::AendereStufe(Wertspeicher<T>& speicher, std::int32_t tiefe, Aenderung aenderung) {
  if (tiefe < 0) {
    // A caller's own write: a failure inside the change itself, such as in limiting the value,
    // goes straight to the caller without being reported.
    T alt;
    if (aenderung(alt)) Melde(speicher, alt, tiefe);
    return;
  }
  SignalArgs::Bereich bereich;
  try {
    T alt;
    if (aenderung(alt)) Melde(speicher, alt, tiefe);
  } catch (...) {
    // A true result means handled, and the push goes on with the next child. Otherwise the failure
    // travels up to the parent's loop.
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
}

template <typename T>
void VarnekObject::SetzeStufe(const VarnekProperty<T>& eigenschaft, const T& wert, Vorrang stufe, std::int32_t tiefe) {
  Wertspeicher<T>& speicher = Hole(eigenschaft);
  AendereStufe(speicher, tiefe,
               [&](T& alt) { return speicher.Setze(*this, static_cast<std::uint8_t>(stufe), wert, alt); });
}

template <typename T>
void VarnekObject::LoescheStufe(const VarnekProperty<T>& eigenschaft, Vorrang stufe, std::int32_t tiefe) {
  Wertspeicher<T>* speicher = Finde(eigenschaft);
  // Nothing to clear, and no store is created for it.
  if (!speicher) return;
  AendereStufe(*speicher, tiefe,
               [&](T& alt) { return speicher->Loesche(*this, static_cast<std::uint8_t>(stufe), alt); });
}

template <typename T>
void VarnekObject::Melde(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe) {
  SignalArgs::Bereich bereich;
  MeldeInnen(speicher, alt, tiefe);
}

template <typename T>
void VarnekObject::MeldeInnen(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe) {
  const VarnekProperty<T>& eigenschaft = *speicher.Eigenschaft;
  // Copied, because a callback may write the property again. All receivers of this round then
  // still see the same pair of old and new value.
  const T neu = speicher.Wert;
  std::exception_ptr erster;
  // Callback and subscribers share one try: the first failure skips those still waiting, but the
  // children below are still served.
  try {
    if (const auto& geaendert = eigenschaft.Metadaten().Geaendert) geaendert(*this, alt, neu);
    if (auto abonnenten = speicher.Abonnenten)
      for (const auto& e : *abonnenten) e.Rueckruf(*this, alt, neu);
  } catch (...) {
    auto fehler = std::current_exception();
    if (!SignalArgs::MeldeEinmal(fehler)) erster = fehler;
  }
  // At depth -1 the children get 0. The bound ends the push even if the tree changed while it
  // runs.
  if (eigenschaft.Vererbt() && tiefe + 1 < HoechsteTiefe) {
    KinderStand stand = NimmVererbungsStand();
    struct Rueckgabe {
      const VarnekObject& objekt;
      KinderStand& stand;
      // Returns the loan on every way out, including a failure in the loop.
      ~Rueckgabe() {
        if (stand.Leihe) objekt.GibVererbungsStand(stand);
      }
    } rueckgabe{*this, stand};
    const std::int32_t anzahl = stand.Liste ? stand.Anzahl : VererbungsKinderAnzahl();
    for (std::int32_t i = 0; i < anzahl; ++i) {
      VarnekObject* kind = nullptr;
      try {
        // A child that cannot be fetched is reported here, since no write of its own could do it,
        // and the next one follows.
        kind = stand.Liste ? stand.Kind(i) : VererbungsKind(i);
      } catch (...) {
        auto fehler = std::current_exception();
        if (!SignalArgs::MeldeEinmal(fehler) && !erster) erster = fehler;
        continue;
      }
      // A listed child may be empty or belong to another parent by now, perhaps through a
      // callback. It must not receive this object's value.
      if (!kind || kind->VererbungsEltern() != this) continue;
      try {
        // Reads the store afresh instead of using `neu`: after a nested write the children get the
        // current value. With no level left, the child loses its inherited level and does not take
        // over the parent's default.
        if (speicher.Maske != 0)
          kind->SetzeStufe(eigenschaft, speicher.Wert, Vorrang::Geerbt, tiefe + 1);
        else
          kind->LoescheStufe(eigenschaft, Vorrang::Geerbt, tiefe + 1);
      } catch (...) {
        // Not reported again, as the child's guarded write has done so. The first failure wins,
        // and one from this object comes before any child's.
        if (!erster) erster = std::current_exception();
      }
    }
  }
  if (erster) {
    // Whatever leaves here was reported already; the scopes above must not report it again.
    SignalArgs::MerkeUnbehandelt(erster);
    std::rethrow_exception(erster);
  }
}

// --- the typed property's operations that need the object ---------------------------------

template <typename T>
const T& VarnekProperty<T>::StandardFuer(const VarnekObject& objekt) const {
  // Without overrides the lookup by type is skipped.
  if (ueberschreibungen_.IstLeer()) return metadaten_.Standardwert;
  return Standard(objekt.ObjektTyp());
}

template <typename T>
void VarnekProperty<T>::OverrideMetadata(const Typ* forType, T defaultValue) {
  if (!forType) throw basis::ArgumentNullFehler("forType");
  // The type must be an object type and, unless the property is attached, derive from its owner.
  if (!forType->IstOderErbtVon(VarnekObject::KlassenTyp()) || (!Angehaengt() && !forType->IstOderErbtVon(Besitzer())))
    throw basis::ArgumentFehler(forType->Name() + " trägt die Eigenschaft " + Text() + " nicht.", "forType");
  if (forType == &Besitzer())
    throw basis::ArgumentFehler("Für " + forType->Name() + " gilt der registrierte Standardwert von " + Text() + ".",
                                "forType");
  if (metadaten_.Pruefe && !metadaten_.Pruefe(defaultValue))
    throw basis::ArgumentFehler("Der Standardwert „" + WertText(defaultValue) + "“ ist für " + Text() + " ungültig.",
                                "defaultValue");
  // The search for a duplicate and the append share one lock, so two threads cannot both add a
  // default for the same type.
  std::lock_guard sperre(Sperre());
  for (const auto& [fuer, wert] : ueberschreibungen_.Lies())
    if (fuer == forType)
      throw basis::OperationFehler("Der Standardwert von " + Text() + " ist für " + forType->Name() +
                                   " schon überschrieben.");
  ueberschreibungen_.Haenge({forType, std::move(defaultValue)});
}

template <typename T>
void VarnekProperty<T>::LoescheStufe(VarnekObject& objekt, Vorrang stufe, std::int32_t tiefe) const {
  objekt.LoescheStufe(*this, stufe, tiefe);
}

template <typename T>
void VarnekProperty<T>::UebernimmVon(const VarnekObject* eltern, VarnekObject& kind, std::int32_t tiefe) const {
  const Wertspeicher<T>* speicher = eltern ? eltern->Finde(*this) : nullptr;
  // A parent that has only a default, or a store without a level, passes nothing on. With no
  // parent the inherited level is cleared.
  if (speicher && speicher->Maske != 0)
    kind.SetzeStufe(*this, speicher->Wert, Vorrang::Geerbt, tiefe);
  else
    kind.LoescheStufe(*this, Vorrang::Geerbt, tiefe);
}

template <typename T>
VarnekObject_Abmeldung VarnekProperty<T>::Abonniere(VarnekObject& objekt, std::function<void()> geaendert) const {
  // The wrapper drops the arguments, so untyped subscribers learn that something changed, but not
  // from what to what.
  return objekt.Abonniere(this, [geaendert = std::move(geaendert)](VarnekObject&, const T&, const T&) { geaendert(); });
}

}  // namespace varnek::ui
