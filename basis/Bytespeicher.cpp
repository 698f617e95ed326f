/*
 * Keeps a window of offset and length onto bytes that an array or a manager owns. Slice copies the
 * object and narrows the window without copying bytes, and Span lays the window over the owner's
 * memory at each call.
 */
#include "basis/Bytespeicher.h"

#include <utility>

#include "basis/Fehler.h"

namespace varnek::basis {

Bytespeicher::Bytespeicher(std::vector<std::uint8_t> bytes)
    : Bytespeicher(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

Bytespeicher::Bytespeicher(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : feld_(std::move(bytes)) {
  if (!feld_) throw ArgumentNullFehler("bytes");
  laenge_ = feld_->size();
}

Bytespeicher::Bytespeicher(std::shared_ptr<const Speicherverwalter> verwalter) : verwalter_(std::move(verwalter)) {
  if (!verwalter_) throw ArgumentNullFehler("verwalter");
  laenge_ = verwalter_->GetSpan().size();
}

std::span<const std::uint8_t> Bytespeicher::Span() const {
  if (verwalter_) return verwalter_->GetSpan().subspan(start_, laenge_);
  if (feld_) return std::span<const std::uint8_t>(*feld_).subspan(start_, laenge_);
  return {};
}

Bytespeicher Bytespeicher::Slice(std::size_t start, std::size_t laenge) const {
  // Subtracting avoids overflow: for start 1 and laenge SIZE_MAX a sum would wrap to 0 and pass.
  if (start > laenge_ || laenge > laenge_ - start)
    throw BereichFehler("Der Ausschnitt liegt ausserhalb des Speichers.", "start");
  Bytespeicher teil = *this;
  // Offsets count from the owner's first byte, so Slice(1, 3).Slice(1) starts at 2.
  teil.start_ = start_ + start;
  teil.laenge_ = laenge;
  return teil;
}

Bytespeicher Bytespeicher::Slice(std::size_t start) const {
  // Must come first, since laenge_ - start would wrap below zero.
  if (start > laenge_) throw BereichFehler("Der Ausschnitt liegt ausserhalb des Speichers.", "start");
  return Slice(start, laenge_ - start);
}

std::shared_ptr<const void> Bytespeicher::Besitzer() const {
  if (verwalter_) return verwalter_;
  return feld_;
}

}  // namespace varnek::basis
