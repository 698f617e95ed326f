/*
 * Builds a TIFF file front to back in one growing buffer. The constructor writes the header with a
 * first-directory offset of 0, Blob and Ifd append data and return where it starts, and Erstes
 * finally puts a directory's offset into the header. The helpers that make entries encode values
 * in the chosen byte order but leave the buffer alone, so sub-directories and blobs are appended
 * first and their offsets then used as values.
 */
#pragma once
// Test-only: writes small TIFF structures, classic or BigTIFF, in either byte order, so each
// reader path and each message has a fixture of a few bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace varnek::imaging::test {

class TiffBauer {
public:
  using Bytes = std::vector<std::uint8_t>;

  // `count` is written as given and not checked against `werte`, so an entry can contradict its
  // own data.
  struct Eintrag {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint64_t count;
    Bytes werte;  // already in the file's byte order
  };

  TiffBauer(bool bigEndian, bool bigTiff) : big_(bigEndian), bigTiff_(bigTiff) {
    daten_ = {static_cast<std::uint8_t>(big_ ? 'M' : 'I'), static_cast<std::uint8_t>(big_ ? 'M' : 'I')};
    Zahl(daten_, bigTiff_ ? 43 : 42, 2);
    if (bigTiff_) {
      // BigTIFF states its offset size of 8 bytes, followed by a reserved 0. Its header is 16
      // bytes long, the classic one 8.
      Zahl(daten_, 8, 2);
      Zahl(daten_, 0, 2);
    }
    Zahl(daten_, 0, bigTiff_ ? 8 : 4);
  }

  // Writes the low `n` bytes of `v`, at most 8: 0x1234 in two bytes is 12 34 in big-endian order
  // and 34 12 otherwise.
  void Zahl(Bytes& z, std::uint64_t v, int n) const {
    for (int i = 0; i < n; ++i) z.push_back(static_cast<std::uint8_t>(v >> (8 * (big_ ? n - 1 - i : i))));
  }
  Bytes Zahlen(const std::vector<std::uint64_t>& v, int n) const {
    Bytes z;
    for (std::uint64_t x : v) Zahl(z, x, n);
    return z;
  }

  Eintrag Kurz(std::uint16_t tag, const std::vector<std::uint64_t>& v) const {
    return {tag, 3, v.size(), Zahlen(v, 2)};
  }
  Eintrag Lang(std::uint16_t tag, const std::vector<std::uint64_t>& v) const {
    return {tag, 4, v.size(), Zahlen(v, 4)};
  }
  // Numerators and denominators alternate, so {72, 1} is one value of 8 bytes. Type 10 makes the
  // same bytes signed rationals.
  Eintrag Bruch(std::uint16_t tag, const std::vector<std::uint64_t>& zaehlerNenner, std::uint16_t type = 5) const {
    return {tag, type, zaehlerNenner.size() / 2, Zahlen(zaehlerNenner, 4)};
  }
  // No terminating NUL is added or counted; a test that wants one puts it into `t`.
  Eintrag Text(std::uint16_t tag, const std::string& t, std::uint16_t type = 2) const {
    return {tag, type, t.size(), Bytes(t.begin(), t.end())};
  }
  Eintrag Roh(std::uint16_t tag, std::uint16_t type, std::uint64_t count, const Bytes& b) const {
    return {tag, type, count, b};
  }

  // Appends bytes (word-aligned) and gives their offset.
  std::int64_t Blob(const Bytes& b) {
    if (daten_.size() % 2) daten_.push_back(0);
    const auto o = static_cast<std::int64_t>(daten_.size());
    daten_.insert(daten_.end(), b.begin(), b.end());
    return o;
  }

  // Writes a directory with its values after it; entries go in the order given.
  std::int64_t Ifd(const std::vector<Eintrag>& eintraege) {
    if (daten_.size() % 2) daten_.push_back(0);
    const auto start = static_cast<std::int64_t>(daten_.size());
    const std::size_t feld = bigTiff_ ? 8 : 4, groesse = bigTiff_ ? 20 : 12;
    Zahl(daten_, eintraege.size(), bigTiff_ ? 8 : 2);
    // Where the outside values will start, fixed before the entries are written because `daten_`
    // grows in the loop. A classic file with its first directory at 8 and two entries gives 10 +
    // 24 + 4 = 38.
    std::size_t aussen = daten_.size() + eintraege.size() * groesse + feld;
    Bytes anhang;
    for (const Eintrag& e : eintraege) {
      Zahl(daten_, e.tag, 2);
      Zahl(daten_, e.type, 2);
      Zahl(daten_, e.count, bigTiff_ ? 8 : 4);
      // Values that fit the offset field are stored in it, left-aligned and padded with zeros. In
      // a classic file two SHORTs are inline, three go outside.
      if (e.werte.size() <= feld) {
        Bytes w = e.werte;
        w.resize(feld, 0);
        daten_.insert(daten_.end(), w.begin(), w.end());
      } else {
        Zahl(daten_, aussen + anhang.size(), static_cast<int>(feld));
        anhang.insert(anhang.end(), e.werte.begin(), e.werte.end());
        // Keeps the next outside value on an even offset.
        if (anhang.size() % 2) anhang.push_back(0);
      }
    }
    // A next-directory offset of 0 ends the chain; the outside values have to follow directly, as
    // `aussen` assumed.
    Zahl(daten_, 0, static_cast<int>(feld));
    daten_.insert(daten_.end(), anhang.begin(), anhang.end());
    return start;
  }

  // Overwrites the header's offset field in place, at byte 8 for BigTIFF and byte 4 otherwise.
  void Erstes(std::int64_t offset) {
    Bytes z;
    Zahl(z, static_cast<std::uint64_t>(offset), bigTiff_ ? 8 : 4);
    std::copy(z.begin(), z.end(), daten_.begin() + (bigTiff_ ? 8 : 4));
  }

  const Bytes& Daten() const { return daten_; }
  bool BigEndian() const { return big_; }

private:
  bool big_, bigTiff_;
  Bytes daten_;
};

}  // namespace varnek::imaging::test
