#pragma once
// Read-only byte memory with a shared owner: bytes held in an array, or bytes that a memory
// manager (a mapped file) hands out. A copy shares the owner, so font data, parsed fonts and
// image decoders keep the bytes alive for as long as they look at them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace varnek::basis {

// A pointer into a manager's memory; unpinning it does nothing, the memory never moves.
struct Speichergriff {
  const std::uint8_t* Zeiger = nullptr;
  bool operator==(const Speichergriff&) const = default;
};

// The base of memory that someone other than the heap owns. After Dispose every operation
// but Dispose raises ObjektEntsorgtFehler.
class Speicherverwalter {
public:
  virtual ~Speicherverwalter() = default;
  virtual std::span<const std::uint8_t> GetSpan() const = 0;
  virtual Speichergriff Pin(std::size_t elementIndex) const = 0;
  virtual void Unpin() const {}
  virtual void Dispose() = 0;
};

class Bytespeicher {
public:
  // No bytes.
  Bytespeicher() = default;
  // Takes the array over.
  explicit Bytespeicher(std::vector<std::uint8_t> bytes);
  // Shares an array.
  explicit Bytespeicher(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  // All bytes of a manager; each Span() asks the manager again.
  explicit Bytespeicher(std::shared_ptr<const Speicherverwalter> verwalter);

  // The bytes; raises ObjektEntsorgtFehler when the manager behind them was disposed.
  std::span<const std::uint8_t> Span() const;
  std::size_t Length() const noexcept { return laenge_; }
  bool IsEmpty() const noexcept { return laenge_ == 0; }
  // `laenge` bytes from `start`, sharing the owner; BereichFehler when they do not lie inside.
  Bytespeicher Slice(std::size_t start, std::size_t laenge) const;
  Bytespeicher Slice(std::size_t start) const;

  // The manager behind the bytes, or null for an array.
  const std::shared_ptr<const Speicherverwalter>& Verwalter() const noexcept { return verwalter_; }
  // Whoever keeps the bytes alive: the array or the manager (null for no bytes).
  std::shared_ptr<const void> Besitzer() const;

private:
  std::shared_ptr<const std::vector<std::uint8_t>> feld_;
  std::shared_ptr<const Speicherverwalter> verwalter_;
  std::size_t start_ = 0;
  std::size_t laenge_ = 0;
};

}  // namespace varnek::basis
