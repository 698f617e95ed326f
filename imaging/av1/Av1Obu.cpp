/*
 * Splits a byte buffer into AV1 OBUs and records where each payload lies, without copying or
 * parsing payloads. Enumerate walks the headers front to back, using TryReadLeb128 for payload
 * sizes, and TryFind searches its list. Malformed input ends the walk quietly: what was listed
 * before it is kept.
 */
#include "imaging/av1/Av1Obu.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string Text(Av1ObuType typ) {
  switch (typ) {
    case Av1ObuType::SequenceHeader: return "SequenceHeader";
    case Av1ObuType::TemporalDelimiter: return "TemporalDelimiter";
    case Av1ObuType::FrameHeader: return "FrameHeader";
    case Av1ObuType::TileGroup: return "TileGroup";
    case Av1ObuType::Metadata: return "Metadata";
    case Av1ObuType::Frame: return "Frame";
    case Av1ObuType::RedundantFrameHeader: return "RedundantFrameHeader";
    case Av1ObuType::TileList: return "TileList";
    case Av1ObuType::Padding: return "Padding";
  }
  // The header's type field is 4 bits wide, so values without a name reach this point.
  return std::to_string(static_cast<std::int32_t>(typ));
}

std::string Av1ObuInfo::Text() const {
  return basis::Textform("Av1ObuInfo")
      .Feld("Type", imaging::Text(Type))
      .Feld("TemporalId", TemporalId)
      .Feld("SpatialId", SpatialId)
      .Feld("PayloadOffset", PayloadOffset)
      .Feld("PayloadLength", PayloadLength)
      .Ende();
}

namespace Av1Obu {

bool TryReadLeb128(std::span<const std::uint8_t> bytes, std::size_t& position, std::uint64_t& wert) {
  // wert is overwritten even on failure, while position moves only on success. Seven bits per
  // byte, lowest first: 0x96 0x01 gives 22 + 128 = 150. An eighth byte that still has its top bit
  // set is refused.
  wert = 0;
  std::size_t p = position;
  for (int i = 0; i < 8; ++i) {
    if (p >= bytes.size()) return false;
    const std::uint8_t b = bytes[p++];
    wert |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) {
      position = p;
      return true;
    }
  }
  return false;
}

std::vector<Av1ObuInfo> Enumerate(std::span<const std::uint8_t> bytes) {
  std::vector<Av1ObuInfo> liste;
  std::size_t p = 0;
  while (p < bytes.size() && liste.size() < HoechstzahlObus) {
    const std::uint8_t kopf = bytes[p++];
    if ((kopf & 0x80) != 0) break;
    Av1ObuInfo obu;
    obu.Type = static_cast<Av1ObuType>((kopf >> 3) & 0x0F);
    if ((kopf & 0x04) != 0) {
      if (p >= bytes.size()) break;
      const std::uint8_t erweiterung = bytes[p++];
      obu.TemporalId = erweiterung >> 5;
      obu.SpatialId = (erweiterung >> 3) & 3;
    }
    // Without a size field the payload runs to the end of the buffer, making this the last entry.
    std::uint64_t groesse = bytes.size() - p;
    if ((kopf & 0x02) != 0 && !TryReadLeb128(bytes, p, groesse)) break;
    // Offsets are ints: a range beyond 2^31 bytes is no AV1 item.
    if (groesse > bytes.size() - p || p + groesse > 0x7FFFFFFF) break;
    obu.PayloadOffset = static_cast<std::int32_t>(p);
    obu.PayloadLength = static_cast<std::int32_t>(groesse);
    liste.push_back(obu);
    p += static_cast<std::size_t>(groesse);
  }
  return liste;
}

// Takes the first match and leaves gefunden unchanged when there is none.
bool TryFind(std::span<const std::uint8_t> bytes, Av1ObuType typ, Av1ObuInfo& gefunden) {
  for (const Av1ObuInfo& obu : Enumerate(bytes)) {
    if (obu.Type == typ) {
      gefunden = obu;
      return true;
    }
  }
  return false;
}

}  // namespace Av1Obu

}  // namespace varnek::imaging
