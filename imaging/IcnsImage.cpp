/*
 * Turns an icon block into text, with an empty string for a null image.
 */
#include "imaging/IcnsImage.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string IcnsImage::Text() const {
  return basis::Textform("IcnsImage")
      .Feld("Image", Image ? Image->Text() : std::string())
      .Feld("OsType", OsType)
      .Ende();
}

}  // namespace varnek::imaging
