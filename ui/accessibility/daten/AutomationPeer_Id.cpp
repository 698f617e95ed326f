#include <atomic>
#include <cstdint>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/AutomationPeer.h"

// The id counter alone, without the element tree, so that the ThreadSanitizer build takes it.
namespace varnek::ui {

namespace {
std::atomic<std::int64_t> letzteId{0};
}  // namespace

std::int32_t AutomationPeer::NimmId() {
  const std::int64_t id = letzteId.fetch_add(1, std::memory_order_relaxed) + 1;
  // A wrapped counter would hand out ids that live nodes still carry.
  if (id > INT32_MAX) throw basis::OperationFehler("Es können keine weiteren Barriere-Peers angelegt werden.");
  return static_cast<std::int32_t>(id);
}

}  // namespace varnek::ui
