/*
 * Builds a complete ZIP archive in memory from a list of parts. `Dazu` appends a part and returns
 * the object, so calls can be chained. `Bytes` walks the parts once, writing local header, name
 * and data to the output while it collects the matching directory records in a second buffer,
 * which follows after the last part. The little-endian writers build on one another, and `Deflate`
 * supplies packed data. `Bytes` changes no member, so it can be called again after more parts were
 * added.
 */
#pragma once
// A small ZIP writer for tests and fuzz seeds: builds the archives the reader must accept
// and, by its options, the variants (data descriptors, ZIP64 fields) it must also accept.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::archiv::test {

struct TestZip {
  struct Teil {
    std::string name;
    std::vector<std::uint8_t> daten;
    bool packen = true;
    // Moves the CRC and sizes behind the data; the local header then holds zeros in their place.
    bool deskriptor = false;
    bool zip64 = false;
  };
  std::vector<Teil> teile;
  // Independent of `Teil::zip64`: this one concerns the end of the archive, not the sizes of a
  // part.
  bool zip64Ende = false;

  TestZip& Dazu(std::string name, std::string_view inhalt, bool packen = true, bool deskriptor = false,
                bool zip64 = false) {
    teile.push_back(
        {std::move(name), std::vector<std::uint8_t>(inhalt.begin(), inhalt.end()), packen, deskriptor, zip64});
    return *this;
  }
  // Leaves descriptor and ZIP64 fields off; the overload above can switch them on.
  TestZip& Dazu(std::string name, std::vector<std::uint8_t> daten, bool packen = true) {
    teile.push_back({std::move(name), std::move(daten), packen, false, false});
    return *this;
  }

  // Only the low 16 bits are written: 65536 comes out as 0.
  static void U16(std::vector<std::uint8_t>& z, std::uint32_t v) {
    z.push_back(v & 0xFF);
    z.push_back((v >> 8) & 0xFF);
  }
  // Low half first: 0x04034b50 becomes the bytes 50 4B 03 04.
  static void U32(std::vector<std::uint8_t>& z, std::uint32_t v) {
    U16(z, v & 0xFFFF);
    U16(z, v >> 16);
  }
  static void U64(std::vector<std::uint8_t>& z, std::uint64_t v) {
    U32(z, static_cast<std::uint32_t>(v));
    U32(z, static_cast<std::uint32_t>(v >> 32));
  }

  static std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& d) {
    z_stream z{};
    // Negative window bits select raw deflate without zlib header and trailer, the form that ZIP
    // method 8 stores.
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets a single `Z_FINISH` call take the whole input; `total_out` then
    // trims the buffer.
    std::vector<std::uint8_t> aus(deflateBound(&z, d.size()) + 16);
    z.next_in = const_cast<Bytef*>(d.data());
    z.avail_in = static_cast<uInt>(d.size());
    z.next_out = aus.data();
    z.avail_out = static_cast<uInt>(aus.size());
    deflate(&z, Z_FINISH);
    aus.resize(z.total_out);
    deflateEnd(&z);
    return aus;
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> z, verz;
    for (const auto& t : teile) {
      const std::vector<std::uint8_t> gepackt = t.packen ? Deflate(t.daten) : t.daten;
      // Taken over the unpacked data, also when the part is packed.
      const std::uint32_t crc = crc32(0, t.daten.data(), static_cast<uInt>(t.daten.size()));
      // Noted before anything of this part is written: the directory record must point at its
      // local header.
      const std::uint64_t versatz = z.size();
      // Bit 11 marks the name as UTF-8, bit 3 announces a data descriptor.
      const std::uint16_t flags = 0x0800 | (t.deskriptor ? 0x0008 : 0);
      const std::uint16_t methode = t.packen ? 8 : 0;
      std::vector<std::uint8_t> extra;
      if (t.zip64) {
        // In the extra field the unpacked size comes first, the reverse of the header fields
        // below.
        U16(extra, 1);
        U16(extra, 16);
        U64(extra, t.daten.size());
        U64(extra, gepackt.size());
      }
      U32(z, 0x04034b50);
      U16(z, 45);
      U16(z, flags);
      U16(z, methode);
      U32(z, 0);
      U32(z, t.deskriptor ? 0 : crc);
      U32(z, t.deskriptor ? 0 : (t.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(gepackt.size())));
      U32(z, t.deskriptor ? 0 : (t.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(t.daten.size())));
      U16(z, static_cast<std::uint32_t>(t.name.size()));
      U16(z, static_cast<std::uint32_t>(extra.size()));
      z.insert(z.end(), t.name.begin(), t.name.end());
      z.insert(z.end(), extra.begin(), extra.end());
      z.insert(z.end(), gepackt.begin(), gepackt.end());
      if (t.deskriptor) {
        U32(z, 0x08074b50);
        U32(z, crc);
        U32(z, static_cast<std::uint32_t>(gepackt.size()));
        U32(z, static_cast<std::uint32_t>(t.daten.size()));
      }
      std::vector<std::uint8_t> extraZ;
      if (t.zip64) {
        U16(extraZ, 1);
        // Three 64-bit values, 24 bytes: the directory's offset field is also set to all ones and
        // needs its real value here.
        U16(extraZ, 24);
        U64(extraZ, t.daten.size());
        U64(extraZ, gepackt.size());
        U64(extraZ, versatz);
      }
      U32(verz, 0x02014b50);
      U16(verz, 45);
      U16(verz, 45);
      U16(verz, flags);
      U16(verz, methode);
      U32(verz, 0);
      // The directory carries the real CRC even when the local header left it at zero.
      U32(verz, crc);
      U32(verz, t.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(gepackt.size()));
      U32(verz, t.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(t.daten.size()));
      U16(verz, static_cast<std::uint32_t>(t.name.size()));
      U16(verz, static_cast<std::uint32_t>(extraZ.size()));
      U16(verz, 0);
      U16(verz, 0);
      U16(verz, 0);
      U32(verz, 0);
      U32(verz, t.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(versatz));
      verz.insert(verz.end(), t.name.begin(), t.name.end());
      verz.insert(verz.end(), extraZ.begin(), extraZ.end());
    }
    const std::uint64_t verzVersatz = z.size();
    z.insert(z.end(), verz.begin(), verz.end());
    if (zip64Ende) {
      const std::uint64_t pos64 = z.size();
      U32(z, 0x06064b50);
      // Counts what follows this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
      U64(z, 44);
      U16(z, 45);
      U16(z, 45);
      U32(z, 0);
      U32(z, 0);
      U64(z, teile.size());
      U64(z, teile.size());
      U64(z, verz.size());
      U64(z, verzVersatz);
      U32(z, 0x07064b50);
      U32(z, 0);
      // The locator leads to the ZIP64 end record, so its position was taken before that record
      // was written.
      U64(z, pos64);
      U32(z, 1);
    }
    U32(z, 0x06054b50);
    U16(z, 0);
    U16(z, 0);
    // All ones send the reader to the ZIP64 end record for the real values.
    U16(z, zip64Ende ? 0xFFFF : static_cast<std::uint32_t>(teile.size()));
    U16(z, zip64Ende ? 0xFFFF : static_cast<std::uint32_t>(teile.size()));
    U32(z, zip64Ende ? 0xFFFFFFFF : static_cast<std::uint32_t>(verz.size()));
    U32(z, zip64Ende ? 0xFFFFFFFF : static_cast<std::uint32_t>(verzVersatz));
    U16(z, 0);
    return z;
  }
};

}  // namespace varnek::archiv::test
