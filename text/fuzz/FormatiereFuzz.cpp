// Formatting arbitrary UTF-16 with random sections, widths, alignments and paragraph forms:
// only the validation errors may leave, and every layout keeps its invariants (lines cover the
// code points without gaps, finite edges, no wrapped line wider than the width unless it holds
// one cluster, the caret at a caret's own point is that caret).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "basis/Bytespeicher.h"
#include "basis/Fehler.h"
#include "basis/testhilfe/Fuzzeingabe.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"
#include "text/unicode/Zeilenumbruch.h"

namespace {

using namespace varnek::text;

// Returns null both for a missing file and for one the loader refuses, so the caller has a single
// case to test.
std::shared_ptr<const Schrift> Lade(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) return nullptr;
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  try {
    return Schrift::Laden(varnek::basis::Bytespeicher(std::move(b)), 0);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Aborts instead of using assert, so that the fuzzer sees a failure in builds with NDEBUG too.
void Pruefe(bool gut) {
  if (!gut) std::abort();
}

using Leser = varnek::basis::test::Fuzzeingabe;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  // Loaded once and kept for all inputs. If either font is missing, every input returns at once
  // and nothing is tested.
  static const std::shared_ptr<const Schrift> schriften[] = {
      Lade("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
      Lade("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf")};
  if (!schriften[0] || !schriften[1]) return 0;
  Leser l(daten, laenge);
  // The order of the reads from here on is the input format; changing it gives saved inputs
  // another meaning.
  const double breiten[] = {0, 1, 7, 25, 60, 150, 400, std::numeric_limits<double>::infinity(), -3};
  const double maxBreite = breiten[l.Byte() % 9];
  const auto ausrichtung = static_cast<TextAusrichtung>(l.Byte() % 7);
  AbsatzForm form;
  // Bit 0 sets an indent, bit 1 a line height, bit 2 allows shrinking, bit 3 adds obstacles and
  // bit 4 makes the base direction right to left. The first, second and fourth read further bytes
  // only when set.
  const std::uint8_t formbyte = l.Byte();
  if (formbyte & 1) form.Einzug = (l.Byte() % 64) - 16;
  if (formbyte & 2) form.Zeilenhoehe = l.Byte() % 40;
  form.DarfVerkleinern = (formbyte & 4) != 0;
  if (formbyte & 8) {
    auto h = std::make_shared<std::vector<varnek::ui::Rect>>();
    // Up to three boxes, some with negative origins or sizes. The braces fix the order in which
    // the four bytes are read.
    for (int k = l.Byte() % 4; k > 0; --k)
      h->push_back({double(l.Byte() % 200) - 20, double(l.Byte() % 100), double(l.Byte() % 120) - 10,
                    double(l.Byte() % 60) - 5});
    form.Hindernisse = h;
  }
  std::vector<TextAbschnitt> abschnitte;
  for (int k = 1 + l.Byte() % 4; k > 0; --k) {
    // One byte picks several values from overlapping bits: 0xC5 gives the second font, size 4 + 49
    // % 30 = 23 and tag 98 % 5 = 3, and its two top bits make the section an inline object.
    const std::uint8_t a = l.Byte();
    TextAbschnitt s{l.Byte() % 12, schriften[a & 1], 4.0 + (a >> 2) % 30, (a >> 1) % 5, std::nan(""), 0};
    if ((a & 0xC0) == 0xC0) {
      s.ObjektBreite = l.Byte() % 30;
      s.ObjektHoehe = l.Byte() % 30;
    }
    abschnitte.push_back(s);
  }
  std::u16string text;
  while (l.Rest() >= 2 && text.size() < 400) {
    // Read in a statement of its own, since the operands of | have no fixed order. Units are low
    // byte first and may be lone surrogates.
    const char16_t a = static_cast<char16_t>(l.Byte());
    text.push_back(static_cast<char16_t>(a | (l.Byte() << 8)));
  }
  const bool rtl = (formbyte & 16) != 0;
  std::shared_ptr<const TextLayout> layout;
  // Refused arguments are a valid outcome; any other exception leaves the function and counts as a
  // crash.
  try {
    layout = TextFormatierer(nullptr, rtl).Formatiere(text, abschnitte, maxBreite, ausrichtung, form);
  } catch (const varnek::basis::ArgumentFehler&) {
    return 0;
  }
  const auto& zeilen = layout->Zeilen();
  // Holds for empty text as well.
  Pruefe(!zeilen.empty());
  std::int32_t naechster = 0;
  // Indents and obstacles change the room a line has, so the width check is kept to plain
  // paragraphs of finite width.
  const bool einfach = !form.Hindernisse && form.Einzug == 0 && std::isfinite(maxBreite);
  for (const auto& z : zeilen) {
    Pruefe(z.Beginn() == naechster && z.Anzahl() >= 0);
    naechster += z.Anzahl();
    Pruefe(std::isfinite(z.X()) && std::isfinite(z.Breite()) && std::isfinite(z.Oben()) && std::isfinite(z.Hoehe()));
    if (einfach) {
      // Counts the visible clusters: white space and hard breaks do not count. At width 1 a line
      // with one wide letter passes, as it cannot be broken further, but two letters fail. A width
      // of -3 is checked as 0.
      std::int32_t cluster = 0;
      for (std::int32_t k = z.Beginn(); k < naechster; ++k)
        if (layout->Graphemanfaenge()[k] && !layout->HarteUmbrueche()[k] &&
            !Zeilenumbruch::IstLeerraum(text[static_cast<std::size_t>(layout->Utf16VonCp()[k])]))
          ++cluster;
      if (cluster > 1) Pruefe(z.Breite() <= std::max(maxBreite, 0.0) + 1e-6);
    }
  }
  Pruefe(naechster == layout->Anzahl());
  for (std::int32_t k = 0; k < layout->Anzahl(); ++k)
    Pruefe(std::isfinite(layout->KanteLinks()[k]) && std::isfinite(layout->KanteRechts()[k]));
  // Samples the indexes to bound the cost: 400 units give steps of 26, and texts under 16 units
  // are tried at every index, the end included.
  for (std::int32_t u = 0; u <= static_cast<std::int32_t>(text.size());
       u += 1 + static_cast<std::int32_t>(text.size()) / 16) {
    const auto c = layout->Caret(u);
    // Asks at half the caret's height to hit its own line. Positions are compared rather than
    // indexes, since several indexes may share one caret.
    const auto zurueck = layout->Caret(layout->IndexBei({c.X, c.Y + c.Height / 2}));
    Pruefe(std::abs(zurueck.X - c.X) < 1e-6 || c.Height <= 0);
  }
  std::vector<varnek::ui::Rect> auswahl;
  // The rectangles are not examined; the call just has to return.
  layout->Auswahl(0, static_cast<std::int32_t>(text.size()), &auswahl);
  return 0;
}
