/*
 * Carries the state of a frame's modular decoding from call to call: ReadGlobal is static and
 * returns the object by value, so it has to run before the group readers and Finish can work on
 * its result.
 */
#pragma once
// The modular part of one frame: the global section, the groups of every pass, copy-back.
#include <cstdint>
#include <memory>

#include "imaging/jpegxl/JpegXlFrameHeader.h"
#include "imaging/jpegxl/JpegXlImageHeader.h"
#include "imaging/jpegxl/JpegXlModular.h"

namespace varnek::imaging {

class JpegXlModularFrame {
public:
  static JpegXlModularFrame ReadGlobal(JpegXlBitReader& reader, const JpegXlImageInfo& info,
                                       const JpegXlFrameHeader& header, const JpegXlFrameDimensions& dimensions,
                                       std::int32_t width, std::int32_t height);
  void ReadDcGroup(JpegXlBitReader& reader, std::int32_t index);
  void ReadAcGroup(JpegXlBitReader& reader, std::int32_t index, std::int32_t pass);
  void LiesGruppe(JpegXlBitReader& reader, std::int32_t index, std::int32_t minShift, std::int32_t maxShift,
                  std::int32_t streamId, bool dc);
  void Finish();

  JpegXlFrameDimensions Dimensions{};
  JpegXlFrameHeader Header;
  JpegXlModularImage Image;
  // Shared ownership: copying the frame object copies the pointer, not the tree. It is null until
  // something assigns it.
  std::shared_ptr<JpegXlModularTree> GlobalTree;
  JpegXlWeightedHeader WeightedHeader;
  std::int32_t ColourChannels = 0;
};

}  // namespace varnek::imaging
