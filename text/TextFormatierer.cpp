/*
 * Turns UTF-16 text and its sections into a layout of lines, positioned glyph runs and caret edges
 * for each code point. The public calls check their input and hand it to a Formatierlauf, which
 * lives for one call. It first decodes the text and assigns sections, faces and break
 * opportunities, then resolves levels, measures and breaks each paragraph into line drafts. A
 * second pass aligns the drafts, because without wrapping the width to align in is known only
 * after the last line. The steps share arrays indexed by code point, so their order is fixed.
 */
#include "text/TextFormatierer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "text/Schrift.h"
#include "text/library/Schriftbibliothek.h"
#include "text/shaping/TextShaper.h"
#include "text/unicode/BidiAlgorithm.h"
#include "text/unicode/Zeicheneigenschaften.h"
#include "text/unicode/Zeilenumbruch.h"

namespace varnek::text {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Without R, AL, AN and explicit controls a left-to-right paragraph resolves to level 0
// throughout (W7 turns its numbers into L), so the resolution can be skipped. The ranges
// hold every code point of those classes in the Unicode 17.0 data (defaults included).
bool NurLinksNachRechts(std::span<const char32_t> absatz) noexcept {
  for (char32_t c : absatz) {
    // Latin, Greek and Cyrillic letters lie below this bound and pass after a single comparison.
    if (c < 0x0590) continue;
    if (c <= 0x08FF || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
        (c >= 0xFB1D && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
      return false;
  }
  return true;
}

// Extents above and below the baseline, both counted as positive; their sum is the line's height.
struct Hoehenpaar {
  double Ober = 0;
  double Unter = 0;
};

// A line whose place is known but whose alignment waits for the layout's width.
struct Zeilenentwurf {
  // Width without the trailing white space.
  double Breite;
  Hoehenpaar Hoehen;
  // Half-open ranges: the visible part runs from Erster to SichtbaresEnde, trailing white space
  // and the hard break follow up to Ende. For "ab", a space and a line feed at the start of the
  // text these are 0, 2 and 4.
  std::int32_t Erster, Ende, SichtbaresEnde;
  bool RechtsNachLinks;
  // X and Verfuegbar describe the free stretch the line was placed in, which obstacles may have
  // narrowed; Oben is the line's upper edge.
  double Oben, X, Verfuegbar;
  // True if the paragraph goes on in the next line; justification stretches only such lines.
  bool DurchUmbruch;
};

// Y can lie below the height that was asked for, when obstacles pushed the line down.
struct Freiraum {
  double X, Breite, Y;
};

// The working arrays of one formatting call, indexed by code point.
class Formatierlauf {
public:
  // Text, sections and form are held by view or reference and must outlive this object. Baue moves
  // the arrays into the layout at the end, so an object serves for one call of it.
  Formatierlauf(std::u16string_view text, std::span<const TextAbschnitt> abschnitte, const AbsatzForm& form,
                Schriftbibliothek* bibliothek)
      : text_(text), abschnitte_(abschnitte), form_(form), bibliothek_(bibliothek) {}

  std::shared_ptr<const TextLayout> Baue(double maxBreite, bool umbrechen, TextAusrichtung ausrichtung,
                                         bool alleRechtsNachLinks);

private:
  void Codepoints();
  void AbschnitteUndSchriften();
  void Miss(std::int32_t start, std::int32_t ende);
  std::int32_t Zeilenende(std::int32_t s, std::int32_t p, double w) const;
  Freiraum Freies(double x, double breite, double y, double h, double m);
  Hoehenpaar Hoehe(std::int32_t abschnitt) const;
  Hoehenpaar Hoehen(std::int32_t start, std::int32_t ende) const;
  Hoehenpaar Zeilenhoehe(Hoehenpaar h) const;
  std::int32_t SchriftIndex(const std::shared_ptr<const Schrift>& schrift);

  std::u16string_view text_;
  std::span<const TextAbschnitt> abschnitte_;
  const AbsatzForm& form_;
  Schriftbibliothek* bibliothek_;

  std::int32_t n_ = 0;
  std::vector<char32_t> cp_;
  std::vector<bool> graphem_;
  // Both have one entry more than there are elements, so the position after the last character can
  // be converted too.
  std::vector<std::int32_t> utf16VonCp_, cpVonUtf16_;
  std::vector<std::int32_t> abschnitt_;
  std::vector<Umbruch> umbruch_;
  // Each face once; schrift_ holds indices into this list.
  std::vector<std::shared_ptr<const Schrift>> schriften_;
  std::vector<std::int32_t> schrift_;
  std::vector<bool> hart_;
  // A cluster's whole advance sits on the code point its glyphs name; the others of the cluster
  // stay at 0.
  std::vector<double> vorschub_;
  std::vector<std::int32_t> stufe_;
  std::vector<bool> rtl_;
  std::vector<double> links_, rechts_;
  // Stays empty until the first line is justified.
  std::vector<double> extras_;
  // Scratch space of Freies, a member so that its storage is reused from line to line.
  std::vector<std::pair<double, double>> frei_;
  // Ascending by start, since Miss walks the text forward; Laeufe relies on this for its binary
  // search.
  std::vector<TextFormatierer::Vorform> vorgeformt_;
};

// Decodes the text, builds the index maps in both directions and marks the grapheme boundaries.
// The arrays are first sized for one code point per code unit, the largest possible count, and
// then cut to the real one.
void Formatierlauf::Codepoints() {
  const std::size_t laenge = text_.size();
  cp_.resize(laenge);
  utf16VonCp_.resize(laenge + 1);
  cpVonUtf16_.resize(laenge + 1);
  std::size_t i = 0;
  for (std::size_t u = 0; u < laenge; ++i) {
    const char16_t a = text_[u];
    char32_t c = a;
    utf16VonCp_[i] = static_cast<std::int32_t>(u);
    cpVonUtf16_[u] = static_cast<std::int32_t>(i);
    // A valid surrogate pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. The length test keeps a high surrogate at the very end from reading past
    // the text.
    if (a >= 0xD800 && a <= 0xDBFF && u + 1 < laenge && text_[u + 1] >= 0xDC00 && text_[u + 1] <= 0xDFFF) {
      c = 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) + (static_cast<char32_t>(text_[u + 1]) - 0xDC00);
      // An offset into the middle of a pair maps to the code point the pair forms.
      cpVonUtf16_[u + 1] = static_cast<std::int32_t>(i);
      u += 2;
    } else {
      // A lone surrogate becomes the replacement character but still uses up one code unit, so the
      // offsets keep matching the caller's text.
      if (a >= 0xD800 && a <= 0xDFFF) c = 0xFFFD;
      ++u;
    }
    cp_[i] = c;
  }
  cp_.resize(i);
  n_ = static_cast<std::int32_t>(i);
  utf16VonCp_.resize(i + 1);
  utf16VonCp_[i] = static_cast<std::int32_t>(laenge);
  cpVonUtf16_[laenge] = n_;
  graphem_.assign(static_cast<std::size_t>(n_) + 1, false);
  // The end of the text counts as a boundary.
  graphem_[static_cast<std::size_t>(n_)] = true;
  for (std::size_t s = 0; s < cp_.size();) {
    graphem_[s] = true;
    const std::size_t naechste = Graphemgrenzen::Naechste(cp_, s);
    // Moves on by at least one code point, so the loop ends whatever the boundary search returns.
    s = naechste > s ? naechste : s + 1;
  }
}

// Compares by address. Entries are only ever appended, so an index once handed out stays valid.
std::int32_t Formatierlauf::SchriftIndex(const std::shared_ptr<const Schrift>& schrift) {
  for (std::size_t k = 0; k < schriften_.size(); ++k)
    if (schriften_[k] == schrift) return static_cast<std::int32_t>(k);
  schriften_.push_back(schrift);
  return static_cast<std::int32_t>(schriften_.size()) - 1;
}

// Assigns a section, a break opportunity and a face to each code point and marks the hard breaks.
// It needs the code points and grapheme marks from Codepoints.
void Formatierlauf::AbschnitteUndSchriften() {
  const auto n = static_cast<std::size_t>(n_);
  abschnitt_.resize(n);
  std::size_t k = 0;
  // Wider than the section lengths, whose sum may exceed 32 bits.
  std::int64_t ende = 0;
  // There is at least one section; Formatiere refuses an empty list.
  const std::size_t letzter = abschnitte_.size() - 1;
  // The end of the first section with code units, from section k on.
  const auto weiter = [&] {
    while (k < abschnitte_.size() && abschnitte_[k].Laenge == 0) ++k;
    if (k < abschnitte_.size()) ende += abschnitte_[k].Laenge;
  };
  weiter();
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t u = utf16VonCp_[i];
    // With lengths 2, 0 and 3, offset 2 leaves the first section, skips the empty one and lands in
    // the third, which ends at 5. A surrogate pair belongs to the section that holds its first
    // half.
    while (k < abschnitte_.size() && u >= ende) {
      ++k;
      weiter();
    }
    // Text beyond the end of the last section is formatted like that section.
    abschnitt_[i] = static_cast<std::int32_t>(std::min(k, letzter));
  }
  umbruch_.resize(n);
  Zeilenumbruch::Bestimme(cp_, umbruch_);
  schrift_.resize(n);
  hart_.assign(n, false);
  // Index of each section's own face in schriften_, -1 until first needed; this saves a search for
  // each code point.
  std::vector<std::int32_t> abschnittSchrift(abschnitte_.size(), -1);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = cp_[i];
    // Both halves of CR LF are marked here; Baue joins them into one break. The first comparison
    // is only a shortcut.
    if (c <= 0x2029 && (c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029)) hart_[i] = true;
  }
  if (!bibliothek_) {
    // Without fallback every code point takes its section's face.
    for (std::size_t i = 0; i < n; ++i) {
      std::int32_t& s = abschnittSchrift[static_cast<std::size_t>(abschnitt_[i])];
      if (s < 0) s = SchriftIndex(abschnitte_[static_cast<std::size_t>(abschnitt_[i])].Schrift);
      schrift_[i] = s;
    }
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t a = static_cast<std::size_t>(abschnitt_[i]);
    // The preceding face is taken over only within the same section. Where a section begins inside
    // a cluster, the face is chosen anew, since the sections may name different faces.
    if (i > 0 && !graphem_[i] && abschnitt_[i - 1] == abschnitt_[i]) {
      // A cluster never changes face.
      schrift_[i] = schrift_[i - 1];
    } else {
      const auto& eigene = abschnitte_[a].Schrift;
      std::shared_ptr<const Schrift> gewaehlt;
      if (bibliothek_) gewaehlt = bibliothek_->FuerZeichen(cp_[i], eigene);
      // If the library finds nothing, the section's own face is used even for a character it may
      // lack.
      if (!gewaehlt || gewaehlt == eigene) {
        if (abschnittSchrift[a] < 0) abschnittSchrift[a] = SchriftIndex(eigene);
        schrift_[i] = abschnittSchrift[a];
      } else {
        schrift_[i] = SchriftIndex(gewaehlt);
      }
    }
  }
}

