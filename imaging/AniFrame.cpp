/*
 * Builds the text form of a cursor frame; a frame without an image gets an empty Image field.
 */
#include "imaging/AniFrame.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string AniFrame::Text() const {
  return basis::Textform("AniFrame")
      .Feld("Image", Image ? Image->Text() : std::string())
      .Feld("HotspotX", HotspotX)
      .Feld("HotspotY", HotspotY)
      .Feld("DisplayJiffies", DisplayJiffies)
      .Ende();
}

}  // namespace varnek::imaging
