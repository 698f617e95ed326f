#include "ui/core/Threadkennung.h"

#include <atomic>

namespace varnek::ui::threadkennung_detail {

std::int32_t Vergib() noexcept {
  static std::atomic<std::int32_t> naechste{1};
  return naechste.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace varnek::ui::threadkennung_detail
