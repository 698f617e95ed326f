/*
 * Freezes a variable CFF2 font at one point of its design space and writes the result as a static
 * CFF font. Cff2Instancer normalizes the user's coordinates, derives the blend scalars from them
 * and interprets every glyph into an outline. Cff2StaticFontBuilder then encodes these outlines as
 * charstrings, assembles a CFF table around them and swaps it into a copy of the font, with
 * metrics adjusted to match. Outlines, widths and charset entries are matched by glyph index
 * throughout, so their order must not change.
 */
#include "fonts/cff/Cff2Instancer.h"

#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "fonts/SfntWriter.h"
#include "fonts/colour/ItemVariationStore.h"
#include "fonts/variable/GlyfReader.h"

namespace varnek::fonts {

namespace {

// Rounds half up, also below zero: 2.5 becomes 3 and -2.5 becomes -2. NaN gives 0, and values
// beyond 32 bits, infinities included, stop at the limits, because converting them directly would
// be undefined.
std::int32_t Gerundet(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::floor(v + 0.5);
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(r);
}

// The left edge of the outline as written (rounded points, curves by their extrema), rounded
// half up; 0 for a glyph without points.
std::int32_t LinkeKante(const Cff2GlyphOutline& o) {
  // x0 follows the current point, which a Curve command does not store as its start.
  double links = 0, x0 = 0;
  bool etwas = false;
  auto nimm = [&](double x) {
    links = etwas ? std::min(links, x) : x;
    etwas = true;
  };
  for (const auto& c : o.Commands) {
    if (c.Kind == Cff2PathKind::Close) continue;
    if (c.Kind != Cff2PathKind::Curve) {
      // Rounded the same way as in EncodeCharString, so the edge fits the written outline, not the
      // exact one.
      x0 = Cff2StaticFontBuilder::Round(c.Points[0]).x;
      nimm(x0);
      continue;
    }
    const double p0 = x0, p1 = Cff2StaticFontBuilder::Round(c.Points[0]).x,
                 p2 = Cff2StaticFontBuilder::Round(c.Points[1]).x, p3 = Cff2StaticFontBuilder::Round(c.Points[2]).x;
    nimm(p0);
    nimm(p3);
    // A Bezier curve stays within the hull of its four points, so it can pass its ends on the left
    // only if a control point lies left of both.
    if (std::min(p1, p2) < std::min(p0, p3)) {
      // A third of the derivative is a*t*t + b*t + k, and its roots are the extrema. For x values
      // 0, -100, -100, 0 this gives a = 0, b = 200, k = -100, hence t = 0.5 and a left edge of
      // -75.
      const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), k = p1 - p0;
      auto wert = [&](double t) {
        // The ends t = 0 and t = 1 have already been counted.
        if (t > 0 && t < 1) {
          const double u = 1 - t;
          nimm(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
        }
      };
      // With a near zero the equation is linear, and the quadratic formula would divide by almost
      // nothing.
      if (std::abs(a) < 1e-12) {
        if (std::abs(b) >= 1e-12) wert(-k / b);
      } else if (const double d = b * b - 4 * a * k; d >= 0) {
        wert((-b + std::sqrt(d)) / (2 * a));
        wert((-b - std::sqrt(d)) / (2 * a));
      }
    }
    x0 = p3;
  }
  return etwas ? Gerundet(links) : 0;
}

// False both for a missing table and for one that reaches outside the file; bytes is then left
// untouched. On success it is a view into the font's data, not a copy.
bool Tabelle(const TrueTypeFont& f, std::string_view tag, ByteSpan& bytes) {
  std::int32_t o = 0, l = 0;
  if (!f.TryGetTable(tag, o, l) || !Innerhalb(f.FontData(), o, l)) return false;
  bytes = f.FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
  return true;
}

}  // namespace

std::string Cff2InstanceResult::Text() const {
  return basis::Textform("Cff2InstanceResult").Feld("Glyphs", std::to_string(Glyphs.size()) + " Glyphen").Ende();
}

// Signed 16-bit fixed point with 14 fraction bits: 0x4000 is 1.0 and 0xC000 is -1.0.
double Cff2Instancer::F2Dot14(ByteSpan d, std::int64_t o) { return lesen::S16(d, o) / 16384.0; }

// Maps Min, Default and Max to -1, 0 and 1, scaling each side separately. For an axis of 100, 400,
// 900 the value 650 gives 250 / 500 = 0.5, 250 gives -0.5, and 1000 is clamped to 900 and gives 1.
double Cff2Instancer::NormalizeAxis(const VariationAxis& a, double v) {
  // no clamp is defined for reversed bounds
  if (!(a.Min <= a.Max)) throw basis::DatenFehler("fvar: Achse '" + a.Tag + "' hat Min > Max.");
  v = std::clamp(v, a.Min, a.Max);
  if (v < a.Default) return a.Default - a.Min == 0 ? 0.0 : -(a.Default - v) / (a.Default - a.Min);
  if (v > a.Default) return a.Max - a.Default == 0 ? 0.0 : (v - a.Default) / (a.Max - a.Default);
  return 0.0;
}

double Cff2Instancer::PiecewiseMap(double x, const std::vector<double>& from, const std::vector<double>& to) {
  if (from.empty()) return x;
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (std::abs(x - from[i]) < 1e-9) return to[i];
    if (x < from[i]) {
      if (i == 0) return x;
      // The divisor is positive: x has already passed from[i - 1] and lies below from[i].
      return to[i - 1] + (x - from[i - 1]) * (to[i] - to[i - 1]) / (from[i] - from[i - 1]);
    }
  }
  return to.back();
}

