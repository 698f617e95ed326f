/*
 * Compares our decoders with external programs run through the shell. A test takes an emptied
 * folder from Arbeitsordner, writes its input there and runs a tool with Ausgabe; LiesPam turns
 * PAM bytes into a Referenz, whose Rgba gives the same layout as our pictures. Abweichung then
 * measures the two, ErsterUnterschied words the failure, and Blatt collects pairs and writes them
 * as one PNG through the writer in TestPng.h. The folder lookup reads /proc/self/exe, so this
 * needs Linux.
 */
#pragma once
// Test-only: running the reference tools on files in the build folder, reading back what they
// decode, and sheets of ours beside theirs for a person to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/RgbaImage.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging::test {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an exception.
inline Bytes LiesDatei(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The temporary stream replaces an existing file and is closed at the end of the statement, so a
// tool started afterwards finds the bytes written out.
inline void SchreibeDatei(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The test binary's folder, in the build tree, wherever the test is started from.
inline fs::path Ausgabeordner() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A fresh folder below it.
inline fs::path Arbeitsordner(const std::string& name) {
  const fs::path o = Ausgabeordner() / ("orakel-" + name);
  // Clears what an earlier run left, so that old tool output cannot pass for new. Two tests using
  // the same name would delete each other's files.
  fs::remove_all(o);
  fs::create_directories(o);
  return o;
}

// The shell's `command -v` exits with 0 when it can resolve the name; both of its output streams
// are discarded.
inline bool HatProgramm(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's standard output; the exit code 0 is required.
inline Bytes Ausgabe(const std::string& befehl) {
  Bytes aus;
  FILE* p = ::popen(befehl.c_str(), "r");
  // When no process could be started the result is empty and no expectation fails here.
  if (p == nullptr) return aus;
  char puffer[65536];
  std::size_t n;
  while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0) aus.insert(aus.end(), puffer, puffer + n);
  // Closing waits for the command, so it comes after the pipe is read to its end. The value is a
  // wait status, not the plain exit code: exit code 1 shows up as 256 in the message.
  const int rc = ::pclose(p);
  EXPECT_EQ(rc, 0) << befehl;
  return aus;
}

// A decoded picture of a reference: samples of 0..maxval, 1 to 4 per pixel.
struct Referenz {
  // `tiefe` is the number of samples per pixel, not bits; `maxval` decides whether LiesPam reads
  // one or two bytes per sample.
  int breite = 0, hoehe = 0, tiefe = 0, maxval = 0;
  std::vector<std::uint32_t> proben;

  // RGBA, with the samples brought to 8 bits by `acht`.
  template <typename F>
  Bytes Rgba(F acht) const {
    Bytes aus;
    // Other channel counts have no RGBA meaning here and give an empty result, which then differs
    // in size from a real picture.
    if (tiefe < 1 || tiefe > 4) return aus;
    // Takes whole pixels only; samples left over from a cut-off last pixel are dropped.
    for (std::size_t i = 0; i + static_cast<std::size_t>(tiefe) <= proben.size();
         i += static_cast<std::size_t>(tiefe)) {
      // `acht` has to return std::uint8_t, since a wider type would be a narrowing conversion in
      // the braced lists below. It is applied to alpha as well as to colour.
      const auto s = [&](int k) { return acht(proben[i + static_cast<std::size_t>(k)]); };
      if (tiefe <= 2)
        aus.insert(aus.end(), {s(0), s(0), s(0), tiefe == 2 ? s(1) : std::uint8_t{255}});
      else
        aus.insert(aus.end(), {s(0), s(1), s(2), tiefe == 4 ? s(3) : std::uint8_t{255}});
    }
    return aus;
  }
  // Keeps just the low 8 bits, so it suits a maxval of 255. A 16-bit sample 0x1234 would become
  // 0x34; such pictures need the overload with `acht`.
  Bytes Rgba() const {
    return Rgba([](std::uint32_t v) { return static_cast<std::uint8_t>(v); });
  }
};

// A PAM file (P7) as netpbm's and ImageMagick's tools write it.
inline Referenz LiesPam(const Bytes& b) {
  Referenz r;
  std::size_t pos = 0;
  std::string zeile;
  while (pos < b.size()) {
    const std::size_t ende = std::find(b.begin() + static_cast<std::ptrdiff_t>(pos), b.end(), '\n') - b.begin();
    zeile.assign(b.begin() + static_cast<std::ptrdiff_t>(pos), b.begin() + static_cast<std::ptrdiff_t>(ende));
    // Without a further newline `ende` is the file size, so `pos` passes the end and both this
    // loop and the sample loop stop.
    pos = ende + 1;
    // `pos` already stands behind the newline, on the first sample byte.
    if (zeile == "ENDHDR") break;
    // Matches the keyword with its following space at the start of the line. Other lines, such as
    // the P7 magic, give -1 and leave the fields as they are.
    const auto wert = [&](const char* name) {
      const std::string n = std::string(name) + " ";
      return zeile.rfind(n, 0) == 0 ? std::atoi(zeile.c_str() + n.size()) : -1;
    };
    if (int v = wert("WIDTH"); v >= 0) r.breite = v;
    if (int v = wert("HEIGHT"); v >= 0) r.hoehe = v;
    if (int v = wert("DEPTH"); v >= 0) r.tiefe = v;
    if (int v = wert("MAXVAL"); v >= 0) r.maxval = v;
  }
  const std::size_t n =
      static_cast<std::size_t>(r.breite) * static_cast<std::size_t>(r.hoehe) * static_cast<std::size_t>(r.tiefe);
  // Above 255 a sample takes two bytes, high byte first: 0x12 0x34 is 4660.
  const bool zwei = r.maxval > 255;
  for (std::size_t i = 0; i < n && pos + (zwei ? 1 : 0) < b.size(); ++i, pos += zwei ? 2 : 1)
    r.proben.push_back(zwei ? static_cast<std::uint32_t>(b[pos] << 8 | b[pos + 1]) : b[pos]);
  // Truncated data ends the loop early and is reported here; the samples read so far are still
  // returned.
  EXPECT_EQ(r.proben.size(), n);
  return r;
}

// The largest difference of two RGBA pictures; pixels transparent in both compare equal.
inline int Abweichung(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // 256 is more than two bytes can differ by, so pictures of different size exceed every tolerance
  // up to 255.
  if (a.size() != b.size()) return 256;
  int m = 0;
  // `i | 3` is the index of the alpha byte in the pixel that holds byte i: for i = 5 it is 7. This
  // relies on sizes that are multiples of 4.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i | 3] != 0 || b[i | 3] != 0) m = std::max(m, std::abs(a[i] - b[i]));
  return m;
}

// Where the first difference above `grenze` lies, as a text for the failure message.
inline std::string ErsterUnterschied(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int breite,
                                     int grenze) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if ((a[i | 3] != 0 || b[i | 3] != 0) && std::abs(a[i] - b[i]) > grenze) {
      // For i = 22 and a width of 4 the pixel is 5, which is reported as 1,1.
      const std::size_t px = i / 4, w = static_cast<std::size_t>(breite);
      std::string t = "Bildpunkt " + std::to_string(px % w) + "," + std::to_string(px / w) + ": unser";
      for (int k = 0; k < 4; ++k) t += " " + std::to_string(a[px * 4 + static_cast<std::size_t>(k)]);
      t += ", Referenz";
      for (int k = 0; k < 4; ++k) t += " " + std::to_string(b[px * 4 + static_cast<std::size_t>(k)]);
      return t;
    }
  // Reached when the common part has no difference above `grenze`; the sizes are then what is left
  // to report.
  return "Groessen " + std::to_string(a.size()) + " und " + std::to_string(b.size());
}

// One row per case: ours, the reference's, their difference amplified 32 times; on a chequerboard.
class Blatt {
public:
  void Zeile(int breite, int hoehe, Bytes unser, Bytes referenz) {
    zeilen_.push_back({breite, hoehe, std::move(unser), std::move(referenz)});
  }

  void Schreibe(const fs::path& ziel) const {
    int w = 0, h = 0;
    // The widest picture sets the column width, and each row gets 2 pixels of space below it.
    for (const auto& z : zeilen_) w = std::max(w, z.breite), h += z.hoehe + 2;
    if (w == 0) return;
    // Three columns with two gaps of 2 pixels, as 8-bit RGBA (colour type 6).
    Bild blatt{3 * w + 4, h, 6, 8, false, {}};
    // Opaque white everywhere first. The loops below write only colour, so alpha stays 255, and
    // gaps and the area beside narrow pictures stay white.
    blatt.proben.assign(static_cast<std::size_t>(blatt.breite) * static_cast<std::size_t>(blatt.hoehe) * 4, 255);
    int y0 = 0;
    for (const auto& z : zeilen_) {
      for (int y = 0; y < z.hoehe; ++y)
        for (int x = 0; x < z.breite; ++x) {
          const std::size_t i =
              (static_cast<std::size_t>(y) * static_cast<std::size_t>(z.breite) + static_cast<std::size_t>(x)) * 4;
          const int grund = ((x / 4 + y / 4) % 2) ? 190 : 250;
          for (int spalte = 0; spalte < 3; ++spalte) {
            std::uint8_t px[4];
            for (int k = 0; k < 4; ++k) {
              // Pixels missing from a short or empty picture count as transparent black, so a
              // failed decode still gives a row.
              const int a = z.unser.size() > i + 3 ? z.unser[i + static_cast<std::size_t>(k)] : 0;
              const int b = z.referenz.size() > i + 3 ? z.referenz[i + static_cast<std::size_t>(k)] : 0;
              px[k] = static_cast<std::uint8_t>(spalte == 0   ? a
                                                : spalte == 1 ? b
                                                              : std::min(255, 32 * std::abs(a - b)));
            }
            // Here px[3] is the alpha difference, 0 for equal alpha, which would blend the column
            // away. It is made opaque, so a difference in alpha alone is not visible.
            if (spalte == 2) px[3] = 255;
            std::uint32_t* ziel =
                &blatt.proben[(static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(blatt.breite) +
                               static_cast<std::size_t>(spalte * (w + 2) + x)) *
                              4];
            // Blends over the chequerboard: colour 200 with alpha 128 on 250 gives (200 * 128 +
            // 250 * 127) / 255 = 224.
            for (int k = 0; k < 3; ++k)
              ziel[k] = static_cast<std::uint32_t>((px[k] * px[3] + grund * (255 - px[3])) / 255);
          }
        }
      y0 += z.hoehe + 2;
    }
    SchreibeDatei(ziel, Png(blatt));
  }

private:
  struct Eintrag {
    int breite, hoehe;
    Bytes unser, referenz;
  };
  std::vector<Eintrag> zeilen_;
};

}  // namespace varnek::imaging::test
