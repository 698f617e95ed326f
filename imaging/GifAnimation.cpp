/*
 * Writes an animation's fields into a labelled text in the order of their declaration, the frame
 * list included.
 */
#include "imaging/GifAnimation.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string GifAnimation::Text() const {
  return basis::Textform("GifAnimation")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Frames", Frames)
      .Feld("LoopCount", LoopCount)
      .Feld("HasLoopExtension", HasLoopExtension)
      .Ende();
}

}  // namespace varnek::imaging
