/*
 * Checks the memory figures of two catalogue models looked up by id: exact bytes, the German
 * sentence built from them, and the refused inputs.
 */
#include "installer/wahl/LokaleGrenzen.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(LokaleGrenzen, Katalogmodelle) {
  const auto text = LokaleModellListe::Finde("qwen3-14b");
  const auto vl = LokaleModellListe::Finde("qwen3-vl-8b");
  ASSERT_TRUE(text && vl);
  // The two lines differ by 671088640 bytes for 4096 tokens, so 163840 per token: 10200000000 +
  // 8192 * 163840 = 11542177280.
  EXPECT_EQ(LokaleGrenzen::Grafikspeicher(&*text, 12288), 11542177280);
  EXPECT_EQ(LokaleGrenzen::Grafikspeicher(&*text, 16384), 12213265920);
  EXPECT_EQ(LokaleGrenzen::Bedarf(&*text), "Grafikkarte mit mindestens 11,5 GB, empfohlen 12,2 GB");
  EXPECT_EQ(LokaleGrenzen::Bedarf(&*vl), "Grafikkarte mit mindestens 9,2 GB, empfohlen 9,8 GB");
  // Up to the base context the base amount applies; fewer tokens lower nothing.
  EXPECT_EQ(LokaleGrenzen::Grafikspeicher(&*vl, 4096), vl->GrafikspeicherBytes);
  EXPECT_EQ(LokaleGrenzen::Grafikspeicher(&*vl, 1), vl->GrafikspeicherBytes);
  EXPECT_THROW(LokaleGrenzen::Grafikspeicher(&*vl, 0), basis::BereichFehler);
  EXPECT_THROW(LokaleGrenzen::Bedarf(nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
