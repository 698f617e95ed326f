// libtiff's tiffdump is the reference: every directory of TIFFs that ImageMagick writes and
// tiffcp rewrites (BigTIFF, either byte order, tiled) must list the same tags, types, counts and
// values, and the same chain of directory offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "imaging/other/TiffDirectory.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;
namespace td = TiffDirectory;

// One tag line of the dump. werte stays unparsed text, because how it is compared depends on the
// type.
struct Zeile {
  std::uint16_t tag = 0;
  std::int32_t type = 0;
  std::int64_t count = 0;
  std::string werte;
};

// offsets[n] and verzeichnisse[n] describe the same directory; LiesTiffdump extends both together.
struct Liste {
  std::vector<std::int64_t> offsets;
  std::vector<std::vector<Zeile>> verzeichnisse;
};

// A line starting with "Directory " opens a new list, a tag line is added to the latest list, and
// other lines are skipped.
Liste LiesTiffdump(const std::string& text) {
  Liste l;
  std::istringstream ein(text);
  std::string z;
  while (std::getline(ein, z)) {
    if (z.rfind("Directory ", 0) == 0) {
      l.offsets.push_back(std::stoll(z.substr(z.find("offset ") + 7)));
      l.verzeichnisse.emplace_back();
      continue;
    }
    // In a line such as ImageWidth (256) SHORT (3) 1, followed by the values in angle brackets, a
    // and b enclose 256, c and d enclose 3, and the count lies between d and k. A search from npos
    // fails too, so a missing piece carries through to the check below.
    const std::size_t a = z.find(" ("), b = z.find(") "), c = z.find(" (", b), d = z.find(") ", c), k = z.find('<', d);
    // z.back() is reached only once all the pieces are found, so never on an empty line.
    if (l.verzeichnisse.empty() || a == std::string::npos || b == std::string::npos || c == std::string::npos ||
        d == std::string::npos || k == std::string::npos || z.back() != '>')
      continue;
    Zeile e;
    e.tag = static_cast<std::uint16_t>(std::stoul(z.substr(a + 2, b - a - 2)));
    e.type = std::stoi(z.substr(c + 2, d - c - 2));
    e.count = std::stoll(z.substr(d + 2, k - d - 2));
    e.werte = z.substr(k + 1, z.size() - k - 2);
    l.verzeichnisse.back().push_back(e);
  }
  return l;
}

// Our values in tiffdump's notation where it is plain: integers, ASCII with \0; fractions
// are compared as numbers.
void VergleicheWerte(const Bytes& d, const TiffTagEntry& e, bool big, const td::Directory& v, const Zeile& z) {
  if (e.Type == 2) {
    std::string t;
    for (std::uint8_t c : td::ReadBytes(d, v, z.tag)) t += c == 0 ? std::string("\\0") : std::string(1, char(c));
    EXPECT_EQ(t, z.werte);
    return;
  }
  std::istringstream ein(z.werte);
  if (e.Type == 5 || e.Type == 10 || e.Type == 11) {
    for (double ist : td::ReadRationals(d, e, big)) {
      double soll = 0;
      ein >> soll;
      // The tolerance is relative above 1 and absolute below: 0.00072 for 72, but 0.00001 for 0.5.
      EXPECT_NEAR(ist, soll, 1e-5 * std::max(1.0, std::abs(soll)));
    }
    return;
  }
  // Types not handled up to here get no value comparison; Vergleiche still checks their type,
  // count and Inline flag.
  if (e.Type == 3 || e.Type == 4 || e.Type == 16) {
    std::string ist;
    for (std::int64_t w : td::ReadValues(d, e, big)) ist += (ist.empty() ? "" : " ") + std::to_string(w);
    EXPECT_EQ(ist, z.werte);
  }
}

