/*
 * Picks a decoder from the leading bytes and turns its result into a bitmap of premultiplied
 * 32-bit ARGB pixels at 96 dpi. Dekodiere wraps Erkenne and settles which errors get out. RGBA
 * stills and frame sequences both end in AusRgba, while JPEG samples take their own path in
 * AusJpeg.
 */
#include "imaging/Bilddatei.h"

#include <exception>
#include <new>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/ApngImage.h"
#include "imaging/GifDecoder.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PngDecoder.h"
#include "imaging/Rasterbild.h"
#include "imaging/WebPDecoder.h"

namespace varnek::imaging {

namespace {

bool Beginnt(std::span<const std::uint8_t> b, std::size_t ab, const char* text, std::size_t n) {
  // Keeps short input from being read past its end, so callers need no length check for the marker
  // itself.
  if (b.size() < ab + n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (b[ab + i] != static_cast<std::uint8_t>(text[i])) return false;
  return true;
}

std::shared_ptr<const ui::BitmapSource> Erkenne(std::span<const std::uint8_t> bytes) {
  if (PngDecoder::IsPng(bytes)) {
    // An animated PNG passes IsPng too, so it must be told apart before the still decoder gets the
    // bytes.
    if (ApngImage::IsAnimated(bytes)) {
      const ApngAnimation a = ApngImage::DecodeAnimation(bytes, Bilddatei::Animationsbudget);
      return Bilddatei::AusFolge(a.Frames, a.LoopCount);
    }
    return Bilddatei::AusRgba(PngDecoder::Decode(bytes));
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return Bilddatei::AusJpeg(JpegDecoder::Decode(bytes));
  // The version is left to GifDecoder, so GIFxyz fails there with a signature error and not as an
  // unknown format.
  if (bytes.size() >= 6 && Beginnt(bytes, 0, "GIF", 3))
    return Bilddatei::AusGif(GifDecoder::DecodeAnimation(bytes, Bilddatei::Animationsbudget));
  // Bytes 4 to 7 hold the RIFF size, which plays no part in recognition.
  if (Beginnt(bytes, 0, "RIFF", 4) && Beginnt(bytes, 8, "WEBP", 4)) {
    const WebPAnimation a = WebPDecoder::DecodeAnimation(bytes, Bilddatei::Animationsbudget);
    return Bilddatei::AusFolge(a.Frames, a.LoopCount);
  }
  if (bytes.size() >= 26 && Beginnt(bytes, 0, "BM", 2))
    return Bilddatei::AusRgba(Rasterbild::Dekodiere(Rasterformat::Bmp, bytes));
  throw basis::DatenFehler("Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).");
}

}  // namespace

std::shared_ptr<const ui::BitmapSource> Bilddatei::Dekodiere(std::span<const std::uint8_t> bytes) {
  try {
    return Erkenne(bytes);
  } catch (const basis::DatenFehler&) {
    throw;
  } catch (const basis::NichtUnterstuetztFehler&) {
    throw;
  } catch (const std::bad_alloc&) {
    // bad_alloc is a std::exception, so without its own handler ahead of the general one, running
    // out of memory would be reported as damaged data.
    throw;
  } catch (const std::exception& e) {
    std::throw_with_nested(basis::DatenFehler("Die Bilddaten sind beschädigt (" + basis::Fehlerkurzname(e) + ")."));
  }
}

std::shared_ptr<const ui::BitmapSource> Bilddatei::AusRgba(const RgbaImage& bild) {
  const auto quelle = bild.Rgba();
  auto pixel = std::make_shared<std::vector<std::uint32_t>>(quelle.size() / 4);
  std::uint32_t* z = pixel->data();
  for (std::size_t i = 0, n = pixel->size(); i < n; ++i) {
    const std::uint32_t r = quelle[4 * i], g = quelle[4 * i + 1], b = quelle[4 * i + 2], a = quelle[4 * i + 3];
    // Rounded premultiplying: red 255 at alpha 128 gives (32640 + 127) / 255 = 128. With alpha 0
    // the whole pixel becomes 0.
    z[i] = a << 24 | (r * a + 127) / 255 << 16 | (g * a + 127) / 255 << 8 | (b * a + 127) / 255;
  }
  return std::make_shared<const ui::BitmapSource>(bild.Width(), bild.Height(), std::move(pixel), 96.0, 96.0);
}

std::shared_ptr<const ui::BitmapSource> Bilddatei::AusJpeg(const DecodedImage& bild) {
  const auto q = bild.Pixels();
  const std::size_t k = static_cast<std::size_t>(bild.Components());
  auto pixel = std::make_shared<std::vector<std::uint32_t>>(q.size() / k);
  std::uint32_t* z = pixel->data();
  for (std::size_t i = 0, n = pixel->size(); i < n; ++i) {
    const std::uint8_t* p = q.data() + k * i;
    std::uint32_t r, g, b;
    if (k == 1) {
      r = g = b = p[0];
    } else if (k == 3) {
      r = p[0], g = p[1], b = p[2];
    } else {
      // The light that black ink leaves scales the other three inks: 55 cyan and 55 black give 200
      // * 200 / 255 = 156, rounded down.
      const std::uint32_t weiss = 255u - p[3];
      r = (255u - p[0]) * weiss / 255, g = (255u - p[1]) * weiss / 255, b = (255u - p[2]) * weiss / 255;
    }
    z[i] = 0xFF000000u | r << 16 | g << 8 | b;
  }
  return std::make_shared<const ui::BitmapSource>(bild.Width(), bild.Height(), std::move(pixel), 96.0, 96.0);
}

std::shared_ptr<const ui::BitmapSource> Bilddatei::AusFolge(std::span<const AnimationFrame> frames,
                                                            std::int32_t loopCount) {
  if (frames.empty()) throw basis::ArgumentFehler("Eine Bildfolge braucht mindestens ein Bild.", "frames");
  // Checked for all frames up front, because the code below dereferences the images.
  for (const auto& f : frames)
    if (!f.Image) throw basis::ArgumentNullFehler("frames");
  // A single frame becomes a still, so its delay and the loop count are dropped.
  if (frames.size() == 1) return AusRgba(*frames[0].Image);
  std::vector<ui::BitmapFrame> folge;
  folge.reserve(frames.size());
  for (const AnimationFrame& f : frames) {
    // Delays up to 10 ms, zero included, become 100 ms; 11 ms stays as it is.
    const std::int64_t ms = f.DelayMilliseconds > 10 ? f.DelayMilliseconds : 100;
    folge.push_back({AusRgba(*f.Image), std::chrono::duration_cast<ui::Zeitspanne>(std::chrono::milliseconds(ms))});
  }
  return ui::BitmapSource::CreateAnimated(folge, loopCount);
}

std::shared_ptr<const ui::BitmapSource> Bilddatei::AusGif(const GifAnimation& animation) {
  // AusFolge gets the total number of showings, so a stored 2 becomes 3, while 0 stays endless.
  const std::int32_t schleifen = !animation.HasLoopExtension ? 1
                                 : animation.LoopCount == 0  ? 0
                                                             : animation.LoopCount + 1;
  return AusFolge(animation.Frames, schleifen);
}

}  // namespace varnek::imaging
