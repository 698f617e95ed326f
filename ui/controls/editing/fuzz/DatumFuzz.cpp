// Arbitrary UTF-16 patterns through the tokenizer and the formatter, and arbitrary patterns and
// input sequences through the segmented field: tokens tile the pattern, formatting never
// overruns its destination, the field's value stays in its range, its active part is editable
// or -1, and nothing throws.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/editing/Musterzerleger.h"
#include "ui/controls/editing/Segmentfeld.h"

namespace {

using namespace varnek::ui;

// Each pair of bytes makes one UTF-16 unit, low byte first, and an odd last byte is dropped: 3D D8
// gives 0xD83D. Nothing pairs the surrogates up, so patterns can hold lone halves.
std::u16string Text(const std::uint8_t* d, std::size_t n) {
  std::u16string t;
  for (std::size_t i = 0; i + 1 < n; i += 2) t.push_back(static_cast<char16_t>(d[i] | (d[i + 1] << 8)));
  return t;
}

// Input layout: eight bytes of ticks, one for the format, one for the destination size, the rest
// is the pattern.
void Muster(const std::uint8_t* d, std::size_t n) {
  if (n < 10) return;
  std::int64_t ticks = 0;
  std::memcpy(&ticks, d, 8);
  // Masking the sign bit keeps the remainder from going negative, so the ticks lie in 0 to
  // HoechsteTicks.
  const auto datum = DatumZeit::AusTicks((ticks & INT64_MAX) % (DatumZeit::HoechsteTicks + 1));
  const auto& vorlagen = Kalenderformat::Vorlagen();
  const auto& format = vorlagen[d[8] % vorlagen.size()];
  const std::size_t groesse = d[9];
  const std::u16string muster = Text(d + 10, n - 10);
  std::int32_t position = 0;
  for (int volles = 0; volles < 2; ++volles) {
    position = 0;
    while (auto t = Musterzerleger::Naechster(muster, position, volles == 1)) {
      // A token must start where the last one ended and be at least one unit long; without that
      // the loop might never move on.
      if (t->start != position || t->ende <= position || t->ende > static_cast<std::int32_t>(muster.size()))
        std::abort();
      if (!t->feld && (t->literalStart > t->literalEnde || t->literalEnde > t->ende)) std::abort();
      position = t->ende;
    }
    if (position != static_cast<std::int32_t>(muster.size())) std::abort();
  }
  // Eight marker units follow the part handed to the formatter, whose size runs from 0 to 255. A
  // changed marker shows a write past the span.
  std::u16string ziel(groesse + 8, u'#');
  const std::int32_t r = format->Formatiere(*datum, muster, std::span(ziel.data(), groesse));
  if (r > static_cast<std::int32_t>(groesse) || r < -1) std::abort();
  for (std::size_t i = groesse; i < ziel.size(); ++i)
    if (ziel[i] != u'#') std::abort();
  (void)format->Formatiere(*datum, muster);
}

// Four header bytes come first: pattern length in bytes, format, minimum and maximum. The pattern
// follows, cut to what is left, then the events.
void Feld(const std::uint8_t* d, std::size_t n) {
  if (n < 4) return;
  const std::size_t musterlaenge = std::min<std::size_t>(d[0], n - 4);
  auto feld = Segmentfeld::Neu();
  feld->SetzeFormat(Kalenderformat::Vorlagen()[d[1] % 10]);
  feld->SetzeMuster(Text(d + 4, musterlaenge));
  auto a = DatumZeit::AusTicks(static_cast<std::int64_t>(d[2]) * (DatumZeit::HoechsteTicks / 255));
  // Multiplying by 7 modulo 256 scatters the maximum, so it often lies below the minimum: d[3] =
  // 37 gives 259 % 256 = 3 steps.
  auto b = DatumZeit::AusTicks((static_cast<std::int64_t>(d[3]) * 7 % 256) * (DatumZeit::HoechsteTicks / 255));
  feld->SetzeMinimum(*a);
  feld->SetzeMaximum(*b);
  feld->SetzeWertGeaendert([](Segmentfeld& f) {
    // Re-entrant changes now and then.
    if (f.Wert().Ticks() % 7 == 0) f.SetzeWert(f.Wert().PlusTage(f.Wert().Ticks() % 2 ? 1 : -1).value_or(f.Wert()));
  });
  // Bounds are plain state: the value the field had before them is only clamped by a change.
  const DatumZeit anfang = feld->Wert();
  const auto pruefe = [&] {
    const std::int32_t aktiv = feld->Aktiv();
    // The range test must stand before Teil, which would otherwise be asked for an index outside
    // the parts.
    if (aktiv != -1 && (aktiv < 0 || aktiv >= feld->Teilzahl() || !Segmente::IstBearbeitbar(feld->Teil(aktiv).art)))
      std::abort();
    const DatumZeit w = feld->Wert();
    if (w.Ticks() == anfang.Ticks()) return;
    if (*a <= *b && (w < *a || *b < w)) std::abort();
    // With the bounds the wrong way round, the minimum wins: a changed value must equal it
    // exactly.
    if (*b < *a && w != *a) std::abort();
  };
  static constexpr Key tasten[] = {Key::Up, Key::Down, Key::Home, Key::End, Key::Left, Key::Right, Key::Enter};
  // Each event takes two bytes, kind and argument; a single byte left over is ignored.
  for (std::size_t i = 4 + musterlaenge; i + 1 < n; i += 2) {
    const std::uint8_t art = d[i], wert = d[i + 1];
    switch (art % 6) {
      case 0: {
        KeyEventArgs e(UIElement::KeyDownEvent);
        e.SetKey(tasten[wert % std::size(tasten)]);
        feld->RaiseEvent(e);
        break;
      }
      case 1:
      case 2: {
        TextInputEventArgs e(UIElement::TextInputEvent);
        // Kind 1 types a digit, kind 2 a character code from 0 to 255.
        e.SetZeichen(art % 6 == 1 ? u'0' + wert % 10 : wert);
        feld->RaiseEvent(e);
        break;
      }
      case 3: {
        PointerWheelEventArgs e(UIElement::PointerWheelChangedEvent);
        // Read as signed, so the wheel turns both ways: 200 becomes -56.
        e.SetRadY(static_cast<double>(static_cast<std::int8_t>(wert)));
        feld->RaiseEvent(e);
        break;
      }
      case 4:
        // The index runs from -4 to 35 and the value from -128000 to 127000, so both missing parts
        // and negative values are tried.
        feld->SetzeSegment(wert % 40 - 4, static_cast<std::int64_t>(static_cast<std::int8_t>(wert)) * 1000);
        break;
      default:
        feld->SetzeSchreibgeschuetzt(wert & 1);
        feld->SetzeLeer(wert & 2);
        feld->Aktiviere(wert % 36 - 2);
        break;
    }
    pruefe();
  }
}

}  // namespace

// The lowest bit of the first byte picks the target. No exception is caught here, so one that
// escapes ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge < 1) return 0;
  if (daten[0] & 1)
    Feld(daten + 1, laenge - 1);
  else
    Muster(daten + 1, laenge - 1);
  return 0;
}
