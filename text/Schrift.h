#pragma once
// The face of the UI's text stack: one parsed font with what the formatter and the drawing
// model ask of it (names, metrics as em fractions, outlines, colour glyphs, shaping, variable
// instances). Immutable apart from its caches and shared by every thread; always held by
// std::shared_ptr.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "basis/Bytespeicher.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/GlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/colour/ColorFont.h"
#include "fonts/colour/ColorFontV1.h"
#include "fonts/variable/VariableFont.h"
#include "text/Formungsspeicher.h"
#include "ui/graphics/BitmapSource.h"
#include "ui/graphics/GlyphRun.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::text {

// Turns the outline reader's callbacks into a path geometry; quadratic segments stay
// quadratic. Segments outside a figure are dropped.
class UmrissSammler final : public fonts::IQuadraticGlyphOutlineSink {
public:
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void QuadraticTo(double cx, double cy, double x, double y) override;
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override;
  void Close() override;
  // Closes an open figure; non-zero fill rule.
  std::shared_ptr<const ui::PathGeometry> Baue();
  bool FigurBegonnen() const noexcept { return begonnen_; }

private:
  ui::PathBuilder pfad_;
  bool offen_ = false;
  bool begonnen_ = false;
};

// Axis tag to value, ordinal order.
using Achswerte = fonts::VariableFont::Koordinaten;

// Decodes the image bytes of a colour bitmap glyph (PNG) into a bitmap; errors of kind
// DatenFehler or NichtUnterstuetztFehler mean no bitmap.
using Bilddecoder = std::function<std::shared_ptr<const ui::BitmapSource>(std::span<const std::uint8_t>)>;

class Schrift final : public ui::IGlyphTypeface, public std::enable_shared_from_this<Schrift> {
  struct Zugang {};

public:
  // Face number `index` of the font bytes (a single font, a collection, WOFF or WOFF2). The
  // face keeps the bytes' owner alive.
  static std::shared_ptr<Schrift> Laden(const basis::Bytespeicher& daten, std::int32_t index);
  static bool IstSammlung(std::span<const std::uint8_t> bytes) noexcept;
  // 1 for a single font; DatenFehler for a damaged collection header.
  static std::int32_t AnzahlInSammlung(std::span<const std::uint8_t> bytes);

  // The slot of the image decoders: empty until they fill it, and then no glyph has a bitmap.
  static void SetzeBilddecoder(Bilddecoder decoder);

  Schrift(Zugang, fonts::TrueTypeFont::Zeiger font, std::shared_ptr<const void> besitzer,
          const std::shared_ptr<const Schrift>& basis, const Achswerte* achswerte);
  ~Schrift() override;
  Schrift(const Schrift&) = delete;
  Schrift& operator=(const Schrift&) = delete;

  const fonts::TrueTypeFont::Zeiger& Font() const noexcept { return font_; }
  const std::u16string& Familie() const noexcept { return familie_; }
  const std::u16string& Schnitt() const noexcept { return schnitt_; }
  double Oberlaenge() const noexcept { return oberlaenge_; }
  double Unterlaenge() const noexcept { return unterlaenge_; }
  double Zeilenabstand() const noexcept { return zeilenabstand_; }
  std::int32_t Gewicht() const noexcept { return gewicht_; }
  std::int32_t Breite() const noexcept { return breite_; }
  bool Kursiv() const noexcept { return kursiv_; }
  // The face an instance was made from; the base owns its instances, so an instance names it
  // weakly and this is null once the base is gone (and for an ordinary face).
  std::shared_ptr<const Schrift> Basis() const { return basis_.lock(); }
  const Achswerte& GetAchswerte() const noexcept { return *achswerte_; }

  // IGlyphTypeface
  bool TryGetGlyphOutline(std::int32_t glyph, std::shared_ptr<const ui::PathGeometry>& outline) const override;
  bool TryGetFarbbild(std::int32_t glyph, double pixelJeEm, ui::Farbbild& bild) const override;
  double EinheitenJeEm() const override { return font_->UnitsPerEm(); }
  bool TryGetFarbebenen(std::int32_t glyph, std::vector<ui::Farbebene>& ebenen) const override;
  // A null list raises ArgumentNullFehler "ebenen".
  bool TryGetFarbebenen(std::int32_t glyph, std::vector<ui::Farbebene>* ebenen) const;

  bool KannZeichnen(char32_t codepoint) const;
  // Glyphs in visual order (richtung 0 left-to-right, 1 right-to-left), font units; Cluster
  // is the index of the code point. Shared with the cache: never changed by anyone.
  Glyphenfolge Forme(std::span<const char32_t> codepoints, std::int32_t richtung) const;

