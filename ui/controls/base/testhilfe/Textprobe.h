#pragma once
// Tests only: a font library over Debian's DejaVu and Noto faces (the same paths read under Wine
// through drive Z:), and a block laid out at a size in one call.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/TextElement.h"
#include "ui/core/UIElement.h"

namespace varnek::ui::test {

inline const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans in four styles, Noto for Hebrew and Arabic; none when DejaVu is missing.
inline std::shared_ptr<text::Schriftbibliothek> Probebibliothek() {
  static const std::shared_ptr<text::Schriftbibliothek> b = []() -> std::shared_ptr<text::Schriftbibliothek> {
    if (!std::filesystem::exists(kDejaVu)) return nullptr;
    auto neu = std::make_shared<text::Schriftbibliothek>();
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
          "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"})
      if (std::filesystem::exists(p)) neu->HinzufuegenDatei(p, 1);
    return neu;
  }();
  return b;
}

#define VARNEK_PROBEBIBLIOTHEK(name)                       \
  const auto name = ::varnek::ui::test::Probebibliothek(); \
  if (!name) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)"

inline void Lege(UIElement& e, double breite, double hoehe) {
  e.Measure({breite, hoehe});
  e.Arrange({0, 0, breite, hoehe});
}

}  // namespace varnek::ui::test
