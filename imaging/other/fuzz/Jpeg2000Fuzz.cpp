// Damaged JPEG 2000 files: the decoder, the codestream parser, the code-block decoder and the
// dispatch answer with a result or a data or not-supported error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

#include "basis/Fehler.h"
#include "imaging/Rasterbild.h"
#include "imaging/other/Jpeg2000Codestream.h"
#include "imaging/other/Jpeg2000Ebcot.h"
#include "imaging/other/Jpeg2000ImageDecoder.h"

namespace {

template <typename F>
void Pruefe(F f) {
  try {
    f();
  } catch (const varnek::basis::DatenFehler&) {
  } catch (const varnek::basis::NichtUnterstuetztFehler&) {
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> bytes(daten, laenge);
  // A few header bytes name a picture of 64 million pixels: the harness decodes small ones only.
  bool klein = false;
  Pruefe([&] {
    const Jpeg2000Codestream c = Jpeg2000Codestreams::Parse(bytes);
    klein = std::int64_t{c.Width} * c.Height * static_cast<std::int64_t>(c.Components.size()) <= 1 << 20;
  });
  if (klein)
    Pruefe([&] {
      const Jpeg2000Image b = Jpeg2000ImageDecoder::Decode(bytes);
      if (b.Width < 1 || b.Height < 1 || b.Samples->size() != static_cast<std::size_t>(b.Components)) std::abort();
      for (const auto& e : *b.Samples)
        if (e.size() != static_cast<std::size_t>(b.Width) * static_cast<std::size_t>(b.Height)) std::abort();
    });
  if (klein)
    Pruefe([&] {
      const RgbaImage b = Rasterbild::Dekodiere(Rasterformat::Jpeg2000, bytes);
      if (b.Rgba().size() != std::size_t(b.Width()) * std::size_t(b.Height()) * 4) std::abort();
    });
  // The first bytes choose a block's shape, planes and passes; the rest are its codeword.
  if (laenge >= 4) {
    const std::int32_t w = 1 + daten[0] % 64, h = 1 + daten[1] % 64;
    const auto v = Jpeg2000Ebcot::Decode(bytes.subspan(4), w, h, daten[2] % 32,
                                         static_cast<Jpeg2000Subband>(daten[3] & 3), daten[3] >> 2);
    if (v.size() != static_cast<std::size_t>(w * h)) std::abort();
  }
  return 0;
}
