#include "trust/PaketJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace varnek::trust {
namespace {

// The JSON library's checks are assertions: the builds that ship and that the benchmarks
// measure compile them out, with the optimisation both name.
TEST(PaketJson, ReleaseBautenOhneAssertionen) {
  std::ifstream datei(VARNEK_QUELLE "/CMakePresets.json", std::ios::binary);
  ASSERT_TRUE(datei);
  std::ostringstream text;
  text << datei.rdbuf();
  const auto presets = nlohmann::json::parse(text.str());
  for (const char* name : {"linux-release", "windows"}) {
    SCOPED_TRACE(name);
    const nlohmann::json* werte = nullptr;
    for (const auto& p : presets.at("configurePresets"))
      if (p.at("name") == name) werte = &p.at("cacheVariables");
    ASSERT_NE(werte, nullptr);
    EXPECT_EQ(werte->value("CMAKE_BUILD_TYPE", ""), "Release");
    // without its own flags a Release build has CMake's "-O3 -DNDEBUG"
    std::istringstream flags(werte->value("CMAKE_CXX_FLAGS_RELEASE", "-O3 -DNDEBUG"));
    bool o3 = false, ndebug = false;
    for (std::string f; flags >> f;) {
      o3 = o3 || f == "-O3";
      ndebug = ndebug || f == "-DNDEBUG";
    }
    EXPECT_TRUE(o3);
    EXPECT_TRUE(ndebug);
  }
#ifdef NDEBUG
  constexpr bool ohneAssert = true;
#else
  constexpr bool ohneAssert = false;
#endif
  EXPECT_EQ(ohneAssert, std::string(VARNEK_BAUART) == "Release") << VARNEK_BAUART;
}

}  // namespace
}  // namespace varnek::trust
