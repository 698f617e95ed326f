/*
 * Checks and describes the pictures that decoders hand on. Both constructors take over a shared
 * sample array and accept it only if its length matches width * height * 4, so users of Rgba() can
 * index by the sides without checks of their own. Text() gives a short form with the number of
 * samples, not their values.
 */
#include "imaging/RgbaImage.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::imaging {

namespace {

void PruefeSeiten(std::int32_t width, std::int32_t height) {
  if (width < 1)
    throw basis::BereichFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", "width", std::to_string(width));
  if (height < 1)
    throw basis::BereichFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", "height", std::to_string(height));
}

std::string Bildtext(const char* typ, std::int32_t width, std::int32_t height, std::size_t werte) {
  return basis::Textform(typ)
      .Feld("Width", width)
      .Feld("Height", height)
      .Feld("Rgba", std::to_string(werte) + " Werte")
      .Ende();
}

}  // namespace

RgbaImage::RgbaImage(std::int32_t width, std::int32_t height, Bytefeld rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  // The sides must be checked before the product below: a negative side would turn into a huge
  // unsigned number.
  PruefeSeiten(width, height);
  if (!rgba_) throw basis::ArgumentNullFehler("rgba");
  // Unsigned: (2^31 - 1)^2 * 4 does not fit a signed 64-bit number.
  const std::uint64_t erwartet = std::uint64_t(width) * std::uint64_t(height) * 4;
  if (rgba_->size() != erwartet)
    throw basis::ArgumentFehler(
        "Erwartet " + std::to_string(erwartet) + " RGBA-Bytes, erhalten " + std::to_string(rgba_->size()) + ".",
        "rgba");
}

std::string RgbaImage::Text() const { return Bildtext("RgbaImage", width_, height_, rgba_->size()); }

Rgba64Image::Rgba64Image(std::int32_t width, std::int32_t height, Wertfeld rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  PruefeSeiten(width, height);
  if (!rgba_) throw basis::ArgumentNullFehler("rgba");
  // Two positive 32-bit sides always fit here, but four times their product might not; the cap is
  // therefore tested before pixel * 4 is formed.
  const std::int64_t pixel = std::int64_t{width} * height;
  if (pixel > PixelCap)
    throw basis::BereichFehler("Zu viele Bildpunkte.", "width", std::to_string(width) + "x" + std::to_string(height));
  if (static_cast<std::int64_t>(rgba_->size()) != pixel * 4)
    throw basis::ArgumentFehler(
        "Erwartet " + std::to_string(pixel * 4) + " Werte, erhalten " + std::to_string(rgba_->size()) + ".", "rgba");
}

std::string Rgba64Image::Text() const { return Bildtext("Rgba64Image", width_, height_, rgba_->size()); }

// A frame without an image is legal here and shows an empty text.
std::string AnimationFrame::Text() const {
  return basis::Textform("AnimationFrame")
      .Feld("Image", Image ? Image->Text() : std::string())
      .Feld("DelayMilliseconds", DelayMilliseconds)
      .Ende();
}

}  // namespace varnek::imaging
