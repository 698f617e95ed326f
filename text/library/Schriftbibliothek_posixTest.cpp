// The library on Linux: the scan caps over large trees, hidden names, devices, a sparse 2 GiB
// file, and Debian's own fonts found through the freedesktop chain.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "text/Schrift.h"
#include "text/library/Schriftbibliothek.h"
#include "text/library/testhilfe/Probeordner.h"
#include "text/library/testhilfe/Probeschriften.h"

namespace varnek::text {
namespace {

using probe::Probeordner;
using probe::Q;
using probe::Roh;
using ::testing::ElementsAre;

TEST(SchriftbibliothekPosix, TheEntryCapEndsOneRootOnly) {
  Probeordner o("eintraege");
  const auto voll = o.Pfad() / "voll";
  std::filesystem::create_directories(voll);
  // Entries that are no font files cost a look each; 200,001 of them.
  for (int i = 0; i < 200001; ++i) {
    const auto name = voll / ("n" + std::to_string(i));
    const int fd = open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  o.Schreibe("andere/a.ttf", Roh(kProbeRegular));
  Schriftbibliothek b;
  EXPECT_EQ(b.DurchsucheOrdner(voll, 1), 0);
  EXPECT_EQ(b.DurchsucheOrdner(o.Pfad() / "andere", 1), 1);
  EXPECT_THAT(b.Meldungen(), ElementsAre(SchriftMeldung{
                                 Q(voll), u"Deckel von 200000 Einträgen erreicht; der Rest wird übersprungen."}));
}

TEST(SchriftbibliothekPosix, HiddenNamesAndDevicesInAScan) {
  Probeordner o("versteckt");
  o.Schreibe(".versteckt.ttf", Roh(kProbeRegular));
  o.Schreibe(".ordner/a.ttf", Roh(kProbeRegular));
  const auto rohr = o.Pfad() / "rohr.ttf";
  ASSERT_EQ(mkfifo(rohr.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", o.Pfad() / "null.otf");
  Schriftbibliothek b;
  EXPECT_EQ(b.DurchsucheOrdner(o.Pfad(), 1), 0);
  EXPECT_THAT(b.Meldungen(), ::testing::UnorderedElementsAre(
                                 SchriftMeldung{Q(rohr), std::u16string(probe::kUnlesbar)},
                                 SchriftMeldung{Q(o.Pfad() / "null.otf"), std::u16string(probe::kUnlesbar)}));
}

TEST(SchriftbibliothekPosix, ATwoGibibyteFileIsSkipped) {
  Probeordner o("gross");
  const auto pfad = o.Schreibe("gross.ttf", "");
  std::filesystem::resize_file(pfad, std::uintmax_t{2} << 30);
  Schriftbibliothek b;
  EXPECT_FALSE(b.LeseDatei(pfad).Lesbar);
  EXPECT_THAT(b.Meldungen(),
              ElementsAre(SchriftMeldung{Q(pfad), u"Datei grösser als 1073741824 Bytes; übersprungen."}));
}

// The image decoders fill the slot later; a stand-in that reads only the PNG header's size.
struct PngKopf {
  PngKopf() {
    Schrift::SetzeBilddecoder([](std::span<const std::uint8_t> png) -> std::shared_ptr<const ui::BitmapSource> {
      if (png.size() < 24) return nullptr;
      const auto zahl = [&](std::size_t i) {
        return static_cast<std::int32_t>(png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3]);
      };
      const std::int32_t breite = zahl(16), hoehe = zahl(20);
      if (breite <= 0 || hoehe <= 0 || breite > 1024 || hoehe > 1024) return nullptr;
      const std::vector<std::uint32_t> pixel(static_cast<std::size_t>(breite) * hoehe, 0xFF000000u);
      return ui::BitmapSource::Create(breite, hoehe, pixel, 96, 96);
    });
  }
  ~PngKopf() { Schrift::SetzeBilddecoder(nullptr); }
};

TEST(SchriftbibliothekPosix, DebianFontsThroughTheFreedesktopChain) {
  const PngKopf decoder;
  Schriftbibliothek b;
  ASSERT_EQ(b.Ersatzkette().front(), u"Noto Sans");
  const auto anzahl = b.DurchsucheSystemschriften();
  ASSERT_GT(anzahl, 100) << "fonts-noto-core, fonts-dejavu-core, fonts-noto-cjk, fonts-noto-color-emoji";
  // CJK collections of 20 MiB and more are mapped, the rest read.
  const auto dejavu = b.Finde(u"DejaVu Sans", 700, 5, false);
  ASSERT_NE(dejavu, nullptr) << "fonts-dejavu-core";
  EXPECT_EQ(dejavu->Gewicht(), 700);
  const auto rueckfall = b.Rueckfall(400, 5, false);
  ASSERT_NE(rueckfall, nullptr);
  EXPECT_EQ(rueckfall->Familie(), u"Noto Sans");
  const auto kette = b.Kette(rueckfall);
  std::vector<std::u16string> familien;
  for (const auto& s : *kette) familien.push_back(s->Familie());
  EXPECT_THAT(familien, ::testing::IsSupersetOf({u"Noto Sans", u"DejaVu Sans", u"Noto Sans Arabic", u"Noto Sans Hebrew",
                                                 u"Noto Sans Devanagari", u"Noto Sans Thai", u"Noto Color Emoji"}));
  struct Fall {
    const char* name;
    char32_t zeichen;
    std::u16string familie;
  };
  const Fall faelle[] = {
      {"latin", U'a', u"Noto Sans"},
      // DejaVu Sans comes second in the chain and has Hebrew and Arabic letters.
      {"hebrew", 0x05D0, u"DejaVu Sans"},
      {"arabic", 0x0639, u"DejaVu Sans"},
      {"hebrew point", 0x05B0, u"DejaVu Sans"},
      {"devanagari", 0x0915, u"Noto Sans Devanagari"},
      {"thai", 0x0E01, u"Noto Sans Thai"},
      {"emoji", 0x1F600, u"Noto Color Emoji"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(b.FuerZeichen(f.zeichen, rueckfall)->Familie(), f.familie);
  }
  // Faces of the CJK collections are named per language; the chain's one is found if present.
  // The CJK faces are CFF fonts: they count once their outlines can be read.
  const auto cjk = b.Finde(u"Noto Sans CJK SC", 400, 5, false);
  ASSERT_NE(cjk, nullptr) << "fonts-noto-cjk";
  if (cjk->KannZeichnen(0x4E2D)) {
    EXPECT_EQ(b.FuerZeichen(0x4E2D, rueckfall), cjk);
  }
}

}  // namespace
}  // namespace varnek::text
