/*
 * Moves clipboard and drag data between byte vectors and movable global memory. Each Baue function
 * ends in BaueSpeicher, which returns a handle the caller then owns, or null. LiesSpeicher goes
 * the other way and copies a block out under a lock.
 */
#include "ui/hosts/windows/OleNativ.h"

#include <algorithm>
#include <cstring>

#include "basis/Fehler.h"
#include "ui/hosts/windows/Formatwandler.h"

namespace varnek::ui {

std::vector<std::u16string> Formatwandler::Hdroppfade(void* drop, std::uint32_t hoechstens) {
  auto* h = static_cast<HDROP>(drop);
  return LiesNamen(
      [h](std::uint32_t index, char16_t* puffer, std::uint32_t groesse) {
        return OleNativ::DragQueryFileW(h, index, reinterpret_cast<wchar_t*>(puffer), groesse);
      },
      hoechstens);
}

void* Formatwandler::BaueSpeicher(std::span<const std::uint8_t> bytes) {
  // A movable block of size 0 cannot be locked, so an empty span still gets one zeroed byte.
  HGLOBAL h = OleNativ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<std::size_t>(bytes.size(), 1));
  if (!h) return nullptr;
  void* ziel = OleNativ::GlobalLock(h);
  if (!ziel) {
    GlobalFree(h);
    return nullptr;
  }
  if (!bytes.empty()) std::memcpy(ziel, bytes.data(), bytes.size());
  OleNativ::GlobalUnlock(h);
  return h;
}

void* Formatwandler::BaueHdrop(const std::vector<std::u16string>* pfade) {
  const Bytes block = Dropfiles(pfade);
  return BaueSpeicher(block);
}

void* Formatwandler::BaueText(std::u16string_view text) { return BaueSpeicher(TextBytes(text)); }

std::optional<Formatwandler::Bytes> Formatwandler::LiesSpeicher(void* speicher, std::size_t hoechstens) {
  if (!speicher) return std::nullopt;
  auto* h = static_cast<HGLOBAL>(speicher);
  const void* quelle = OleNativ::GlobalLock(h);
  if (!quelle) return std::nullopt;
  struct Entsperre {
    HGLOBAL h;
    ~Entsperre() { OleNativ::GlobalUnlock(h); }
  } entsperre{h};
  // GlobalSize may exceed the size once asked for, so extra bytes can follow the payload; the
  // limit caps the copy.
  const std::size_t n = std::min<std::size_t>(hoechstens, OleNativ::GlobalSize(h));
  const auto* b = static_cast<const std::uint8_t*>(quelle);
  return Bytes(b, b + n);
}

}  // namespace varnek::ui
