#pragma once
// Registered properties: the untyped identity VarnekProperty<> (name, owner type, global
// index, flags) and the typed VarnekProperty<T> with its metadata and per-type defaults.
//
//   class Knopf : public VarnekObject {
//   public:
//     VARNEK_TYP(Knopf, VarnekObject)
//     static inline VarnekProperty<double>* const BreiteProperty =
//         VarnekProperty<double>::Register<Knopf>(
//             "Breite", PropertyMetadata<double>(10.0).MitGeaendert(&Knopf::BreiteGeaendert));
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Kopierliste.h"
#include "ui/core/Typ.h"
#include "ui/core/Vorrang.h"
#include "ui/core/Vorwaerts.h"
#include "ui/core/Wertgleichheit.h"

namespace varnek::ui {

template <typename T>
struct PropertyMetadata {
  using Rueckruf = std::function<void(VarnekObject&, const T&, const T&)>;
  using Begrenzer = std::function<T(VarnekObject&, const T&)>;
  using Pruefer = std::function<bool(const T&)>;

  PropertyMetadata() = default;
  explicit PropertyMetadata(T standardwert) : Standardwert(std::move(standardwert)) {}

  // Chained forms: PropertyMetadata<double>(1.0).MitPruefe(f).MitVererbt().
  PropertyMetadata MitGeaendert(Rueckruf f) const {
    auto m = *this;
    m.Geaendert = std::move(f);
    return m;
  }
  PropertyMetadata MitBegrenze(Begrenzer f) const {
    auto m = *this;
    m.Begrenze = std::move(f);
    return m;
  }
  PropertyMetadata MitPruefe(Pruefer f) const {
    auto m = *this;
    m.Pruefe = std::move(f);
    return m;
  }
  PropertyMetadata MitVererbt(bool ja = true) const {
    auto m = *this;
    m.Vererbt = ja;
    return m;
  }
  PropertyMetadata MitBegrenzeStandard(bool ja = true) const {
    auto m = *this;
    m.BegrenzeStandard = ja;
    return m;
  }

  T Standardwert{};
  // (object, old value, new value), first on every change of the effective value.
  Rueckruf Geaendert;
  // (object, value) → the value to use; runs on every recomputation of the effective value.
  Begrenzer Begrenze;
  // The default, per-type defaults and every checked write must pass.
  Pruefer Pruefe;
  bool Vererbt = false;
  // With no level set, the default also passes through Begrenze.
  bool BegrenzeStandard = false;
};

// Returned by the read-only registrations; whoever holds it writes the property at Lokal.
template <typename T>
class VarnekPropertyKey {
public:
  explicit VarnekPropertyKey(VarnekProperty<T>* eigenschaft) : eigenschaft_(eigenschaft) {}
  VarnekProperty<T>* Eigenschaft() const noexcept { return eigenschaft_; }

private:
  VarnekProperty<T>* eigenschaft_;
};

template <>
class VarnekProperty<void> {
public:
  virtual ~VarnekProperty() = default;
  VarnekProperty(const VarnekProperty&) = delete;
  VarnekProperty& operator=(const VarnekProperty&) = delete;

  const std::string& Name() const noexcept { return name_; }
  const Typ& Besitzer() const noexcept { return *besitzer_; }
  std::int32_t Index() const noexcept { return index_; }
  bool Vererbt() const noexcept { return vererbt_; }
  bool Angehaengt() const noexcept { return angehaengt_; }
  bool NurLesbar() const noexcept { return nurLesbar_; }
  // "Besitzer.Name", the form every message uses.
  std::string Text() const { return besitzer_->Name() + "." + name_; }

  virtual void LoescheStufe(VarnekObject& objekt, Vorrang stufe, std::int32_t tiefe) const = 0;
  virtual void UebernimmVon(const VarnekObject* eltern, VarnekObject& kind, std::int32_t tiefe) const = 0;
  virtual VarnekObject_Abmeldung Abonniere(VarnekObject& objekt, std::function<void()> geaendert) const = 0;

