/*
 * Supplies the Windows versions of the test helpers for file handles and checks that
 * INVALID_HANDLE_VALUE is refused as a missing handle.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "text/AbgebildeteDatei.h"
#include "text/testhilfe/Testdateigriff.h"

namespace varnek::text::testhilfe {

Dateigriff OeffneLesend(const std::filesystem::path& datei) {
  // FILE_SHARE_READ alone lets others read but not write or delete while the handle is open, so a
  // test must close it before removing the file.
  HANDLE h =
      CreateFileW(datei.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateFileW");
  return {reinterpret_cast<std::intptr_t>(h)};
}

void Schliesse(Dateigriff griff) { basis::Griff(reinterpret_cast<HANDLE>(griff.Wert)).Schliesse(); }

std::string LiesAnfang(Dateigriff griff, std::size_t anzahl) {
  auto h = reinterpret_cast<HANDLE>(griff.Wert);
  LARGE_INTEGER null{};
  // ReadFile goes on from the file position, so it is set to the start first; the call moves it
  // for later readers.
  SetFilePointerEx(h, null, nullptr, FILE_BEGIN);
  std::string puffer(anzahl, '\0');
  DWORD gelesen = 0;
  if (!ReadFile(h, puffer.data(), static_cast<DWORD>(anzahl), &gelesen, nullptr)) gelesen = 0;
  // A short file gives a shorter string, a failed read an empty one.
  puffer.resize(gelesen);
  return puffer;
}

}  // namespace varnek::text::testhilfe

namespace varnek::text {
namespace {

TEST(AbgebildeteDateiWindows, UngueltigerGriffIstKeinGriff) {
  // The value is not 0, so the comparison with INVALID_HANDLE_VALUE has to catch it.
  Dateigriff ungueltig{reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)};
  EXPECT_THROW(AbgebildeteDatei::Oeffne(ungueltig, 10), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::text
