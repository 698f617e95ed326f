#include "trust/Argon2Speicher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace varnek::trust {
namespace {

// Fresh from the system: zero, writable to its last byte, aligned for the hash's blocks; one
// byte and sizes that are no multiple of a page, a huge page or the large-page size as well.
TEST(Argon2Speicher, NullUndBeschreibbar) {
  for (const std::size_t bytes :
       {std::size_t{1}, std::size_t{4097}, (std::size_t{2} << 20) + 1024, std::size_t{64} << 20}) {
    SCOPED_TRACE(bytes);
    const Argon2Speicher s(bytes);
    ASSERT_NE(s.Daten(), nullptr);
    EXPECT_EQ(s.Groesse(), bytes);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s.Daten()) % 64, 0u);
    auto* p = static_cast<std::uint8_t*>(s.Daten());
    EXPECT_TRUE(std::all_of(p, p + bytes, [](std::uint8_t b) { return b == 0; }));
    p[bytes - 1] = 0xA5;
    EXPECT_EQ(p[bytes - 1], 0xA5);
    p[0] = 0x5A;
    EXPECT_EQ(p[0], 0x5A);
  }
}

TEST(Argon2Speicher, ZuGrossIstKeinSpeicher) {
  EXPECT_THROW(Argon2Speicher(0), std::bad_alloc);
  EXPECT_THROW(Argon2Speicher(static_cast<std::size_t>(-1)), std::bad_alloc);
}

}  // namespace
}  // namespace varnek::trust
