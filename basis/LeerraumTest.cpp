#include "basis/Leerraum.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek::basis {
namespace {

TEST(Leerraum, ZeichenDesUnicodeLeerraums) {
  // Every White_Space code point of Unicode 17, and neighbours that are not.
  const char32_t leer[] = {0x9,    0xA,    0xB,    0xC,    0xD,    0x20,   0x85,   0xA0,  0x1680,
                           0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c : leer) EXPECT_TRUE(IstLeerraum(c)) << std::hex << static_cast<unsigned>(c);
  const char32_t nicht[] = {0x0,    0x8,    0xE,    0x1F,   0x21,   0x84,   0x86,   0x9F,   0xA1,    0x180E,
                            0x1FFF, 0x200B, 0x2027, 0x202A, 0x2060, 0xFEFF, 0x2FFF, 0x3001, 0x10FFFF};
  for (char32_t c : nicht) EXPECT_FALSE(IstLeerraum(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(Leerraum, LeereOderBlankeTexte) {
  struct Fall {
    const char* name;
    std::string text;
    bool blank;
  };
  const Fall faelle[] = {
      {"leer", "", true},
      {"ASCII", " \t\r\n\v\f", true},
      {"ideografisch", "\xE3\x80\x80", true},
      {"geschuetzt", "\xC2\xA0", true},
      {"gemischt", " \xE2\x80\xA8\xC2\x85 ", true},
      {"Buchstabe", " a ", false},
      {"Nullbreite", "\xE2\x80\x8B", false},
      {"kaputt", " \xC0 ", false},
      {"abgeschnitten", "\xE3\x80", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(IstLeerOderLeerraum(f.text), f.blank);
  }
}

}  // namespace
}  // namespace varnek::basis