// Shapes a paragraph run by run and adds up the advances for line breaking. The levels must
// already be resolved, because runs end where the level changes and its lowest bit sets the
// shaping direction. The advances are added to zeros, so a range may be measured only once.
void Formatierlauf::Miss(std::int32_t start, std::int32_t ende) {
  for (std::int32_t i = start; i < ende;) {
    const std::int32_t e = TextFormatierer::LaufEnde(schrift_, abschnitt_, stufe_, i, ende);
    const TextAbschnitt& a = abschnitte_[static_cast<std::size_t>(abschnitt_[static_cast<std::size_t>(i)])];
    if (a.IstObjekt()) {
      // Each code point of an object section counts as a full object, matching the edges that
      // Objektlauf sets.
      for (std::int32_t k = i; k < e; ++k) vorschub_[static_cast<std::size_t>(k)] += a.ObjektBreite;
    } else {
      const Schrift& schrift = *schriften_[static_cast<std::size_t>(schrift_[static_cast<std::size_t>(i)])];
      const double s = a.Groesse / schrift.EinheitenJeEm();
      const auto glyphen = schrift.Forme(
          std::span<const char32_t>(cp_).subspan(static_cast<std::size_t>(i), static_cast<std::size_t>(e - i)),
          stufe_[static_cast<std::size_t>(i)] & 1);
      // Kept so that Laeufe need not shape again when a line contains the run whole.
      vorgeformt_.push_back({i, e, glyphen});
      for (const ShapedGlyph& g : *glyphen) {
        // Clusters count from the start of the run; a value outside it would add to the advance of
        // another run.
        if (g.Cluster < 0 || g.Cluster >= e - i) continue;
        vorschub_[static_cast<std::size_t>(i + g.Cluster)] += g.XAdvance * s;
      }
    }
    i = e;
  }
}

