#include "ui/hosts/Tastaturplan.h"

#include <gtest/gtest.h>

namespace varnek::ui {
namespace {

TexteingabeZustand Aktiv() {
  TexteingabeZustand z;
  z.Aktiv = true;
  z.Caret = Rect{1, 2, 3, 4};
  return z;
}

TEST(Tastaturplan, FolgeVonZustaenden) {
  Tastaturplan p;
  const TexteingabeZustand a = Aktiv();
  EXPECT_EQ(p.Melde(a), Tastaturplan::Zeigen);
  EXPECT_EQ(p.Melde(a), Tastaturplan::NichtsZuTun);
  TexteingabeZustand caret = a;
  caret.Caret.X = 99;  // the caret alone needs no restart
  EXPECT_EQ(p.Melde(caret), Tastaturplan::NichtsZuTun);

  TexteingabeZustand kennwort = a;
  kennwort.Kennwort = true;
  EXPECT_EQ(p.Melde(kennwort), Tastaturplan::NeuStarten);
  EXPECT_EQ(p.Melde(kennwort), Tastaturplan::NichtsZuTun);

  TexteingabeZustand aus;
  EXPECT_EQ(p.Melde(aus), Tastaturplan::NichtsZuTun);
  EXPECT_TRUE(p.NeustartAusstehend());
  EXPECT_TRUE(p.Gezeigt());
  EXPECT_EQ(p.Melde(kennwort), Tastaturplan::NeuStarten);
  EXPECT_FALSE(p.NeustartAusstehend());
}

TEST(Tastaturplan, JedeEinstellungZaehlt) {
  using Aendere = void (*)(TexteingabeZustand&);
  const Aendere aenderungen[] = {[](TexteingabeZustand& z) { z.Tastatur = Tastaturart::Dezimalzahl; },
                                 [](TexteingabeZustand& z) { z.Aktion = Eingabeaktion::Weiter; },
                                 [](TexteingabeZustand& z) { z.Mehrzeilig = true; },
                                 [](TexteingabeZustand& z) { z.ImeErlaubt = true; }};
  for (Aendere aendere : aenderungen) {
    Tastaturplan p;
    TexteingabeZustand z = Aktiv();
    p.Melde(z);
    aendere(z);
    EXPECT_EQ(p.Melde(z), Tastaturplan::NeuStarten);
  }
}

TEST(Tastaturplan, OhneBildschirmtastaturAendertNurDenLetzten) {
  Tastaturplan p;
  TexteingabeZustand z = Aktiv();
  z.Tastatur = Tastaturart::Keine;
  EXPECT_EQ(p.Melde(z), Tastaturplan::NichtsZuTun);
  EXPECT_FALSE(p.Gezeigt());
  EXPECT_FALSE(p.NeustartAusstehend());
  EXPECT_EQ(p.Letzter(), z);
  EXPECT_EQ(p.Benutzt(), TexteingabeZustand{});
}

}  // namespace
}  // namespace varnek::ui
