/*
 * Checks the window arithmetic of whole and sliced memory, the sharing of the owner and the
 * refusal of bad ranges and null owners.
 */
#include "basis/Bytespeicher.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Bytespeicher, LeerFeldUndAusschnitt) {
  Bytespeicher leer;
  EXPECT_TRUE(leer.IsEmpty());
  EXPECT_TRUE(leer.Span().empty());
  EXPECT_EQ(leer.Besitzer(), nullptr);

  Bytespeicher voll(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  EXPECT_EQ(voll.Length(), 5u);
  auto teil = voll.Slice(1, 3);
  ASSERT_EQ(teil.Length(), 3u);
  EXPECT_EQ(teil.Span()[0], 2);
  // Comparing addresses instead of contents shows that slicing copies nothing.
  EXPECT_EQ(teil.Span().data(), voll.Span().data() + 1);
  EXPECT_EQ(teil.Besitzer(), voll.Besitzer());
  EXPECT_EQ(voll.Slice(5).Length(), 0u);
  EXPECT_EQ(teil.Slice(1).Span()[0], 3);

  struct Fall {
    std::size_t start, laenge;
  };
  // Of five bytes, {6, 0} starts past the end although it is empty, {0, 6} and {2, 4} end one byte
  // late, and the last pair would wrap to 0 if added.
  for (auto f : {Fall{6, 0}, Fall{0, 6}, Fall{2, 4}, Fall{1, static_cast<std::size_t>(-1)}}) {
    SCOPED_TRACE(std::to_string(f.start) + "+" + std::to_string(f.laenge));
    EXPECT_THROW(voll.Slice(f.start, f.laenge), BereichFehler);
  }
  // This is offset 5 of `voll`, which voll.Slice(5) accepts; the slice's own length must decide.
  EXPECT_THROW(teil.Slice(4), BereichFehler);
}

TEST(Bytespeicher, BesitzerHaeltDieBytes) {
  // Declared outside the block so that it outlives `voll` and alone holds the array.
  Bytespeicher teil;
  {
    Bytespeicher voll(std::vector<std::uint8_t>{7, 8, 9});
    teil = voll.Slice(2);
  }
  ASSERT_EQ(teil.Length(), 1u);
  EXPECT_EQ(teil.Span()[0], 9);
  EXPECT_THROW(Bytespeicher(std::shared_ptr<const std::vector<std::uint8_t>>{}), ArgumentNullFehler);
  EXPECT_THROW(Bytespeicher(std::shared_ptr<const Speicherverwalter>{}), ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::basis
