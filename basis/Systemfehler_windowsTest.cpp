#include "basis/Systemfehler.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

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
      {ERROR_PATH_NOT_FOUND, false, "Pfad nicht gefunden"},
      {ERROR_INVALID_DRIVE, false, "Laufwerk nicht gefunden"},
      {ERROR_DISK_FULL, false, "Kein Platz mehr auf dem Datenträger"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.grund);
    EXPECT_EQ(IstZugriffsfehler(Windowscode(f.code)), f.zugriff);
    EXPECT_EQ(Fehlergrund(Windowscode(f.code)), f.grund);
    try {
      WirfSystemfehler("Der Ordner lässt sich nicht anlegen", Windowscode(f.code));
    } catch (const Fehler& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Der Ordner lässt sich nicht anlegen: ") + f.grund + ".");
    }
  }
}

// The errno value the library made of a Win32 failure gives way to the Win32 code, when the
// table knows that code and it was set by the call itself.
TEST(Systemfehler, SystemcodeVorErrno) {
  const std::error_code zuLang = Posixcode(ENAMETOOLONG);
  VergissSystemcode();
  EXPECT_EQ(Fehlergrund(MitSystemcode(zuLang)), "Der Name ist zu lang");
  SetLastError(ERROR_INVALID_DRIVE);
  EXPECT_EQ(Fehlergrund(MitSystemcode(zuLang)), "Laufwerk nicht gefunden");
  SetLastError(ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Fehlergrund(MitSystemcode(zuLang)), "Pfad nicht gefunden");
  EXPECT_EQ(Fehlergrund(MitSystemcode(Windowscode(ERROR_ACCESS_DENIED))), "Zugriff verweigert");
  EXPECT_FALSE(MitSystemcode(std::error_code()));
  SetLastError(0x7ffe);  // no reason of its own
  EXPECT_EQ(Fehlergrund(MitSystemcode(zuLang)), "Der Name ist zu lang");
}

// A folder on a drive that does not exist: the library says "name too long", the system
// says why.
TEST(Systemfehler, FehlendesLaufwerk) {
  const DWORD laufwerke = GetLogicalDrives();
  char buchstabe = 0;
  for (char c = 'Z'; c >= 'D' && !buchstabe; --c)
    if (!(laufwerke & (1u << (c - 'A')))) buchstabe = c;
  if (!buchstabe) GTEST_SKIP() << "jeder Laufwerksbuchstabe ist belegt";
  const std::string ordner = std::string(1, buchstabe) + ":\\Fristwerk";
  std::error_code ec;
  VergissSystemcode();
  std::filesystem::create_directories(ordner, ec);
  ec = MitSystemcode(ec);
  ASSERT_TRUE(ec);
  EXPECT_NE(Fehlergrund(ec).find("nicht gefunden"), std::string::npos) << Fehlergrund(ec);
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
