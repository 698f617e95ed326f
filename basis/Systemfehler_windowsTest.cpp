#include "basis/Systemfehler.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

// A read-only medium and a file another program holds are refused access, as ACCESS_DENIED is.
TEST(Systemfehler, Windowscodes) {
  struct Fall {
    DWORD code;
    bool zugriff;
    const char* grund;
  };
  const Fall faelle[] = {
      {ERROR_ACCESS_DENIED, true, "Zugriff verweigert"},
      {ERROR_SHARING_VIOLATION, true, "Die Datei wird von einem anderen Programm verwendet"},
      {ERROR_LOCK_VIOLATION, true, "Ein Teil der Datei ist gesperrt"},
      {ERROR_WRITE_PROTECT, true, "Der Datenträger ist schreibgeschützt"},
      {ERROR_PRIVILEGE_NOT_HELD, true, "Das nötige Recht fehlt"},
      {ERROR_FILE_NOT_FOUND, false, "Datei nicht gefunden"},
      {ERROR_DISK_FULL, false, "Kein Platz mehr auf dem Datenträger"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.grund);
    EXPECT_EQ(IstZugriffsfehler(Windowscode(f.code)), f.zugriff);
    EXPECT_EQ(Fehlergrund(Windowscode(f.code)), f.grund);
  }
}

// What std::filesystem reports in this build goes through the same rule.
TEST(Systemfehler, FilesystemFehler) {
  std::error_code ec;
  std::filesystem::create_directory(std::filesystem::temp_directory_path() / "gibt-es-nicht" / "a", ec);
  ASSERT_TRUE(ec);
  EXPECT_FALSE(IstZugriffsfehler(ec));
  EXPECT_NE(Fehlergrund(ec).find("nicht gefunden"), std::string::npos) << Fehlergrund(ec);
}

}  // namespace
}  // namespace varnek::basis
