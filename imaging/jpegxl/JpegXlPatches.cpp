/*
 * Decodes a frame's list of patches from an entropy-coded section and blends them into the colour
 * and extra planes. Read checks source rectangles against their reference slots and target
 * positions against the frame. Apply indexes the planes relying on those checks, so it needs the
 * same slots and as many extra planes as Read was told. Patches are applied in stream order, so a
 * later one blends onto the result of an earlier one.
 */
#include "imaging/jpegxl/JpegXlPatches.h"

#include <algorithm>
#include <string>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlEntropy.h"

namespace varnek::imaging {

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// Caps values from 2^31 up at 0x7FFFFFFF. Sums in 64 bits then cannot overflow, and the range
// checks see a huge positive number.
std::int64_t Gross(std::uint32_t v) { return v >= 0x80000000u ? 0x7FFFFFFF : static_cast<std::int64_t>(v); }

// Maps 0, 1, 2, 3 to 0, -1, 1, -2. Widening first keeps u + 1 from wrapping at the largest input.
std::int64_t Entpacke(std::uint32_t u) {
  return (u & 1) ? -(static_cast<std::int64_t>(u) + 1) / 2 : static_cast<std::int64_t>(u / 2);
}

// The straight-alpha "over" of a top value (alpha at) on a bottom value (alpha ab).
float Ueber(float oben, float at, float unten, float ab, bool assoziiert) {
  // Associated colours already contain their alpha, so only the bottom value is weighted.
  if (assoziiert) return oben + unten * (1 - at);
  const float ao = at + ab * (1 - at);
  // Both layers are fully transparent; the division below would be 0 / 0.
  if (ao == 0) return 0;
  return (oben * at + unten * ab * (1 - at)) / ao;
}

}  // namespace

JpegXlPatches JpegXlPatches::Read(JpegXlBitReader& r, std::int32_t breite, std::int32_t hoehe, std::int32_t zusatz,
                                  const std::array<JpegXlReferenz, 4>& slots) {
  // Each of the contexts 0 to 9 serves one kind of value below, such as 0 for the number of
  // sources and 6 for position steps. Values must be read in exactly this order, as each read
  // advances the shared state.
  auto code = JpegXlEntropy::ReadHistograms(r, 10, false);
  JpegXlAnsReader s(code, r, 0);
  // Bounds the work a damaged count can cause: a 100 x 100 frame allows 3524 sources and, further
  // down, 14096 placements in total.
  const std::int64_t grenze = static_cast<std::int64_t>(breite) * hoehe / 4 + 1024;
  const std::int64_t n = Gross(s.ReadHybridUint(0, r));
  if (n > grenze) Kaputt("zu viele Flicken.");
  JpegXlPatches p;
  std::int64_t gesamt = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    Quelle q{};
    const std::int64_t ref = Gross(s.ReadHybridUint(1, r));
    if (ref >= 4 || !slots[static_cast<std::size_t>(ref)].Belegt)
      Kaputt("ein Flicken verweist auf einen fehlenden Rahmen.");
    const auto& slot = slots[static_cast<std::size_t>(ref)];
    if (!slot.VorFarbtransformation) Kaputt("Flicken duerfen keinen farbtransformierten Rahmen benutzen.");
    const std::int64_t x0 = Gross(s.ReadHybridUint(3, r)), y0 = Gross(s.ReadHybridUint(3, r));
    const std::int64_t w = Gross(s.ReadHybridUint(2, r)) + 1, h = Gross(s.ReadHybridUint(2, r)) + 1;
    if (x0 + w > slot.Breite || y0 + h > slot.Hoehe) Kaputt("ein Flicken liegt ausserhalb seines Verweisrahmens.");
    // Apply reads one slot plane for each extra channel of the frame, so the slot needs at least
    // as many.
    if (static_cast<std::int32_t>(slot.Zusatz.size()) < zusatz)
      Kaputt("ein Flicken verweist auf einen fehlenden Rahmen.");
    q = {static_cast<std::int32_t>(ref), static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
         static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    const std::int64_t anzahl = Gross(s.ReadHybridUint(7, r)) + 1;
    gesamt += anzahl;
    if (gesamt > 4 * grenze) Kaputt("zu viele Flicken.");
    std::int64_t x = 0, y = 0;
    for (std::int64_t j = 0; j < anzahl; ++j) {
      if (j == 0) {
        x = Gross(s.ReadHybridUint(4, r));
        y = Gross(s.ReadHybridUint(4, r));
      } else {
        // Later placements are signed steps from the previous one: after x = 40 a coded 3 means
        // -2, hence 38.
        x += Entpacke(s.ReadHybridUint(6, r));
        y += Entpacke(s.ReadHybridUint(6, r));
      }
      if (x < 0 || y < 0 || x + w > breite || y + h > hoehe) Kaputt("ein Flicken liegt ausserhalb des Rahmens.");
      Flicken f{q, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), {}};
      // Entry 0 is for all colour channels together, entry k for extra channel k - 1.
      for (std::int32_t k = 0; k <= zusatz; ++k) {
        Mischung m;
        const std::int64_t modus = Gross(s.ReadHybridUint(5, r));
        if (modus > 7) Kaputt("eine ungueltige Mischart eines Flickens.");
        m.Modus = static_cast<std::int32_t>(modus);
        // The alpha channel is coded only if there is a choice; otherwise index 0 stays.
        if (modus >= 4 && zusatz >= 2) {
          const std::int64_t d = Gross(s.ReadHybridUint(8, r));
          if (d >= zusatz) Kaputt("ein Flicken nennt einen fehlenden Deckkraftkanal.");
          m.Deckkraft = static_cast<std::int32_t>(d);
        }
        if (modus >= 3) m.Begrenzen = s.ReadHybridUint(9, r) != 0;
        f.Mischungen.push_back(m);
      }
      p.Liste.push_back(std::move(f));
    }
  }
  // The final state of the ANS coder is a checksum of sorts: a mismatch means the values above
  // were decoded wrongly.
  if (!s.EndStateOk()) Kaputt("der Endzustand der Flicken stimmt nicht.");
  return p;
}

