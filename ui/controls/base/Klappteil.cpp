/*
 * Keeps one process-wide table that maps a flyout to the button owning it, with each read and
 * write under one mutex. Callers run PruefeBesitz before attaching a flyout and record the owner
 * through SetKlappknopfBesitzer.
 */
#include "ui/controls/base/Klappteil.h"

#include <map>
#include <mutex>

#include "basis/Fehler.h"

namespace varnek::ui::Klappteil {
namespace {

struct Tabelle {
  std::mutex sperre;
  // Ordered by control block, so a key keeps its place after its flyout has died. The weak key
  // doesn't keep the flyout alive.
  std::map<std::weak_ptr<FlyoutBase>, const VarnekObject*, std::owner_less<>> besitzer;
};

// Never destroyed: a button that outlives the statics still finds it.
Tabelle& Besitzer() {
  static Tabelle* const tabelle = new Tabelle;
  return *tabelle;
}

}  // namespace

const VarnekObject* KlappknopfBesitzer(const std::shared_ptr<FlyoutBase>& flyout) {
  if (!flyout) return nullptr;
  auto& t = Besitzer();
  std::lock_guard sperre(t.sperre);
  const auto e = t.besitzer.find(flyout);
  return e == t.besitzer.end() ? nullptr : e->second;
}

void SetKlappknopfBesitzer(const std::shared_ptr<FlyoutBase>& flyout, const VarnekObject* besitzer) {
  if (!flyout) throw basis::ArgumentNullFehler("flyout");
  auto& t = Besitzer();
  std::lock_guard sperre(t.sperre);
  // Sweeps dead flyouts before each write, even a clearing one; reads leave them.
  std::erase_if(t.besitzer, [](const auto& e) { return e.first.expired(); });
  if (besitzer)
    t.besitzer[flyout] = besitzer;
  else
    t.besitzer.erase(flyout);
}

std::shared_ptr<FlyoutBase> PruefeBesitz(const VarnekObject& knopf, std::shared_ptr<FlyoutBase> flyout) {
  const VarnekObject* besitzer = KlappknopfBesitzer(flyout);
  if (besitzer && besitzer != &knopf) throw basis::OperationFehler(kSchonVergeben);
  return flyout;
}

}  // namespace varnek::ui::Klappteil