// Finds where the line starting at s ends, at p at the latest. With advances of 5 and a width of
// 12, "ab cd" reaches 15 at the space, which may overhang, and 20 at the c, which may not; the
// line ends at 3, behind the space.
std::int32_t Formatierlauf::Zeilenende(std::int32_t s, std::int32_t p, double w) const {
  if (s >= p) return p;
  // The tolerance keeps rounding in the sum from wrapping a line that fits exactly.
  const double grenze = w + 1e-9;
  double summe = 0;
  std::int32_t gelegenheit = -1;
  std::int32_t i = s;
  for (;; ++i) {
    const auto k = static_cast<std::size_t>(i);
    summe += vorschub_[k];
    // White space never forces a break, and the first code point is accepted at any width;
    // otherwise a narrow line would stay empty and the caller's loop would not advance.
    if (summe > grenze && !Zeilenumbruch::IstLeerraum(cp_[k]) && i != s) break;
    if (umbruch_[k] == Umbruch::Erlaubt) gelegenheit = i + 1;
    if (i + 1 >= p) return p;
  }
  // The last opportunity passed before the overflow wins.
  if (gelegenheit > s) return gelegenheit;
  // A word wider than the line is cut at the last grapheme boundary that fits. Code point i is the
  // first that does not, so i itself is the latest possible end.
  for (std::int32_t k = i; k > s; --k)
    if (graphem_[static_cast<std::size_t>(k)]) return k;
  // Not even the first cluster fits: it is taken whole, too wide as it is, rather than split.
  for (std::int32_t k = s + 1; k < p; ++k)
    if (graphem_[static_cast<std::size_t>(k)]) return k;
  return p;
}

// Looks for a place for a line of height h at y or below that is at least m wide. At each height
// it cuts the obstacles out of the full width and takes the widest gap left; if that is too
// narrow, it moves down and tries again.
Freiraum Formatierlauf::Freies(double x, double breite, double y, double h, double m) {
  const std::vector<ui::Rect>& hindernisse = *form_.Hindernisse;
  // After a move none of the obstacles just touched can be touched again, so there are at most as
  // many moves as obstacles, plus the first try.
  for (std::size_t versuch = 0; versuch <= hindernisse.size(); ++versuch) {
    frei_.assign(1, {x, x + breite});
    double tiefste = -kUnendlich;
    bool beruehrt = false;
    for (const ui::Rect& r : hindernisse) {
      // Written as a negation so that NaN sizes are skipped as well.
      if (!(r.Width > 0 && r.Height > 0)) continue;
      // Merely touching edges do not count as overlap, so a line may start exactly at an
      // obstacle's lower edge.
      if (!(y < r.Y + r.Height && r.Y < y + h)) continue;
      beruehrt = true;
      tiefste = std::max(tiefste, r.Y + r.Height);
      const double ol = r.X, orr = r.X + r.Width;
      const std::size_t alt = frei_.size();
      for (std::size_t k = 0; k < alt; ++k) {
        // A copy, because push_back below may move the vector's storage.
        const auto [a, b] = frei_[k];
        if (!(a < orr && ol < b)) {
          frei_.push_back({a, b});
          continue;
        }
        // What remains to the left and right of the obstacle: 0 to 100 with an obstacle from 30 to
        // 50 leaves 0 to 30 and 50 to 100.
        if (a < ol) frei_.push_back({a, ol});
        if (orr < b) frei_.push_back({orr, b});
      }
      // The old intervals stand at the front; only the pieces just appended remain.
      frei_.erase(frei_.begin(), frei_.begin() + static_cast<std::ptrdiff_t>(alt));
    }
    // Without an obstacle at this height the full width is used, even if it is less than m.
    if (!beruehrt) return {x, breite, y};
    double besteX = x, besteBreite = 0;
    for (const auto& [a, b] : frei_) {
      // The intervals stay ordered from left to right, so the strict comparison picks the leftmost
      // of equally wide gaps.
      if (b - a > besteBreite) {
        besteX = a;
        besteBreite = b - a;
      }
    }
    if (m <= besteBreite) return {besteX, besteBreite, y};
    // Below the lowest of all touched obstacles, not just the nearest.
    y = tiefste;
  }
  return {x, breite, y};
}

// Half of Zeilenabstand goes above and half below. With Zeilenabstand 0.2, Oberlaenge 0.8,
// Unterlaenge -0.2 and size 10 this gives 9 above and 3 below the baseline. An object stands on
// the baseline, so its height can only raise the upper part.
Hoehenpaar Formatierlauf::Hoehe(std::int32_t abschnitt) const {
  const TextAbschnitt& a = abschnitte_[static_cast<std::size_t>(abschnitt)];
  const Schrift& f = *a.Schrift;
  const double s = a.Groesse;
  double ober = (f.Zeilenabstand() / 2 + f.Oberlaenge()) * s;
  ober = a.IstObjekt() ? std::max(ober, a.ObjektHoehe) : std::max(ober, 0.0);
  return {ober, (f.Zeilenabstand() / 2 - f.Unterlaenge()) * s};
}