// Walks the file's directory chain in step with the dump. The ASSERTs stop at the first structural
// mismatch, after which further offsets or lookups would mean nothing.
void Vergleiche(const fs::path& p) {
  SCOPED_TRACE(p.filename().string());
  const Bytes d = LiesDatei(p);
  // The high -m keeps tiffdump from cutting long value lists short, which would break the text
  // comparison.
  const Bytes aus = Ausgabe("tiffdump -m 1000000 '" + p.string() + "'");
  const Liste soll = LiesTiffdump(std::string(aus.begin(), aus.end()));
  ASSERT_FALSE(soll.offsets.empty());
  td::Header k;
  ASSERT_TRUE(td::TryReadHeader(d, k));
  std::int64_t offset = k.FirstIfdOffset;
  for (std::size_t n = 0; n < soll.offsets.size(); ++n) {
    SCOPED_TRACE("Verzeichnis " + std::to_string(n));
    ASSERT_EQ(offset, soll.offsets[n]);
    const td::Directory v = td::Read(d, offset, k.BigEndian, k.BigTiff);
    // Together with the lookup of each dumped tag below, equal sizes also rule out extra tags on
    // our side, as long as the dump lists no tag twice.
    ASSERT_EQ(v.size(), soll.verzeichnisse[n].size());
    for (const Zeile& z : soll.verzeichnisse[n]) {
      SCOPED_TRACE("Tag " + std::to_string(z.tag));
      ASSERT_TRUE(v.contains(z.tag));
      const TiffTagEntry& e = v.at(z.tag);
      EXPECT_EQ(e.Type, z.type);
      EXPECT_EQ(e.Count, z.count);
      EXPECT_EQ(e.Inline, e.Count * td::TypeSize(e.Type) <= (k.BigTiff ? 8 : 4));
      VergleicheWerte(d, e, k.BigEndian, v, z);
    }
    // The next offset follows the entries; the reader leaves it to us.
    const std::int64_t zaehl = k.BigTiff ? 8 : 2, gross = k.BigTiff ? 20 : 12;
    // Takes v.size() as the entry count, which holds only without repeated tags, since the map
    // keeps one of each. A classic directory at 8 with 10 entries gives 8 + 2 + 120 = 130.
    const std::int64_t hinter = offset + zaehl + static_cast<std::int64_t>(v.size()) * gross;
    offset = k.BigTiff ? static_cast<std::int64_t>(td::ReadUInt64(d, hinter, k.BigEndian))
                       : td::ReadUInt32(d, hinter, k.BigEndian);
  }
  // A next offset of 0 ends the chain, so the file must have no directory beyond those in the
  // dump.
  EXPECT_EQ(offset, 0);
}

TEST(TiffOrakel, DirectoriesEqualTiffdump) {
  if (!HatProgramm("tiffdump") || !HatProgramm("tiffcp") || !HatProgramm("convert"))
    GTEST_SKIP() << "libtiff-tools oder ImageMagick fehlen";
  const fs::path o = Arbeitsordner("tiff");
  // ImageMagick's built-in picture in the common kinds: RGB, palette, 16-bit grey, bilevel, JPEG-compressed, two pages.
  const std::pair<const char*, const char*> bilder[] = {{"rose: -set comment 'ein Kommentar'", "rgb"},
                                                        {"rose: -type Palette", "palette"},
                                                        {"rose: -colorspace Gray -depth 16 -compress zip", "grau16"},
                                                        {"rose: -monochrome -compress Group4", "bilevel"},
                                                        {"rose: -compress JPEG -define tiff:rows-per-strip=8", "jpeg"},
                                                        {"rose: rose: -rotate 90 -compress LZW", "mehrseitig"}};
  std::vector<fs::path> dateien;
  // ASSERT_EQ returns only from the lambda: a failed command is recorded as a failure, but the
  // test goes on.
  const auto lauf = [](const std::string& befehl) { ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl; };
  for (const auto& [optionen, name] : bilder) {
    const fs::path t = o / (std::string(name) + ".tif");
    lauf(std::string("convert ") + optionen + " '" + t.string() + "'");
    dateien.push_back(t);
  }
  // A copy, because the loop below appends to dateien; iterating over that vector itself would
  // invalidate the iterators.
  const std::vector<fs::path> quellen = dateien;
  // -8 writes BigTIFF, -B and -L set the byte order, and -t with -w and -l makes 16 by 16 tiles.
  // Six sources with five rewrites each give 6 + 30 = 36 files to compare.
  const std::pair<const char*, const char*> arten[] = {
      {"-8", "big"}, {"-8 -B", "big-mm"}, {"-B", "mm"}, {"-L", "ii"}, {"-8 -L -t -w 16 -l 16", "big-kacheln"}};
  for (const fs::path& q : quellen)
    for (const auto& [optionen, name] : arten) {
      const fs::path z = o / (q.stem().string() + "-" + name + ".tif");
      lauf(std::string("tiffcp ") + optionen + " '" + q.string() + "' '" + z.string() + "'");
      dateien.push_back(z);
    }
  for (const fs::path& p : dateien) Vergleiche(p);
}

}  // namespace
}  // namespace varnek::imaging