// Changes coords in place. Without an avar table they stay as they are; if the data breaks off,
// the axes mapped up to then keep their new values and the rest their old ones.
void Cff2Instancer::ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords) {
  std::int32_t o = 0, l = 0;
  if (!font.TryGetTable("avar", o, l) || o < 0) return;
  const ByteSpan d = font.FontData();
  const std::int64_t ende = static_cast<std::int64_t>(d.size());
  if (ende - o < 8) return;
  const std::int64_t achsen = lesen::U16(d, std::int64_t{o} + 6);
  std::int64_t p = std::int64_t{o} + 8;
  std::vector<double> von, nach;
  // Stops at the smaller of the two axis counts, so coords is never indexed past its end.
  for (std::int64_t j = 0; j < achsen && j < static_cast<std::int64_t>(coords.size()); ++j) {
    if (p + 2 > ende) return;
    const std::int64_t paare = lesen::U16(d, p);
    p += 2;
    if (p + 4 * paare > ende) return;
    von.resize(static_cast<std::size_t>(paare));
    nach.resize(static_cast<std::size_t>(paare));
    // Each pair is four bytes: the normalized input, then its replacement.
    for (std::int64_t k = 0; k < paare; ++k, p += 4) {
      von[static_cast<std::size_t>(k)] = F2Dot14(d, p);
      nach[static_cast<std::size_t>(k)] = F2Dot14(d, p + 2);
    }
    coords[static_cast<std::size_t>(j)] = PiecewiseMap(coords[static_cast<std::size_t>(j)], von, nach);
  }
}

// The result follows the order of axes, which the variation data relies on. An axis the user does
// not name takes its default and normalizes to 0; tags the font does not have are ignored.
std::vector<double> Cff2Instancer::NormalizeCoords(const TrueTypeFont& font, const std::vector<VariationAxis>& axes,
                                                   const VariableFont::Koordinaten& userCoords) {
  std::vector<double> c;
  c.reserve(axes.size());
  for (const auto& a : axes) {
    auto it = userCoords.find(a.Tag);
    c.push_back(NormalizeAxis(a, it != userCoords.end() ? it->second : a.Default));
  }
  // Comes last because the avar maps work on normalized values.
  ApplyAvar(font, c);
  return c;
}

Cff2InstanceResult Cff2Instancer::Instantiate(const TrueTypeFont::Zeiger& font,
                                              const VariableFont::Koordinaten& userCoords) {
  if (!font) throw basis::ArgumentNullFehler("font");
  std::int32_t o = 0, l = 0;
  if (!font->TryGetTable("CFF2", o, l) || o < 0) throw basis::DatenFehler("Keine CFF2-Tabelle.");
  if (!Innerhalb(font->FontData(), o, l)) throw basis::DatenFehler("CFF2-Tabelle jenseits der Datei.");
  const ByteSpan quelle = font->FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
  // Parsing and interpretation both use this copy, so the charstring positions in tabellen are
  // valid for it. It has to live until the last glyph has run.
  const std::vector<std::uint8_t> kopie(quelle.begin(), quelle.end());
  Cff2InstanceResult r;
  r.Coordinates = NormalizeCoords(*font, VariableFont::Axes(*font), userCoords);
  const Cff2Tables tabellen = Cff2Tables::Parse(kopie);
  const auto skalare = tabellen.VarStore.ComputeScalars(r.Coordinates);
  // Shared by all glyphs through the pointer, so the limit holds for the whole instance and not
  // for each glyph alone.
  std::int64_t budget = Cff2CharstringInterpreter::kMaxOperationenJeInstanz;
  r.Glyphs.reserve(tabellen.CharStrings.size());
  for (std::size_t g = 0; g < tabellen.CharStrings.size(); ++g)
    r.Glyphs.push_back(Cff2CharstringInterpreter(kopie, tabellen, skalare, &budget).Run(static_cast<std::int32_t>(g)));
  return r;
}