// Takes the largest extent above and below separately, so different sections may set the two. The
// range may be empty, for an empty paragraph.
Hoehenpaar Formatierlauf::Hoehen(std::int32_t start, std::int32_t ende) const {
  Hoehenpaar h;
  if (start >= ende) {
    // An empty line takes its height from the section at its start. After a final hard break the
    // start lies past the text, so the last code point decides; for an empty text it is the first
    // section.
    const Hoehenpaar e = Hoehe(n_ == 0 ? 0 : abschnitt_[static_cast<std::size_t>(std::min(n_ - 1, start))]);
    return {std::max(e.Ober, 0.0), std::max(e.Unter, 0.0)};
  }
  std::int32_t zuletzt = -1;
  for (std::int32_t i = start; i < ende; ++i) {
    const std::int32_t a = abschnitt_[static_cast<std::size_t>(i)];
    // Neighbours mostly share a section, whose height need not be computed again.
    if (a == zuletzt) continue;
    zuletzt = a;
    const Hoehenpaar e = Hoehe(a);
    h.Ober = std::max(h.Ober, e.Ober);
    h.Unter = std::max(h.Unter, e.Unter);
  }
  return h;
}

// Spreads the difference to the requested height evenly: 9 and 3 with a height of 20 become 13 and
// 7. When shrinking, one part may turn negative, as 9 and 3 with a height of 4 become 5 and -1,
// but the sum is still the requested height.
Hoehenpaar Formatierlauf::Zeilenhoehe(Hoehenpaar h) const {
  // The negated test lets both 0 and NaN mean the height from the faces.
  if (!(form_.Zeilenhoehe > 0)) return h;
  const double d = form_.Zeilenhoehe - (h.Ober + h.Unter);
  if (d < 0 && !form_.DarfVerkleinern) return h;
  return {h.Ober + d / 2, h.Unter + d / 2};
}

