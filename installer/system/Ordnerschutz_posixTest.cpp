/*
 * Checks the POSIX modes in the temporary folder: new folders become 0700, existing ones keep
 * theirs under NurFuerMich but are narrowed by Programmordner and Briefordner. The process id in
 * the names keeps parallel runs apart.
 */
#include "installer/system/Ordnerschutz.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

unsigned Modus(const fs::path& p) {
  struct stat s {};
  ::stat(p.c_str(), &s);
  return s.st_mode & 07777;
}

TEST(Ordnerschutz, NeueOrdnerNurFuerDenEigentuemerBestehendeUnveraendert) {
  const fs::path wurzel = fs::temp_directory_path() / ("ordnerschutz-" + std::to_string(::getpid()));
  fs::remove_all(wurzel);
  fs::create_directories(wurzel);
  ::chmod(wurzel.c_str(), 0755);

  Ordnerschutz::NurFuerMich((wurzel / "a" / "b").string());
  // The root was there before the call, so it stays at 0755 while both folders made below it get
  // 0700.
  EXPECT_EQ(Modus(wurzel), 0755u);
  EXPECT_EQ(Modus(wurzel / "a"), 0700u);
  EXPECT_EQ(Modus(wurzel / "a" / "b"), 0700u);

  fs::create_directories(wurzel / "offen");
  ::chmod((wurzel / "offen").c_str(), 0755);
  Ordnerschutz::NurFuerMich((wurzel / "offen").string());
  EXPECT_EQ(Modus(wurzel / "offen"), 0755u);

  Ordnerschutz::Programmordner((wurzel / "offen").string());
  EXPECT_EQ(Modus(wurzel / "offen"), 0700u);
  ::chmod((wurzel / "offen").c_str(), 0755);
  // Without the chmod back to 0755 this check would pass on the result of Programmordner.
  Ordnerschutz::Briefordner((wurzel / "offen").string());
  EXPECT_EQ(Modus(wurzel / "offen"), 0700u);

  fs::remove_all(wurzel);
}

TEST(Ordnerschutz, DateiStattOrdnerIstEinFehler) {
  const fs::path datei = fs::temp_directory_path() / ("ordnerschutz-datei-" + std::to_string(::getpid()));
  {
    std::FILE* f = std::fopen(datei.c_str(), "w");
    std::fclose(f);
  }
  EXPECT_ANY_THROW(Ordnerschutz::Programmordner(datei.string()));
  fs::remove(datei);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
