// Every path of the installed icon theme must parse (where the theme is installed).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/graphics/Pfadleser.h"

namespace varnek::ui {
namespace {

// Searches the raw text of each .svg below the theme directory for path tags, without an XML
// parser, and names the file and the reader's message when a path is refused.
TEST(PfadleserSymbole, JederPfadDesSymbolthemasWirdGelesen) {
  const std::filesystem::path wurzel = "/usr/share/icons/Adwaita";
  if (!std::filesystem::is_directory(wurzel)) GTEST_SKIP() << "Symbolthema nicht installiert";
  int pfade = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(wurzel)) {
    if (e.path().extension() != ".svg") continue;
    std::ifstream ein(e.path(), std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    for (std::size_t i = xml.find("<path"); i != std::string::npos; i = xml.find("<path", i + 1)) {
      const std::size_t ende = xml.find('>', i);
      const std::size_t d = xml.find(" d=\"", i);
      // A d attribute found behind the closing bracket belongs to a later element. The space in
      // the search text keeps id= from matching.
      if (d == std::string::npos || d > ende) continue;
      const std::size_t zu = xml.find('"', d + 4);
      const std::string text = xml.substr(d + 4, zu - d - 4);
      std::string meldung;
      EXPECT_NE(Pfadleser::Lies(std::u16string(text.begin(), text.end()), meldung), nullptr)
          << e.path() << ": " << meldung;
      ++pfade;
    }
  }
  // Without a minimum the test would also pass if the search found no paths at all.
  EXPECT_GT(pfade, 500);
}

}  // namespace
}  // namespace varnek::ui
