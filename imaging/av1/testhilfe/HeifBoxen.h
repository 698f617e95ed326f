/*
 * Builds HEIF boxes as byte strings from the inside out: numbers and texts are joined into
 * contents, and contents are wrapped in boxes whose size is taken from the finished bytes.
 * Children must therefore be complete before their parent is made. Values are written as given,
 * without range checks, so a test can also describe contradictory files.
 */
#pragma once
// Test-only: boxes of a HEIF file written by hand, for the container cases no encoder writes.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace varnek::imaging::test {

using Bytefolge = std::vector<std::uint8_t>;

// Big-endian, keeping the low bytes: 0x12345 in 2 bytes gives 23 45, and a width of 0 writes
// nothing. Widths above 8 get leading zeros, since shifting a 64-bit value by 64 or more is
// undefined.
inline void Haenge(Bytefolge& aus, std::uint64_t wert, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) aus.push_back(i < 8 ? static_cast<std::uint8_t>(wert >> (8 * i)) : 0);
}

inline Bytefolge Folge(std::initializer_list<Bytefolge> teile) {
  Bytefolge aus;
  for (const auto& t : teile) aus.insert(aus.end(), t.begin(), t.end());
  return aus;
}

inline Bytefolge Zahl(std::uint64_t wert, int bytes) {
  Bytefolge aus;
  Haenge(aus, wert, bytes);
  return aus;
}

inline Bytefolge Text(const std::string& s) { return Bytefolge(s.begin(), s.end()); }

// The size counts its own 4 bytes and the 4 of the type, so 12 bytes of content give 20. typ must
// have four characters for that to hold.
inline Bytefolge Box(const std::string& typ, const Bytefolge& inhalt) {
  return Folge({Zahl(8 + inhalt.size(), 4), Text(typ), inhalt});
}

// One byte of version and three of flags come before the content and count towards the size.
inline Bytefolge VollBox(const std::string& typ, int version, std::uint32_t flags, const Bytefolge& inhalt) {
  return Box(typ, Folge({Zahl(static_cast<std::uint64_t>(version), 1), Zahl(flags, 3), inhalt}));
}

// Version 2 has a 16-bit item id, other versions get 32 bits here. The zero fields are the
// protection index and the end of an empty name.
inline Bytefolge Infe(int version, std::uint32_t id, const std::string& typ) {
  return VollBox("infe", version, 0, Folge({Zahl(id, version == 2 ? 2 : 4), Zahl(0, 2), Text(typ), Zahl(0, 1)}));
}

inline Bytefolge Iinf(std::initializer_list<Bytefolge> eintraege) {
  Bytefolge inhalt = Zahl(eintraege.size(), 2);
  for (const auto& e : eintraege) inhalt.insert(inhalt.end(), e.begin(), e.end());
  return VollBox("iinf", 0, 0, inhalt);
}

inline Bytefolge Ispe(std::uint32_t w, std::uint32_t h) {
  return VollBox("ispe", 0, 0, Folge({Zahl(w, 4), Zahl(h, 4)}));
}

// ipma version 0, 8-bit indexes: (item, indexes) pairs.
inline Bytefolge Ipma(const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& zu, bool breit = false) {
  Bytefolge inhalt = Zahl(zu.size(), 4);
  for (const auto& [id, indexe] : zu) {
    Haenge(inhalt, id, 2);
    Haenge(inhalt, indexe.size(), 1);
    // Indexes count from 1 in the order of the properties given to Iprp. Their width must match
    // flag bit 0 set below, or a reader loses its place.
    for (const auto i : indexe) Haenge(inhalt, i, breit ? 2 : 1);
  }
  return VollBox("ipma", 0, breit ? 1 : 0, inhalt);
}

inline Bytefolge Iprp(std::initializer_list<Bytefolge> eigenschaften, const Bytefolge& ipma) {
  Bytefolge ipco;
  for (const auto& e : eigenschaften) ipco.insert(ipco.end(), e.begin(), e.end());
  return Box("iprp", Folge({Box("ipco", ipco), ipma}));
}

inline Bytefolge Pitm(std::uint32_t id) { return VollBox("pitm", 0, 0, Zahl(id, 2)); }

inline Bytefolge Ftyp() { return Box("ftyp", Text("heicmif1")); }

inline Bytefolge Meta(std::initializer_list<Bytefolge> kinder) {
  Bytefolge inhalt;
  for (const auto& k : kinder) inhalt.insert(inhalt.end(), k.begin(), k.end());
  return VollBox("meta", 0, 0, inhalt);
}

// One iloc entry: item, construction method, base offset and (offset, length) extents.
struct IlocEintrag {
  std::uint32_t Item = 1;
  // 0 means offsets into the file, 1 into the idat box and 2 into another item. Iloc drops it for
  // version 0, which has no such field.
  int Konstruktion = 0;
  std::uint64_t Basis = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Stuecke;
};

// iloc of any version with offset, length and base-offset fields of the given widths.
inline Bytefolge Iloc(int version, int versatz, int laenge, int basis, const std::vector<IlocEintrag>& eintraege) {
  // Two widths share a byte: 4 and 4 give 0x44. Above version 0 the low half of the second byte
  // announces 4-byte extent indexes, which the loop below then has to write.
  Bytefolge inhalt = Folge({Zahl(static_cast<std::uint64_t>(versatz << 4 | laenge), 1),
                            Zahl(static_cast<std::uint64_t>(basis << 4 | (version ? 4 : 0)), 1),
                            Zahl(eintraege.size(), version < 2 ? 2 : 4)});
  for (const auto& e : eintraege) {
    Haenge(inhalt, e.Item, version < 2 ? 2 : 4);
    if (version != 0) Haenge(inhalt, static_cast<std::uint64_t>(e.Konstruktion), 2);
    // Data reference 0 says that the data is in this same file.
    Haenge(inhalt, 0, 2);
    Haenge(inhalt, e.Basis, basis);
    Haenge(inhalt, e.Stuecke.size(), 2);
    for (const auto& [o, n] : e.Stuecke) {
      if (version != 0) Haenge(inhalt, 0, 4);
      Haenge(inhalt, o, versatz);
      Haenge(inhalt, n, laenge);
    }
  }
  return VollBox("iloc", version, 0, inhalt);
}

// iref version 0 with children (type, from, to-items).
inline Bytefolge Iref(const std::vector<std::tuple<std::string, std::uint32_t, std::vector<std::uint32_t>>>& verweise) {
  Bytefolge inhalt;
  for (const auto& [typ, von, zu] : verweise) {
    // Each reference is a plain box without version or flags; version 0 of iref makes its ids 16
    // bits wide.
    Bytefolge k = Folge({Zahl(von, 2), Zahl(zu.size(), 2)});
    for (const auto z : zu) Haenge(k, z, 2);
    const auto b = Box(typ, k);
    inhalt.insert(inhalt.end(), b.begin(), b.end());
  }
  return VollBox("iref", 0, 0, inhalt);
}

}  // namespace varnek::imaging::test
