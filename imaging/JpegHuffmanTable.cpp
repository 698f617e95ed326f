/*
 * Unstuffs entropy-coded JPEG bytes into a bit store and turns the bits into Huffman symbols.
 * Nachladen reads ahead without failing; FillByte raises the error when a bit is needed and none
 * can be had. The valid bits are the low anzahl_ bits of vorrat_, and those above are stale, so
 * readers mask them off. The table constructor derives code ranges per length and nine-bit
 * look-ahead entries; Decode tries the latter first and falls back to the ranges. At a restart the
 * store has to be emptied with DropBits, as ExpectRestartMarker looks at the data alone.
 */
#include "imaging/JpegHuffmanTable.h"

#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

// Uses the low eight bits alone: 0xD9 gives "D9".
std::string Hex2(std::uint32_t b) {
  static const char ziffern[] = "0123456789ABCDEF";
  return {ziffern[(b >> 4) & 15], ziffern[b & 15]};
}

}  // namespace

void JpegBitReader::FillByte() {
  if (position_ >= region_.size()) throw basis::DatenFehler("JPEG-Entropiedaten sind abgeschnitten.");
  const std::uint8_t b = region_[position_++];
  if (b == 0xFF) {
    if (position_ >= region_.size()) throw basis::DatenFehler("JPEG-Entropiedaten sind abgeschnitten.");
    // After FF a 00 is stuffing and is skipped, leaving FF as data; another value means a marker.
    const std::uint8_t c = region_[position_];
    if (c != 0) throw basis::DatenFehler("Unerwarteter Marker FF" + Hex2(c) + " in den JPEG-Entropiedaten.");
    ++position_;
  }
  vorrat_ = vorrat_ << 8 | b;
  anzahl_ += 8;
}

void JpegBitReader::Nachladen() noexcept {
  const std::size_t n = region_.size();
  // Whole bytes at once while none of them is FF.
  if (anzahl_ <= 56 && position_ + 8 <= n) {
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < 8; ++i) w = w << 8 | region_[position_ + i];
    const std::uint64_t nicht = ~w;
    // Non-zero exactly when some byte of `nicht` is zero, that is, when some byte of w is FF.
    if (((nicht - 0x0101010101010101u) & ~nicht & 0x8080808080808080u) == 0) {
      // Takes as many whole bytes as fit: with 20 bits held, 5 bytes from the top of w, making 60.
      // An empty store takes all 8 and needs its own case, since shifting a 64-bit value by 64 is
      // undefined.
      const std::int32_t bytes = (64 - anzahl_) / 8;
      vorrat_ = bytes == 8 ? w : vorrat_ << (8 * bytes) | w >> (64 - 8 * bytes);
      anzahl_ += 8 * bytes;
      position_ += static_cast<std::size_t>(bytes);
      return;
    }
  }
  while (anzahl_ <= 56 && position_ < n) {
    const std::uint8_t b = region_[position_];
    if (b != 0xFF) {
      ++position_;
    } else if (position_ + 1 < n && region_[position_ + 1] == 0) {
      position_ += 2;
    } else {
      return;  // a marker, or FF as the last byte: left for FillByte to report when needed
    }
    vorrat_ = vorrat_ << 8 | b;
    anzahl_ += 8;
  }
}

void JpegBitReader::DropBits() noexcept {
  // Whole bytes in the store were read ahead: step back over them (FF 00 is one byte).
  for (std::int32_t i = 0; i < anzahl_ / 8; ++i)
    position_ -= position_ >= 2 && region_[position_ - 1] == 0 && region_[position_ - 2] == 0xFF ? 2 : 1;
  vorrat_ = 0;
  anzahl_ = 0;
}

// Maps t raw bits to a signed value; a leading 0 bit means negative. For t = 3, v = 5 stays 5 and
// v = 2 becomes 2 - 8 + 1 = -5. The test for t = 0 also avoids a shift by -1.
std::int32_t JpegBitReader::Extend(std::int32_t v, std::int32_t t) noexcept {
  if (t == 0) return 0;
  if (v < (1 << (t - 1))) return v - (1 << t) + 1;
  return v;
}

void JpegBitReader::ExpectRestartMarker() {
  while (position_ + 1 < region_.size() && region_[position_] == 0xFF && region_[position_ + 1] == 0xFF) ++position_;
  // Any of the eight restart markers is accepted, and position_ ends up behind it.
  if (position_ + 1 < region_.size() && region_[position_] == 0xFF && region_[position_ + 1] >= 0xD0 &&
      region_[position_ + 1] <= 0xD7) {
    position_ += 2;
    return;
  }
  throw basis::DatenFehler("Restart-Marker erwartet, aber nicht gefunden.");
}