// The first loop breaks the paragraphs into drafts and fixes the vertical positions; the second
// aligns each draft and builds its runs and edges.
std::shared_ptr<const TextLayout> Formatierlauf::Baue(double maxBreite, bool umbrechen, TextAusrichtung ausrichtung,
                                                      bool alleRechtsNachLinks) {
  Codepoints();
  AbschnitteUndSchriften();
  const auto n = static_cast<std::size_t>(n_);
  vorschub_.assign(n, 0);
  stufe_.assign(n, 0);
  rtl_.assign(n, false);
  links_.assign(n, 0);
  rechts_.assign(n, 0);

  // Obstacles matter only with a finite width; without wrapping a line has no bounds to cut them
  // from.
  const bool hindernisse = umbrechen && form_.Hindernisse && !form_.Hindernisse->empty();
  std::vector<Zeilenentwurf> entwuerfe;
  double y = 0;
  // The loop ends only after a paragraph that reaches the end of the text. An empty text thus
  // gives one line, and "a" with a line feed gives two, the second empty.
  for (std::int32_t ps = 0;;) {
    std::int32_t pe = ps;
    while (pe < n_ && !hart_[static_cast<std::size_t>(pe)]) ++pe;
    std::int32_t umbruch = 0;
    // CR LF is a single break of two code points.
    if (pe < n_)
      umbruch =
          cp_[static_cast<std::size_t>(pe)] == 0x0D && pe + 1 < n_ && cp_[static_cast<std::size_t>(pe) + 1] == 0x0A ? 2
                                                                                                                    : 1;
    const auto absatz =
        std::span<const char32_t>(cp_).subspan(static_cast<std::size_t>(ps), static_cast<std::size_t>(pe - ps));
    const std::int32_t basis = alleRechtsNachLinks ? 1 : TextShaper::ResolveParagraphBaseDirection(absatz);
    const bool absatzRtl = basis == 1;
    // The levels were set to 0 above, which is already the right result for a purely left-to-right
    // paragraph.
    if (!absatz.empty() && !(basis == 0 && NurLinksNachRechts(absatz))) {
      const std::span<std::int32_t> stufen(stufe_.data() + ps, absatz.size());
      BidiAlgorithm::ResolveLevels(absatz, basis, stufen);
      for (std::size_t k = 0; k < absatz.size(); ++k) rtl_[static_cast<std::size_t>(ps) + k] = (stufen[k] & 1) != 0;
    }
    // The break characters are not part of the resolved paragraph, so they get its base level
    // here.
    for (std::int32_t k = pe; k < pe + umbruch; ++k) {
      stufe_[static_cast<std::size_t>(k)] = absatzRtl ? 1 : 0;
      rtl_[static_cast<std::size_t>(k)] = absatzRtl;
    }
    // Has to come after the levels and before the loop below, which resets the levels of trailing
    // white space.
    Miss(ps, pe);

    std::int32_t o = ps;
    // The body runs at least once, so an empty paragraph still gets its line.
    do {
      const double einzug = entwuerfe.empty() ? form_.Einzug : 0;
      // In a right-to-left paragraph the indent is taken off at the right: the line keeps x 0 and
      // is only narrower. A negative indent widens the line.
      double x = absatzRtl ? 0 : einzug;
      double verfuegbar = maxBreite - einzug;
      double oben = y;
      if (hindernisse) {
        // The line's real height depends on where it ends, and that depends on the width sought
        // here. The height of its first code point serves as an estimate.
        const Hoehenpaar schaetzung = Zeilenhoehe(Hoehen(o, ps == pe ? o : o + 1));
        const std::int32_t a = n_ == 0 ? 0 : abschnitt_[static_cast<std::size_t>(std::min(o, n_ - 1))];
        const Freiraum f = Freies(x, verfuegbar, oben, schaetzung.Ober + schaetzung.Unter,
                                  abschnitte_[static_cast<std::size_t>(a)].Groesse);
        x = f.X;
        verfuegbar = f.Breite;
        oben = f.Y;
      }
      // The indent may exceed the width; a width of 0 then still yields one cluster per line.
      const std::int32_t b = umbrechen ? Zeilenende(o, pe, std::max(verfuegbar, 0.0)) : pe;
      // Trailing white space counts neither towards the width nor towards the alignment.
      std::int32_t v = b;
      while (v > o && Zeilenumbruch::IstLeerraum(cp_[static_cast<std::size_t>(v - 1)])) --v;
      double breite = 0;
      for (std::int32_t k = o; k < v; ++k) breite += vorschub_[static_cast<std::size_t>(k)];
      // The paragraph's last line also takes the hard break, so the lines together cover every
      // code point.
      const std::int32_t e = b == pe ? pe + umbruch : b;
      // Trailing white space follows the paragraph's direction, as rule L1 demands, so that it
      // lies at the line's end and not inside its text.
      for (std::int32_t k = v; k < e; ++k) {
        stufe_[static_cast<std::size_t>(k)] = absatzRtl ? 1 : 0;
        rtl_[static_cast<std::size_t>(k)] = absatzRtl;
      }
      const Hoehenpaar h = Zeilenhoehe(Hoehen(o, e));
      entwuerfe.push_back({breite, h, o, e, v, absatzRtl, oben, x, verfuegbar, b < pe});
      // Starts from oben rather than the old y, so a line pushed down by an obstacle pushes the
      // following ones too.
      y = oben + h.Ober + h.Unter;
      // Continues at b, not e: at the end of the paragraph b equals pe and ends the loop.
      o = b;
    } while (o < pe);

    if (pe >= n_) break;
    ps = pe + umbruch;
  }

  double inhalt = 0;
  for (std::size_t z = 0; z < entwuerfe.size(); ++z)
    inhalt = std::max(inhalt, entwuerfe[z].Breite + (z == 0 ? form_.Einzug : 0));
  // Without wrapping the widest line sets the width, so centring a line of 10 beside one of 30
  // moves it by 10.
  const double ausrichtungsbreite = umbrechen ? maxBreite : inhalt;

  std::vector<TextZeile> zeilen;
  zeilen.reserve(entwuerfe.size());
  for (std::size_t z = 0; z < entwuerfe.size(); ++z) {
    const Zeilenentwurf& l = entwuerfe[z];
    double s = l.Breite;
    // The first line starts behind its indent and has that much less room.
    const double a = umbrechen ? l.Verfuegbar : ausrichtungsbreite - (z == 0 ? form_.Einzug : 0);
    const double* extras = nullptr;
    TextAusrichtung art = ausrichtung;
    if (art == TextAusrichtung::Blocksatz) {
      std::int32_t leer = 0;
      for (std::int32_t k = l.Erster; k < l.SichtbaresEnde; ++k)
        if (Zeilenumbruch::IstLeerraum(cp_[static_cast<std::size_t>(k)])) ++leer;
      // The last line of a paragraph, lines that are already full and lines without inner white
      // space are not stretched.
      if (l.DurchUmbruch && a - s > 1e-9 && leer > 0) {
        if (extras_.empty()) extras_.assign(n, 0);
        // With 100 available, a width of 80 and four spaces, each space grows by 5.
        const double zusatz = (a - s) / leer;
        for (std::int32_t k = l.Erster; k < l.SichtbaresEnde; ++k)
          extras_[static_cast<std::size_t>(k)] =
              Zeilenumbruch::IstLeerraum(cp_[static_cast<std::size_t>(k)]) ? zusatz : 0;
        extras = extras_.data();
        s = a;
      }
      // A stretched line now has s equal to a, so its offset is 0 in either direction; a line that
      // was not stretched goes to its paragraph's start side.
      art = TextAusrichtung::Anfang;
    }
    // Can be negative when a cluster is wider than the line, which then sticks out on the left.
    double versatz = 0;
    switch (art) {
      case TextAusrichtung::Mitte: versatz = (a - s) / 2; break;
      case TextAusrichtung::Rechts: versatz = a - s; break;
      case TextAusrichtung::Anfang: versatz = l.RechtsNachLinks ? a - s : 0; break;
      case TextAusrichtung::Ende: versatz = l.RechtsNachLinks ? 0 : a - s; break;
      default: break;
    }
    const double x = l.X + versatz;
    // Must precede Kanten: it leaves NaN at code points without a glyph of their own, and Kanten
    // fills these gaps and moves the edges by x.
    auto laeufe = TextFormatierer::Laeufe(cp_, schriften_, schrift_, abschnitte_, abschnitt_, l.Erster,
                                          l.SichtbaresEnde, stufe_, links_, rechts_, extras, vorgeformt_);
    TextFormatierer::Kanten(l.Erster, l.SichtbaresEnde, l.Ende, l.RechtsNachLinks, x, laeufe, hart_, vorschub_, links_,
                            rechts_, rtl_);
    zeilen.emplace_back(std::move(laeufe), x, l.Oben, l.Oben + l.Hoehen.Ober, l.Hoehen.Ober + l.Hoehen.Unter, s,
                        l.Erster, l.Ende - l.Erster, l.RechtsNachLinks);
    // Justified lines are wider than when they were drafted, so the content width is raised again.
    inhalt = std::max(inhalt, s + (z == 0 ? form_.Einzug : 0));
  }
  return std::make_shared<const TextLayout>(std::move(zeilen), inhalt, y, n_, std::move(links_), std::move(rechts_),
                                            std::move(rtl_), std::move(graphem_), std::move(hart_),
                                            std::move(utf16VonCp_), std::move(cpVonUtf16_));
}

}  // namespace

