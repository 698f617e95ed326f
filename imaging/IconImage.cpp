/*
 * Turns an icon entry and its hot spot into text, with an empty string for a null image.
 */
#include "imaging/IconImage.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string IconImage::Text() const {
  return basis::Textform("IconImage")
      .Feld("Image", Image ? Image->Text() : std::string())
      .Feld("HotspotX", HotspotX)
      .Feld("HotspotY", HotspotY)
      .Ende();
}

}  // namespace varnek::imaging
