#include "basis/Systemgrund.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace varnek::basis {
namespace {

namespace fs = std::filesystem;

TEST(Systemgrund, DeutscheGruendeStattDerTexteDesSystems) {
  const struct {
    std::error_code ec;
    const char* grund;
  } faelle[] = {
      {std::make_error_code(std::errc::no_such_file_or_directory), "nicht vorhanden"},
      {std::make_error_code(std::errc::permission_denied), "Zugriff verweigert"},
      {std::make_error_code(std::errc::is_a_directory), "ist ein Ordner"},
      {std::make_error_code(std::errc::no_space_on_device), "der Datenträger ist voll"},
      {std::error_code(ENOENT, std::generic_category()), "nicht vorhanden"},
      {std::error_code(987654, std::generic_category()), "Systemfehler 987654"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Systemgrund(f.ec), f.grund) << f.ec.message();

  // What the file system library itself reports, in either build.
  std::error_code ec;
  const fs::path fehlt = fs::temp_directory_path() / "varnek-gibt-es-nicht" / "datei";
  fs::file_size(fehlt, ec);
  ASSERT_TRUE(ec);
  EXPECT_EQ(Systemgrund(ec), "nicht vorhanden");
  // Which kind a library gives a failed rename differs; it is a German text either way.
  fs::rename(fehlt, fehlt.parent_path() / "anders", ec);
  ASSERT_TRUE(ec);
  EXPECT_NE(Systemgrund(ec), ec.message());
  EXPECT_EQ(Systemgrund(ec).rfind("Systemfehler", 0), std::string::npos) << ec.message();
}

}  // namespace
}  // namespace varnek::basis
