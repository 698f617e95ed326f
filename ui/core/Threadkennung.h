#pragma once
// A small positive number for each thread, given on first use; names threads in messages and
// marks the owner of UI objects and dispatchers.
#include <cstdint>

namespace varnek::ui {

namespace threadkennung_detail {
inline thread_local std::int32_t kennung = 0;
std::int32_t Vergib() noexcept;
}  // namespace threadkennung_detail

inline std::int32_t AktuelleThreadkennung() noexcept {
  std::int32_t k = threadkennung_detail::kennung;
  if (k == 0) k = threadkennung_detail::kennung = threadkennung_detail::Vergib();
  return k;
}

}  // namespace varnek::ui
