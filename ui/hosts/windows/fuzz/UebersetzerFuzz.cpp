// Every translator on arbitrary messages and parameters: none throws, and what comes out is
// within the records' limits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "basis/testhilfe/Fuzzeingabe.h"
#include "ui/hosts/windows/Uebersetzer.h"

using namespace varnek::ui;

namespace {

// Aborting makes a broken rule visible to the fuzzer as a crash, together with the input that led
// to it.
[[noreturn]] void Falsch() { std::abort(); }

using Leser = varnek::basis::test::Fuzzeingabe;

// Composition source that answers from the fuzz input. It shares the reader with the main loop, so
// each call consumes bytes that later messages would otherwise get; the reader must outlive it.
class Quelle : public IKompositionsquelle {
public:
  explicit Quelle(Leser& l) : l_(l) {}
  std::u16string Lese(std::uint32_t) override {
    const std::size_t n = l_.Nimm<std::uint16_t>() % 5000;
    std::u16string t(n, u'a');
    // Only every 97th unit comes from the input and the rest stays 'a', so a text of 4999 units
    // costs at most 52 units or 104 bytes. The units are raw, so zeros and lone surrogates occur.
    for (std::size_t i = 0; i < n && !l_.Leer(); i += 97) t[i] = l_.Nimm<char16_t>();
    return t;
  }
  std::int32_t Cursor() override { return l_.Nimm<std::int32_t>(); }

private:
  Leser& l_;
};

// Checks the limits of one event record. The range tests on doubles are written as a negated
// "inside", because every comparison with NaN is false and a plain "outside" test would let NaN
// pass.
void Pruefe(const EingabeEreignis& e) {
  if (static_cast<int>(e.Art) > 15) Falsch();
  if (!std::isfinite(e.Position.X) || !std::isfinite(e.Position.Y)) Falsch();
  if (!(e.Druck >= 0 && e.Druck <= 1)) Falsch();
  if (!(std::abs(e.RadX) <= 100 && std::abs(e.RadY) <= 100)) Falsch();
  if (static_cast<int>(e.Key) > 118) Falsch();
  if (static_cast<int>(e.Tasten) > 31 || static_cast<int>(e.GeaenderteTaste) > 31) Falsch();
  if (e.KompositionsText.size() > EingabeEreignis::HoechsteKompositionslaenge) Falsch();
  // The cursor may stand behind the last unit: a text of length 3 allows 0 to 3.
  if (e.KompositionsCursor < 0 || static_cast<std::size_t>(e.KompositionsCursor) > e.KompositionsText.size()) Falsch();
}

double Skalierung(Leser& l) {
  switch (l.Nimm<std::uint8_t>() % 4) {
    case 0: return 1;
    case 1: return 1.5;
    case 2: return Uebersetzer::SkalierungAusDpi(l.Nimm<std::uint32_t>());
    default: {
      // A window's scale is always within [0.25, 16]; anything not finite or not positive
      // must count as 1.
      const double d = l.Nimm<double>();
      // Zero, negative, infinite and NaN values go through unchanged so that the translators meet
      // them; others are clamped, for example 100 to 16 and 0.1 to 0.25.
      return std::isfinite(d) && d > 0 ? std::clamp(d, 0.25, 16.0) : d;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Leser l(daten, groesse);
  // Buffer, source and composition flag live outside the loop, so state carries over from one
  // message to the next and sequences are tested, not just single messages.
  Zeichenpuffer puffer;
  Quelle quelle(l);
  bool komponiert = false;
  EingabeEreignis aus[3];
  try {
    while (!l.Leer()) {
      const std::uint8_t wahl = l.Nimm<std::uint8_t>();
      // Mostly the message numbers the translators know, sometimes any.
      std::uint32_t nachricht = l.Nimm<std::uint16_t>();
      // Maps into 0x100 to 0x2AF: 0x1B1 becomes 0x101, which is WM_KEYUP. The top bit decides this
      // and the low three bits pick the translator, so the two choices are independent.
      if (wahl & 0x80) nachricht = 0x100 + nachricht % 0x1B0;
      const std::uint64_t wParam = l.Nimm<std::uint64_t>();
      const std::int64_t lParam = l.Nimm<std::int64_t>();
      const double s = Skalierung(l);
      const auto mod = static_cast<ModifierKeys>(l.Nimm<std::uint8_t>() & 15);
      const std::int64_t zeit = l.Nimm<std::int64_t>();
      // Braces guarantee that X is read before Y, so the same input always gives the same point.
      const Point p{l.Nimm<double>(), l.Nimm<double>()};
      // InEinheiten is required below to return finite values, so it gets a finite point; Pixel
      // and InPixel receive the raw p, including NaN and infinity.
      const Point punkt = std::isfinite(p.X) && std::isfinite(p.Y) ? p : Uebersetzer::LageAusLParam(lParam);
      bool ja = false;
      switch (wahl % 8) {
        case 0: ja = Uebersetzer::Maus(nachricht, wParam, lParam, s, mod, zeit, aus[0]); break;
        case 1:
          ja = Uebersetzer::Rad(nachricht, wParam, Uebersetzer::LageAusLParam(lParam), s, mod, zeit, aus[0]);
          break;
        case 2:
          ja = Uebersetzer::Zeiger(nachricht, static_cast<std::uint32_t>(wParam), l.Nimm<std::uint32_t>(),
                                   l.Nimm<std::uint32_t>(), l.Nimm<std::uint32_t>(), Uebersetzer::LageAusLParam(lParam),
                                   s, mod, zeit, l.Nimm<float>(), aus[0]);
          break;
        case 3: ja = Uebersetzer::Tastatur(nachricht, wParam, lParam, mod, zeit, aus[0]); break;
        case 4: {
          // One message can yield up to three records, so they are checked here; ja stays false
          // and the common check after the switch is skipped.
          const std::int32_t n = Uebersetzer::Ime(nachricht, lParam, quelle, komponiert, zeit, aus);
          if (n < 0 || n > 3) Falsch();
          for (std::int32_t i = 0; i < n; ++i) Pruefe(aus[i]);
          break;
        }
        case 5: {
          std::int32_t a, b;
          const std::int32_t n = puffer.Nimm(static_cast<std::uint16_t>(wParam), a, b);
          if (n < 0 || n > 2) Falsch();
          for (const std::int32_t c : {a, b}) {
            // Results must be whole code points, with no surrogate halves and no control
            // characters; 0 is allowed because it marks an unused slot. With n = 1 b must be 0,
            // with n = 0 both must be.
            if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) Falsch();
            if (c != 0 && (c < 32 || c == 127)) Falsch();
          }
          if ((n < 2 && b != 0) || (n < 1 && a != 0)) Falsch();
          break;
        }
        case 6: {
          char16_t puf[64];
          // Slides a 16-bit window over wParam: unit 0 is its lowest 16 bits, unit 48 its highest,
          // and unit 49 starts again at the bottom. Larger shifts would only bring in zeros.
          for (std::size_t i = 0; i < 64; ++i) puf[i] = static_cast<char16_t>(wParam >> (i % 49));
          const std::u16string t = Uebersetzer::KompositionsText(puf, lParam, zeit);
          if (t.size() > 64) Falsch();
          break;
        }
        default: {
          const std::int32_t px = Uebersetzer::Pixel(p.X);
          const Pixelmass m = Uebersetzer::InPixel({p.X, p.Y}, s);
          if (px < 1 || px > 32767 || m.Breite < 1 || m.Breite > 32767 || m.Hoehe < 1 || m.Hoehe > 32767) Falsch();
          const double d = Uebersetzer::SkalierungAusDpi(static_cast<std::uint32_t>(wParam));
          if (!(d >= 0.25 && d <= 16)) Falsch();
          const Size g = Uebersetzer::GroesseAusWmSize(lParam, s);
          // Each half of lParam is at most 65535 and the smallest scale is 0.25, so dividing by it
          // gives at most 65535 * 4.
          if (!(g.Width >= 0 && g.Height >= 0 && g.Width <= 65535 * 4 && g.Height <= 65535 * 4)) Falsch();
          const Point e = Uebersetzer::InEinheiten(punkt, s);
          if (!std::isfinite(e.X) || !std::isfinite(e.Y)) Falsch();
          break;
        }
      }
      // aus is reused across messages, so after a false result aus[0] may still hold an older
      // record and is not checked.
      if (ja) Pruefe(aus[0]);
    }
  } catch (...) {
    Falsch();
  }
  return 0;
}
