/*
 * Checks a decoded picture's size, colour space and sample count against each other at
 * construction and renders its key figures as text.
 */
#include "imaging/DecodedImage.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::imaging {

std::int32_t DecodedImage::ComponentsOf(JpegColorSpace colorSpace) {
  switch (colorSpace) {
    case JpegColorSpace::Gray: return 1;
    case JpegColorSpace::Rgb: return 3;
    case JpegColorSpace::Cmyk: return 4;
  }
  // Reached when a number outside the enumeration was cast to the type.
  throw basis::BereichFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", "colorSpace",
                             std::to_string(static_cast<std::int32_t>(colorSpace)));
}

DecodedImage::DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace, Bytefeld pixels)
    : width_(width), height_(height), colorSpace_(colorSpace), components_(0), pixels_(std::move(pixels)) {
  if (width < 1)
    throw basis::BereichFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", "width", std::to_string(width));
  if (height < 1)
    throw basis::BereichFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", "height", std::to_string(height));
  // Tests the member, because the parameter has already been moved from.
  if (!pixels_) throw basis::ArgumentNullFehler("pixels");
  components_ = ComponentsOf(colorSpace);
  // Even the largest sides with four components stay just below 2^64, so the product cannot wrap.
  // A 4 x 2 RGB picture needs 24 bytes.
  const std::uint64_t erwartet = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(components_);
  if (pixels_->size() != erwartet)
    throw basis::ArgumentFehler(
        "Erwartet " + std::to_string(erwartet) + " Sample-Bytes, erhalten " + std::to_string(pixels_->size()) + ".",
        "pixels");
}

// Prints the sample count, not the samples, and the colour space as its number.
std::string DecodedImage::Text() const {
  return basis::Textform("DecodedImage")
      .Feld("Width", width_)
      .Feld("Height", height_)
      .Feld("ColorSpace", static_cast<std::int32_t>(colorSpace_))
      .Feld("Components", components_)
      .Feld("Pixels", std::to_string(pixels_->size()) + " Bytes")
      .Ende();
}

}  // namespace varnek::imaging
