// Damaged AV1 items through the decode entry: a frame or a reason, never another error, and
// each input ends quickly. Frames above 128 x 128 are skipped, so that the harness stays fast.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "basis/Fehler.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1Reconstruction.h"
#include "imaging/av1/Av1SequenceHeader.h"

namespace {

using namespace varnek::imaging;

// The size of the frame Decode would build, as far as the headers can be read.
bool ZuGross(std::span<const std::uint8_t> bytes) {
  std::optional<Av1SequenceHeader> sequenz;
  for (const Av1ObuInfo& o : Av1Obu::Enumerate(bytes)) {
    const auto nutzlast =
        bytes.subspan(static_cast<std::size_t>(o.PayloadOffset), static_cast<std::size_t>(o.PayloadLength));
    try {
      if (o.Type == Av1ObuType::SequenceHeader) sequenz = Av1SequenceHeader::Parse(nutzlast);
      if ((o.Type == Av1ObuType::FrameHeader || o.Type == Av1ObuType::Frame) && sequenz) {
        const Av1FrameHeader f = Av1FrameHeader::Parse(nutzlast, &*sequenz);
        return std::int64_t{f.FrameWidth} * f.FrameHeight > 128 * 128;
      }
    } catch (const varnek::basis::DatenFehler&) {
      return false;
    } catch (const varnek::basis::NichtUnterstuetztFehler&) {
      return false;
    }
    if (o.Type == Av1ObuType::FrameHeader || o.Type == Av1ObuType::Frame) return false;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::span<const std::uint8_t> bytes(daten, laenge);
  if (ZuGross(bytes)) return 0;
  std::string grund;
  const auto rahmen = Av1Reconstruction::Decode(bytes, grund);
  // A frame comes without a reason, a failure with one.
  if (rahmen.has_value() != grund.empty()) std::abort();
  if (rahmen) {
    for (const Av1FramePlane& e : rahmen->Planes)
      if (e.Samples().size() != static_cast<std::size_t>(e.Width()) * static_cast<std::size_t>(e.Height()))
        std::abort();
    const auto bild = Av1Reconstruction::ToRgba(&*rahmen);
    if (bild->Rgba().size() != static_cast<std::size_t>(rahmen->Width) * static_cast<std::size_t>(rahmen->Height) * 4)
      std::abort();
  }
  return 0;
}
