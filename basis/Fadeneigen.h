#pragma once
// One object per thread, made on first use and freed when the thread ends. The Windows
// toolchain's clean-up of thread_local objects with destructors runs after the thread's heap
// state is gone and corrupts the heap, so there the object lives in a fiber-local slot.
// The type names the slot: each use brings a type of its own (an alias shares its target's).
#include <cstdint>
#include <new>

namespace varnek::basis {

#ifdef _WIN32
namespace detail {
using Fadenfreigabe = void(__stdcall*)(void*);
// Throws std::bad_alloc when the system has no slot left.
std::uint32_t NeuerFadenplatz(Fadenfreigabe frei);
void* Fadenwert(std::uint32_t platz);
bool SetzeFadenwert(std::uint32_t platz, void* wert);

template <typename T>
void __stdcall Gib(void* wert) {
  delete static_cast<T*>(wert);
}
}  // namespace detail
#endif

template <typename T>
T& Fadeneigen() {
#ifdef _WIN32
  static const std::uint32_t platz = detail::NeuerFadenplatz(&detail::Gib<T>);
  auto* wert = static_cast<T*>(detail::Fadenwert(platz));
  if (!wert) {
    wert = new T();
    if (!detail::SetzeFadenwert(platz, wert)) {
      delete wert;
      throw std::bad_alloc();
    }
  }
  return *wert;
#else
  thread_local T wert;
  return wert;
#endif
}

}  // namespace varnek::basis
