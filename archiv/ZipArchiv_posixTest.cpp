// Archives written by other tools: Python's zipfile (data descriptors on an unseekable
// stream, forced ZIP64) and the zip command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "archiv/ZipArchiv.h"

namespace varnek::archiv {
namespace {

namespace fs = std::filesystem;

// Drains the stream in pieces of at most 1000 bytes until a read yields 0, so an entry of 30,000
// bytes takes at least 30 rounds and the seams between reads are tested too.
std::string Lies(const ZipArchiv& zip, const ZipEintrag& e) {
  auto s = zip.Oeffne(e);
  std::string aus;
  std::uint8_t puffer[1000];
  while (std::size_t n = s->Lies(puffer)) aus.append(reinterpret_cast<char*>(puffer), n);
  return aus;
}

TEST(ZipArchivFremd, LiestArchiveAndererWerkzeuge) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const fs::path ordner = fs::temp_directory_path() / ("zipfremd-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const std::string skript = R"PY(
import sys, zipfile, io
ziel = sys.argv[1]
class Ungesucht(io.RawIOBase):
    def __init__(s, f): s.f = f
    def writable(s): return True
    def write(s, b): return s.f.write(b)
with open(ziel + '/strom.zip', 'wb') as f:
    with zipfile.ZipFile(Ungesucht(f), 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('a.txt', 'Hallo ' * 5000)
        with z.open('b.bin', 'w', force_zip64=True) as e:
            e.write(bytes(range(256)) * 300)
open(ziel + '/c.txt', 'w').write('vom zip-Befehl\n' * 100)
)PY";
  std::ofstream(ordner / "bau.py") << skript;
  ASSERT_EQ(std::system(("python3 " + (ordner / "bau.py").string() + " " + ordner.string()).c_str()), 0);
  // Changing into the directory first makes zip store the bare name `c.txt`, which the name check
  // below expects.
  ASSERT_EQ(std::system(("cd " + ordner.string() + " && zip -q -9 befehl.zip c.txt").c_str()), 0);

  const auto strom = ZipArchiv::AusDatei(ordner / "strom.zip");
  // ASSERT, not EXPECT: the indexing below needs both entries to exist.
  ASSERT_EQ(strom.Eintraege().size(), 2u);
  std::string hallo;
  for (int i = 0; i < 5000; ++i) hallo += "Hallo ";
  EXPECT_EQ(Lies(strom, strom.Eintraege()[0]), hallo);
  // 300 times 256 gives 76,800 bytes covering every byte value, zero included.
  std::string bytes;
  for (int k = 0; k < 300; ++k)
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  EXPECT_EQ(Lies(strom, strom.Eintraege()[1]), bytes);

  const auto befehl = ZipArchiv::AusDatei(ordner / "befehl.zip");
  ASSERT_EQ(befehl.Eintraege().size(), 1u);
  EXPECT_EQ(befehl.Eintraege()[0].Name, "c.txt");
  // The line is 15 bytes with its newline, written 100 times: 1500.
  EXPECT_EQ(Lies(befehl, befehl.Eintraege()[0]).size(), 1500u);
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::archiv
