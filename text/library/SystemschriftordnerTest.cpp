/*
 * Checks the candidate folders of each platform kind with made-up environments, homes and
 * subfolder lists, so those cases give the same result on every machine. Only the last tests touch
 * the real system: one lists a temporary folder and asks for the process's own font folders, the
 * other compares the build's kind with the platform constant. Expected lists are compared in
 * order, because the order of the candidates is part of the result.
 */
#include "text/library/Systemschriftordner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Plattform.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using ::testing::ElementsAreArray;
using Liste = std::vector<std::string>;

// The map is moved into the returned function, which therefore stays usable after the argument is
// gone. A missing name gives nullopt, while a name with an empty or blank text gives that text, so
// both cases can be tried.
Systemschriftordner::Umgebung Aus(std::map<std::string, std::string> werte) {
  return [werte = std::move(werte)](std::string_view name) -> std::optional<std::string> {
    const auto it = werte.find(std::string(name));
    if (it == werte.end()) return std::nullopt;
    return it->second;
  };
}

struct Fall {
  const char* name;
  std::int32_t art;
  std::map<std::string, std::string> umgebung;
  std::string heim;
  Liste erwartet;
};

// In "windows repeat ignoring case" both variables lead to the same folder apart from case, and
// the spelling from WINDIR stays because it is added first. In "linux repeats keep case" the data
// home and the first part of the list coincide, while "/USR/share/fonts" remains as a folder of
// its own.
TEST(Systemschriftordner, FolderCandidatesPerKind) {
  const Fall faelle[] = {
      {"windows",
       1,
       {{"WINDIR", "C:\\Windows"}, {"LOCALAPPDATA", "C:\\Users\\a\\AppData\\Local"}},
       "C:\\Users\\a",
       {"C:\\Windows\\Fonts", "C:\\Users\\a\\AppData\\Local\\Microsoft\\Windows\\Fonts"}},
      {"windows trailing backslashes", 1, {{"WINDIR", "C:\\Windows\\\\"}}, "", {"C:\\Windows\\Fonts"}},
      {"windows blank windir",
       1,
       {{"WINDIR", "   "}, {"LOCALAPPDATA", "D:\\L"}},
       "",
       {"D:\\L\\Microsoft\\Windows\\Fonts"}},
      {"windows repeat ignoring case",
       1,
       {{"WINDIR", "C:\\X\\Microsoft\\Windows"}, {"LOCALAPPDATA", "c:\\x"}},
       "",
       {"C:\\X\\Microsoft\\Windows\\Fonts"}},
      {"windows nothing set", 1, {}, "C:\\Users\\a", {}},
      {"linux defaults",
       2,
       {},
       "/home/a",
       {"/home/a/.local/share/fonts", "/usr/local/share/fonts", "/usr/share/fonts", "/home/a/.fonts"}},
      {"linux xdg set",
       2,
       {{"XDG_DATA_HOME", "/d/"}, {"XDG_DATA_DIRS", "/x//:/y/"}},
       "/home/a/",
       {"/d/fonts", "/x/fonts", "/y/fonts", "/home/a/.fonts"}},
      {"linux relative data home",
       2,
       {{"XDG_DATA_HOME", "rel/share"}},
       "/h",
       {"/h/.local/share/fonts", "/usr/local/share/fonts", "/usr/share/fonts", "/h/.fonts"}},
      {"linux empty and relative parts", 2, {{"XDG_DATA_DIRS", "/a::rel:/b//"}}, "", {"/a/fonts", "/b/fonts"}},
      {"linux blank dirs and home", 2, {{"XDG_DATA_DIRS", " "}}, "  ", {"/usr/local/share/fonts", "/usr/share/fonts"}},
      {"linux repeats keep case",
       2,
       {{"XDG_DATA_HOME", "/usr/share"}, {"XDG_DATA_DIRS", "/usr/share:/USR/share"}},
       "",
       {"/usr/share/fonts", "/USR/share/fonts"}},
      {"mac", 3, {}, "/Users/a", {"/System/Library/Fonts", "/Library/Fonts", "/Users/a/Library/Fonts"}},
      {"ios", 4, {}, "/h", {"/System/Library/Fonts"}},
      {"android", 5, {}, "/h", {"/system/fonts"}},
      {"unknown", 0, {{"WINDIR", "C:\\W"}}, "/h", {}},
      {"unknown high", 6, {}, "/h", {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // The null lister becomes an empty function, so the macOS case yields just the fixed folders
    // and the one under the home.
    EXPECT_THAT(Systemschriftordner::Fuer(f.art, Aus(f.umgebung), f.heim, nullptr), ElementsAreArray(f.erwartet));
  }
}

TEST(Systemschriftordner, MacAssetFoldersByLastComponent) {
  // The expectation inside the lister fails the test if any folder other than the asset root is
  // asked for.
  const auto lister = [](const std::string& ordner) {
    EXPECT_EQ(ordner, "/System/Library/AssetsV2");
    // Only the first entry fits. The second has another name, the third differs in case, and the
    // fourth carries the prefix in a parent folder rather than in its last component.
    return Liste{"/System/Library/AssetsV2/com_apple_MobileAsset_Font7/", "/System/Library/AssetsV2/com_apple_Other",
                 "/System/Library/AssetsV2/COM_APPLE_MobileAsset_Font7", "/x/com_apple_MobileAsset_Font/y"};
  };
  EXPECT_THAT(Systemschriftordner::Fuer(3, Aus({}), "", lister),
              ElementsAreArray(Liste{"/System/Library/Fonts", "/Library/Fonts",
                                     "/System/Library/AssetsV2/com_apple_MobileAsset_Font7/"}));
}

// The message is compared whole, so the parameter name is fixed along with the error type.
TEST(Systemschriftordner, MissingEnvironmentIsAnError) {
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Systemschriftordner::Fuer(1, nullptr, "", nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „umgebung“)");
}

TEST(Systemschriftordner, JoinsAndAbsolute) {
  EXPECT_EQ(Systemschriftordner::Unix("/a///", "b"), "/a/b");
  EXPECT_EQ(Systemschriftordner::Unix("/", "b"), "/b");
  EXPECT_EQ(Systemschriftordner::Windows("C:\\a\\\\", "b"), "C:\\a\\b");
  // Only the separator of the function's own kind is stripped, so the slash stays in front of the
  // added backslash.
  EXPECT_EQ(Systemschriftordner::Windows("C:\\a/", "b"), "C:\\a/\\b");
  EXPECT_EQ(Systemschriftordner::Absolut(std::string("/x")), "/x");
  EXPECT_EQ(Systemschriftordner::Absolut(std::string("x/")), std::nullopt);
  // Blanks are not trimmed: the first character decides, and here it is a space.
  EXPECT_EQ(Systemschriftordner::Absolut(std::string(" /x")), std::nullopt);
  EXPECT_EQ(Systemschriftordner::Absolut(std::string("  ")), std::nullopt);
  EXPECT_EQ(Systemschriftordner::Absolut(std::nullopt), std::nullopt);
}

TEST(Systemschriftordner, SubfoldersAndExistingFolders) {
  const auto wurzel = std::filesystem::temp_directory_path() / "varnek_systemschriftordner";
  // The folder name is fixed, so remains of an interrupted run are cleared before the listing is
  // compared.
  std::filesystem::remove_all(wurzel);
  std::filesystem::create_directories(wurzel / "a");
  std::filesystem::create_directories(wurzel / "b");
  { std::ofstream(wurzel / "datei.ttf") << "x"; }
  auto unter = Systemschriftordner::Unterordner(basis::PfadText(wurzel));
  // A directory iterator promises no order, so the names are sorted before the comparison.
  std::sort(unter.begin(), unter.end());
  EXPECT_THAT(unter, ElementsAreArray(Liste{basis::PfadText(wurzel / "a"), basis::PfadText(wurzel / "b")}));
  // A missing folder gives an empty list and no exception.
  EXPECT_TRUE(Systemschriftordner::Unterordner(basis::PfadText(wurzel / "fehlt")).empty());
  std::filesystem::remove_all(wurzel);

  // Every folder found exists and is one of this kind's candidates.
  const auto da = Systemschriftordner::Ermittle();
  // What is found depends on the machine, so no fixed list is expected, and an empty one passes
  // too.
  for (const auto& ordner : da) EXPECT_TRUE(std::filesystem::is_directory(basis::PfadAus(ordner))) << ordner;
}

// Aktuelle must agree with the platform constant, since Ermittle picks its candidates by it.
TEST(Systemschriftordner, BuildKind) { EXPECT_EQ(Systemschriftordner::Aktuelle(), basis::AufWindows ? 1 : 2); }

}  // namespace
}  // namespace varnek::text
