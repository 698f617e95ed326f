#pragma once
// The native cursors of one Windows window: the built-in kinds as system cursors, image
// cursors made from their bitmaps and kept until 32 are reached. Its image maker also makes
// the notification-area icons. The header needs no system headers; the pixel and table rules
// are plain code, the handles the Windows build's.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace varnek::ui {

class BitmapSource;
class Cursor;

class WindowsZeiger {
public:
  static constexpr std::size_t HoechsteBilder = 32;

  WindowsZeiger();
  ~WindowsZeiger();
  WindowsZeiger(const WindowsZeiger&) = delete;
  WindowsZeiger& operator=(const WindowsZeiger&) = delete;

  // The cursor's handle, which also becomes the current one. A missing cursor is an
  // argument-null error naming "cursor".
  void* Setze(const std::shared_ptr<const Cursor>& cursor);
  // An image cursor that cannot be made falls back to its kind's system cursor; kind 13 has
  // no handle (the pointer is hidden).
  void* Handle(const std::shared_ptr<const Cursor>& cursor);
  void* Aktueller() const noexcept { return aktuell_; }
  std::size_t Zwischengespeichert() const noexcept { return bilder_.size(); }
  // Destroys the image cursors; the arrow becomes current.
  void Dispose();

  static void* Standard(std::int32_t art);
  // The system cursor id of a kind (IDC_…); 0 for kind 13, the arrow for unknown kinds.
  static std::int32_t Idc(std::int32_t art) noexcept;
  // An icon or cursor from the bitmap's first frame, or none.
  static void* ErzeugeBild(const BitmapSource& bild, bool icon, std::int32_t hotspotX, std::int32_t hotspotY);
  // Premultiplied to straight alpha: each colour c × 255 / alpha, rounded, at most 255.
  static std::uint32_t Entmultipliziere(std::uint32_t pixel) noexcept;

private:
  // Keys hold their cursor, so that an address is never reused for another cursor.
  std::unordered_map<std::shared_ptr<const Cursor>, void*> bilder_;
  void* aktuell_ = nullptr;
};

}  // namespace varnek::ui
