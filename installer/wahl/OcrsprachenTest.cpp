/*
 * Pins the size, both ends and the Tesseract coverage of the language tables, so an added or
 * dropped entry shows up here.
 */
#include "installer/wahl/Ocrsprachen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace varnek::fristwerk::installer {
namespace {

TEST(Ocrsprachen, Tabelle) {
  EXPECT_EQ(Ocrsprachen::Liste().size(), 29u);
  EXPECT_EQ(Ocrsprachen::Liste().front(), (std::pair<std::string, std::string>{"de", "Deutsch"}));
  EXPECT_EQ(Ocrsprachen::Liste().back().first, "hi");
  int mitName = 0;
  // has_value() adds 1 for a code with a Tesseract name and 0 otherwise; 29 codes less 8 without
  // one make 21.
  for (const auto& [code, name] : Ocrsprachen::Liste()) mitName += Ocrsprachen::Tesseract(code).has_value();
  EXPECT_EQ(mitName, 21);
  EXPECT_EQ(Ocrsprachen::Tesseract("DE"), "deu");
  EXPECT_EQ(Ocrsprachen::Tesseract("zh"), "chi_sim");
  EXPECT_EQ(Ocrsprachen::Tesseract("nl"), std::nullopt);
  EXPECT_EQ(Ocrsprachen::Tesseract("xx"), std::nullopt);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