JpegHuffmanTable::JpegHuffmanTable(std::span<const std::uint8_t, 16> counts, std::vector<std::uint8_t> values)
    : values_(std::move(values)) {
  // `code` is the first code of length i and `anzahl` the index of its value. Counts 0, 1, 5 give
  // length 2 the code 0, and length 3 the codes 2 to 6 with values from index 1; length 4 then
  // starts at (2 + 5) * 2 = 14.
  std::int32_t code = 0, anzahl = 0;
  for (std::int32_t i = 1; i <= 16; ++i) {
    const std::int32_t n = counts[static_cast<std::size_t>(i - 1)];
    valPtr_[static_cast<std::size_t>(i)] = anzahl;
    minCode_[static_cast<std::size_t>(i)] = code;
    if (code + n > (1 << i)) throw basis::DatenFehler("Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen).");
    // -1 marks a length without codes: no code read can be that small, so the searches in Decode
    // pass over it.
    maxCode_[static_cast<std::size_t>(i)] = n > 0 ? code + n - 1 : -1;
    code = (code + n) * 2;
    anzahl += n;
  }
  for (std::size_t l = 1; l <= 9; ++l)
    for (std::int32_t c = minCode_[l]; c <= maxCode_[l]; ++c) {
      const std::int64_t index = std::int64_t(valPtr_[l]) + c - minCode_[l];
      // The counts may promise more values than were supplied; such codes get no entry and are
      // refused in Decode.
      if (index >= static_cast<std::int64_t>(values_.size())) break;
      const std::size_t frei = 9 - l;
      const std::int32_t symbol = values_[static_cast<std::size_t>(index)];
      // A short code owns all indices that begin with it: code 010 of length 3 leaves 6 bits free
      // and fills 128 to 191.
      for (std::size_t rest = 0; rest < (std::size_t(1) << frei); ++rest) {
        const std::size_t i = (static_cast<std::size_t>(c) << frei) | rest;
        schnell_[i] = static_cast<std::uint16_t>(l << 8 | static_cast<std::size_t>(symbol));
        const auto mitWert = [&](std::int32_t t) {
          // The extra bits must lie within the nine as well, otherwise 0 sends the caller to the
          // slower path. Code 010 with AC symbol 2, followed by 01, gives Extend(1, 2) = -2 with 5
          // bits taken.
          if (t > static_cast<std::int32_t>(frei)) return 0;
          const std::int32_t v = static_cast<std::int32_t>(rest >> (frei - static_cast<std::size_t>(t)));
          const std::int32_t wert = JpegBitReader::Extend(v, t);
          // Shifted as unsigned because the value may be negative; reading back with >> 13
          // restores the sign. The bit count is at most 9 and fits below the symbol at bit 5.
          return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert) << 13) | symbol << 5 |
                 (static_cast<std::int32_t>(l) + t);
        };
        mitWertAc_[i] = mitWert(symbol & 15);
        if (symbol <= 15) mitWertDc_[i] = mitWert(symbol);
      }
    }
}

std::uint8_t JpegHuffmanTable::Decode(JpegBitReader& bits) const {
  std::uint32_t vorn;
  if (bits.Vorschau(9, vorn)) {
    const std::uint16_t e = schnell_[vorn];
    if (e != 0) {
      bits.Verbrauche(e >> 8);
      return static_cast<std::uint8_t>(e);
    }
  }
  // With sixteen bits at hand no code needs reading bit by bit.
  if (bits.Vorschau(16, vorn))
    for (std::size_t i = 1; i <= 16; ++i) {
      const std::int32_t code = static_cast<std::int32_t>(vorn >> (16 - i));
      // Codes of one length follow on from the shorter ones, so the first length whose maximum is
      // not below the prefix is the match.
      if (maxCode_[i] >= code) {
        const std::int64_t index = std::int64_t(valPtr_[i]) + code - minCode_[i];
        if (index < 0 || index >= static_cast<std::int64_t>(values_.size()))
          throw basis::DatenFehler("Huffman-Code zeigt ausserhalb der Wertetabelle.");
        bits.Verbrauche(static_cast<std::int32_t>(i));
        return values_[static_cast<std::size_t>(index)];
      }
    }
  // Near a marker or the end fewer than 16 bits may be left, yet a short code can still be
  // complete. Reading singly lets it through and fails at the bit that is missing.
  std::int32_t code = bits.ReadBit();
  for (std::size_t i = 1; i <= 16; ++i) {
    if (maxCode_[i] >= code) {
      const std::int64_t index = std::int64_t(valPtr_[i]) + code - minCode_[i];
      if (index < 0 || index >= static_cast<std::int64_t>(values_.size()))
        throw basis::DatenFehler("Huffman-Code zeigt ausserhalb der Wertetabelle.");
      return values_[static_cast<std::size_t>(index)];
    }
    code = code * 2 + bits.ReadBit();
  }
  throw basis::DatenFehler("Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

}  // namespace varnek::imaging
