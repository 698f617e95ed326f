/*
 * Checks the value types of the window layer: how options limit their size, and how options,
 * change reports and system appearance compare, hash and print. The NaN cases matter most, because
 * a plain comparison would make such a value unequal to its own copy. Each test builds its values
 * locally, so they run in any order.
 */
#include "ui/hosts/FensterOptionen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/hosts/FensterAenderung.h"
#include "ui/hosts/SystemDarstellung.h"

namespace varnek::ui {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(FensterOptionen, BegrenzteGroesse) {
  struct Fall {
    double breite, hoehe, erwBreite, erwHoehe;
  };
  // Covers both fallbacks, both limits and values on or between them; 0.5 x 250000, for example,
  // becomes 1 x 100000.
  const Fall faelle[] = {
      {nan, inf, 800, 600}, {-inf, nan, 800, 600},  {0.5, 250000, 1, 100000},
      {-3, 0, 1, 1},        {1, 100000, 1, 100000}, {640.5, 480.25, 640.5, 480.25},
  };
  for (const Fall& f : faelle) {
    FensterOptionen o;
    o.Breite = f.breite;
    o.Hoehe = f.hoehe;
    EXPECT_EQ(o.BegrenzteGroesse(), (Size{f.erwBreite, f.erwHoehe})) << f.breite << " " << f.hoehe;
  }
}

TEST(FensterOptionen, GleichheitUndText) {
  FensterOptionen a;
  a.Titel = u"Einrichtung";
  a.Breite = nan;
  a.Hoehe = 480;
  a.UeberAllen = true;
  FensterOptionen b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  // A missing title must differ from a set one; b is then restored from a so that the next check
  // depends on a single switch.
  b.Titel.reset();
  EXPECT_NE(a, b);
  b = a;
  b.OhneAktivierung = true;
  EXPECT_NE(a, b);
  // The text shows the raw NaN width beside the limited size, where 800 has replaced it.
  EXPECT_EQ(a.Text(),
            "FensterOptionen { Titel = Einrichtung, Breite = NaN, Hoehe = 480, ImTaskleiste = True, "
            "UeberAllen = True, OhneRahmen = False, OhneAktivierung = False, BegrenzteGroesse = " +
                (Size{800, 480}).Text() + " }");
}

TEST(FensterAenderung, NaNSkalierungIstGleich) {
  const FensterAenderung a{FensterAenderungsArt::Einzuege, {10, 20}, nan};
  FensterAenderung b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  b.Art = FensterAenderungsArt::Lage;
  EXPECT_NE(a, b);
  EXPECT_EQ(a.Text(), "FensterAenderung { Art = Einzuege, Groesse = " + (Size{10, 20}).Text() + ", Skalierung = NaN }");
}

TEST(SystemDarstellung, HeadlessUndKontrastfarben) {
  const SystemDarstellung d = SystemDarstellung::Headless();
  EXPECT_EQ(d.Akzent, (Color{0xFF, 0x00, 0x78, 0xD4}));
  EXPECT_FALSE(d.Dunkel || d.HoherKontrast || d.BewegungReduziert);
  EXPECT_EQ(d.Systemschrift, u"Segoe UI");
  EXPECT_FALSE(d.Kontrastfarben);
  EXPECT_NE(d.Text().find("Systemschrift = Segoe UI, Kontrastfarben = , BewegungReduziert = False"), std::string::npos)
      << d.Text();

  SystemDarstellung k = d;
  k.Kontrastfarben = Systemfarben{};
  // Contrast colours that are present but default still differ from none at all.
  EXPECT_NE(k, d);
  SystemDarstellung k2 = k;
  EXPECT_EQ(k, k2);
  EXPECT_EQ(k.Hash(), k2.Hash());
  k2.Kontrastfarben->Verweis = Color{255, 0, 0, 255};
  EXPECT_NE(k, k2);

  Systemfarben f;
  f.Fenster = Color{255, 0, 0, 0};
  EXPECT_TRUE(f.IstDunkel());
  f.Fenster = Color{255, 0, 179, 0};  // 0.7152 × 179 = 128.02
  EXPECT_FALSE(f.IstDunkel());
  // One step less green gives 0.7152 × 178 = 127.31, which falls on the dark side.
  f.Fenster = Color{255, 0, 178, 0};
  EXPECT_TRUE(f.IstDunkel());
}

}  // namespace
}  // namespace varnek::ui
