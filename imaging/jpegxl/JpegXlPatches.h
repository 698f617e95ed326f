#pragma once
// Rectangles copied from a reference slot and blended into a frame.
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlImageHeader.h"
#include "imaging/jpegxl/JpegXlReferenz.h"

namespace varnek::imaging {

class JpegXlPatches {
public:
  struct Quelle {
    std::int32_t Ref, X0, Y0, W, H;
  };
  struct Mischung {
    std::int32_t Modus = 0;
    std::int32_t Deckkraft = 0;
    bool Begrenzen = false;
  };
  struct Flicken {
    Quelle Von;  // the source rectangle
    std::int32_t X, Y;
    std::vector<Mischung> Mischungen;
  };

  static JpegXlPatches Read(JpegXlBitReader& reader, std::int32_t width, std::int32_t height,
                            std::int32_t extraChannels, const std::array<JpegXlReferenz, 4>& slots);
  // Straight or associated alpha per extra channel decides the "blend" formulas.
  void Apply(std::vector<JpegXlEbene>& colour, std::vector<JpegXlEbene>& extra, std::int32_t stride,
             const std::array<JpegXlReferenz, 4>& slots, const std::vector<JpegXlExtraChannel>& channels) const;

  std::vector<Flicken> Liste;
};

}  // namespace varnek::imaging
