// Damaged AV1 streams: the OBU walk, the headers, the tile split and the symbol decoder answer
// with a result or a data or not-supported error, never anything else, and end quickly.
#include <algorithm>
#include <cstdint>
#include <span>

#include "basis/Fehler.h"
#include "imaging/av1/Av1CdfContext.h"
#include "imaging/av1/Av1Configuration.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1SequenceHeader.h"
#include "imaging/av1/Av1SymbolDecoder.h"
#include "imaging/av1/Av1TileGroup.h"

namespace {

// Any other exception escapes and stops the fuzzer as a finding. After an allowed one only the
// rest of f is skipped, and the OBU walk goes on.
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
  Erlaubt([&] { Av1Configuration::Parse(bytes); });
  Av1SequenceHeader sequenz;
  // Set only after Parse has returned, so a damaged sequence header leaves the last good one in
  // use for later frames.
  bool mitSequenz = false;
  // Enumerate runs outside Erlaubt, so even a data error from it counts as a finding.
  for (const Av1ObuInfo& obu : Av1Obu::Enumerate(bytes)) {
    const auto nutzlast =
        bytes.subspan(static_cast<std::size_t>(obu.PayloadOffset), static_cast<std::size_t>(obu.PayloadLength));
    if (obu.Type == Av1ObuType::SequenceHeader) {
      Erlaubt([&] {
        sequenz = Av1SequenceHeader::Parse(nutzlast);
        mitSequenz = true;
      });
    } else if ((obu.Type == Av1ObuType::Frame || obu.Type == Av1ObuType::FrameHeader) && mitSequenz) {
      Erlaubt([&] {
        const Av1FrameHeader kopf = Av1FrameHeader::Parse(nutzlast, &sequenz);
        // Tile data starts at the next whole byte: 17 header bits skip 3 bytes. The minimum
        // matters because subspan with an offset past the end is undefined.
        const auto rest = nutzlast.subspan(std::min<std::size_t>(nutzlast.size(), (kopf.HeaderBits + 7) / 8));
        for (const Av1TileData& kachel : Av1TileGroup::Split(rest, &kopf)) {
          Av1SymbolDecoder d(
              rest.subspan(static_cast<std::size_t>(kachel.Offset), static_cast<std::size_t>(kachel.Length)),
              kopf.disable_cdf_update);
          Av1CdfContext k;
          // 5 and 3 share no factor, so the 64 rounds reach all 15 context pairs.
          for (int i = 0; i < 64; ++i) d.ReadSymbol(k.IntraFrameYModeCdf[i % 5][i % 3]);
          d.ReadLiteral(32);
          d.End();
        }
      });
    }
  }
  return 0;
}