// Without a library there is no fallback and every section keeps its own face. With
// rechtsNachLinks each paragraph gets base level 1 instead of a direction found from its text.
TextFormatierer::TextFormatierer(std::shared_ptr<Schriftbibliothek> bibliothek, bool rechtsNachLinks)
    : bibliothek_(std::move(bibliothek)), rechtsNachLinks_(rechtsNachLinks) {}

void TextFormatierer::PruefeGroesse(double groesse, const std::string& parameter) {
  if (!std::isfinite(groesse) || !(groesse > 0) || groesse > 1e6)
    throw basis::BereichFehler("Die Grösse muss grösser als 0 und höchstens 1e6 sein.", parameter);
}

std::shared_ptr<const TextLayout> TextFormatierer::Formatiere(const std::u16string* text,
                                                              const std::shared_ptr<const Schrift>& schrift,
                                                              double groesse, double maxBreite,
                                                              TextAusrichtung ausrichtung) const {
  // Null is an error, while an empty text is valid and gives one empty line.
  if (!text) throw basis::ArgumentNullFehler("text");
  return Formatiere(std::u16string_view(*text), schrift, groesse, maxBreite, ausrichtung);
}

std::shared_ptr<const TextLayout> TextFormatierer::Formatiere(std::u16string_view text,
                                                              const std::shared_ptr<const Schrift>& schrift,
                                                              double groesse, double maxBreite,
                                                              TextAusrichtung ausrichtung) const {
  if (!schrift) throw basis::ArgumentNullFehler("schrift");
  PruefeGroesse(groesse, "groesse");
  // Checked before the cast below, which could not hold a longer length.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw basis::BereichFehler("Der Text ist zu lang.", "text");
  // One section over the whole text; the NaN width marks it as text.
  const TextAbschnitt abschnitt{static_cast<std::int32_t>(text.size()), schrift, groesse, 0, std::nan(""), 0};
  return Formatiere(text, std::span<const TextAbschnitt>(&abschnitt, 1), maxBreite, ausrichtung, AbsatzForm{});
}

std::shared_ptr<const TextLayout> TextFormatierer::Formatiere(const std::u16string* text,
                                                              std::span<const TextAbschnitt> abschnitte,
                                                              double maxBreite, TextAusrichtung ausrichtung,
                                                              const AbsatzForm& form) const {
  if (!text) throw basis::ArgumentNullFehler("text");
  return Formatiere(std::u16string_view(*text), abschnitte, maxBreite, ausrichtung, form);
}

// The other overloads end here, so these checks hold for every formatting call and Formatierlauf
// can rely on them.
std::shared_ptr<const TextLayout> TextFormatierer::Formatiere(std::u16string_view text,
                                                              std::span<const TextAbschnitt> abschnitte,
                                                              double maxBreite, TextAusrichtung ausrichtung,
                                                              const AbsatzForm& form) const {
  if (!std::isfinite(form.Einzug)) throw basis::BereichFehler("Der Einzug muss endlich sein.", "form");
  // NaN passes all three comparisons on purpose: like 0 it means the height from the faces.
  if (form.Zeilenhoehe < 0 || std::isinf(form.Zeilenhoehe) || form.Zeilenhoehe > 1e6)
    throw basis::BereichFehler("Die Zeilenhöhe muss 0 (aus der Schrift) bis 1e6 sein.", "form");
  if (abschnitte.empty()) throw basis::ArgumentFehler("Es braucht mindestens einen Abschnitt.", "abschnitte");
  for (const TextAbschnitt& a : abschnitte) {
    if (!a.Schrift) throw basis::ArgumentNullFehler("Ein Abschnitt hat keine Schrift.", "abschnitte");
    if (a.Laenge < 0) throw basis::BereichFehler("Eine Abschnittslänge ist negativ.", "abschnitte");
    PruefeGroesse(a.Groesse, "abschnitte");
    // NaN passes here because it marks a text section, whereas the height below is tested in
    // negated form and refuses it.
    const bool breiteFalsch = a.ObjektBreite < 0 || a.ObjektBreite > 1e6 || std::isinf(a.ObjektBreite);
    const bool hoeheFalsch = !(a.ObjektHoehe >= 0 && a.ObjektHoehe <= 1e6);
    if (breiteFalsch || hoeheFalsch)
      throw basis::BereichFehler("Breite und Höhe eines Objekts müssen 0 bis 1e6 sein.", "abschnitte");
  }
  if (std::isnan(maxBreite)) throw basis::BereichFehler("Die Breite darf nicht NaN sein.", "maxBreite");
  // One less than the maximum, because the index maps need an entry for the end of the text.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 1))
    throw basis::BereichFehler("Der Text ist zu lang.", "text");
  maxBreite = std::max(maxBreite, 0.0);
  Formatierlauf lauf(text, abschnitte, form, bibliothek_.get());
  // An infinite width means no wrapping; negative widths have become 0 and do wrap.
  return lauf.Baue(maxBreite, std::isfinite(maxBreite), ausrichtung, rechtsNachLinks_);
}

// ---- Runs and caret edges ----

std::int32_t TextFormatierer::LaufEnde(std::span<const std::int32_t> schrift, std::span<const std::int32_t> abschnitt,
                                       std::span<const std::int32_t> stufe, std::int32_t i, std::int32_t ende) {
  // Each code point is compared with the first of the run. The result is at least i + 1, except
  // for an empty range, where it is i.
  std::int32_t e = i + 1;
  while (e < ende) {
    const auto k = static_cast<std::size_t>(e);
    const auto a = static_cast<std::size_t>(i);
    if (schrift[k] != schrift[a] || abschnitt[k] != abschnitt[a] || stufe[k] != stufe[a]) break;
    ++e;
  }
  return std::min(e, std::max(ende, i));
}

