#pragma once
// Windows only: the one owner of a Win32 handle, closed exactly once (on destruction, on
// Schliesse, or never after Loslassen). Include it from *_windows.cpp files only.
#include <windows.h>

#include <type_traits>
#include <utility>

namespace varnek::basis {

template <typename T, auto Schliessen>
class Besitz {
public:
  Besitz() = default;
  // INVALID_HANDLE_VALUE, which some calls return instead of nullptr, counts as none.
  explicit Besitz(T h) : h_(Leer(h) ? T{} : h) {}
  Besitz(Besitz&& o) noexcept : h_(std::exchange(o.h_, T{})) {}
  Besitz& operator=(Besitz&& o) noexcept {
    if (this != &o) {
      Schliesse();
      h_ = std::exchange(o.h_, T{});
    }
    return *this;
  }
  Besitz(const Besitz&) = delete;
  Besitz& operator=(const Besitz&) = delete;
  ~Besitz() { Schliesse(); }

  T Wert() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != T{}; }
  // Where a call writes a new handle (RegCreateKeyExW, OpenProcessToken); closes the old one.
  T* Ziel() {
    Schliesse();
    return &h_;
  }
  // Closes now; false when the system reports a failure (the handle is gone either way).
  bool Schliesse() noexcept {
    if (h_ == T{}) return true;
    const bool gut = Geschlossen(Schliessen(std::exchange(h_, T{})));
    return gut;
  }
  // Hands the handle over without closing it.
  T Loslassen() noexcept { return std::exchange(h_, T{}); }

private:
  static bool Leer(T h) {
    if constexpr (std::is_same_v<T, HANDLE>)
      return h == nullptr || h == INVALID_HANDLE_VALUE;
    else
      return h == T{};
  }
  template <typename R>
  static bool Geschlossen(R ergebnis) {
    if constexpr (std::is_same_v<R, LONG>)
      return ergebnis == ERROR_SUCCESS;  // RegCloseKey
    else
      return ergebnis != 0;  // BOOL
  }

  T h_{};
};

// Files, processes, threads, pipes, events, mutexes, tokens, snapshots, jobs.
using Griff = Besitz<HANDLE, &CloseHandle>;
// File searches (FindFirstFileExW).
using Suchgriff = Besitz<HANDLE, &FindClose>;
// Registry keys.
using Registergriff = Besitz<HKEY, &RegCloseKey>;

}  // namespace varnek::basis
