// The Windows listing and file access, under Wine where Wine has them: hidden and system
// attributes, links made by the system call, read-shared opening, devices.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "text/library/Schriftdateien.h"
#include "text/library/testhilfe/Probeordner.h"

namespace varnek::text {
namespace {

// Keyed by wide name, so the checks do not depend on the order of the listing.
std::map<std::wstring, Schriftdateien::Ordnereintrag> Alle(const std::filesystem::path& ordner) {
  std::map<std::wstring, Schriftdateien::Ordnereintrag> ergebnis;
  Schriftdateien::Liste(ordner, [&](const Schriftdateien::Ordnereintrag& e) {
    ergebnis[e.Pfad.filename().wstring()] = e;
    return true;
  });
  return ergebnis;
}

// Reads the attributes back, since a file system may accept the call and still not keep them. True
// only if every requested bit is set.
bool Setze(const std::filesystem::path& p, DWORD attribut) {
  return SetFileAttributesW(p.c_str(), attribut) && (GetFileAttributesW(p.c_str()) & attribut) == attribut;
}

TEST(SchriftdateienWindows, HiddenAndSystemEntriesAreSkipped) {
  probe::Probeordner o("attribute");
  const auto versteckt = o.Schreibe("versteckt.ttf", "x");
  const auto system = o.Schreibe("system.ttf", "x");
  // Writing a file inside creates the folder; its path is then taken from the file's.
  const auto ordner = o.Schreibe("ordner/a.ttf", "x").parent_path();
  o.Schreibe("sichtbar.ttf", "x");
  if (!Setze(versteckt, FILE_ATTRIBUTE_HIDDEN) || !Setze(system, FILE_ATTRIBUTE_SYSTEM) ||
      !Setze(ordner, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN))
    GTEST_SKIP() << "the file system here keeps no such attributes";
  const auto alle = Alle(o.Pfad());
  // Only the visible file may remain: one entry out of four.
  ASSERT_EQ(alle.size(), 1u);
  EXPECT_TRUE(alle.contains(L"sichtbar.ttf"));
  // The attributes are taken off again before the probe folder goes out of scope.
  SetFileAttributesW(versteckt.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(ordner.c_str(), FILE_ATTRIBUTE_DIRECTORY);
}

TEST(SchriftdateienWindows, FolderLinksAreMarked) {
  probe::Probeordner o("verweis");
  o.Schreibe("ziel/a.ttf", "x");
  const auto verweis = o.Pfad() / "verweis";
  // The second flag lets an ordinary user make the link where Windows is in developer mode;
  // elsewhere a privilege is needed and the test skips.
  if (!CreateSymbolicLinkW(verweis.c_str(), (o.Pfad() / "ziel").c_str(),
                           SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
    GTEST_SKIP() << "no symbolic links here (" << GetLastError() << ")";
  // The call may succeed without the result being shown as a reparse point, and Verweis rests on
  // that attribute alone.
  if (!(GetFileAttributesW(verweis.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // On a folder link RemoveDirectoryW removes the link and leaves the target with its content.
    RemoveDirectoryW(verweis.c_str());
    GTEST_SKIP() << "the link is made but not shown as one here";
  }
  const auto alle = Alle(o.Pfad());
  if (!alle.contains(L"verweis")) {
    RemoveDirectoryW(verweis.c_str());
    GTEST_SKIP() << "the link is made but not listed here";
  }
  EXPECT_TRUE(alle.at(L"verweis").Ordner);
  EXPECT_TRUE(alle.at(L"verweis").Verweis);
  // The real folder next to the link shows that the mark is not set for folders in general.
  EXPECT_FALSE(alle.at(L"ziel").Verweis);
  RemoveDirectoryW(verweis.c_str());
}

TEST(SchriftdateienWindows, OthersMayOnlyReadAnOpenFile) {
  probe::Probeordner o("teilen");
  const auto pfad = o.Schreibe("a.ttf", "0123");
  {
    // The inner block closes this handle and the reader's at its end. If they stayed open, the
    // exclusive opening further down would fail.
    const Schriftdateien::OffeneDatei datei(pfad);
    EXPECT_TRUE(datei.Regulaer());
    const basis::Griff lesen(CreateFileW(pfad.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    EXPECT_TRUE(lesen);
    // This request itself shares everything, so the refusal can only come from the share mode of
    // the handles already open, and the reader above also allows writing.
    const basis::Griff schreiben(CreateFileW(pfad.c_str(), GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(schreiben);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  // A writer that holds the file keeps the library out.
  basis::Griff schreiben(CreateFileW(pfad.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  // Without this handle the expected exception would have no cause.
  ASSERT_TRUE(schreiben);
  // The sharing violation must arrive as ZugriffFehler, not as the EinAusgabeFehler of a missing
  // file.
  EXPECT_THROW(Schriftdateien::OffeneDatei{pfad}, basis::ZugriffFehler);
  schreiben.Schliesse();
}

TEST(SchriftdateienWindows, TheNullDeviceIsNoRegularFile) {
  // The device is reached by its full device path and by the bare name, which Windows resolves to
  // the same device in any folder.
  for (const wchar_t* name : {L"\\\\.\\NUL", L"NUL"}) {
    SCOPED_TRACE(std::filesystem::path(name).string());
    EXPECT_EQ(Schriftdateien::Pruefe(name).Art, Schriftdateien::Dateiart::Geraet);
    // Opening a device must succeed; only Regulaer tells the caller to leave it alone.
    const Schriftdateien::OffeneDatei datei(name);
    EXPECT_FALSE(datei.Regulaer());
  }
}

}  // namespace
}  // namespace varnek::text