// Starts from the font's default widths and adds the HVAR delta for the instance's coordinates. A
// font without HVAR keeps the defaults.
std::vector<std::int32_t> Cff2StaticFontBuilder::Advances(const TrueTypeFont& font,
                                                          const Cff2InstanceResult& instance) {
  const std::size_t n = instance.Glyphs.size();
  std::vector<std::int32_t> breiten(n);
  for (std::size_t g = 0; g < n; ++g) breiten[g] = font.AdvanceWidth(static_cast<std::int32_t>(g));
  ByteSpan hvar;
  if (!Tabelle(font, "HVAR", hvar)) return breiten;
  // A damaged HVAR leaves the default advances.
  try {
    const std::int64_t speicher = lesen::U32(hvar, 4), karte = lesen::U32(hvar, 8);
    const auto store = ItemVariationStore::Parse(hvar, speicher, karte);
    const auto skalare = store.RegionScalars(instance.Coordinates);
    for (std::size_t g = 0; g < n; ++g) {
      const double delta = store.RowDelta(store.Row(static_cast<std::int64_t>(g)), skalare);
      // Advances are unsigned 16-bit values in hmtx. A width of 500 with a delta of 12.5 becomes
      // 513.
      breiten[g] = std::clamp(Gerundet(breiten[g] + delta), 0, 65535);
    }
  } catch (const basis::BereichFehler&) {
  } catch (const basis::DatenFehler&) {
  }
  return breiten;
}

// Keeps printable ASCII other than the space and the PostScript delimiters: "My Font (Bold)"
// becomes "MyFontBold". A name with nothing left gets a fixed substitute, so the Name INDEX never
// holds an empty entry.
std::string Cff2StaticFontBuilder::SanitizeName(const std::string& name) {
  std::string s;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 33 || u > 126) continue;
    if (std::string_view("()[]{}<>/%").find(c) != std::string_view::npos) continue;
    s.push_back(c);
  }
  return s.empty() ? "Instanced" : s;
}

