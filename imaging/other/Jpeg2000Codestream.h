#pragma once
// The marker structure of a JPEG 2000 codestream, bare or in a JP2 file: image and tile
// geometry, the components, the coding style, the quantisation and where each tile-part's data
// lies. Markers that would change decoding beyond this are refused by name.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

struct Jpeg2000Component {
  std::int32_t BitDepth = 0;
  bool Signed = false;
  std::int32_t SubsamplingX = 1, SubsamplingY = 1;
  bool operator==(const Jpeg2000Component&) const = default;
  std::string Text() const;
};

struct Jpeg2000CodingStyle {
  std::int32_t DecompositionLevels = 0;
  std::int32_t CodeBlockWidth = 64, CodeBlockHeight = 64;
  bool Reversible = false;
  std::int32_t Progression = 0;
  std::int32_t Layers = 1;
  bool UseMct = false;
  std::int32_t CodeBlockStyle = 0;
  bool Sop = false, Eph = false;
  // Raw bytes, PPx in the low nibble and PPy in the high one; empty for the default 15/15.
  std::vector<std::int32_t> PrecinctExponents;
};

struct Jpeg2000TilePart {
  std::int32_t TileIndex = 0, PartIndex = 0, DataOffset = 0, DataLength = 0;
  bool operator==(const Jpeg2000TilePart&) const = default;
};

struct Jpeg2000SubbandQuant {
  std::int32_t Exponent = 0, Mantissa = 0;
  bool operator==(const Jpeg2000SubbandQuant&) const = default;
};

struct Jpeg2000Quantization2 {
  std::int32_t Style = 0, GuardBits = 0;
  std::vector<Jpeg2000SubbandQuant> Bands;
};

struct Jpeg2000Codestream {
  // The codestream itself, from its SOC on; offsets count from its first byte.
  std::span<const std::uint8_t> Bytes;
  std::vector<Jpeg2000Component> Components;
  Jpeg2000CodingStyle CodingStyle;
  bool HasCod = false;
  std::vector<Jpeg2000TilePart> TileParts;
  // The parameter bytes of the main header's QCD (after its length); empty when there is none.
  std::vector<std::uint8_t> Qcd;
  bool HasQcd = false;
  std::int32_t Width = 0, Height = 0;
  std::int32_t TileWidth = 0, TileHeight = 0;
  std::int32_t ImageOffsetX = 0, ImageOffsetY = 0, TileOffsetX = 0, TileOffsetY = 0;
  std::int32_t TilesAcross = 0, TilesDown = 0;
};

namespace Jpeg2000Codestreams {

bool IsJp2Signature(std::span<const std::uint8_t> data);
// Position of the contents of the first top-level jp2c box, -1 when there is none.
std::int32_t FindCodestreamBox(std::span<const std::uint8_t> data);
Jpeg2000Codestream Parse(std::span<const std::uint8_t> data);

}  // namespace Jpeg2000Codestreams

namespace Jpeg2000QcdParser {

// `bandCount` is 3 x levels + 1.
Jpeg2000Quantization2 Parse(std::span<const std::uint8_t> parameters, std::int32_t bandCount);

}  // namespace Jpeg2000QcdParser

}  // namespace varnek::imaging
