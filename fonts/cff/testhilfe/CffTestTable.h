#pragma once
// Hand-made CFF tables for the tests: the parts in order, every offset a five-byte integer so
// that the layout does not depend on the values.
#include <cstdint>
#include <optional>
#include <vector>

#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts::test {

inline Bytes Index(const std::vector<Bytes>& teile, int offSize = 4) {
  Bytes b;
  U16(b, static_cast<std::uint32_t>(teile.size()));
  if (teile.empty()) return b;
  b.push_back(static_cast<std::uint8_t>(offSize));
  std::uint32_t o = 1;
  auto schreib = [&](std::uint32_t v) {
    for (int k = offSize - 1; k >= 0; --k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  schreib(o);
  for (const auto& t : teile) schreib(o += static_cast<std::uint32_t>(t.size()));
  for (const auto& t : teile) Anhaengen(b, t);
  return b;
}

inline void DictInt(Bytes& b, std::int32_t v) {
  b.push_back(29);
  U32(b, static_cast<std::uint32_t>(v));
}
inline void Op(Bytes& b, std::int32_t op) {
  if (op >= 1200) {
    b.push_back(12);
    b.push_back(static_cast<std::uint8_t>(op - 1200));
  } else {
    b.push_back(static_cast<std::uint8_t>(op));
  }
}

struct CffTestTable {
  std::vector<Bytes> charStrings;
  std::vector<Bytes> globalSubrs;
  std::vector<Bytes> localSubrs;    // name-keyed: the Private DICT's; CID: every Font DICT's
  std::optional<Bytes> charset;     // bytes at an offset; none: ISOAdobe (offset 0)
  std::int32_t charsetOffset = -1;  // a fixed offset instead (1, 2: expert)
  // CID-keyed: the number of Font DICTs and FDSelect's bytes (format byte first).
  int fontDicts = 0;
  Bytes fdSelect;

  Bytes Tabelle() const {
    // Two passes: the first finds the offsets, the second writes them.
    Bytes t;
    for (int pass = 0; pass < 2; ++pass) t = Schreibe(t);
    return t;
  }

private:
  mutable std::int32_t charsetO = 0, charStringsO = 0, privatO = 0, privatL = 0, fdArrayO = 0, fdSelectO = 0;

  Bytes PrivatDict(std::int32_t subrsRelativ) const {
    Bytes p;
    if (!localSubrs.empty()) {
      DictInt(p, subrsRelativ);
      Op(p, 19);
    }
    return p;
  }

  Bytes Schreibe(const Bytes&) const {
    Bytes top;
    if (fontDicts > 0) {
      DictInt(top, 1);
      DictInt(top, 2);
      DictInt(top, 0);
      Op(top, 1230);
      DictInt(top, fdArrayO);
      Op(top, 1236);
      DictInt(top, fdSelectO);
      Op(top, 1237);
    } else {
      DictInt(top, charsetOffset >= 0 ? charsetOffset : charset ? charsetO : 0);
      Op(top, 15);
      DictInt(top, privatL);
      DictInt(top, privatO);
      Op(top, 18);
    }
    DictInt(top, charStringsO);
    Op(top, 17);
    Bytes t = {1, 0, 4, 4};
    Anhaengen(t, Index({Bytes{'T'}}));
    Anhaengen(t, Index({top}));
    Anhaengen(t, Index({}));
    Anhaengen(t, Index(globalSubrs));
    if (charset) {
      charsetO = static_cast<std::int32_t>(t.size());
      Anhaengen(t, *charset);
    }
    charStringsO = static_cast<std::int32_t>(t.size());
    Anhaengen(t, Index(charStrings));
    const Bytes privat = PrivatDict(static_cast<std::int32_t>(PrivatDict(0).size()));
    privatO = static_cast<std::int32_t>(t.size());
    privatL = static_cast<std::int32_t>(privat.size());
    Anhaengen(t, privat);
    if (!localSubrs.empty()) Anhaengen(t, Index(localSubrs));
    if (fontDicts > 0) {
      std::vector<Bytes> fds;
      for (int i = 0; i < fontDicts; ++i) {
        Bytes fd;
        DictInt(fd, privatL);
        DictInt(fd, privatO);
        Op(fd, 18);
        fds.push_back(fd);
      }
      fdArrayO = static_cast<std::int32_t>(t.size());
      Anhaengen(t, Index(fds));
      fdSelectO = static_cast<std::int32_t>(t.size());
      Anhaengen(t, fdSelect);
    }
    return t;
  }
};

// An OTTO font around a CFF table; advances 500.
inline Bytes CffSchrift(const Bytes& cff, std::uint32_t glyphen) {
  Bytes hmtx;
  for (std::uint32_t i = 0; i < glyphen; ++i) {
    U16(hmtx, 500);
    U16(hmtx, 0);
  }
  return SfntWriter::Write(
      0x4F54544F,
      {{"head", Head()}, {"hhea", Hhea(800, -200, glyphen)}, {"maxp", Maxp(glyphen)}, {"hmtx", hmtx}, {"CFF ", cff}});
}

// The fan-out font of a hostile kind: every glyph calls a global subroutine that calls four
// more, nine levels deep, so each glyph runs into the 100,000 operations a glyph may take.
inline CffTestTable FaecherTabelle(std::uint32_t glyphen = 65535) {
  constexpr std::uint8_t kCallgsubr = 29, kReturn = 11, kRmoveto = 21, kEndchar = 14;
  auto zahl = [](int v) { return static_cast<std::uint8_t>(v + 139); };  // -107..107
  CffTestTable b;
  for (int k = 0; k < 9; ++k) {
    Bytes c;
    for (int i = 0; i < 4; ++i) c.insert(c.end(), {zahl(k + 1 - 107), kCallgsubr});
    c.push_back(kReturn);
    b.globalSubrs.push_back(c);
  }
  b.globalSubrs.push_back({kReturn});
  b.charStrings.assign(glyphen, Bytes{zahl(0), zahl(0), kRmoveto, zahl(-107), kCallgsubr, kEndchar});
  return b;
}
inline Bytes FaecherSchrift(std::uint32_t glyphen = 65535) {
  return CffSchrift(FaecherTabelle(glyphen).Tabelle(), glyphen);
}

}  // namespace varnek::fonts::test
