/*
 * Builds pointer cursors, either shared built-in kinds or ones made from an image with a hot spot,
 * and describes them as text. An image cursor is checked and filled in before it is handed out as
 * const. The built-in ones are created together on the first call of Von and shared from then on.
 * Both the name table and that shared array are indexed by the numeric value of CursorArt.
 */
#include "ui/core/Cursor.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

// The order must follow the enum values, because Text uses them as the index; the argument's value
// plays no part.
std::span<const std::string_view> Namen(CursorArt) {
  static constexpr std::string_view namen[] = {"Arrow",  "IBeam",    "Hand",     "Wait",    "AppStarting",
                                               "Cross",  "Help",     "No",       "SizeAll", "SizeNS",
                                               "SizeWE", "SizeNESW", "SizeNWSE", "None"};
  return namen;
}

std::shared_ptr<const Cursor> Cursor::AusBild(std::shared_ptr<const BitmapSource> bild, std::int32_t hotspotX,
                                              std::int32_t hotspotY) {
  if (!bild) throw basis::ArgumentNullFehler("bild");
  const std::int32_t b = bild->Breite();
  const std::int32_t h = bild->Hoehe();
  if (b < 1 || b > HoechsteSeite || h < 1 || h > HoechsteSeite)
    throw basis::BereichFehler("Ein Cursor-Bild hat 1 bis " + std::to_string(HoechsteSeite) +
                                   " Pixel je Seite, nicht " + std::to_string(b) + " × " + std::to_string(h) + ".",
                               "bild");
  auto c = std::make_shared<Cursor>(CursorArt::Arrow);
  c->bild_ = std::move(bild);
  // The size check above keeps b - 1 at 0 or more, as clamp needs. With a width of 32, a hot spot
  // of 40 becomes 31 and -3 becomes 0.
  c->hotspotX_ = std::clamp(hotspotX, 0, b - 1);
  c->hotspotY_ = std::clamp(hotspotY, 0, h - 1);
  return c;
}

std::string Cursor::Text() const {
  if (bild_)
    return "Bild " + std::to_string(bild_->Breite()) + " × " + std::to_string(bild_->Hoehe()) + " (" +
           std::to_string(hotspotX_) + ", " + std::to_string(hotspotY_) + ")";
  const auto i = static_cast<std::size_t>(art_);
  // A value cast from outside the enum prints as its number.
  return i < 14 ? std::string(Namen(art_)[i]) : std::to_string(i);
}

const std::shared_ptr<const Cursor>& Cursors::Von(CursorArt art) {
  static const std::array<std::shared_ptr<const Cursor>, 14> alle = [] {
    std::array<std::shared_ptr<const Cursor>, 14> a;
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = std::make_shared<const Cursor>(static_cast<CursorArt>(i));
    return a;
  }();
  const auto i = static_cast<std::size_t>(art);
  if (i >= alle.size()) throw basis::BereichFehler("art");
  return alle[i];
}

}  // namespace varnek::ui
