/*
 * Renders a raw image field by field as text, giving the number of samples in place of their
 * values, or null when none are attached.
 */
#include "imaging/DngRawImage.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string DngRawImage::Text() const {
  return basis::Textform("DngRawImage")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Samples", Samples ? std::to_string(Samples->size()) + " Werte" : std::string("null"))
      .Feld("Pattern", Pattern)
      .Feld("BlackLevel", BlackLevel)
      .Feld("WhiteLevel", WhiteLevel)
      .Feld("AsShotNeutral", AsShotNeutral)
      .Feld("ColorMatrix", ColorMatrix)
      .Feld("CameraModel", CameraModel)
      .Ende();
}

}  // namespace varnek::imaging
