#pragma once
// A font file (or any large file) mapped read-only into memory: its bytes are read where they
// lie, through basis::Bytespeicher like bytes of an array.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "basis/Bytespeicher.h"

namespace varnek::text {

// The system's handle of an open file: a file descriptor on POSIX, a HANDLE on Windows.
// The caller keeps owning it; a mapping never closes it.
struct Dateigriff {
  std::intptr_t Wert = -1;
  bool operator==(const Dateigriff&) const = default;
};

class AbgebildeteDatei final : public basis::Speicherverwalter {
public:
  // Maps the first `laenge` bytes (1..2147483647) of the open file read-only. A null handle
  // raises ArgumentNullFehler "handle", a length out of range BereichFehler "laenge"; a file
  // shorter than `laenge` and refused access raise the system's errors.
  static std::shared_ptr<AbgebildeteDatei> Oeffne(Dateigriff handle, std::int64_t laenge);

  ~AbgebildeteDatei() override;
  AbgebildeteDatei(const AbgebildeteDatei&) = delete;
  AbgebildeteDatei& operator=(const AbgebildeteDatei&) = delete;

  std::span<const std::uint8_t> GetSpan() const override;
  // `elementIndex` may equal the length (a handle at the end).
  basis::Speichergriff Pin(std::size_t elementIndex) const override;
  // Releases the view and the mapping once; later calls do nothing.
  void Dispose() override;

  std::int32_t Length() const noexcept { return laenge_; }

private:
  // The platform's mapping objects: the mapping handle (Windows only) and the view.
  struct Abbildung {
    std::intptr_t griff = 0;
    void* ansicht = nullptr;
    std::size_t groesse = 0;
  };
  AbgebildeteDatei(Abbildung abbildung, std::int32_t laenge);
  void PruefeOffen() const;
  // Platform layer (AbgebildeteDatei_posix.cpp, _windows.cpp).
  static bool IstGriff(Dateigriff handle) noexcept;
  static Abbildung Bilde(Dateigriff handle, std::int64_t laenge);
  static void Gib(Abbildung& abbildung) noexcept;

  Abbildung abbildung_;
  const std::uint8_t* zeiger_;
  std::int32_t laenge_;
  std::atomic<std::int32_t> entsorgt_{0};
};

}  // namespace varnek::text
