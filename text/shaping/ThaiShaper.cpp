/*
 * Turns a run of Thai code points into positioned glyphs and appends each glyph's source index to
 * tracking when the caller passes one. Instances from Gespeichert first try OpenType, which
 * substitutes glyphs and then positions them through the font's lookups. If that declines, or
 * lookups_ is unset, the fallback maps the split code points one to one and computes mark offsets
 * itself, from marken_ where it has the pair and from bounds_ otherwise.
 */
#include "text/shaping/ThaiShaper.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "text/shaping/GlyphKerning.h"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/Skripttags.h"

namespace varnek::text {

ThaiShaper::ThaiShaper(Font font, std::shared_ptr<const MarkPositioning> marken)
    : font_(std::move(font)), marken_(std::move(marken)) {
  // Tests the member, since the parameter has already been moved from.
  if (!font_) throw basis::ArgumentNullFehler("font");
  bounds_ = fonts::GlyphBoundsReader::Create(font_);
}

ThaiShaper ThaiShaper::For(const Font& font) {
  // The constructor's own check would come too late: *font is dereferenced while its arguments are
  // built.
  if (!font) throw basis::ArgumentNullFehler("font");
  return ThaiShaper(font, MarkPositioning::Build(*font));
}

ThaiShaper ThaiShaper::Gespeichert(const Font& font) {
  ThaiShaper t(font, MotorSpeicher::Marken(font));
  // Set only here, so objects from For or the public constructor never enter OpenType.
  t.lookups_ = true;
  return t;
}

bool ThaiShaper::IsAboveMark(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || (c >= 0x0E47 && c <= 0x0E4E);
}
bool ThaiShaper::IsBelowMark(char32_t c) { return c >= 0x0E38 && c <= 0x0E3A; }

// 1000 units per em give 50; the floor of 1 keeps a gap where the division yields 0.
std::int32_t ThaiShaper::Gap() const { return std::max(font_->UnitsPerEm() / 20, 1); }

bool ThaiShaper::Box(std::int32_t glyph, fonts::GlyphBox& box) const {
  // A box without height counts as missing, so callers use their substitute values for blank
  // glyphs.
  return bounds_->TryGetBounds(glyph, box) && box.yMin < box.yMax;
}

std::int32_t ThaiShaper::AboveOffset(std::int32_t base) const {
  fonts::GlyphBox box;
  return (Box(base, box) ? box.yMax : font_->Ascender()) + Gap();
}

std::int32_t ThaiShaper::BelowOffset(std::int32_t base) const {
  fonts::GlyphBox box;
  // Stops at the descender: with gap 50 and descender -200, a base bottom of 0 gives -50, but -180
  // gives -200 instead of -230.
  return std::max((Box(base, box) ? box.yMin : 0) - Gap(), font_->Descender());
}

std::vector<ShapedGlyph> ThaiShaper::ShapePositionedTracked(const std::vector<char32_t>* codepoints,
                                                            std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapePositionedTracked(std::span<const char32_t>(*codepoints), tracking);
}

namespace {
constexpr std::string_view kGsub[] = {"ccmp", "locl", "rlig", "calt", "liga", "clig"};
constexpr std::string_view kGpos[] = {"kern", "mark", "mkmk"};
constexpr std::string_view kMarken[] = {"mark"};
constexpr std::uint8_t kThai = 159;

// Marks that NIKHAHIT of a split SARA AM goes before
bool IstTonVorNikhahit(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || (c >= 0x0E47 && c <= 0x0E4E);
}
}  // namespace

bool ThaiShaper::OpenType(std::span<const char32_t> codepoints, std::vector<std::int32_t>* tracking,
                          std::vector<ShapedGlyph>& aus) const {
  GposEngine* gpos = MotorSpeicher::Gpos(font_);
  const layout::Skriptwahl wahl = Skripttags::Von(kThai);
  // Declines before tracking or aus is touched, so the fallback has nothing to undo.
  if (!gpos || gpos->LookupsOf(kMarken, wahl).empty()) return false;
  std::vector<char32_t> z;
  std::vector<std::int32_t> herkunft;
  z.reserve(codepoints.size() + 4);
  herkunft.reserve(codepoints.size() + 4);
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    if (codepoints[i] != 0x0E33) {
      z.push_back(codepoints[i]);
      herkunft.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    // 0E01 0E49 0E33 becomes 0E01 0E4D 0E49 0E32; its origins 0, 2, 1, 2 then all become 0. With
    // nothing before the marks, the origins stay as they are.
    std::size_t start = z.size();
    while (start > 0 && IstTonVorNikhahit(z[start - 1])) --start;
    z.insert(z.begin() + static_cast<std::ptrdiff_t>(start), 0x0E4D);
    herkunft.insert(herkunft.begin() + static_cast<std::ptrdiff_t>(start), static_cast<std::int32_t>(i));
    z.push_back(0x0E32);
    herkunft.push_back(static_cast<std::int32_t>(i));
    // the vowel and the marks it moved over belong to the consonant before them
    if (start > 0)
      for (std::size_t k = start; k < z.size(); ++k) herkunft[k] = herkunft[start - 1];
  }
  std::vector<std::int32_t> spur;
  std::vector<std::int32_t> ids;
  spur.reserve(z.size());
  ids.reserve(z.size());
  for (std::size_t k = 0; k < z.size(); ++k) {
    ids.push_back(font_->GidForCodepoint(z[k]));
    spur.push_back(herkunft[k]);
  }
  if (GsubEngine* gsub = MotorSpeicher::Gsub(font_)) ids = gsub->ApplyTracked(ids, &spur, kGsub, wahl);
  aus.clear();
  aus.reserve(ids.size());
  // Marks are recognised by glyph id, because after substitution positions need not match those in
  // z.
  for (std::int32_t id : ids) aus.push_back({id, gpos->IsMark(id) ? 0 : font_->AdvanceWidth(id), 0, 0, 0});
  GlyphKerning::Kerne(aus, *font_, false, gpos);
  aus = gpos->Apply(aus, false, kGpos, wahl);
  if (tracking) tracking->insert(tracking->end(), spur.begin(), spur.end());
  return true;
}

std::vector<ShapedGlyph> ThaiShaper::ShapePositionedTracked(std::span<const char32_t> codepoints,
                                                            std::vector<std::int32_t>* tracking) const {
  if (std::vector<ShapedGlyph> g; lookups_ && OpenType(codepoints, tracking, g)) return g;
  std::vector<char32_t> z;
  z.reserve(codepoints.size() + 4);
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    if (codepoints[i] == 0x0E33) {
      z.push_back(0x0E4D);
      z.push_back(0x0E32);
      // Two entries for two glyphs: 0E01 0E33 yields 0, 1, 1.
      if (tracking) tracking->insert(tracking->end(), 2, static_cast<std::int32_t>(i));
    } else {
      z.push_back(codepoints[i]);
      if (tracking) tracking->push_back(static_cast<std::int32_t>(i));
    }
  }
  auto istMarke = [&](std::size_t k) { return IsAboveMark(z[k]) || IsBelowMark(z[k]); };
  std::vector<ShapedGlyph> g;
  g.reserve(z.size());
  for (std::size_t k = 0; k < z.size(); ++k) {
    std::int32_t id = font_->GidForCodepoint(z[k]);
    // With no advance on marks, the pen stays at the base's right edge for all its marks; the
    // offsets below rely on this.
    g.push_back({id, istMarke(k) ? 0 : font_->AdvanceWidth(id), 0, 0, 0});
  }
  // One pass: the base is the last glyph that is no mark, and an above mark stacks on the
  // last above mark since that base.
  std::size_t b = 0, obenLetzte = 0;
  bool obenDa = false;
  for (std::size_t k = 0; k < z.size(); ++k) {
    if (!istMarke(k)) {
      // b is the base index plus one; at 0 there is no base yet and marks keep zero offsets.
      b = k + 1;
      obenDa = false;
      continue;
    }
    const bool oben = IsAboveMark(z[k]);
    const bool stapelt = oben && obenDa;
    // Read before obenLetzte moves to k, or the mark would stack on itself.
    const std::size_t stapel = obenLetzte;
    if (oben) {
      obenLetzte = k;
      obenDa = true;
    }
    if (b == 0) continue;
    const std::size_t basis = b - 1;
    // k itself means attaching to the base, which below marks do even in succession.
    const std::size_t vorige = stapelt ? stapel : k;
    ShapedGlyph& m = g[k];
    std::int32_t dx, dy;
    if (vorige == k) {
      const std::int32_t basisVorschub = font_->AdvanceWidth(g[basis].Glyph);
      if (marken_ && marken_->TryOffset(g[basis].Glyph, m.Glyph, dx, dy)) {
        // Steps back from the pen to the base's origin: advance 600 and dx 350 give -250.
        m.XOffset = dx - basisVorschub;
        m.YOffset = dy;
      } else {
        // Centres the mark's advance over the base's: 600 and 200 give -400, so it spans 200 to
        // 400.
        m.XOffset = -(basisVorschub / 2) - (font_->AdvanceWidth(m.Glyph) / 2);
        m.YOffset = oben ? AboveOffset(g[basis].Glyph) : BelowOffset(g[basis].Glyph);
      }
    } else {
      const ShapedGlyph& p = g[vorige];
      if (marken_ && marken_->TryMarkOffset(p.Glyph, m.Glyph, dx, dy)) {
        // The forward pass has already settled p's offsets, so they can be built on.
        m.XOffset = p.XOffset + dx;
        m.YOffset = p.YOffset + dy;
      } else {
        fonts::GlyphBox pb, mb;
        m.XOffset = p.XOffset;
        // Puts the mark's bottom one gap above p's top: offset 50, top 700, gap 50 and bottom 500
        // give 300.
        m.YOffset = p.YOffset + Gap() + (Box(p.Glyph, pb) ? pb.yMax : 0) - (Box(m.Glyph, mb) ? mb.yMin : 0);
      }
    }
  }
  return g;
}

}  // namespace varnek::text
