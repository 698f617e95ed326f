#pragma once
// Outlines and bounding boxes of the glyphs of one font.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fonts/GlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/cff/Type2Interpreter.h"

namespace varnek::fonts {

struct GlyphBox {
  std::int32_t xMin = 0;
  std::int32_t yMin = 0;
  std::int32_t xMax = 0;
  std::int32_t yMax = 0;
  bool operator==(const GlyphBox&) const = default;
  std::string Text() const;
};

struct GlyphPunkt {
  double x = 0;
  double y = 0;
  bool operator==(const GlyphPunkt&) const = default;
};

class GlyphBoundsReader {
public:
  // Composites nest at most this deep.
  static constexpr int kMaxTiefe = 10;
  static constexpr int kMaxPunkteEinfach = 20000;
  // One request's work: fanning composites would otherwise decode the same parts
  // exponentially often. Far above what real fonts need.
  static constexpr std::int64_t kMaxTeileJeAuftrag = 4096;
  static constexpr std::int64_t kMaxPunkteJeAuftrag = 1000000;
  // The work of the whole face: a hostile font can make every glyph cost a request's budget.
  // Each glyph is charged once per kind of request (outline, points, bounds), so a face asked
  // again and again for the same glyphs never runs out. Every kind of request on every glyph
  // of the largest fonts Debian ships uses at most a ninth (2.4 million points in Noto Sans
  // SignWriting, 59 million operations in Noto Serif CJK). Spent, every request answers none.
  static constexpr std::int64_t kMaxPunkteJeSchrift = std::int64_t{1} << 25;
  static constexpr std::int64_t kMaxOperationenJeSchrift = std::int64_t{1} << 29;
  static constexpr const char* kErschoepft =
      "Die Umrisse dieser Schrift verlangen mehr Arbeit als die jeder echten Schrift; weitere Glyphen bleiben ohne "
      "Umriss.";

  // A font with a CFF table and no glyf table is served in CFF mode; when its CFF table is
  // damaged, in glyf mode, which finds nothing in such a font.
  static std::shared_ptr<const GlyphBoundsReader> Create(TrueTypeFont::Zeiger font);
  explicit GlyphBoundsReader(TrueTypeFont::Zeiger font);

  // --- CFF outlines (fonts/cff/) ---
  static constexpr int kCffMaxTiefe = cff::Type2Interpreter::kMaxDepthCff;
  static constexpr std::int32_t kCffMaxOperationen = cff::Type2Interpreter::kMaxOperations;

  using IndexEntry = cff::IndexEntry;
  using DictEntry = cff::DictEntry;
  using Dict = cff::Dict;

  // Invalid-data errors for a damaged CFF table.
  static std::shared_ptr<const GlyphBoundsReader> CreateCff(TrueTypeFont::Zeiger font);
  static std::pair<std::vector<IndexEntry>, std::int64_t> ReadIndex(ByteSpan span, std::int64_t position);
  static Dict ParseDict(ByteSpan span);
  static double ParseReal(ByteSpan span, std::int64_t& position);
  static bool HasOperator(const Dict& dict, std::int32_t op);
  static std::int32_t SingleOperand(const Dict& dict, std::int32_t op, std::int32_t standard);
  static bool TryTwoOperands(const Dict& dict, std::int32_t op, std::int32_t& first, std::int32_t& second);
  static std::int32_t Bias(std::int64_t count);
  static void Require(ByteSpan span, std::int64_t position, std::int64_t length);
  static std::optional<std::array<std::int32_t, 256>> StandardGids(ByteSpan table, const Dict& topDict,
                                                                   std::int32_t glyphCount);
  static std::int32_t StandardEncodingSid(std::int32_t code);

  // The exact box of a CFF glyph's outline in font units; false with zeros for a glyph
  // beyond the CharStrings, one without points and a damaged charstring.
  bool TryGetCffExactBounds(std::int32_t glyph, double& xMin, double& yMin, double& xMax, double& yMax) const;
  bool TryGetCffBounds(std::int32_t glyph, GlyphBox& box) const;
  // Glyphs that have charstrings (0 outside CFF mode).
  std::int32_t CffGlyphCount() const noexcept;

