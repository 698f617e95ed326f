#pragma once
// Laid-out text: lines of glyph runs and the per-code-point data that carets, hit tests and
// selections read. Immutable after construction (except each run's drawing cache), so the
// queries may run on any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/graphics/GlyphRun.h"
#include "ui/graphics/Point.h"
#include "ui/graphics/Rect.h"

namespace varnek::text {

class Schrift;

// The glyph arrays of the runs of one line, one after the other in one allocation of fixed
// capacity (so the runs' views stay valid while it fills). Never changed once the runs are made.
class Glyphenblock {
public:
  explicit Glyphenblock(std::size_t kapazitaet);
  Glyphenblock(const Glyphenblock&) = delete;
  Glyphenblock& operator=(const Glyphenblock&) = delete;

  // Beyond the capacity raises InvalidOperation.
  void Anhaengen(std::int32_t glyph, ui::Point position, std::int32_t cluster);
  std::size_t Anzahl() const noexcept { return anzahl_; }
  std::span<const std::int32_t> Glyphen() const noexcept { return {glyphen_, anzahl_}; }
  std::span<const ui::Point> Positionen() const noexcept { return {positionen_, anzahl_}; }
  std::span<const std::int32_t> Cluster() const noexcept { return {cluster_, anzahl_}; }

private:
  std::unique_ptr<std::byte[]> speicher_;
  ui::Point* positionen_ = nullptr;
  std::int32_t* glyphen_ = nullptr;
  std::int32_t* cluster_ = nullptr;
  std::size_t kapazitaet_ = 0, anzahl_ = 0;
};

// Glyphs of one face, size, section and bidi level, in visual order.
class GlyphenLauf {
public:
  GlyphenLauf(std::shared_ptr<const text::Schrift> schrift, double groesse, std::vector<std::int32_t> glyphen,
              std::vector<ui::Point> positionen, std::vector<std::int32_t> cluster, double x, double breite,
              std::int32_t kennung);
  // The glyphs [von, von + anzahl) of a block shared with other runs.
  GlyphenLauf(std::shared_ptr<const text::Schrift> schrift, double groesse, std::shared_ptr<const Glyphenblock> block,
              std::size_t von, std::size_t anzahl, double x, double breite, std::int32_t kennung);
  GlyphenLauf(GlyphenLauf&&) noexcept = default;
  GlyphenLauf& operator=(GlyphenLauf&&) noexcept = default;

  const std::shared_ptr<const text::Schrift>& Schrift() const noexcept { return schrift_; }
  double Groesse() const noexcept { return groesse_; }
  std::span<const std::int32_t> Glyphen() const noexcept { return glyphen_; }
  // x from the run's start, y below the baseline.
  std::span<const ui::Point> Positionen() const noexcept { return positionen_; }
  // The layout code point each glyph's cluster begins at.
  std::span<const std::int32_t> Cluster() const noexcept { return cluster_; }
  // Relative to the line's X.
  double X() const noexcept { return x_; }
  double Breite() const noexcept { return breite_; }
  std::int32_t Kennung() const noexcept { return kennung_; }

  // The run as a glyph run at this baseline origin; the last four are kept, so redrawing at
  // an unchanged origin returns the same object. UI thread only.
  std::shared_ptr<const ui::GlyphRun> AlsGlyphRun(ui::Point origin) const;
  // Takes the other run's kept glyph runs when face, size, glyphs and positions are the same
  // bits and this run has none yet: a layout made again after a small change then draws its
  // unchanged lines with the old objects. UI thread only.
  void TeileZeichnung(const GlyphenLauf& alt) const;

private:
  struct Ring {
    std::array<std::shared_ptr<const ui::GlyphRun>, 4> Laeufe;
    std::int32_t Zaehler = 0;
  };

  std::shared_ptr<const text::Schrift> schrift_;
  double groesse_;
  std::shared_ptr<const Glyphenblock> block_;
  std::span<const std::int32_t> glyphen_;
  std::span<const ui::Point> positionen_;
  std::span<const std::int32_t> cluster_;
  double x_;
  double breite_;
  std::int32_t kennung_;
  // Shared between the runs of successive layouts that hold the same glyphs.
  mutable std::shared_ptr<Ring> ring_;
};

class TextZeile {
public:
  TextZeile(std::vector<GlyphenLauf> laeufe, double x, double oben, double grundlinie, double hoehe, double breite,
            std::int32_t beginn, std::int32_t anzahl, bool rechtsNachLinks);

