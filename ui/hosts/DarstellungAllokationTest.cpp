// A steady frame of the renderer allocates nothing. This file replaces the program's allocation
// functions to count them.
#include "basis/Allokationszaehler.h"

#include <gtest/gtest.h>

#include <array>

#include "ui/hosts/testhilfe/DarstellungSzene.h"

using varnek::basis::allokationen::Zaehle;
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace varnek::ui {
namespace {

// Keeps only the regions of the last frame, in a fixed array.
class Letztes {
public:
  void Zeige(std::span<const PixelRechteck> r) {
    anzahl = static_cast<std::int32_t>(std::min(r.size(), bereiche.size()));
    std::copy(r.begin(), r.begin() + anzahl, bereiche.begin());
  }
  std::array<PixelRechteck, 16> bereiche{};
  std::int32_t anzahl = 0;
};

TEST(DarstellungAllokation, RuhigesBildUndRollenOhneAllokation) {
  for (const bool verschiebend : {false, true}) {
    SCOPED_TRACE(verschiebend);
    Szenenzustand z;
    z.Rollen = 4;
    Szene szene(z);
    Darstellung d(szene.Wurzel);
    Letztes fenster;
    auto bild = [&] {
      d.SetzeKannVerschieben(verschiebend);
      fenster.Zeige(d.Zeichne(szene.Z.Groesse, 1));
    };
    // Two brushes made beforehand: recolouring swaps them.
    std::shared_ptr<const Brush> farben[] = {Vollfarbe(10, 20, 30), Vollfarbe(200, 20, 30)};
    int welche = 0;
    szene.A->Malen = [&](DrawingContext& dc) { dc.DrawRectangle(farben[welche], nullptr, {0, 0, 60, 40}); };
    auto umfaerben = [&] {
      welche ^= 1;
      szene.A->InvalidateVisual();
      bild();
    };
    auto rollen = [&](double um) {
      szene.Z.Rollen += um;
      szene.Rollfeld->ScrolleZu({0, szene.Z.Rollen});
      bild();
    };
    for (int i = 0; i < 3; ++i) {
      bild();
      umfaerben();
      rollen(10);
      rollen(-10);
    }
    ASSERT_EQ(d.Ebenen().size(), 1u);

    EXPECT_EQ(Zaehle(umfaerben).Anforderungen, 0) << "umgefaerbt";
    EXPECT_EQ(fenster.anzahl, 1);

    EXPECT_EQ(Zaehle([&] { rollen(10); }).Anforderungen, 0) << "gerollt";
    EXPECT_GT(d.Zaehlerstand().Ebenenpixel, 0u);
    EXPECT_EQ(d.VorbereiteteVerschiebung().Da, verschiebend);
  }
}

}  // namespace
}  // namespace varnek::ui
