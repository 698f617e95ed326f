#include "ui/hosts/windows/WindowsZeiger.h"

#include <gtest/gtest.h>

namespace varnek::ui {
namespace {

TEST(WindowsZeiger, EntmultipliziereRundetUndBegrenzt) {
  const struct {
    std::uint32_t ein, aus;
  } faelle[] = {
      {0x00FFFFFFu, 0x00000000u},                              // alpha 0: all zero, whatever the colour bytes hold
      {0xFF123456u, 0xFF123456u}, {0x80000040u, 0x80000080u},  // (0x40 × 255 + 64) / 128 = 128
      {0x80808080u, 0x80FFFFFFu},                              // 255.5 rounds down to the cap
      {0x01010101u, 0x01FFFFFFu}, {0x0A050000u, 0x0A800000u},  // (5 × 255 + 5) / 10 = 128
      {0xFE000001u, 0xFE000001u},                              // (255 + 127) / 254 = 1
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << std::hex << f.ein);
    EXPECT_EQ(WindowsZeiger::Entmultipliziere(f.ein), f.aus);
  }
}

TEST(WindowsZeiger, ArtenGebenSystemzeiger) {
  const std::int32_t erwartet[] = {32512, 32513, 32649, 32514, 32650, 32515, 32651,
                                   32648, 32646, 32645, 32644, 32643, 32642, 0};
  for (std::int32_t art = 0; art < 14; ++art) {
    SCOPED_TRACE(art);
    EXPECT_EQ(WindowsZeiger::Idc(art), erwartet[art]);
  }
  for (std::int32_t art : {14, 200, -1}) {
    SCOPED_TRACE(art);
    EXPECT_EQ(WindowsZeiger::Idc(art), 32512);
  }
}

}  // namespace
}  // namespace varnek::ui