  // Colour glyphs: 0 no colour layers, 1 COLR version 0 with CPAL, 2 COLR version 1.
  std::int32_t Farbart() const;
  // Pixel sizes of the colour bitmap strikes, positive and ascending.
  const std::vector<std::int32_t>& Stufen() const;
  // The first strike at least `groesse`, else the largest; `stufen` is not empty.
  static std::int32_t Stufe(std::span<const std::int32_t> stufen, double groesse);
  bool HatFarbbild(std::int32_t glyph) const;

  // Variable fonts: the axes (of the base for an instance; empty for a static font).
  const std::vector<fonts::VariationAxis>& Achsen() const;
  // The face for axis values, clamped to the axes; this face when nothing differs from the
  // defaults or instancing fails.
  std::shared_ptr<const Schrift> Instanz(const Achswerte& achsen) const;
  Achswerte AchswerteFuer(std::int32_t gewicht, std::int32_t breite, bool kursiv) const;
  static double BreiteInProzent(std::int32_t breite) noexcept;
  static std::int32_t BreiteAusProzent(double prozent) noexcept;
  static constexpr std::size_t kHoechsteInstanzen = 64;

  // The outline cache holds at most this many bytes per face (points, verbs and a fixed
  // share per glyph), least recently used out: a hostile font's glyphs take megabytes each.
  static constexpr std::size_t kUmrissBytes = std::size_t{32} << 20;
  static constexpr std::size_t kUmrissGrundbytes = 256;
  std::size_t Umrissbytes() const;
  // The outline reader's one report of a face whose work budget is spent; empty before.
  std::string Umrissmeldung() const;

  // The shared empty geometry that stands for no outline.
  static const std::shared_ptr<const ui::PathGeometry>& LeereGeometrie();

private:
  struct Umrisstabelle;
  struct Bildeintrag {
    bool gefunden = false;
    ui::Farbbild bild;
  };
  using Ebenen = std::shared_ptr<const std::vector<ui::Farbebene>>;
  using Rohebenen = fonts::ColorFont::LayerMap;

  static std::span<const std::uint8_t> Tabelle(const fonts::TrueTypeFont& font, std::string_view tag);
  std::shared_ptr<const ui::PathGeometry> LeseUmriss(std::int32_t glyph) const;
  std::shared_ptr<const ui::PathGeometry> NotdefKasten() const;
  Glyphenfolge FormeNeu(const Codepunktfolge& codepoints, std::int32_t richtung) const;
  std::vector<std::int32_t> LiesStufen() const;
  Bildeintrag BaueFarbbild(std::int32_t glyph, std::int32_t stufe) const;
  Ebenen BaueFarbebenen(std::int32_t glyph) const;
  std::vector<fonts::VariationAxis> LiesAchsen() const;
  static std::shared_ptr<const ui::Brush> Pinsel(const fonts::ColorV1Fill& fill);
  static ui::Color Farbe(double r, double g, double b, double a) noexcept;
  static std::uint8_t Byte(double x) noexcept;

  fonts::TrueTypeFont::Zeiger font_;
  // Whoever keeps the font bytes alive (the array or the mapping of Laden).
  std::shared_ptr<const void> besitzer_;
  std::shared_ptr<const fonts::GlyphBoundsReader> leser_;
  mutable std::mutex sperre_;
  mutable Formungsspeicher formung_;
  std::unique_ptr<Umrisstabelle> umrisse_;

  std::u16string familie_, schnitt_;
  double oberlaenge_ = 0, unterlaenge_ = 0, zeilenabstand_ = 0;
  std::int32_t gewicht_ = 400, breite_ = 5;
  bool kursiv_ = false;
  std::weak_ptr<const Schrift> basis_;
  std::shared_ptr<const Achswerte> achswerte_;

  // Filled on first use; a race computes the same value twice and publishes one.
  mutable std::atomic<std::int32_t> farbart_{-1};
  mutable std::atomic<std::shared_ptr<const std::vector<std::int32_t>>> stufen_;
  mutable std::atomic<std::shared_ptr<const Rohebenen>> rohebenen_;
  mutable std::atomic<std::shared_ptr<const std::vector<fonts::VariationAxis>>> achsen_;

  mutable std::mutex bildSperre_;
  mutable std::unordered_map<std::uint64_t, Bildeintrag> bilder_;
  mutable std::mutex ebenenSperre_;
  mutable std::unordered_map<std::int32_t, Ebenen> ebenen_;
  mutable std::mutex instanzSperre_;
  mutable std::unordered_map<std::string, std::shared_ptr<const Schrift>> instanzen_;
};

}  // namespace varnek::text