  // All inheriting properties in registration order; read without a lock.
  static const std::vector<const VarnekProperty<>*>& ErbendeEigenschaften() noexcept;
  // Properties registered so far in the process.
  static std::int32_t Anzahl() noexcept;

protected:
  VarnekProperty(std::string name, const Typ& besitzer, bool vererbt, bool angehaengt, bool nurLesbar);
  // Enters a fully built property into the registry and takes ownership of it.
  static VarnekProperty<>* Eintragen(std::unique_ptr<VarnekProperty<>> eigenschaft);
  static std::mutex& Sperre() noexcept;

private:
  std::string name_;
  const Typ* besitzer_;
  std::int32_t index_ = -1;
  bool vererbt_;
  bool angehaengt_;
  bool nurLesbar_;
};

template <typename T>
class VarnekProperty final : public VarnekProperty<void> {
public:
  using Metadata = PropertyMetadata<T>;

  template <typename TOwner>
  static VarnekProperty* Register(std::string name, std::optional<Metadata> metadata = {}) {
    return Registriere(std::move(name), TOwner::KlassenTyp(), std::move(metadata), false, false);
  }
  template <typename TOwner>
  static VarnekProperty* RegisterAttached(std::string name, std::optional<Metadata> metadata = {}) {
    return Registriere(std::move(name), TOwner::KlassenTyp(), std::move(metadata), true, false);
  }
  template <typename TOwner>
  static VarnekPropertyKey<T> RegisterReadOnly(std::string name, std::optional<Metadata> metadata = {}) {
    return VarnekPropertyKey<T>(Registriere(std::move(name), TOwner::KlassenTyp(), std::move(metadata), false, true));
  }
  template <typename TOwner>
  static VarnekPropertyKey<T> RegisterAttachedReadOnly(std::string name, std::optional<Metadata> metadata = {}) {
    return VarnekPropertyKey<T>(Registriere(std::move(name), TOwner::KlassenTyp(), std::move(metadata), true, true));
  }

  // The check every registration makes first: the default must pass its own validation.
  static const Metadata& Gepruefte(const std::string& name, const Metadata* metadata) {
    if (!metadata) throw basis::ArgumentNullFehler("metadata");
    if (metadata->Pruefe && !metadata->Pruefe(metadata->Standardwert))
      throw basis::ArgumentFehler("Der Standardwert von „" + name + "“ besteht die eigene Validierung nicht.",
                                  "metadata");
    return *metadata;
  }

  const Metadata& Metadaten() const noexcept { return metadaten_; }

  // The default for an object of the given run-time type: the override of the nearest type
  // below the owner, else the registered default.
  const T& StandardFuer(const VarnekObject& objekt) const;
  const T& GetDefaultValue(const Typ* forType) const {
    if (!forType) throw basis::ArgumentNullFehler("forType");
    return Standard(*forType);
  }
  const T& Standard(const Typ& typ) const {
    const auto& liste = ueberschreibungen_.Lies();
    if (liste.empty()) return metadaten_.Standardwert;
    for (const Typ* t = &typ; t && t != &Besitzer(); t = t->Basis())
      for (const auto& [fuer, wert] : liste)
        if (fuer == t) return wert;
    return metadaten_.Standardwert;
  }

  void OverrideMetadata(const Typ* forType, T defaultValue);

  void LoescheStufe(VarnekObject& objekt, Vorrang stufe, std::int32_t tiefe) const override;
  void UebernimmVon(const VarnekObject* eltern, VarnekObject& kind, std::int32_t tiefe) const override;
  VarnekObject_Abmeldung Abonniere(VarnekObject& objekt, std::function<void()> geaendert) const override;

private:
  VarnekProperty(std::string name, const Typ& besitzer, Metadata metadaten, bool angehaengt, bool nurLesbar)
      : VarnekProperty<void>(std::move(name), besitzer, metadaten.Vererbt, angehaengt, nurLesbar),
        metadaten_(std::move(metadaten)) {}

  static VarnekProperty* Registriere(std::string name, const Typ& besitzer, std::optional<Metadata> metadata,
                                     bool angehaengt, bool nurLesbar) {
    Metadata metadaten = metadata ? std::move(*metadata) : Metadata{};
    Gepruefte(name, &metadaten);
    std::unique_ptr<VarnekProperty<>> neu(
        new VarnekProperty(std::move(name), besitzer, std::move(metadaten), angehaengt, nurLesbar));
    return static_cast<VarnekProperty*>(Eintragen(std::move(neu)));
  }

  Metadata metadaten_;
  Kopierliste<std::pair<const Typ*, T>> ueberschreibungen_;
};

}  // namespace varnek::ui

#include "ui/core/VarnekObject.h"
