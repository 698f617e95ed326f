#include "basis/Guid.h"

#include <gtest/gtest.h>

namespace varnek::basis {
namespace {

TEST(Guid, NeuUndText) {
  const Guid g = Guid::Neu();
  const std::string t = g.Text();
  ASSERT_EQ(t.size(), 36u);
  EXPECT_EQ(t[14], '4');
  EXPECT_NE(std::string("89ab").find(t[19]), std::string::npos);
  EXPECT_EQ(Guid::Lies(t), g);
  EXPECT_NE(Guid::Neu(), g);
  EXPECT_EQ(Guid::Lies("00112233-4455-6677-8899-AABBCCDDEEFF")->Text(), "00112233-4455-6677-8899-aabbccddeeff");
  for (const char* schlecht : {"", "00112233445566778899aabbccddeeff", "0011223-34455-6677-8899-aabbccddeeff",
                               "00112233-4455-6677-8899-aabbccddeefg"})
    EXPECT_FALSE(Guid::Lies(schlecht)) << schlecht;
}

}  // namespace
}  // namespace varnek::basis