  // Visual order, left to right.
  const std::vector<GlyphenLauf>& Laeufe() const noexcept { return laeufe_; }
  double X() const noexcept { return x_; }
  double Oben() const noexcept { return oben_; }
  double Grundlinie() const noexcept { return grundlinie_; }
  double Hoehe() const noexcept { return hoehe_; }
  // Without trailing whitespace; the available width when justified.
  double Breite() const noexcept { return breite_; }
  std::int32_t Beginn() const noexcept { return beginn_; }
  // With trailing whitespace and, on a paragraph's last line, the break.
  std::int32_t Anzahl() const noexcept { return anzahl_; }
  bool RechtsNachLinks() const noexcept { return rechtsNachLinks_; }

private:
  std::vector<GlyphenLauf> laeufe_;
  double x_, oben_, grundlinie_, hoehe_, breite_;
  std::int32_t beginn_, anzahl_;
  bool rechtsNachLinks_;
};

class TextLayout {
public:
  TextLayout(std::vector<TextZeile> zeilen, double breite, double hoehe, std::int32_t anzahl,
             std::vector<double> kanteLinks, std::vector<double> kanteRechts, std::vector<bool> rechtsNachLinks,
             std::vector<bool> graphemanfaenge, std::vector<bool> harteUmbrueche, std::vector<std::int32_t> utf16VonCp,
             std::vector<std::int32_t> cpVonUtf16);

  const std::vector<TextZeile>& Zeilen() const noexcept { return zeilen_; }
  double Breite() const noexcept { return breite_; }
  double Hoehe() const noexcept { return hoehe_; }
  std::int32_t Anzahl() const noexcept { return anzahl_; }
  const std::vector<double>& KanteLinks() const noexcept { return kanteLinks_; }
  const std::vector<double>& KanteRechts() const noexcept { return kanteRechts_; }
  const std::vector<bool>& RechtsNachLinks() const noexcept { return rechtsNachLinks_; }
  const std::vector<bool>& Graphemanfaenge() const noexcept { return graphemanfaenge_; }
  const std::vector<bool>& HarteUmbrueche() const noexcept { return harteUmbrueche_; }
  const std::vector<std::int32_t>& Utf16VonCp() const noexcept { return utf16VonCp_; }
  const std::vector<std::int32_t>& CpVonUtf16() const noexcept { return cpVonUtf16_; }

  // Caret rectangle (width 0) for a UTF-16 index; out-of-range indices are clamped.
  ui::Rect Caret(std::int32_t index) const;
  // UTF-16 index of the caret stop nearest to the point.
  std::int32_t IndexBei(ui::Point punkt) const;
  // Appends the selection rectangles between two UTF-16 indices, line by line.
  void Auswahl(std::int32_t von, std::int32_t bis, std::vector<ui::Rect>* ziel) const;
  // The line holding the code point; at a wrap the later line.
  std::int32_t ZeileVonCp(std::int32_t cp) const;
  // GlyphenLauf::TeileZeichnung for the runs of equal lines at equal indices. UI thread only.
  void TeileZeichnung(const TextLayout& alt) const;

private:
  std::int32_t GraphemAnfang(std::int32_t cp) const;
  double CaretX(std::int32_t zeile, std::int32_t cp) const;
  std::int32_t Laenge16() const noexcept { return static_cast<std::int32_t>(cpVonUtf16_.size()) - 1; }

  std::vector<TextZeile> zeilen_;
  double breite_, hoehe_;
  std::int32_t anzahl_;
  std::vector<double> kanteLinks_, kanteRechts_;
  std::vector<bool> rechtsNachLinks_, graphemanfaenge_, harteUmbrueche_;
  std::vector<std::int32_t> utf16VonCp_, cpVonUtf16_;
};

}  // namespace varnek::text
