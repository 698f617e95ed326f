/*
 * Turns Arabic code points into glyphs, with or without positions, in one of two ways. If the font
 * has a GSUB or GPOS engine, MitMotoren runs the font's lookups stage by stage. Otherwise Forme
 * picks joining forms and ligatures from tables read beforehand, and ShapePositionedTracked places
 * the marks itself. On both ways the tracking list receives, for each glyph, the index of the code
 * point it came from. The tables are constant once read and shared between shapers.
 */
#include "text/shaping/ArabicShaper.h"

#include "basis/Fehler.h"
#include "text/shaping/GlyphKerning.h"
#include "text/shaping/GposEngine.h"
#include "text/shaping/GsubEngine.h"
#include "text/shaping/LayoutLesen.h"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/Skripttags.h"
#include "text/shaping/TextShaper.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/ScriptItemizer.h"

namespace varnek::text {

using namespace layout;

namespace {
// Indexed by form number minus one: 1 isol, 2 init, 3 medi, 4 fina. The stage order 1, 4, 3, 2
// below therefore runs isol, fina, medi, init.
constexpr std::string_view kFormTags[4] = {"isol", "init", "medi", "fina"};

// Each group is one stage: its lookups run together in lookup order, after those of the
// group before. The joining forms are four stages, each on the characters of its form.
constexpr std::string_view kVorne[] = {"ccmp", "locl"};
// A stage of its own after the forms, so these ligatures are matched against glyphs that already
// have their joining form.
constexpr std::string_view kRlig[] = {"rlig"};
constexpr std::string_view kCalt[] = {"rclt", "calt"};
constexpr std::string_view kLiga[] = {"liga", "clig", "mset"};
constexpr std::string_view kGpos[] = {"curs", "kern", "mark", "mkmk", "dist", "abvm", "blwm"};
// form numbers of JoiningForm, in the stage order
constexpr int kFormFolge[4] = {1, 4, 3, 2};
}  // namespace

// Returns false only when the font has neither engine, and then neither `tracking` nor `aus` has
// been touched, so the caller can start over with Forme. With GPOS alone the glyphs stay nominal.
bool ArabicShaper::MitMotoren(std::span<const char32_t> codepoints, std::vector<std::int32_t>* tracking,
                              std::vector<ShapedGlyph>& aus, bool positionieren) const {
  GsubEngine* gsub = MotorSpeicher::Gsub(font_);
  GposEngine* gpos = MotorSpeicher::Gpos(font_);
  if (!gsub && !gpos) return false;
  const layout::Skriptwahl wahl = Skripttags::Von(Schrift::Arabic);
  std::vector<std::int32_t> spur;
  std::vector<std::int32_t> ids = TextShaper::Nominal(codepoints, *font_, spur);
  // One entry per glyph; -1 stands for no ligature component.
  std::vector<std::int32_t> komponenten(ids.size(), -1);
  if (gsub) {
    const auto formen = ArabicJoiner::Join(codepoints);
    // Bit 0 is set for every glyph and bits 1 to 4 mark its form. A medial glyph (form 3) gets 1 |
    // 8 = 9, so it takes part in the general stages with mask 1 and in the "medi" stage with mask
    // 8. The form is looked up through `spur`, since the forms are counted by code point and the
    // masks by glyph.
    std::vector<std::uint32_t> masken(ids.size(), 1u);
    for (std::size_t k = 0; k < ids.size(); ++k)
      if (const auto form = static_cast<int>(formen[static_cast<std::size_t>(spur[k])]); form >= 1 && form <= 4)
        masken[k] |= 1u << form;
    // The lists are handed over by pointer because they must stay in step with `ids` when a
    // substitution changes the number of glyphs; `spur` and `komponenten` are read again after the
    // last stage.
    const GsubEngine::Spuren spuren{&spur, &masken, &komponenten};
    gsub->ApplyLookups(ids, spuren, gsub->LookupsOf(kVorne, wahl), 1u);
    for (int form : kFormFolge) {
      const std::string_view tag = kFormTags[form - 1];
      gsub->ApplyLookups(ids, spuren, gsub->LookupsOf({&tag, 1}, wahl), 1u << form);
    }
    gsub->ApplyLookups(ids, spuren, gsub->LookupsOf(kRlig, wahl), 1u);
    gsub->ApplyLookups(ids, spuren, gsub->LookupsOf(kCalt, wahl), 1u);
    gsub->ApplyLookups(ids, spuren, gsub->LookupsOf(kLiga, wahl), 1u);
  }
  // Appended, not assigned: entries already in the caller's list stay in front.
  if (tracking) tracking->insert(tracking->end(), spur.begin(), spur.end());
  aus.clear();
  aus.reserve(ids.size());
  for (std::int32_t id : ids) aus.push_back({id, font_->AdvanceWidth(id), 0, 0, 0});
  // ShapeTracked stops here because it needs only the glyph numbers. Without GPOS the glyphs keep
  // their plain advances.
  if (!positionieren || !gpos) return true;
  GlyphKerning::Kerne(aus, *font_, true, gpos);
  aus = gpos->Apply(aus, true, kGpos, wahl, komponenten);
  // marks take no room, whatever their advance in the font
  for (ShapedGlyph& x : aus)
    if (gpos->IsMark(x.Glyph)) x.XAdvance = 0;
  return true;
}

ArabicShaper::ArabicShaper(Font font, std::shared_ptr<const Tabellen> tabellen)
    : font_(std::move(font)), tabellen_(std::move(tabellen)) {
  if (!font_) throw basis::ArgumentNullFehler("font");
  // Empty tables replace missing ones, so the other methods can use `tabellen_` without a null
  // check.
  if (!tabellen_) tabellen_ = std::make_shared<const Tabellen>();
}

std::shared_ptr<const ArabicShaper::Tabellen> ArabicShaper::ReadTables(const fonts::TrueTypeFont& font,
                                                                       std::shared_ptr<const MarkPositioning> marken) {
  auto t = std::make_shared<Tabellen>();
  // The map for form n lies at index n - 1, which is how Forme looks it up.
  for (int i = 0; i < 4; ++i) t->formen[i] = ReadSingleSubst(font, kFormTags[i]);
  t->ligaturen = GlyphSubstitution::Build(font, {"rlig", "liga"}, Skripttags::Von(Schrift::Arabic));
  t->marken = std::move(marken);
  t->klassen = GposEngine::ReadGdefClasses(font);
  return t;
}

// Reads the tables anew at each call; Gespeichert keeps them in the font's entry instead.
ArabicShaper ArabicShaper::For(const Font& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return ArabicShaper(font, ReadTables(*font, MarkPositioning::Build(*font)));
}

// Reads the tables once per entry and keeps the outcome, good or bad. A DatenFehler is stored and
// thrown again at each later call without another read. Any other exception leaves
// `arabischGelesen` unset, so the next call tries again.
ArabicShaper ArabicShaper::Gespeichert(const Font& font) {
  auto marken = MotorSpeicher::Marken(font);
  MotorSpeicher::Eintrag& e = MotorSpeicher::Hole(font);
  if (!e.arabischGelesen) {
    try {
      e.arabisch = ReadTables(*font, std::move(marken));
    } catch (const basis::DatenFehler&) {
      e.arabischFehler = std::current_exception();
    }
    e.arabischGelesen = true;
  }
  if (e.arabischFehler) std::rethrow_exception(e.arabischFehler);
  // The entry holds the tables without their type, so nothing but Tabellen may be stored in
  // `arabisch`; the cast does not check it.
  return ArabicShaper(font, std::static_pointer_cast<const Tabellen>(e.arabisch));
}

std::vector<std::int32_t> ArabicShaper::ReadCoverageList(ByteSpan d, std::int64_t o, Ausdehnung& budget) {
  return CoverageListe(d, o, budget);
}

// `s` is the subtable's position in `d`, and the coverage offset at s + 2 counts from there.
// Formats other than 1 and 2 add nothing. A glyph already in the map is overwritten, so the
// subtable read last wins.
void ArabicShaper::ReadSingleSubstTable(ByteSpan d, std::int64_t s, FormKarte& karte, Ausdehnung& budget) {
  budget.Nimm(1);
  std::uint16_t format = U16(d, s);
  if (format != 1 && format != 2) return;
  auto glyphen = ReadCoverageList(d, s + U16(d, s + 2), budget);
  if (format == 1) {
    std::int32_t delta = U16(d, s + 4);
    // The delta is read unsigned and the sum wraps at 65536, which also covers negative deltas: -3
    // is stored as 65533, and glyph 100 gives 65633 & 0xFFFF = 97.
    for (std::int32_t g : glyphen) karte[g] = (g + delta) & 0xFFFF;
    return;
  }
  std::uint32_t anzahl = U16(d, s + 4);
  // The i-th covered glyph takes the i-th substitute, so index 3 is read at s + 12. The shorter of
  // the two lists ends the loop, and covered glyphs beyond it get no entry.
  for (std::uint32_t i = 0; i < anzahl && i < glyphen.size(); ++i)
    karte[glyphen[i]] = U16(d, s + 6 + 2 * std::int64_t{i});
}

// A font without GSUB gives an empty map, which leaves the nominal glyphs in place. Each tag
// starts with a fresh budget.
ArabicShaper::FormKarte ArabicShaper::ReadSingleSubst(const fonts::TrueTypeFont& font, std::string_view tag) {
  FormKarte karte;
  std::int64_t g = TabellenOffset(font, "GSUB");
  if (g < 0) return karte;
  ByteSpan d = font.FontData();
  Ausdehnung budget;
  try {
    const auto erlaubt = ErlaubteRecords(d, g, Skripttags::Von(Schrift::Arabic));
    // Lookup type 1 is single substitution and type 7 its extension form; only features allowed
    // for the Arabic script are followed.
    Subtabellen(
        d, g, 1, 7, [&](std::string_view t) { return t == tag; }, budget,
        [&](std::int64_t sub) { ReadSingleSubstTable(d, sub, karte, budget); }, &erlaubt);
  } catch (const basis::BereichFehler&) {
    // a read past the data: the map keeps what was read
  }
  return karte;
}

std::vector<std::int32_t> ArabicShaper::ShapeTracked(const std::vector<char32_t>* codepoints,
                                                     std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapeTracked(std::span<const char32_t>(*codepoints), tracking);
}

std::vector<std::int32_t> ArabicShaper::ShapeTracked(std::span<const char32_t> codepoints,
                                                     std::vector<std::int32_t>* tracking) const {
  std::vector<ShapedGlyph> g;
  // Positions are not asked for, so kerning and mark placement are skipped.
  if (MitMotoren(codepoints, tracking, g, false)) {
    std::vector<std::int32_t> ids;
    ids.reserve(g.size());
    for (const ShapedGlyph& x : g) ids.push_back(x.Glyph);
    return ids;
  }
  return Forme(codepoints, tracking, nullptr);
}

// Each code point gives exactly one glyph before ligatures are formed, so an index into `glyphen`
// is also an index into `codepoints`.
std::vector<std::int32_t> ArabicShaper::Forme(std::span<const char32_t> codepoints, std::vector<std::int32_t>* tracking,
                                              std::vector<std::int32_t>* komponente) const {
  auto formen = ArabicJoiner::Join(codepoints);
  std::vector<std::int32_t> glyphen;
  glyphen.reserve(codepoints.size());
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    std::int32_t g = font_->GidForCodepoint(codepoints[i]);
    auto form = static_cast<int>(formen[i]);
    if (form >= 1 && form <= 4) {
      const FormKarte& karte = tabellen_->formen[form - 1];
      // A glyph without an entry for its form keeps its nominal shape.
      if (auto it = karte.find(g); it != karte.end()) g = it->second;
    }
    glyphen.push_back(g);
  }
  if (tabellen_->ligaturen) {
    std::vector<std::int32_t> aus;
    for (const auto& run : tabellen_->ligaturen->Apply(glyphen, tabellen_->klassen, komponente)) {
      aus.push_back(run.Glyph);
      // A ligature is tracked by the first of its parts: one made from glyphs 2 and 3 reports 2.
      if (tracking) tracking->push_back(run.FirstIndex);
    }
    return aus;
  }
  if (tracking)
    for (std::size_t i = 0; i < glyphen.size(); ++i) tracking->push_back(static_cast<std::int32_t>(i));
  // Without ligatures no mark belongs to a component, but the caller still reads one entry per
  // glyph.
  if (komponente) komponente->assign(glyphen.size(), -1);
  return glyphen;
}