namespace {

// Appends a text run's glyphs to its line's block and widens its code points' edges; the
// run's width.
double Fuelle(Glyphenblock& block, const std::vector<ShapedGlyph>& glyphen, double s, std::int32_t start,
              std::int32_t ende, double x, std::span<double> links, std::span<double> rechts, const double* extras) {
  // Grows along the run; glyph positions are relative to the run's start, while the edges add x
  // and are relative to the line.
  double summe = 0;
  for (std::size_t i = 0; i < glyphen.size(); ++i) {
    const ShapedGlyph& g = glyphen[i];
    // Keeps a cluster value outside the run from writing to the edges of another run.
    const std::int32_t c = start + std::clamp(g.Cluster, 0, ende - start - 1);
    double e = 0;
    // The justification extra belongs to the code point, so only the first glyph of a cluster adds
    // it.
    if (extras && (i == 0 || g.Cluster != glyphen[i - 1].Cluster)) e = extras[c];
    block.Anhaengen(g.Glyph, {summe + g.XOffset * s, -g.YOffset * s}, c);
    const double l = x + summe;
    const double r = x + summe + g.XAdvance * s + e;
    const auto k = static_cast<std::size_t>(c);
    // NaN means that no glyph has touched this code point yet; further glyphs of the cluster only
    // widen its edges. The edges must therefore be NaN before the run is filled.
    if (std::isnan(links[k])) {
      links[k] = l;
      rechts[k] = r;
    } else {
      links[k] = std::min(links[k], l);
      rechts[k] = std::max(rechts[k], r);
    }
    summe += g.XAdvance * s + e;
  }
  return summe;
}

}  // namespace

