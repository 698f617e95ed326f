/*
 * Decodes a PNG held in memory with libpng and returns tightly packed RGBA rows. Reading goes
 * through a callback over the input vector, and errors raised by libpng come back to the setjmp
 * point, where they turn into a std::runtime_error.
 */
#pragma once
// Linux only, for the oracle tests and the benchmark: libpng's classic API expanded to 8-bit
// RGBA (palette and tRNS expanded, 16 bits cut to 8, grey to RGB, alpha added, Adam7 undone).
#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace varnek::imaging::test {

struct LibpngBild {
  int breite = 0, hoehe = 0;
  std::vector<std::uint8_t> rgba;
};

inline LibpngBild MitLibpng(const std::vector<std::uint8_t>& datei) {
  struct Leser {
    const std::vector<std::uint8_t>* daten;
    std::size_t pos;
  } leser{&datei, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  LibpngBild aus;
  // setjmp returns nonzero when libpng reports an error by longjmp; its structures are freed
  // before the exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("libpng lehnt die Datei ab");
  }
  png_set_read_fn(png, &leser, [](png_structp p, png_bytep ziel, png_size_t n) {
    auto* l = static_cast<Leser*>(png_get_io_ptr(p));
    // png_error does not return, so the copy below never runs past the input.
    if (l->pos + n > l->daten->size()) png_error(p, "kurz");
    std::memcpy(ziel, l->daten->data() + l->pos, n);
    l->pos += n;
  });
  // Chunks with a wrong CRC are used without a warning.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Applies the transformations requested above to `info`; they have to be set before this call.
  png_read_update_info(png, info);
  aus.breite = static_cast<int>(png_get_image_width(png, info));
  aus.hoehe = static_cast<int>(png_get_image_height(png, info));
  aus.rgba.resize(static_cast<std::size_t>(aus.breite) * static_cast<std::size_t>(aus.hoehe) * 4);
  // The row pointers lead into `aus.rgba`, which must not be resized until the image is read.
  std::vector<png_bytep> zeilen(static_cast<std::size_t>(aus.hoehe));
  for (std::size_t y = 0; y < zeilen.size(); ++y)
    zeilen[y] = aus.rgba.data() + y * static_cast<std::size_t>(aus.breite) * 4;
  png_read_image(png, zeilen.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return aus;
}

}  // namespace varnek::imaging::test
