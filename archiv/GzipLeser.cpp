#include "archiv/GzipLeser.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "archiv/Crc32.h"
#include "basis/Fehler.h"

namespace varnek::archiv {

struct GzipLeser::Zustand {
  Bytequelle& quelle;
  z_stream strom{};
  std::array<std::uint8_t, 65536> eingabe{};
  bool amEnde = false;      // the last member ended and no further data follows
  bool imMitglied = false;  // inside a member (its trailer not yet read)
  bool begonnen = false;
  // The member's check values, computed here: zlib parses the trailer but leaves the check
  // to us, with the faster CRC-32.
  std::uint32_t crc = 0xFFFFFFFFu;
  std::uint32_t laenge = 0;  // modulo 2^32, as the trailer holds it
  // The last bytes read before the current buffer: a trailer may straddle two reads.
  std::array<std::uint8_t, 8> davor{};
  std::size_t gefuellt = 0;

  explicit Zustand(Bytequelle& q) : quelle(q) {
    // 16 + 15: gzip wrapper only, the largest window.
    if (inflateInit2(&strom, 16 + MAX_WBITS) != Z_OK || inflateValidate(&strom, 0) != Z_OK)
      throw basis::OperationFehler("gzip: Der Entpacker liess sich nicht anlegen.");
  }
  ~Zustand() { inflateEnd(&strom); }

  bool Nachfuellen() {
    Merke(gefuellt);
    gefuellt = quelle.Lies(eingabe);
    strom.next_in = eingabe.data();
    strom.avail_in = static_cast<uInt>(gefuellt);
    return gefuellt != 0;
  }

  // Moves the first `n` bytes of the buffer into `davor`.
  void Merke(std::size_t n) {
    const std::size_t neu = std::min<std::size_t>(n, davor.size());
    std::memmove(davor.data(), davor.data() + neu, davor.size() - neu);
    std::memcpy(davor.data() + davor.size() - neu, eingabe.data() + n - neu, neu);
  }

  // At the end of a member: its trailer is the eight bytes before the unread input.
  void PruefeSchluss() {
    const auto gelesen = static_cast<std::size_t>(strom.next_in - eingabe.data());
    Merke(gelesen);
    std::memmove(eingabe.data(), eingabe.data() + gelesen, strom.avail_in);
    strom.next_in = eingabe.data();
    gefuellt = strom.avail_in;
    const auto Le32 = [&](std::size_t i) {
      return std::uint32_t{davor[i]} | std::uint32_t{davor[i + 1]} << 8 | std::uint32_t{davor[i + 2]} << 16 |
             std::uint32_t{davor[i + 3]} << 24;
    };
    if (Le32(0) != ~crc) throw basis::DatenFehler("gzip: Die Prüfsumme stimmt nicht.");
    if (Le32(4) != laenge) throw basis::DatenFehler("gzip: Die Länge stimmt nicht.");
    crc = 0xFFFFFFFFu;
    laenge = 0;
  }
};

GzipLeser::GzipLeser(Bytequelle& quelle) : z_(std::make_unique<Zustand>(quelle)) {}
GzipLeser::~GzipLeser() = default;

std::size_t GzipLeser::Lies(std::span<std::uint8_t> ziel) {
  Zustand& z = *z_;
  if (ziel.empty() || z.amEnde) return 0;
  const auto platz = static_cast<uInt>(std::min<std::size_t>(ziel.size(), 1u << 30));
  z.strom.next_out = ziel.data();
  z.strom.avail_out = platz;
  while (z.strom.avail_out == platz) {
    if (z.strom.avail_in == 0 && !z.Nachfuellen()) {
      if (z.imMitglied) throw basis::DatenFehler("gzip: Die Daten enden vorzeitig.");
      if (!z.begonnen) throw basis::DatenFehler("gzip: Die Daten sind leer.");
      z.amEnde = true;
      break;
    }
    if (!z.imMitglied) {
      // A further member must begin with the gzip magic; anything else is damage.
      if (z.strom.next_in[0] != 0x1f) throw basis::DatenFehler("gzip: Ungültige Kopfdaten.");
      z.imMitglied = z.begonnen = true;
    }
    std::uint8_t* vorher = z.strom.next_out;
    const int rc = inflate(&z.strom, Z_NO_FLUSH);
    const std::span<const std::uint8_t> neu(vorher, static_cast<std::size_t>(z.strom.next_out - vorher));
    z.crc = Crc32::Update(z.crc, neu);
    z.laenge += static_cast<std::uint32_t>(neu.size());
    if (rc == Z_STREAM_END) {
      z.imMitglied = false;
      z.PruefeSchluss();
      inflateReset(&z.strom);
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      const std::string grund = z.strom.msg ? z.strom.msg : "Fehler " + std::to_string(rc);
      throw basis::DatenFehler("gzip: Die Daten sind beschädigt (" + grund + ").");
    }
  }
  return platz - z.strom.avail_out;
}

}  // namespace varnek::archiv