std::vector<GlyphenLauf> TextFormatierer::Laeufe(std::span<const char32_t> codepoints,
                                                 std::span<const std::shared_ptr<const Schrift>> schriften,
                                                 std::span<const std::int32_t> schrift,
                                                 std::span<const TextAbschnitt> abschnitte,
                                                 std::span<const std::int32_t> abschnitt, std::int32_t erster,
                                                 std::int32_t sichtbaresEnde, std::span<const std::int32_t> stufe,
                                                 std::span<double> links, std::span<double> rechts,
                                                 const double* extras, std::span<const Vorform> vorgeformt) {
  struct Stueck {
    std::int32_t Start, Ende, Stufe;
    Glyphenfolge Glyphen;
  };
  std::vector<Stueck> stuecke;
  // Without an odd level this stays at the maximum, and the reordering loop below does not run.
  std::int32_t hoechste = 0, niedrigsteUngerade = std::numeric_limits<std::int32_t>::max();
  for (std::int32_t i = erster; i < sichtbaresEnde;) {
    const std::int32_t e = LaufEnde(schrift, abschnitt, stufe, i, sichtbaresEnde);
    const std::int32_t s = stufe[static_cast<std::size_t>(i)];
    stuecke.push_back({i, e, s, nullptr});
    hoechste = std::max(hoechste, s);
    if (s & 1) niedrigsteUngerade = std::min(niedrigsteUngerade, s);
    i = e;
  }
  // Rule L2 over whole runs: a right-to-left run's glyphs are already in visual order.
  for (std::int32_t stufeJetzt = hoechste; stufeJetzt >= niedrigsteUngerade; --stufeJetzt) {
    // Reverses each stretch of runs at this level or above, from the highest level down. Runs A, B
    // and C with levels 0, 1 and 2 stay as they are at level 2 and become A, C, B at level 1.
    for (std::size_t k = 0; k < stuecke.size();) {
      if (stuecke[k].Stufe < stufeJetzt) {
        ++k;
        continue;
      }
      std::size_t bis = k;
      while (bis < stuecke.size() && stuecke[bis].Stufe >= stufeJetzt) ++bis;
      std::reverse(stuecke.begin() + static_cast<std::ptrdiff_t>(k),
                   stuecke.begin() + static_cast<std::ptrdiff_t>(bis));
      k = bis;
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Resets the visible range, as Fuelle needs and as Kanten later reads it.
  for (std::int32_t k = erster; k < sichtbaresEnde; ++k) {
    links[static_cast<std::size_t>(k)] = nan;
    rechts[static_cast<std::size_t>(k)] = nan;
  }
  // Shape first (in visual order, as the runs are made), so that one block holds every glyph.
  std::size_t gesamt = 0;
  for (Stueck& st : stuecke) {
    if (abschnitte[static_cast<std::size_t>(abschnitt[static_cast<std::size_t>(st.Start)])].IstObjekt()) continue;
    const auto vor = std::lower_bound(vorgeformt.begin(), vorgeformt.end(), st.Start,
                                      [](const Vorform& v, std::int32_t start) { return v.Start < start; });
    // Both ends must match. A run cut by a line break is shaped again, since ligatures and joined
    // forms may differ at the cut.
    if (vor != vorgeformt.end() && vor->Start == st.Start && vor->Ende == st.Ende && vor->Glyphen)
      st.Glyphen = vor->Glyphen;
    else
      st.Glyphen = schriften[static_cast<std::size_t>(schrift[static_cast<std::size_t>(st.Start)])]->Forme(
          codepoints.subspan(static_cast<std::size_t>(st.Start), static_cast<std::size_t>(st.Ende - st.Start)),
          (st.Stufe & 1) != 0 ? 1 : 0);
    gesamt += st.Glyphen->size();
  }
  std::shared_ptr<Glyphenblock> block;
  // A line that is empty or holds only objects gets no block.
  if (gesamt > 0) block = std::make_shared<Glyphenblock>(gesamt);
  std::vector<GlyphenLauf> laeufe;
  laeufe.reserve(stuecke.size());
  double x = 0;
  for (const Stueck& st : stuecke) {
    const TextAbschnitt& a = abschnitte[static_cast<std::size_t>(abschnitt[static_cast<std::size_t>(st.Start)])];
    if (a.IstObjekt()) {
      laeufe.push_back(Objektlauf(a, st.Start, st.Ende, x, links, rechts));
    } else {
      const auto& f = schriften[static_cast<std::size_t>(schrift[static_cast<std::size_t>(st.Start)])];
      const double s = a.Groesse / f->EinheitenJeEm();
      // Each run refers to its own slice of the line's shared block, from this index on.
      const std::size_t von = block ? block->Anzahl() : 0;
      const double breite = block ? Fuelle(*block, *st.Glyphen, s, st.Start, st.Ende, x, links, rechts, extras) : 0;
      laeufe.emplace_back(f, a.Groesse, block, von, block ? block->Anzahl() - von : 0, x, breite, a.Kennung);
    }
    x += laeufe.back().Breite();
  }
  return laeufe;
}

// Builds a single run with a block of its own instead of a slice of a line's block. The caller
// must have set the edges of the range to NaN, since Fuelle otherwise only widens the old values.
GlyphenLauf TextFormatierer::Lauf(std::span<const char32_t> codepoints, const std::shared_ptr<const Schrift>& schrift,
                                  std::int32_t start, std::int32_t ende, bool rechtsNachLinks, double groesse,
                                  std::int32_t kennung, double x, std::span<double> links, std::span<double> rechts,
                                  const double* extras, const Glyphenfolge* vorgeformt) {
  const auto glyphen =
      vorgeformt && *vorgeformt
          ? *vorgeformt
          : schrift->Forme(codepoints.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(ende - start)),
                           rechtsNachLinks ? 1 : 0);
  const double s = groesse / schrift->EinheitenJeEm();
  auto block = std::make_shared<Glyphenblock>(glyphen->size());
  const double summe = Fuelle(*block, *glyphen, s, start, ende, x, links, rechts, extras);
  const std::size_t n = block->Anzahl();
  return GlyphenLauf(schrift, groesse, std::move(block), 0, n, x, summe, kennung);
}

// Gives each code point of the section a full object width: two code points of width 20 at x 100
// get the edges 100 to 120 and 120 to 140. The run has no glyphs but keeps face and size.
GlyphenLauf TextFormatierer::Objektlauf(const TextAbschnitt& abschnitt, std::int32_t start, std::int32_t ende, double x,
                                        std::span<double> links, std::span<double> rechts) {
  const double w = abschnitt.ObjektBreite;
  for (std::int32_t k = 0; k < ende - start; ++k) {
    links[static_cast<std::size_t>(start + k)] = x + k * w;
    rechts[static_cast<std::size_t>(start + k)] = x + (k + 1) * w;
  }
  return GlyphenLauf(abschnitt.Schrift, abschnitt.Groesse, {}, {}, {}, x, (ende - start) * w, abschnitt.Kennung);
}

// Completes the caret edges of a line in three steps: gaps in the visible part, then trailing
// white space and the hard break, then the shift to the line's x. Until that last step all edges
// are relative to the line.
void TextFormatierer::Kanten(std::int32_t erster, std::int32_t sichtbaresEnde, std::int32_t ende,
                             bool zeileRechtsNachLinks, double x, std::span<const GlyphenLauf> laeufe,
                             const std::vector<bool>& hart, std::span<const double> vorschub, std::span<double> links,
                             std::span<double> rechts, const std::vector<bool>& rechtsNachLinks) {
  const double summe = Summe(laeufe);
  for (std::int32_t k = erster; k < sichtbaresEnde;) {
    const auto i = static_cast<std::size_t>(k);
    // Reached only by code points without a glyph at the start of the line. They get an empty edge
    // at its start side, and those that follow take over the same position.
    if (std::isnan(links[i])) {
      double kante;
      if (k == erster)
        kante = zeileRechtsNachLinks ? summe : 0;
      else
        kante = rechtsNachLinks[i - 1] ? links[i - 1] : rechts[i - 1];
      links[i] = rechts[i] = kante;
      ++k;
      continue;
    }
    // Counts the following code points without a glyph of their own, such as the rest of a
    // ligature.
    std::int32_t m = 0;
    while (k + m + 1 < sichtbaresEnde && std::isnan(links[i + static_cast<std::size_t>(m) + 1])) ++m;
    if (m > 0) {
      const double l = links[i], r = rechts[i];
      // The cluster's width is divided evenly. A ligature of three code points from 0 to 30 gets 0
      // to 10, 10 to 20 and 20 to 30, or the same steps from the right in right-to-left text.
      const double u = (r - l) / (m + 1);
      for (std::int32_t t = 0; t <= m; ++t) {
        const auto j = i + static_cast<std::size_t>(t);
        if (!rechtsNachLinks[i]) {
          links[j] = l + t * u;
          rechts[j] = l + (t + 1) * u;
        } else {
          links[j] = r - (t + 1) * u;
          rechts[j] = r - t * u;
        }
      }
    }
    k += m + 1;
  }
  // Trailing white space continues outside the visible text: to the right of it, or in a
  // right-to-left line to the left of 0.
  double pos = zeileRechtsNachLinks ? 0 : summe;
  for (std::int32_t k = sichtbaresEnde; k < ende; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double w = hart[i] ? 0 : vorschub[i];
    if (zeileRechtsNachLinks) {
      links[i] = pos - w;
      rechts[i] = pos;
      pos -= w;
    } else {
      links[i] = pos;
      rechts[i] = pos + w;
      pos += w;
    }
  }
  // Last, because the steps above read edges already set and must find them all relative to the
  // line.
  for (std::int32_t k = erster; k < ende; ++k) {
    links[static_cast<std::size_t>(k)] += x;
    rechts[static_cast<std::size_t>(k)] += x;
  }
}

double TextFormatierer::Summe(std::span<const GlyphenLauf> laeufe) noexcept {
  double s = 0;
  for (const GlyphenLauf& l : laeufe) s += l.Breite();
  return s;
}

}  // namespace varnek::text
