#pragma once
// The pointer cursor the input manager hands back to the host: a built-in kind, or an image of
// 1 to 256 pixels per side with a hot spot.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace varnek::ui {

class BitmapSource;

enum class CursorArt : std::uint8_t {
  Arrow = 0,
  IBeam = 1,
  Hand = 2,
  Wait = 3,
  AppStarting = 4,
  Cross = 5,
  Help = 6,
  No = 7,
  SizeAll = 8,
  SizeNS = 9,
  SizeWE = 10,
  SizeNESW = 11,
  SizeNWSE = 12,
  None = 13,  // no visible cursor
};
std::span<const std::string_view> Namen(CursorArt);

class Cursor {
public:
  static constexpr std::int32_t HoechsteSeite = 256;

  explicit Cursor(CursorArt art) : art_(art) {}
  static std::shared_ptr<const Cursor> AusBild(std::shared_ptr<const BitmapSource> bild, std::int32_t hotspotX,
                                               std::int32_t hotspotY);

  CursorArt Art() const noexcept { return art_; }
  const std::shared_ptr<const BitmapSource>& Bild() const noexcept { return bild_; }
  std::int32_t HotspotX() const noexcept { return hotspotX_; }
  std::int32_t HotspotY() const noexcept { return hotspotY_; }
  std::string Text() const;

private:
  CursorArt art_ = CursorArt::Arrow;
  std::shared_ptr<const BitmapSource> bild_;
  std::int32_t hotspotX_ = 0;
  std::int32_t hotspotY_ = 0;
};

// One shared cursor per built-in kind; entry 0 (Arrow) is the input manager's default.
namespace Cursors {

const std::shared_ptr<const Cursor>& Von(CursorArt art);
inline const std::shared_ptr<const Cursor>& Arrow() { return Von(CursorArt::Arrow); }
inline const std::shared_ptr<const Cursor>& No() { return Von(CursorArt::No); }
// The drag cursors 0 (move), 1 (copy) and 2 (link), drawn once on first use.
const std::shared_ptr<const Cursor>& Ziehen(std::int32_t art);
}  // namespace Cursors

}  // namespace varnek::ui