void JpegXlPatches::Apply(std::vector<JpegXlEbene>& farbe, std::vector<JpegXlEbene>& zusatz, std::int32_t stride,
                          const std::array<JpegXlReferenz, 4>& slots,
                          const std::vector<JpegXlExtraChannel>& kanaele) const {
  for (const auto& f : Liste) {
    const auto& slot = slots[static_cast<std::size_t>(f.Von.Ref)];
    for (std::int32_t zeile = 0; zeile < f.Von.H; ++zeile)
      for (std::int32_t spalte = 0; spalte < f.Von.W; ++spalte) {
        // Frame and slot have different row lengths, so each pixel needs two indices: t into the
        // frame, s into the slot.
        const std::size_t t = static_cast<std::size_t>(f.Y + zeile) * static_cast<std::size_t>(stride) +
                              static_cast<std::size_t>(f.X + spalte);
        const std::size_t s = static_cast<std::size_t>(f.Von.Y0 + zeile) * static_cast<std::size_t>(slot.Breite) +
                              static_cast<std::size_t>(f.Von.X0 + spalte);
        // Colour comes first, so it is blended with the frame's alpha before entry 1 and later
        // change the extra planes.
        for (std::size_t gruppe = 0; gruppe < f.Mischungen.size(); ++gruppe) {
          const auto& m = f.Mischungen[gruppe];
          if (m.Modus == 0) continue;
          // a is the frame's alpha and b the patch's. Both stay 1, meaning opaque, where there is
          // no such channel.
          float a = 1, b = 1;
          bool assoziiert = false;
          if (m.Modus >= 4) {
            const auto d = static_cast<std::size_t>(m.Deckkraft);
            if (d < zusatz.size()) a = (*zusatz[d])[t];
            if (d < slot.Zusatz.size()) b = (*slot.Zusatz[d])[s];
            if (d < kanaele.size()) assoziiert = kanaele[d].AlphaAssociated;
          }
          if (m.Begrenzen) b = std::clamp(b, 0.0f, 1.0f);
          auto mische = [&](float& d, float e, bool istAlpha) {
            switch (m.Modus) {
              case 1: d = e; break;
              case 2: d = e + d; break;
              case 3: d = (m.Begrenzen ? std::clamp(e, 0.0f, 1.0f) : e) * d; break;
              // Mode 4 puts the patch on top, mode 5 beneath. The alpha plane itself gets the
              // union: 0.5 over 0.5 gives 0.75.
              case 4: d = istAlpha ? b + a * (1 - b) : Ueber(e, b, d, a, assoziiert); break;
              case 5: d = istAlpha ? a + b * (1 - a) : Ueber(d, a, e, b, assoziiert); break;
              case 6: d = e * b + d; break;
              default: d = e + d * a; break;
            }
          };
          if (gruppe == 0) {
            for (std::size_t c = 0; c < farbe.size() && c < slot.Farbe.size(); ++c)
              mische((*farbe[c])[t], (*slot.Farbe[c])[s], false);
          } else {
            const std::size_t k = gruppe - 1;
            mische((*zusatz[k])[t], (*slot.Zusatz[k])[s], m.Modus >= 4 && static_cast<std::int32_t>(k) == m.Deckkraft);
          }
        }
      }
  }
}

}  // namespace varnek::imaging
