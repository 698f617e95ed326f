/*
 * Pins the rounding, clamping and mirroring of the caret conversion with worked values.
 */
#include "ui/hosts/windows/Imeplatz.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnek::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(Imeplatz, PixelRundetHalbeZurGeradenBegrenztUndNulltUnendliches) {
  // 1.25 × 2 and 1.75 × 2 show that rounding follows the multiplication: 2.5 gives 2 and 3.5 gives
  // 4. 1e308 × 10 overflows to infinity and so gives 0.
  struct Fall {
    double wert, skalierung;
    std::int32_t erwartet;
  } faelle[] = {{0.5, 1, 0},  {1.5, 1, 2},  {2.5, 1, 2},       {-2.5, 1, -2},         {10, 1.5, 15},
                {1.25, 2, 2}, {1.75, 2, 4}, {40000, 1, 32767}, {-1e9, 1, -32768},     {NaN, 1, 0},
                {Inf, 1, 0},  {5, Inf, 0},  {1e308, 10, 0},    {-32768.4, 1, -32768}, {0, NaN, 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.wert << " × " << f.skalierung);
    EXPECT_EQ(Imeplatz::Pixel(f.wert, f.skalierung), f.erwartet);
  }
}

TEST(Imeplatz, CaretInPixelnUndGespiegelt) {
  const Rect caret{10, 20, 2, 16};
  EXPECT_EQ(Imeplatz::Caret(caret, 1.5, false, 600), (Imerechteck{15, 30, 18, 54}));
  // Mirrored at the client width: the caret's right edge becomes the left one.
  EXPECT_EQ(Imeplatz::Caret(caret, 1.5, true, 600), (Imerechteck{582, 30, 585, 54}));
  // NaN spoils both X and X + Width, so both side edges become 0, while the bottom edge is still 0
  // + 1.
  EXPECT_EQ(Imeplatz::Caret(Rect{NaN, 0, 1, 1}, 1, false, 100), (Imerechteck{0, 0, 0, 1}));
}

}  // namespace
}  // namespace varnek::ui
