// The program joins the image decoders to the text stack: colour bitmap glyphs decode.
#include <gtest/gtest.h>

#include "basis/Bytespeicher.h"
#include "basis/Datei.h"
#include "installer/App.h"
#include "text/Schrift.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(App, FarbglyphenBekommenIhrBild) {
  VarnekKennung::VerbindeBilddecoder();
  const auto bytes = basis::LiesDatei("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 64 << 20);
  const auto schrift =
      text::Schrift::Laden(basis::Bytespeicher(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), 0);
  const std::int32_t glyphe = schrift->Font()->GidForCodepoint(U'\U0001F600');
  ASSERT_GT(glyphe, 0);
  ui::Farbbild bild;
  ASSERT_TRUE(schrift->TryGetFarbbild(glyphe, 109, bild));
  ASSERT_TRUE(bild.Bild);
  EXPECT_EQ(bild.Bild->Breite(), 136);
  EXPECT_EQ(bild.Bild->Hoehe(), 128);
  // A real picture, not a header read: some pixel is opaque and coloured.
  bool farbig = false;
  for (const std::uint32_t p : bild.Bild->Pixeldaten()) farbig = farbig || (p >> 24 == 255 && (p & 0xFFFFFF) != 0);
  EXPECT_TRUE(farbig);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
