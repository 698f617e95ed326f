#pragma once
// Turns a text into a TextLayout: code points and clusters, a face per code point (with the
// library's fallback), paragraphs at hard breaks with their bidi levels, measuring by shaping,
// greedy lines at the break opportunities (around obstacles), line heights, alignment, and
// per line its glyph runs and caret edges.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Formungsspeicher.h"
#include "text/TextAbschnitt.h"
#include "text/TextLayout.h"

namespace varnek::text {

class Schrift;
class Schriftbibliothek;

class TextFormatierer {
public:
  // Without a library every code point keeps its section's face.
  explicit TextFormatierer(std::shared_ptr<Schriftbibliothek> bibliothek = nullptr, bool rechtsNachLinks = false);

  const std::shared_ptr<Schriftbibliothek>& Bibliothek() const noexcept { return bibliothek_; }
  // Every paragraph right-to-left; else each finds its direction from its text.
  bool RechtsNachLinks() const noexcept { return rechtsNachLinks_; }

  // maxBreite: +infinity never wraps; negative counts as 0; NaN is refused.
  std::shared_ptr<const TextLayout> Formatiere(const std::u16string* text,
                                               const std::shared_ptr<const Schrift>& schrift, double groesse,
                                               double maxBreite, TextAusrichtung ausrichtung) const;
  std::shared_ptr<const TextLayout> Formatiere(std::u16string_view text, const std::shared_ptr<const Schrift>& schrift,
                                               double groesse, double maxBreite, TextAusrichtung ausrichtung) const;
  std::shared_ptr<const TextLayout> Formatiere(const std::u16string* text, std::span<const TextAbschnitt> abschnitte,
                                               double maxBreite, TextAusrichtung ausrichtung,
                                               const AbsatzForm& form) const;
  std::shared_ptr<const TextLayout> Formatiere(std::u16string_view text, std::span<const TextAbschnitt> abschnitte,
                                               double maxBreite, TextAusrichtung ausrichtung,
                                               const AbsatzForm& form) const;

  static void PruefeGroesse(double groesse, const std::string& parameter);

  // ---- Runs and caret edges of one line, over the per-code-point arrays of one call ----
  // Faces are indices into `schriften`; equal index means the same face object.

  // Glyphs of a run already shaped while measuring, sorted by Start: a line run over exactly
  // the same code points takes them instead of shaping again (runs past the shaping cache's
  // longest key would otherwise be shaped twice).
  struct Vorform {
    std::int32_t Start = 0, Ende = 0;
    Glyphenfolge Glyphen;
  };

  // End of the run from i: same face, section and level.
  static std::int32_t LaufEnde(std::span<const std::int32_t> schrift, std::span<const std::int32_t> abschnitt,
                               std::span<const std::int32_t> stufe, std::int32_t i, std::int32_t ende);
  // The runs of [erster, sichtbaresEnde) in visual order; fills their code points' edges.
  static std::vector<GlyphenLauf> Laeufe(std::span<const char32_t> codepoints,
                                         std::span<const std::shared_ptr<const Schrift>> schriften,
                                         std::span<const std::int32_t> schrift,
                                         std::span<const TextAbschnitt> abschnitte,
                                         std::span<const std::int32_t> abschnitt, std::int32_t erster,
                                         std::int32_t sichtbaresEnde, std::span<const std::int32_t> stufe,
                                         std::span<double> links, std::span<double> rechts, const double* extras,
                                         std::span<const Vorform> vorgeformt = {});
  static GlyphenLauf Lauf(std::span<const char32_t> codepoints, const std::shared_ptr<const Schrift>& schrift,
                          std::int32_t start, std::int32_t ende, bool rechtsNachLinks, double groesse,
                          std::int32_t kennung, double x, std::span<double> links, std::span<double> rechts,
                          const double* extras, const Glyphenfolge* vorgeformt = nullptr);
  static GlyphenLauf Objektlauf(const TextAbschnitt& abschnitt, std::int32_t start, std::int32_t ende, double x,
                                std::span<double> links, std::span<double> rechts);
  // Completes the edges of a line: code points without glyphs, trailing whitespace and breaks,
  // then the line's x.
  static void Kanten(std::int32_t erster, std::int32_t sichtbaresEnde, std::int32_t ende, bool zeileRechtsNachLinks,
                     double x, std::span<const GlyphenLauf> laeufe, const std::vector<bool>& hart,
                     std::span<const double> vorschub, std::span<double> links, std::span<double> rechts,
                     const std::vector<bool>& rechtsNachLinks);
  static double Summe(std::span<const GlyphenLauf> laeufe) noexcept;

private:
  std::shared_ptr<Schriftbibliothek> bibliothek_;
  bool rechtsNachLinks_;
};

}  // namespace varnek::text
