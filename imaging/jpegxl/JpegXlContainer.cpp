/*
 * Turns a JPEG XL file into one contiguous codestream. A bare stream is copied as it is; a
 * container is walked box by box, where a complete codestream box wins at once and partial ones
 * are gathered, sorted and joined.
 */
#include "imaging/jpegxl/JpegXlContainer.h"

#include <algorithm>
#include <cstring>

#include "basis/Fehler.h"

namespace varnek::imaging::JpegXlContainer {

bool IsBareCodestream(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0x0A;
}

bool IsContainer(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t signatur[12] = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  return bytes.size() >= 12 && std::equal(signatur, signatur + 12, bytes.begin());
}

// The caller must supply at least four bytes; nothing is checked here.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> b) {
  return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
         (static_cast<std::uint32_t>(b[2]) << 8) | b[3];
}

std::vector<std::uint8_t> ExtractCodestream(std::span<const std::uint8_t> data) {
  if (IsBareCodestream(data)) return {data.begin(), data.end()};
  if (!IsContainer(data)) throw basis::DatenFehler("JPEG XL: weder nackter Codestream noch Behaelter.");
  struct Teil {
    std::uint32_t index;
    std::span<const std::uint8_t> bytes;
  };
  std::vector<Teil> teile;
  std::uint64_t pos = 0;
  const std::uint64_t laenge = data.size();
  while (laenge - pos >= 8) {
    std::uint64_t groesse = ReadBigEndian32(data.subspan(pos));
    const auto typ = data.subspan(pos + 4, 4);
    std::uint64_t kopf = 8;
    // Size 1 means a 64-bit size follows the type, making the header 16 bytes; size 0 means the
    // box reaches the end of the data.
    if (groesse == 1) {
      if (laenge - pos < 16) break;
      groesse = (static_cast<std::uint64_t>(ReadBigEndian32(data.subspan(pos + 8))) << 32) |
                ReadBigEndian32(data.subspan(pos + 12));
      kopf = 16;
    } else if (groesse == 0) {
      groesse = laenge - pos;
    }
    // A damaged size ends the walk but keeps the parts found so far. It also guarantees that pos
    // advances and never passes laenge, so the subtraction cannot wrap.
    if (groesse < kopf || groesse > laenge - pos) break;
    const auto inhalt = data.subspan(pos + kopf, groesse - kopf);
    if (std::memcmp(typ.data(), "jxlc", 4) == 0) return {inhalt.begin(), inhalt.end()};
    // The first four bytes are the part number; its top bit is masked off, so 0x80000002 sorts as
    // 2.
    if (std::memcmp(typ.data(), "jxlp", 4) == 0 && inhalt.size() > 3)
      teile.push_back({ReadBigEndian32(inhalt) & 0x7FFFFFFFu, inhalt.subspan(4)});
    pos += groesse;
  }
  if (teile.empty()) throw basis::DatenFehler("JPEG XL: der Behaelter enthaelt keinen Codestream.");
  // Parts may be stored out of order; equal numbers keep their file order.
  std::stable_sort(teile.begin(), teile.end(), [](const Teil& a, const Teil& b) { return a.index < b.index; });
  std::vector<std::uint8_t> strom;
  for (const auto& t : teile) strom.insert(strom.end(), t.bytes.begin(), t.bytes.end());
  return strom;
}

}  // namespace varnek::imaging::JpegXlContainer
