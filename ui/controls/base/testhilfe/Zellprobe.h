#pragma once
// Tests only: cell texts over Debian's DejaVu and Noto faces (the same paths read under Wine
// through drive Z:), among them Noto Sans Math, which has Latin letters but no "…"; the glyph
// runs one draw of a cell records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace varnek::ui::test {

inline const char* const kZellDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline const char* const kNotoMath = "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf";

// Every face the cell tests name; none when one is missing.
inline std::shared_ptr<text::Schriftbibliothek> Zellbibliothek() {
  static const std::shared_ptr<text::Schriftbibliothek> b = []() -> std::shared_ptr<text::Schriftbibliothek> {
    const char* pfade[] = {kZellDejaVu,
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           kNotoSans,
                           "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                           kNotoMath,
                           "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                           "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf"};
    for (const char* p : pfade)
      if (!std::filesystem::exists(p)) return nullptr;
    auto neu = std::make_shared<text::Schriftbibliothek>();
    for (const char* p : pfade) neu->HinzufuegenDatei(p, 1);
    return neu;
  }();
  return b;
}

#define VARNEK_ZELLBIBLIOTHEK(name)                       \
  const auto name = ::varnek::ui::test::Zellbibliothek(); \
  if (!name) GTEST_FAIL() << "DejaVu Sans oder Noto Sans fehlt (fonts-dejavu-core, fonts-noto-core)"

// Opens the drawing hook: the recording of the tree around it is the renderer's business.
class OffenerZelltext : public Zelltext {
public:
  using Zelltext::ArrangeOverride;
  using Zelltext::OnRender;
};

inline std::shared_ptr<OffenerZelltext> Zelle(const std::shared_ptr<text::Schriftbibliothek>& b,
                                              std::u16string_view text, std::u16string_view familie = u"DejaVu Sans") {
  auto z = FrameworkElement::Neu<OffenerZelltext>();
  z->SetUseLayoutRounding(false);
  z->SetValue(TextElement::SchriftbibliothekProperty, b);
  z->SetValue(TextElement::FontFamilyProperty, std::u16string(familie));
  z->SetzeText(text);
  return z;
}

// The glyph runs of one draw, in order.
inline std::vector<std::shared_ptr<const GlyphRun>> Laeufe(OffenerZelltext& z) {
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  z.OnRender(dc);
  dc.Close();
  std::vector<std::shared_ptr<const GlyphRun>> laeufe;
  for (const auto& befehl : liste->Commands())
    if (befehl.Kind == DrawingCommandKind::DrawGlyphRun) laeufe.push_back(befehl.GlyphRun);
  return laeufe;
}

}  // namespace varnek::ui::test
