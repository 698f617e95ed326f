/*
 * Gives an entry a readable text by passing its fields by name to Textform, in the order in which
 * they appear in the output.
 */
#include "imaging/other/TiffTagEntry.h"

#include "basis/Textform.h"

namespace varnek::imaging {

std::string TiffTagEntry::Text() const {
  return basis::Textform("TiffTagEntry")
      .Feld("Type", Type)
      .Feld("Count", Count)
      .Feld("ValueOffset", ValueOffset)
      .Feld("Inline", Inline)
      .Ende();
}

}  // namespace varnek::imaging