std::vector<ShapedGlyph> ArabicShaper::ShapePositionedTracked(const std::vector<char32_t>* codepoints,
                                                              std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapePositionedTracked(std::span<const char32_t>(*codepoints), tracking);
}

std::vector<ShapedGlyph> ArabicShaper::ShapePositionedTracked(std::span<const char32_t> codepoints,
                                                              std::vector<std::int32_t>* tracking) const {
  std::vector<ShapedGlyph> mitMotoren;
  if (MitMotoren(codepoints, tracking, mitMotoren, true)) return mitMotoren;
  std::vector<std::int32_t> komponente;
  auto ids = Forme(codepoints, tracking, &komponente);
  std::vector<ShapedGlyph> g;
  g.reserve(ids.size());
  for (std::int32_t id : ids) g.push_back({id, font_->AdvanceWidth(id), 0, 0, 0});
  const MarkPositioning* marken = tabellen_->marken.get();
  if (!marken) return g;
  // the last glyph that is no mark: each mark attaches to it, found in one pass
  std::size_t b = 0;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (!marken->IstMarke(g[i].Glyph)) {
      // Stored one higher than the index so that 0 can mean no base yet: a base at index 0 gives b
      // = 1 and is read as g[b - 1].
      b = i + 1;
      continue;
    }
    std::int32_t dx, dy;
    // A mark before any base keeps its zero offset. The component entry tells TryOffset which part
    // of a ligature the mark belongs to.
    if (b > 0 && marken->TryOffset(g[b - 1].Glyph, g[i].Glyph, dx, dy, komponente[i])) {
      g[i].XOffset = dx;
      g[i].YOffset = dy;
    }
    // a mark on a mark: the font's "mkmk" anchors, from where the mark below now sits
    if (i > 0 && marken->IstMarke(g[i - 1].Glyph) && marken->TryMarkOffset(g[i - 1].Glyph, g[i].Glyph, dx, dy)) {
      // Replaces the offset from the base. The pass must run forwards, since the mark before has
      // to be placed already: if it sits at 40 and dx is 5, this one lands at 45.
      g[i].XOffset = g[i - 1].XOffset + dx;
      g[i].YOffset = g[i - 1].YOffset + dy;
    }
  }
  return g;
}

}  // namespace varnek::text
