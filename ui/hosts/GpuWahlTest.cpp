/*
 * Covers how a variable's value maps to a choice, and how choices compare and print. The table
 * runs through forced words, words for no GPU, and values that fall back to the standard list.
 */
#include <gtest/gtest.h>

#include "ui/hosts/GpuWahl.h"

namespace varnek::ui {
namespace {

using gpu::GpuSchnittstelle;
using Reihe = std::vector<GpuSchnittstelle>;

TEST(GpuWahl, AusUmgebung) {
  // The order matters, since the vectors are compared element by element with what the fallback
  // takes from gpu::Gpu::Schnittstellen().
  const Reihe standard = {GpuSchnittstelle::D3D11, GpuSchnittstelle::Vulkan, GpuSchnittstelle::OpenGLES};
  struct Fall {
    const char* name;
    std::optional<std::string_view> wert;
    bool gpu;
    Reihe reihe;
    bool merken;
  } faelle[] = {
      {"Vulkan mit Leerzeichen", " Vulkan ", true, {GpuSchnittstelle::Vulkan}, false},
      {"SOFTWARE gross", "SOFTWARE", false, {}, false},
      {"0", "0", false, {}, false},
      {"aus", "Aus", false, {}, false},
      {"nein mit Tab", "\tnein\n", false, {}, false},
      {"gles", "gles", true, {GpuSchnittstelle::OpenGLES}, false},
      {"OpenGLES", "OpenGLES", true, {GpuSchnittstelle::OpenGLES}, false},
      {"d3d11", "D3D11", true, {GpuSchnittstelle::D3D11}, false},
      {"metal", "metal", true, {GpuSchnittstelle::Metal}, false},
      {"vulkan mit Kelvinzeichen", "vul\u212Aan", true, {GpuSchnittstelle::Vulkan}, false},
      {"unbekannt dx11", "dx11", true, standard, true},
      {"leer", "", true, standard, true},
      {"nur Leerraum", " \u3000", true, standard, true},
      {"nicht gesetzt", std::nullopt, true, standard, true},
      {"kaputtes UTF-8", "vulkan\xFF", true, standard, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto w = GpuWahl::AusUmgebung(f.wert);
    // ASSERT ends the whole test at the first wrong row, because the checks below need to know
    // whether there is a value to dereference.
    ASSERT_EQ(w.has_value(), f.gpu);
    if (!w) continue;
    ASSERT_NE(w->Reihe, nullptr);
    EXPECT_EQ(*w->Reihe, f.reihe);
    EXPECT_EQ(w->Merken, f.merken);
  }
}

TEST(GpuWahl, GleichheitNachReferenzUndTextform) {
  const auto a = GpuWahl::AusUmgebung("vulkan");
  const auto b = GpuWahl::AusUmgebung("vulkan");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);  // the same order in two arrays
  // Copies the pointer from a, so both share one list and must be equal with equal hashes; the
  // same pointer with another Merken is unequal again.
  const GpuWahl c{a->Reihe, false};
  EXPECT_EQ(*a, c);
  EXPECT_EQ(a->Hash(), c.Hash());
  EXPECT_NE(*a, (GpuWahl{a->Reihe, true}));
  EXPECT_EQ(a->Text(), "GpuWahl { Reihe = [Vulkan], Merken = False }");
  EXPECT_EQ(GpuWahl::AusUmgebung(std::nullopt)->Text(), "GpuWahl { Reihe = [D3D11, Vulkan, OpenGLES], Merken = True }");
}

}  // namespace
}  // namespace varnek::ui
