#include "archiv/GzipLeser.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string>

#include "basis/Fehler.h"

namespace varnek::archiv {

struct GzipLeser::Zustand {
  Bytequelle& quelle;
  z_stream strom{};
  std::array<std::uint8_t, 65536> eingabe{};
  bool amEnde = false;      // the last member ended and no further data follows
  bool imMitglied = false;  // inside a member (its trailer not yet read)
  bool begonnen = false;

  explicit Zustand(Bytequelle& q) : quelle(q) {
    // 16 + 15: gzip wrapper only, the largest window.
    if (inflateInit2(&strom, 16 + MAX_WBITS) != Z_OK)
      throw basis::OperationFehler("gzip: Der Entpacker liess sich nicht anlegen.");
  }
  ~Zustand() { inflateEnd(&strom); }

  bool Nachfuellen() {
    const std::size_t n = quelle.Lies(eingabe);
    strom.next_in = eingabe.data();
    strom.avail_in = static_cast<uInt>(n);
    return n != 0;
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
    const int rc = inflate(&z.strom, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      z.imMitglied = false;
      inflateReset(&z.strom);
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      const std::string grund = z.strom.msg ? z.strom.msg : "Fehler " + std::to_string(rc);
      throw basis::DatenFehler("gzip: Die Daten sind beschädigt (" + grund + ").");
    }
  }
  return platz - z.strom.avail_out;
}

}  // namespace varnek::archiv
