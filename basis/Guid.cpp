#include "basis/Guid.h"

#include "basis/Texthilfen.h"
#include "basis/Zahlen.h"
#include "basis/Zufall.h"

namespace varnek::basis {

Guid Guid::Neu() {
  Guid g;
  ZufallsBytes(g.Bytes);
  g.Bytes[6] = static_cast<std::uint8_t>((g.Bytes[6] & 0x0F) | 0x40);
  g.Bytes[8] = static_cast<std::uint8_t>((g.Bytes[8] & 0x3F) | 0x80);
  return g;
}

std::optional<Guid> Guid::Lies(std::string_view t) {
  if (t.size() != 36 || t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-') return std::nullopt;
  Guid g;
  std::size_t b = 0;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '-') {
      ++i;
      continue;
    }
    const auto wert = LiesHex(t.substr(i, 2));
    if (!wert) return std::nullopt;
    g.Bytes[b++] = static_cast<std::uint8_t>(*wert);
    i += 2;
  }
  return g;
}

std::string Guid::Text() const {
  const std::string h = Hex(Bytes.data(), Bytes.size());
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

}  // namespace varnek::basis
