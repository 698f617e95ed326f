/*
 * Hands out one key object per element type or data type and keeps two process-wide flags that
 * tell whether a key of either kind was ever stored. Stil and Vorlage create a key on the first
 * request and note its kind in Art; Merke later finds a stored key there and raises the matching
 * flag. One mutex guards the three maps, while the flags are atomics that are read without it.
 */
#include "ui/theme/ImpliziteRessourcen.h"

#include <atomic>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {
struct Tafel {
  std::mutex Sperre;
  // Entries are never erased, so the raw key pointers handed out, and those used in Art, stay
  // valid as long as the table lives.
  std::unordered_map<const Typ*, std::unique_ptr<ImpliziteRessourcen::StilSchluessel>> Stile;
  std::unordered_map<std::type_index, std::unique_ptr<ImpliziteRessourcen::VorlagenSchluessel>> Vorlagen;
  // Every implicit key: true for a style key, false for a template key.
  std::unordered_map<const void*, bool> Art;
};
Tafel& Tafel_() {
  static Tafel tafel;
  return tafel;
}
std::atomic<bool> hatStile{false};
std::atomic<bool> hatVorlagen{false};
}  // namespace

const ImpliziteRessourcen::StilSchluessel* ImpliziteRessourcen::Stil(const Typ* zieltyp) {
  if (!zieltyp) throw basis::ArgumentNullFehler("zieltyp");
  Tafel& t = Tafel_();
  std::lock_guard sperre(t.Sperre);
  // Indexing inserts an empty pointer for a new type, so the null test below recognises the first
  // request.
  auto& eintrag = t.Stile[zieltyp];
  if (!eintrag) {
    eintrag = std::make_unique<StilSchluessel>("Style " + zieltyp->VollerName());
    t.Art[eintrag.get()] = true;
  }
  return eintrag.get();
}

const ImpliziteRessourcen::VorlagenSchluessel* ImpliziteRessourcen::Vorlage(const std::type_info* datentyp) {
  if (!datentyp) throw basis::ArgumentNullFehler("datentyp");
  Tafel& t = Tafel_();
  std::lock_guard sperre(t.Sperre);
  auto& eintrag = t.Vorlagen[std::type_index(*datentyp)];
  if (!eintrag) {
    eintrag = std::make_unique<VorlagenSchluessel>("DataTemplate " + Typ::VollerNameVon(*datentyp));
    t.Art[eintrag.get()] = false;
  }
  return eintrag.get();
}

void ImpliziteRessourcen::Merke(const void* schluessel) {
  // Both flags only ever go from false to true; once both are set no key needs a look.
  if (hatStile.load(std::memory_order_relaxed) && hatVorlagen.load(std::memory_order_relaxed)) return;
  Tafel& t = Tafel_();
  std::lock_guard sperre(t.Sperre);
  auto art = t.Art.find(schluessel);
  // An ordinary key was never entered in Art and leaves both flags as they are.
  if (art == t.Art.end()) return;
  (art->second ? hatStile : hatVorlagen).store(true, std::memory_order_relaxed);
}

bool ImpliziteRessourcen::HatStile() noexcept { return hatStile.load(std::memory_order_relaxed); }
bool ImpliziteRessourcen::HatVorlagen() noexcept { return hatVorlagen.load(std::memory_order_relaxed); }

}  // namespace varnek::ui
