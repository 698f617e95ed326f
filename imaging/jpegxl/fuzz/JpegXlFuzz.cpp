// Damaged JPEG XL files: the decoder, the container and the ICC stream answer with a result
// or a data or not-supported error, never anything else; the decoder's two paths agree.
#include <cstdint>
#include <new>
#include <optional>
#include <span>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlContainer.h"
#include "imaging/jpegxl/JpegXlDecoder.h"
#include "imaging/jpegxl/JpegXlIcc.h"
#include "imaging/jpegxl/JpegXlModular.h"

namespace {

template <typename F>
void Erlaubt(F&& f) {
  try {
    f();
  } catch (const varnek::basis::DatenFehler&) {
  } catch (const varnek::basis::NichtUnterstuetztFehler&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> bytes(daten, laenge);
  // Row by row and through full planes: where both decode, the samples agree.
  std::optional<JpegXlDecodedImage> zeilen, ebenen;
  Erlaubt([&] { zeilen = JpegXlDecoder::Decode(bytes, false); });
  Erlaubt([&] { ebenen = JpegXlDecoder::Decode(bytes, false, false); });
  if (zeilen && ebenen && *zeilen->Samples != *ebenen->Samples) __builtin_trap();
  Erlaubt([&] { JpegXlContainer::ExtractCodestream(bytes); });
  Erlaubt([&] {
    JpegXlBitReader r(bytes);
    JpegXlIcc::Read(r);
  });
  Erlaubt([&] {
    JpegXlBitReader r(bytes);
    JpegXlModularImage bild;
    bild.Width = bild.Height = 40;
    for (int i = 0; i < 3; ++i) bild.Channels.emplace_back(40, 40, 0, 0);
    const auto kopf = JpegXlModularDecoder::Decode(r, bild, 0, JpegXlModularOptions{}, nullptr);
    JpegXlModularTransforms::UndoAll(bild, kopf.WeightedHeader);
  });
  return 0;
}
