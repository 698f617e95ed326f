/*
 * Builds the text form of an animated cursor from its size, frames and play order.
 */
#include "imaging/AniCursor.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string AniCursor::Text() const {
  return basis::Textform("AniCursor")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Frames", Frames)
      .Feld("Sequence", Sequence)
      .Ende();
}

}  // namespace varnek::imaging