  bool TryGetBounds(std::int32_t glyph, GlyphBox& box) const;
  bool TryGetOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const;
  // Every point of a glyph in point order (on- and off-curve, composites placed), none for a
  // damaged glyph; what point matching and the variation readers work on.
  std::optional<std::vector<GlyphPunkt>> GlyphPoints(std::int32_t glyph) const;

  // The one report of a face whose budget is spent (kErschoepft), empty before.
  std::string Meldung() const;
  bool Erschoepft() const noexcept { return erschoepft_.load(std::memory_order_acquire); }
  // Points and charstring operations charged so far.
  std::int64_t VerbrauchtePunkte() const noexcept { return punkte_.load(std::memory_order_relaxed); }
  std::int64_t VerbrauchteOperationen() const noexcept { return operationen_.load(std::memory_order_relaxed); }

  const TrueTypeFont& Font() const noexcept { return *font_; }
  bool IstCff() const noexcept { return cff_; }

  // The interpreter's own types, defined in fonts/cff/.
  struct CffData;
  struct CharStringState;
  class BoundsAccumulator;

private:
  static std::shared_ptr<const GlyphBoundsReader> CreateCid(TrueTypeFont::Zeiger font, std::vector<std::uint8_t> table,
                                                            const Dict& topDict, std::vector<IndexEntry> charStrings,
                                                            std::vector<IndexEntry> globalSubrs);
  CharStringState NeuerZustand(std::int32_t glyph) const;
  void Interpret(std::int64_t start, std::int64_t length, BoundsAccumulator& acc, CharStringState& state,
                 int depth) const;
  void Seac(BoundsAccumulator& acc, double adx, double ady, std::int32_t baseCode, std::int32_t accentCode,
            int depth) const;
  enum class Art : int { Umriss = 0, Punkte = 1, Kasten = 2 };
  bool RunCff(std::int32_t glyph, BoundsAccumulator& acc, Art art) const;
  bool TryGetCffOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const;

  // Charges a finished request's cost when the glyph is new to this kind of request.
  void Berechne(Art art, std::int32_t glyph, std::int64_t punkte, std::int64_t operationen) const;

  struct Auftrag;
  struct Transform;
  struct Teil;
  struct Einfach;

  bool TryGetGlyfBounds(std::int32_t glyph, GlyphBox& box) const;
  bool FeedGlyf(std::int32_t glyph, Auftrag& a, const Transform& t, int depth) const;
  bool FeedSimpleGlyf(Einfach& g, Auftrag& a, const Transform& t) const;
  bool TryDecodeSimple(std::int64_t offset, std::int64_t length, std::int32_t contours, Einfach& g, Auftrag& a) const;
  void EmitContour(const std::vector<GlyphPunkt>& alle, const std::vector<std::uint8_t>& flags, std::int64_t erster,
                   std::int64_t letzter, Auftrag& a) const;
  bool FeedComposite(std::int64_t offset, std::int64_t length, Auftrag& a, const Transform& t, int depth) const;
  std::vector<Teil> ResolveComponents(std::int64_t offset, std::int64_t length, Auftrag& a, int depth) const;
  std::vector<GlyphPunkt> PunkteDerTeile(const std::vector<Teil>& teile, Auftrag& a, int depth) const;
  std::optional<std::vector<GlyphPunkt>> GlyphPoints(std::int32_t glyph, Auftrag& a, int depth) const;

  TrueTypeFont::Zeiger font_;
  bool cff_ = false;
  std::shared_ptr<const CffData> cffData_;
  // One bit per glyph and kind: charged already.
  std::unique_ptr<std::atomic<std::uint64_t>[]> bezahlt_;
  std::size_t bezahltWoerter_ = 0;
  mutable std::atomic<std::int64_t> punkte_{0};
  mutable std::atomic<std::int64_t> operationen_{0};
  mutable std::atomic<bool> erschoepft_{false};
};

}  // namespace varnek::fonts