// Big-endian, using the lowest offSize bytes of v.
void Cff2StaticFontBuilder::WriteOffset(std::vector<std::uint8_t>& out, std::uint32_t v, int offSize) {
  for (int k = offSize - 1; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// Always uses the five-byte form, even where a shorter one exists. BuildCff depends on this
// constant length to work out offsets before it knows their values.
void Cff2StaticFontBuilder::WriteDictInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  out.push_back(29);
  WriteOffset(out, static_cast<std::uint32_t>(v), 4);
}

// Layout: count, offset size, one offset more than there are items, then the data. Offsets count
// from the byte before the data and so start at 1. Items of 3 and 2 bytes give offsets 1, 4, 6.
std::vector<std::uint8_t> Cff2StaticFontBuilder::EncodeIndex(const std::vector<std::vector<std::uint8_t>>& items) {
  std::vector<std::uint8_t> b;
  WriteOffset(b, static_cast<std::uint32_t>(items.size()), 2);
  // An empty INDEX consists of the two-byte count alone.
  if (items.empty()) return b;
  std::uint64_t letztes = 1;
  for (const auto& i : items) letztes += i.size();
  // The last offset is the largest, so it decides the width for all of them.
  const int offSize = letztes < 256 ? 1 : letztes <= 65535 ? 2 : letztes <= 16777215 ? 3 : 4;
  b.push_back(static_cast<std::uint8_t>(offSize));
  std::uint32_t o = 1;
  WriteOffset(b, o, offSize);
  for (const auto& i : items) WriteOffset(b, o += static_cast<std::uint32_t>(i.size()), offSize);
  for (const auto& i : items) b.insert(b.end(), i.begin(), i.end());
  return b;
}

// Format 0 with one string id per glyph; glyph 0 is implied and not listed. Ids 0 to 390 are CFF's
// standard strings, so glyph 1 gets 391, the first entry of the font's own String INDEX, where
// BuildCff puts "g1".
std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildCharset(std::size_t n) {
  std::vector<std::uint8_t> b{0};
  for (std::size_t g = 1; g < n; ++g) WriteOffset(b, static_cast<std::uint32_t>(390 + g) & 0xFFFF, 2);
  return b;
}

// In a DICT the operands precede their operator: 15 is charset, 17 CharStrings and 18 Private,
// which takes a size and an offset. The size is 0, so the private dict is empty and its defaults
// apply.
std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildTopDict(std::int32_t charset, std::int32_t charStrings,
                                                              std::int32_t privat) {
  std::vector<std::uint8_t> b;
  WriteDictInt(b, charset);
  b.push_back(15);
  WriteDictInt(b, charStrings);
  b.push_back(17);
  WriteDictInt(b, 0);
  WriteDictInt(b, privat);
  b.push_back(18);
  return b;
}

Cff2Point Cff2StaticFontBuilder::Round(Cff2Point p) {
  return {static_cast<double>(Gerundet(p.x)), static_cast<double>(Gerundet(p.y))};
}

// Picks the shortest form. From -107 to 107 one byte holds v + 139, so 0 is 139. Up to 1131 either
// way two bytes are used: 1000 becomes 250, 124, since 3 * 256 + 124 + 108 = 1000. The prefix 28
// opens a 16-bit integer.
void Cff2StaticFontBuilder::EncodeNumber(std::vector<std::uint8_t>& out, std::int32_t v) {
  if (v >= -107 && v <= 107) {
    out.push_back(static_cast<std::uint8_t>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    out.push_back(static_cast<std::uint8_t>(247 + (v - 108) / 256));
    out.push_back(static_cast<std::uint8_t>((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    out.push_back(static_cast<std::uint8_t>(251 + (-v - 108) / 256));
    out.push_back(static_cast<std::uint8_t>((-v - 108) % 256));
  } else if (v >= -32768 && v <= 32767) {
    out.push_back(28);
    WriteOffset(out, static_cast<std::uint32_t>(v) & 0xFFFF, 2);
  } else {
    out.push_back(255);
    WriteOffset(out, static_cast<std::uint32_t>(v) & 0xFFFF, 2);
    out.push_back(0);
    out.push_back(0);
  }
}

// Writes unhinted Type 2 code without subroutines. A width of 500 with a move to (10, 20) and a
// line to (15, 20) becomes: 500 10 20 rmoveto, 5 0 rlineto, endchar.
std::vector<std::uint8_t> Cff2StaticFontBuilder::EncodeCharString(const Cff2GlyphOutline& outline, std::int32_t width) {
  std::vector<std::uint8_t> b;
  Cff2Point letzter{0, 0};
  bool bewegt = false;
  auto delta = [&](Cff2Point p) {
    // Deltas between rounded absolute points: no rounding error accumulates. They are
    // taken in 64 bits and written like any value beyond the 16-bit range.
    EncodeNumber(b, static_cast<std::int32_t>(static_cast<std::int64_t>(p.x) - static_cast<std::int64_t>(letzter.x)));
    EncodeNumber(b, static_cast<std::int32_t>(static_cast<std::int64_t>(p.y) - static_cast<std::int64_t>(letzter.y)));
    letzter = p;
  };
  for (const auto& c : outline.Commands) {
    switch (c.Kind) {
      case Cff2PathKind::MoveTo:
        // The width is an additional first operand of the first move. CFF stores it relative to
        // nominalWidthX, which is 0 by default with an empty private dict, so the plain advance is
        // right.
        if (!bewegt) EncodeNumber(b, width);
        bewegt = true;
        delta(Round(c.Points[0]));
        b.push_back(21);
        break;
      case Cff2PathKind::LineTo:
        delta(Round(c.Points[0]));
        b.push_back(5);
        break;
      case Cff2PathKind::Curve:
        // Each point is relative to the one before it, controls included, which works because
        // delta moves letzter along every time.
        for (int i = 0; i < 3; ++i) delta(Round(c.Points[static_cast<std::size_t>(i)]));
        b.push_back(8);
        break;
      // Type 2 closes a contour by itself at the next move or at endchar.
      case Cff2PathKind::Close: break;
    }
  }
  // A glyph without a move, such as a space, still needs its width; here endchar carries it.
  if (!bewegt) EncodeNumber(b, width);
  b.push_back(14);
  return b;
}

// Lays out header, Name, Top DICT, String and global subroutine INDEX, charset and CharStrings in
// that order. The Top DICT holds offsets to parts behind it, so all sizes are settled before it is
// written.
std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildCff(const Cff2InstanceResult& instance,
                                                          const std::vector<std::int32_t>& widths,
                                                          const std::string& name) {
  const std::size_t n = instance.Glyphs.size();
  std::vector<std::vector<std::uint8_t>> charStrings, namen;
  charStrings.reserve(n);
  for (std::size_t g = 0; g < n; ++g) charStrings.push_back(EncodeCharString(instance.Glyphs[g], widths.at(g)));
  // Names start at glyph 1 to line up with the string ids from BuildCharset.
  for (std::size_t g = 1; g < n; ++g) {
    std::string s = "g";
    s += std::to_string(g);
    namen.emplace_back(s.begin(), s.end());
  }
  const std::string psName = SanitizeName(name);
  const auto nameIndex = EncodeIndex({std::vector<std::uint8_t>(psName.begin(), psName.end())});
  const auto stringIndex = EncodeIndex(namen);
  // Empty, as the outlines were recorded with all subroutine calls already carried out.
  const auto gsubrIndex = EncodeIndex({});
  const auto charset = BuildCharset(n);
  const auto csIndex = EncodeIndex(charStrings);
  // Every Top DICT integer takes five bytes: its size is known before its values.
  const std::size_t topGroesse = EncodeIndex({BuildTopDict(0, 0, 0)}).size();
  // The 4 is the header length. The order of the sum must match the order in which the parts are
  // appended below.
  const std::size_t charsetO = 4 + nameIndex.size() + topGroesse + stringIndex.size() + gsubrIndex.size();
  const std::size_t csO = charsetO + charset.size(), privatO = csO + csIndex.size();
  // Offsets are written as signed 32-bit DICT integers. privatO is the largest, so checking it
  // covers the others.
  if (privatO > 0x7FFFFFFF) throw basis::DatenFehler("CFF2: die Instanz ist zu gross fuer eine CFF-Tabelle.");
  std::vector<std::uint8_t> t = {1, 0, 4, 1};
  t.reserve(privatO);
  for (const auto* teil : {&nameIndex}) t.insert(t.end(), teil->begin(), teil->end());
  const auto top = EncodeIndex({BuildTopDict(static_cast<std::int32_t>(charsetO), static_cast<std::int32_t>(csO),
                                             static_cast<std::int32_t>(privatO))});
  for (const auto* teil : {&top, &stringIndex, &gsubrIndex, &charset, &csIndex})
    t.insert(t.end(), teil->begin(), teil->end());
  return t;
}

std::vector<std::uint8_t> Cff2StaticFontBuilder::Build(const TrueTypeFont& font, const Cff2InstanceResult& instance) {
  const std::size_t n = instance.Glyphs.size();
  const auto breiten = Advances(font, instance);
  // Name record 6 is the PostScript name. Characters outside ASCII become spaces here, which
  // SanitizeName later drops.
  const auto ps = font.ReadNameRecord(6);
  std::string name = "Instanced";
  if (ps) {
    name.clear();
    for (char16_t c : *ps) name.push_back(c < 128 ? static_cast<char>(c) : ' ');
  }
  const auto cff = BuildCff(instance, breiten, name);

  // Every table but the variation tables is kept; hmtx carries the instance's advances and
  // left side bearings, hhea the new metric count.
  std::vector<SfntWriter::Tabelle> tabellen;
  const ByteSpan d = font.FontData();
  for (const auto& [tag, ort] : font.Tables()) {
    if (tag == "CFF2" || tag == "CFF " || GlyfReader::IstVariationstabelle(tag)) continue;
    // A table that reaches outside the file is left out instead of failing the whole build.
    if (ort.offset < 0 || !Innerhalb(d, ort.offset, ort.length)) continue;
    const ByteSpan b = d.subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
    std::vector<std::uint8_t> kopie(b.begin(), b.end());
    if (tag == "hmtx") {
      std::vector<std::int32_t> lsb(n);
      // The outlines have moved, so the side bearings are measured anew from each glyph.
      for (std::size_t g = 0; g < n; ++g) lsb[g] = LinkeKante(instance.Glyphs[g]);
      kopie = GlyfReader::BuildHmtx(breiten, lsb);
    } else if (tag == "hhea" && kopie.size() >= 36 && font.HatTabelle("hmtx")) {
      // The last field of hhea is the number of full metrics in hmtx. It is touched only if the
      // font has an hmtx table to rebuild, and capped to what 16 bits can hold.
      SchreibeU16(kopie, 34, static_cast<std::uint32_t>(std::min<std::size_t>(n, 65535)));
    }
    tabellen.emplace_back(tag, std::move(kopie));
  }
  tabellen.emplace_back("CFF ", cff);
  // This sfnt version marks a font with CFF outlines; the TrueType one would make readers look for
  // glyf.
  return SfntWriter::Write(0x4F54544F, tabellen);
}

}  // namespace varnek::fonts
