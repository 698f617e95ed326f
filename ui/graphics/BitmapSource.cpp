/*
 * Checks and constructs bitmaps and gives time spans and frames their text and hash. The
 * constructor shares the caller's pixel array, whereas Create copies a span into a new one.
 * CreateAnimated validates a frame list and then builds a bitmap on the first frame's array with
 * the list attached. All three end in the constructor, so the size and resolution checks hold for
 * any bitmap.
 */
#include "ui/graphics/BitmapSource.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "ui/graphics/DoppelGleich.h"

namespace varnek::ui {

namespace {

void PruefeGroesse(std::int32_t b, std::int32_t h, std::size_t anzahl) {
  // The product is formed in 64 bits. In 32 bits 65536 × 65536 would wrap to 0 and match an empty
  // array.
  const bool gut = b > 0 && h > 0 && std::int64_t{b} * h <= BitmapSource::kHoechstePixel &&
                   anzahl == static_cast<std::size_t>(std::int64_t{b} * h);
  if (!gut)
    throw basis::BereichFehler("Unzulässiges Bild " + std::to_string(b) + " × " + std::to_string(h) + " mit " +
                                   std::to_string(anzahl) + " Pixeln.",
                               "breite");
}

void PruefeDpi(double dpi, const char* name) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(dpi >= 1 && dpi <= 100000))
    throw basis::BereichFehler("Unzulässige Auflösung " + basis::ZahlText(dpi) + " DPI.", name);
}

}  // namespace

std::string ZeitspanneText(Zeitspanne dauer) {
  std::int64_t t = dauer.count();
  std::string s;
  std::uint64_t u;
  if (t < 0) {
    s = "-";
    // Adding 1 before negating keeps the smallest 64-bit value from overflowing; −5 becomes 4 and
    // then 5.
    u = static_cast<std::uint64_t>(-(t + 1)) + 1;
  } else {
    u = static_cast<std::uint64_t>(t);
  }
  // One second is 10,000,000 ticks. 90061 seconds split into 1 day and 01:01:01.
  const std::uint64_t bruch = u % 10000000, sek = u / 10000000;
  const std::uint64_t tage = sek / 86400;
  auto zwei = [](std::uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (tage) s += std::to_string(tage) + ".";
  s += zwei(sek / 3600 % 24) + ":" + zwei(sek / 60 % 60) + ":" + zwei(sek % 60);
  if (bruch) {
    std::string f = std::to_string(bruch);
    // Leading zeros restore the place value: 5 ticks are written as .0000005.
    s += "." + std::string(7 - f.size(), '0') + f;
  }
  return s;
}

std::size_t BitmapFrame::Hash() const {
  // Hashes the image's address, not its pixels, in line with the defaulted equality, which
  // compares the shared pointers.
  return HashVerbinde(std::hash<const void*>()(Image.get()), std::hash<std::int64_t>()(Duration.count()));
}

std::string BitmapFrame::Text() const {
  return basis::Textform("BitmapFrame")
      .Feld("Image", Image ? "BitmapSource" : "")
      .Feld("Duration", ZeitspanneText(Duration))
      .Ende();
}

BitmapSource::BitmapSource(std::int32_t breite, std::int32_t hoehe, Pixelfeld pixel, double dpiX, double dpiY)
    : breite_(breite), hoehe_(hoehe), pixel_(std::move(pixel)), dpiX_(dpiX), dpiY_(dpiY) {
  // Reads the member because the parameter has been moved from. A null array counts as 0 pixels,
  // which no accepted size matches.
  PruefeGroesse(breite, hoehe, pixel_ ? pixel_->size() : 0);
  PruefeDpi(dpiX, "dpiX");
  PruefeDpi(dpiY, "dpiY");
}

std::shared_ptr<const BitmapSource> BitmapSource::Create(std::int32_t breite, std::int32_t hoehe,
                                                         std::span<const std::uint32_t> pixel, double dpiX,
                                                         double dpiY) {
  // Checked here as well as in the constructor, so a bad request fails before the pixels are
  // copied.
  PruefeGroesse(breite, hoehe, pixel.size());
  PruefeDpi(dpiX, "dpiX");
  PruefeDpi(dpiY, "dpiY");
  return std::make_shared<const BitmapSource>(
      breite, hoehe, std::make_shared<std::vector<std::uint32_t>>(pixel.begin(), pixel.end()), dpiX, dpiY);
}

std::shared_ptr<const BitmapSource> BitmapSource::CreateAnimated(std::span<const BitmapFrame> frames,
                                                                 std::int32_t loopCount) {
  if (loopCount < 0) throw basis::BereichFehler("loopCount");
  if (frames.empty()) throw basis::ArgumentFehler("Eine Bildfolge braucht mindestens ein Bild.", "frames");
  std::vector<BitmapFrame> kopie(frames.begin(), frames.end());
  // May be null; the loop's first pass tests this same pointer before anything is read through it.
  const BitmapSource* erstes = kopie[0].Image.get();
  for (const auto& f : kopie) {
    if (!f.Image) throw basis::ArgumentNullFehler("frames");
    if (f.Image->Breite() != erstes->Breite() || f.Image->Hoehe() != erstes->Hoehe())
      throw basis::ArgumentFehler("Alle Bilder einer Folge müssen gleich gross sein.", "frames");
    if (f.Duration.count() <= 0) throw basis::BereichFehler("Jedes Bild braucht eine Dauer über 0.", "frames");
  }
  auto b = std::make_shared<BitmapSource>(erstes->Breite(), erstes->Hoehe(), erstes->Pixel(), erstes->DpiX(),
                                          erstes->DpiY());
  // Possible only while the object is still held as non-const; callers receive it as const.
  b->frames_ = std::move(kopie);
  b->loopCount_ = loopCount;
  return b;
}

}  // namespace varnek::ui
