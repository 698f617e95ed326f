#pragma once
// 8-bit coverage masks of glyphs at a scale and a quarter-pixel horizontal step, kept up to a
// byte budget and evicted least recently used first.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/graphics/Akkumulator.h"
#include "ui/graphics/GlyphRun.h"
#include "ui/graphics/Konturen.h"

namespace varnek::ui {

struct GlyphSchluessel {
  std::shared_ptr<const IGlyphTypeface> Schrift;
  std::int32_t Glyphe = 0;
  double Sx = 0;
  double Sy = 0;
  std::int32_t StufeX = 0;

  bool operator==(const GlyphSchluessel& o) const {
    return Schrift == o.Schrift && Glyphe == o.Glyphe && GleichOderNaN(Sx, o.Sx) && GleichOderNaN(Sy, o.Sy) &&
           StufeX == o.StufeX;
  }
  std::int32_t Hash() const;
  std::string Text() const;
};

struct GlyphMaske {
  std::vector<std::uint8_t> Maske;
  // Top-left pixel relative to the pixel the glyph origin falls on.
  std::int32_t X = 0, Y = 0;
  std::int32_t Breite = 0, Hoehe = 0;
  // Wider or higher than 512 pixels: no mask, the caller fills the outline.
  bool ZuGross = false;
  GlyphSchluessel Schluessel;
};

class Glyphencache {
public:
  static constexpr std::int64_t Eintragskosten = 128;

  explicit Glyphencache(std::int64_t budget);

  // None when the glyph is to be filled from its outline instead (em above 256 pixels,
  // bounds above 512). The answer is valid until the next call.
  const GlyphMaske* Hole(const std::shared_ptr<const IGlyphTypeface>& schrift, std::int32_t glyphe, double sx,
                         double sy, std::int32_t stufeX);
  GlyphMaske Rastere(const GlyphSchluessel& schluessel);
  void Leere();

  std::int64_t Budget() const { return budget_; }
  std::int64_t Kosten() const { return kosten_; }
  std::size_t Anzahl() const { return eintraege_.size(); }

private:
  struct Streuung {
    std::size_t operator()(const GlyphSchluessel& s) const { return static_cast<std::uint32_t>(s.Hash()); }
  };

  std::unordered_map<GlyphSchluessel, std::list<GlyphMaske>::iterator, Streuung> eintraege_;
  std::list<GlyphMaske> reihenfolge_;
  Akkumulator akkumulator_;
  Konturen konturen_;
  std::vector<float> zeile_ = std::vector<float>(64);
  std::int64_t budget_;
  std::int64_t kosten_ = 0;
  GlyphMaske einmal_;  // a mask larger than the whole budget, used once
};

}  // namespace varnek::ui
