#pragma once
// Maps typed resource keys to values. A dictionary merges up to 64 further dictionaries,
// searched after its own entries from the last merged to the first; it belongs to the thread
// that first changes it, can be frozen together with everything it merges, and after each
// effective change tells itself and every dictionary that merges it.
//
// Look-ups take no lock and check no thread: only frozen dictionaries (the themes') are shared
// between threads. Dictionaries are always held by std::shared_ptr (`Neu`), because merging
// dictionaries are remembered weakly.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Wertgleichheit.h"
#include "ui/theme/ImpliziteRessourcen.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui {

class ResourceDictionary;

namespace ressourcen_detail {
// Reference values count as equal only when they are the same object; values by value.
template <typename T>
bool Gleich(const T& a, const T& b) {
  if constexpr (wert_detail::IstShared<T>::value)
    return a.get() == b.get();
  else
    return ui::Gleich(a, b);
}
}  // namespace ressourcen_detail

class ResourceDictionary : public std::enable_shared_from_this<ResourceDictionary> {
  struct Zugang {};

public:
  static constexpr std::int32_t HoechsteEingebundene = 64;
  static constexpr std::int32_t HoechsteTiefe = 16;
  static constexpr std::int32_t HoechsteBesuche = 256;

  // The merged dictionaries of one owner, in the order they were added.
  class EingebundeneListe {
  public:
    using Liste = std::vector<std::shared_ptr<ResourceDictionary>>;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
    const std::shared_ptr<ResourceDictionary>& operator[](std::int32_t index) const;
    Liste::const_iterator begin() const noexcept { return liste_.begin(); }
    Liste::const_iterator end() const noexcept { return liste_.end(); }

    void Add(std::shared_ptr<ResourceDictionary> item) { Insert(Count(), std::move(item)); }
    void Insert(std::int32_t index, std::shared_ptr<ResourceDictionary> item);
    void RemoveAt(std::int32_t index);
    void Clear();
    // The checks an insertion runs (write check, circle and depth); raises when refused.
    void Pruefe(const ResourceDictionary* item) const;

  private:
    friend class ResourceDictionary;
    explicit EingebundeneListe(ResourceDictionary& besitzer) : besitzer_(besitzer) {}

    ResourceDictionary& besitzer_;
    Liste liste_;
  };

  explicit ResourceDictionary(Zugang) {}
  static std::shared_ptr<ResourceDictionary> Neu() { return std::make_shared<ResourceDictionary>(Zugang{}); }
  ResourceDictionary(const ResourceDictionary&) = delete;
  ResourceDictionary& operator=(const ResourceDictionary&) = delete;

  template <typename T>
  void Setze(const RessourcenSchluessel<T>* schluessel, const std::type_identity_t<T>& wert);
  template <typename T>
  bool TryGet(const RessourcenSchluessel<T>* schluessel, T& wert) const;

  // Freezes this dictionary and all it merges; the number of dictionaries marked.
  std::int32_t FriereEin();
  bool Eingefroren() const noexcept { return eingefroren_.load(std::memory_order_acquire); }
  std::int32_t Besitzerthread() const noexcept { return besitzer_.load(std::memory_order_relaxed); }
  // The write check of every change; `eingefroren` adds the frozen test to the thread test.
  void PruefeSchreiben(bool eingefroren);

  // Created on first use.
  EingebundeneListe& Eingebundene();
  bool HatEingebundene() const noexcept { return eingebundene_ && !eingebundene_->liste_.empty(); }

  // The live dictionaries that merge this one.
  std::vector<std::shared_ptr<ResourceDictionary>> HoleEinbindende() const;
  // Announces a change to this dictionary and every one that merges it, directly or further
  // up; the number of dictionaries told.
  std::int32_t MeldeNeu();
  void SetzeAenderung(std::function<void()> rueckruf) { aenderung_ = std::move(rueckruf); }

  std::int32_t Anzahl() const noexcept { return static_cast<std::int32_t>(eintraege_.size()); }

private:
  const std::any* Suche(const void* schluessel, std::int32_t tiefe, std::int32_t& besucht) const;
  static bool Enthaelt(const ResourceDictionary* ziel, const ResourceDictionary* besitzer, std::uint64_t stempel,
                       std::int32_t tiefe, std::int32_t& besucht);
  void TrageEin(ResourceDictionary& einbindend);
  void TrageAus(const ResourceDictionary& einbindend);
  static std::uint64_t NeuerStempel() noexcept;
  [[noreturn]] static void FalscherTyp();

  std::unordered_map<const void*, std::any> eintraege_;
  std::unique_ptr<EingebundeneListe> eingebundene_;
  std::vector<std::weak_ptr<ResourceDictionary>> einbindende_;  // under the process-wide lock
  mutable std::atomic<std::uint64_t> stempel_{0};
  std::atomic<std::int32_t> besitzer_{0};
  std::atomic<bool> eingefroren_{false};
  std::function<void()> aenderung_;
};

template <typename T>
void ResourceDictionary::Setze(const RessourcenSchluessel<T>* schluessel, const std::type_identity_t<T>& wert) {
  if (!schluessel) throw basis::ArgumentNullFehler("schluessel");
  PruefeSchreiben(true);
  auto [eintrag, neu] = eintraege_.try_emplace(schluessel);
  if (!neu) {
    if (const T* alt = std::any_cast<T>(&eintrag->second); alt && ressourcen_detail::Gleich(*alt, wert)) return;
  }
  try {
    eintrag->second = wert;
  } catch (...) {
    if (neu) eintraege_.erase(eintrag);
    throw;
  }
  ImpliziteRessourcen::Merke(schluessel);
  MeldeNeu();
}

template <typename T>
bool ResourceDictionary::TryGet(const RessourcenSchluessel<T>* schluessel, T& wert) const {
  if (!schluessel) throw basis::ArgumentNullFehler("schluessel");
  std::int32_t besucht = 1;
  if (const std::any* gefunden = Suche(schluessel, 0, besucht)) {
    const T* typisiert = std::any_cast<T>(gefunden);
    if (!typisiert) FalscherTyp();
    wert = *typisiert;
    return true;
  }
  wert = T{};
  return false;
}

}  // namespace varnek::ui
