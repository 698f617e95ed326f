/*
 * Appends tar blocks of 512 bytes to one buffer and compresses the result in memory. Kopf writes a
 * header, Inhalt the padded data that belongs to it, and the other entry builders combine the two
 * in chainable calls. Nothing checks the order: a Pax or LangerName entry has to come before the
 * entry it describes, and Ende last, unless a test wants a broken archive.
 */
#pragma once
// Test helper: builds tar archives byte by byte (including malformed ones) and gzips them.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnek::fristwerk::installer::test {

struct TarBauer {
  std::vector<std::uint8_t> daten;

  // One header; the magic is "ustar\0" + "00" (POSIX), or "ustar  \0" with `gnu`.
  TarBauer& Kopf(const std::string& name, char typ, std::uint64_t groesse, const std::string& verweis = "",
                 const std::string& vorsatz = "", bool gnu = false, bool summeFalsch = false) {
    std::uint8_t k[512] = {};
    // Longer names are cut at 100 bytes, and one of exactly 100 has no terminating zero.
    std::memcpy(k, name.data(), std::min<std::size_t>(name.size(), 100));
    std::snprintf(reinterpret_cast<char*>(k + 100), 8, "%07o", 0644);
    std::snprintf(reinterpret_cast<char*>(k + 108), 8, "%07o", 0);
    std::snprintf(reinterpret_cast<char*>(k + 116), 8, "%07o", 0);
    // The field holds eleven octal digits, so 1536 becomes 00000003000; from 8589934591 on the
    // binary form is used.
    if (groesse < 077777777777ull) {
      std::snprintf(reinterpret_cast<char*>(k + 124), 12, "%011llo", static_cast<unsigned long long>(groesse));
    } else {  // base-256
      k[124] = 0x80;
      // Big-endian into bytes 128 to 135, lowest byte last; the 0x80 at 124 marks the binary form.
      for (int i = 0; i < 8; ++i) k[135 - i] = static_cast<std::uint8_t>(groesse >> (8 * i));
    }
    std::snprintf(reinterpret_cast<char*>(k + 136), 12, "%011o", 0);
    k[156] = static_cast<std::uint8_t>(typ);
    std::memcpy(k + 157, verweis.data(), std::min<std::size_t>(verweis.size(), 100));
    if (gnu)
      std::memcpy(k + 257, "ustar  \0", 8);
    else
      std::memcpy(k + 257,
                  "ustar\0"
                  "00",
                  8);
    std::memcpy(k + 345, vorsatz.data(), std::min<std::size_t>(vorsatz.size(), 155));
    // The checksum counts its own field as eight blanks, so they must be in place before the sum;
    // the later print leaves six digits, a zero byte and the last blank.
    std::memset(k + 148, ' ', 8);
    unsigned summe = 0;
    for (std::uint8_t b : k) summe += b;
    if (summeFalsch) ++summe;
    std::snprintf(reinterpret_cast<char*>(k + 148), 8, "%06o", summe);
    daten.insert(daten.end(), k, k + 512);
    return *this;
  }
  TarBauer& Inhalt(const std::string& inhalt) {
    daten.insert(daten.end(), inhalt.begin(), inhalt.end());
    // Rounds the whole buffer up to full blocks: 517 bytes become 1024, while 1024 stay 1024.
    daten.resize((daten.size() + 511) / 512 * 512, 0);
    return *this;
  }
  TarBauer& Datei(const std::string& name, const std::string& inhalt, char typ = '0') {
    return Kopf(name, typ, inhalt.size()).Inhalt(inhalt);
  }
  TarBauer& Ordner(const std::string& name) { return Kopf(name, '5', 0); }
  static std::string PaxSatz(const std::string& schluessel, const std::string& wert) {
    const std::string rumpf = " " + schluessel + "=" + wert + "\n";
    // The length counts its own digits: " path=ab\n" has 9 bytes, 10 fails because 2 + 9 is 11,
    // and 11 fits.
    std::size_t laenge = rumpf.size() + 1;
    while (std::to_string(laenge).size() + rumpf.size() != laenge) ++laenge;
    return std::to_string(laenge) + rumpf;
  }
  TarBauer& Pax(const std::string& saetze, char typ = 'x') {
    return Kopf("PaxHeader", typ, saetze.size()).Inhalt(saetze);
  }
  TarBauer& LangerName(const std::string& name) {
    return Kopf("././@LongLink", 'L', name.size() + 1, "", "", true).Inhalt(name + '\0');
  }
  TarBauer& Ende() {
    daten.resize(daten.size() + 1024, 0);
    return *this;
  }
  std::string Gz() const { return Gzip(daten); }

  static std::string Gzip(const std::vector<std::uint8_t>& roh) {
    z_stream z{};
    // Adding 16 to the window bits asks zlib for a gzip wrapper instead of its own.
    if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("deflateInit2");
    std::string aus(deflateBound(&z, roh.size()) + 64, '\0');
    z.next_in = const_cast<Bytef*>(roh.data());
    z.avail_in = static_cast<uInt>(roh.size());
    z.next_out = reinterpret_cast<Bytef*>(aus.data());
    z.avail_out = static_cast<uInt>(aus.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    aus.resize(z.total_out);
    deflateEnd(&z);
    return aus;
  }
};

}  // namespace varnek::fristwerk::installer::test
