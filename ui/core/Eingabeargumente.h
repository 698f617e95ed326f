#pragma once
// The argument objects of the input routed events. Raisers keep one object per kind and refill
// it for every record, so the fields are plain settable values.
#include <cstdint>
#include <string>

#include "ui/core/RoutedEvent.h"
#include "ui/core/Tasten.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

struct EingabeEreignis;
class Visual;

class PointerEventArgs : public RoutedEventArgs {
public:
  explicit PointerEventArgs(const ui::RoutedEvent* ereignis) : RoutedEventArgs(ereignis) {}

  std::uint32_t ZeigerId() const noexcept { return zeigerId_; }
  void SetZeigerId(std::uint32_t v) noexcept { zeigerId_ = v; }
  ui::ZeigerArt ZeigerArt() const noexcept { return zeigerArt_; }
  void SetZeigerArt(ui::ZeigerArt v) noexcept { zeigerArt_ = v; }
  ZeigerTasten Tasten() const noexcept { return tasten_; }
  void SetTasten(ZeigerTasten v) noexcept { tasten_ = v; }
  ZeigerTasten GeaenderteTaste() const noexcept { return geaendert_; }
  void SetGeaenderteTaste(ZeigerTasten v) noexcept { geaendert_ = v; }
  std::int64_t Zeit() const noexcept { return zeit_; }
  void SetZeit(std::int64_t v) noexcept { zeit_ = v; }
  float Druck() const noexcept { return druck_; }
  void SetDruck(float v) noexcept { druck_ = v; }
  ModifierKeys Modifikatoren() const noexcept { return modifikatoren_; }
  void SetModifikatoren(ModifierKeys v) noexcept { modifikatoren_ = v; }
  // In the window root's coordinates.
  const Point& Position() const noexcept { return position_; }
  void SetPosition(const Point& v) noexcept { position_ = v; }

  // The position in the element's own coordinates; (NaN, NaN) when its transform to the root
  // cannot be inverted.
  Point PositionIn(const Visual* element) const;
  // Refills the arguments from a record.
  void Uebernimm(const EingabeEreignis& ereignis);

private:
  std::uint32_t zeigerId_ = 0;
  ui::ZeigerArt zeigerArt_ = ui::ZeigerArt::Maus;
  ZeigerTasten tasten_ = ZeigerTasten::None;
  ZeigerTasten geaendert_ = ZeigerTasten::None;
  std::int64_t zeit_ = 0;
  float druck_ = 0;
  ModifierKeys modifikatoren_ = ModifierKeys::None;
  Point position_{};
};

class PointerWheelEventArgs : public PointerEventArgs {
public:
  using PointerEventArgs::PointerEventArgs;
  double RadX() const noexcept { return radX_; }
  void SetRadX(double v) noexcept { radX_ = v; }
  double RadY() const noexcept { return radY_; }
  void SetRadY(double v) noexcept { radY_ = v; }

private:
  double radX_ = 0;
  double radY_ = 0;
};

class KeyEventArgs : public RoutedEventArgs {
public:
  explicit KeyEventArgs(const ui::RoutedEvent* ereignis) : RoutedEventArgs(ereignis) {}

  ui::Key Key() const noexcept { return key_; }
  void SetKey(ui::Key v) noexcept { key_ = v; }
  ModifierKeys Modifikatoren() const noexcept { return modifikatoren_; }
  void SetModifikatoren(ModifierKeys v) noexcept { modifikatoren_ = v; }
  bool Wiederholung() const noexcept { return wiederholung_; }
  void SetWiederholung(bool v) noexcept { wiederholung_ = v; }
  std::uint16_t Scancode() const noexcept { return scancode_; }
  void SetScancode(std::uint16_t v) noexcept { scancode_ = v; }
  std::int64_t Zeit() const noexcept { return zeit_; }
  void SetZeit(std::int64_t v) noexcept { zeit_ = v; }

private:
  ui::Key key_ = ui::Key::None;
  ModifierKeys modifikatoren_ = ModifierKeys::None;
  bool wiederholung_ = false;
  std::uint16_t scancode_ = 0;
  std::int64_t zeit_ = 0;
};

class TextInputEventArgs : public RoutedEventArgs {
public:
  explicit TextInputEventArgs(const ui::RoutedEvent* ereignis) : RoutedEventArgs(ereignis) {}

  ModifierKeys Modifikatoren() const noexcept { return modifikatoren_; }
  void SetModifikatoren(ModifierKeys v) noexcept { modifikatoren_ = v; }
  std::int64_t Zeit() const noexcept { return zeit_; }
  void SetZeit(std::int64_t v) noexcept { zeit_ = v; }
  // One Unicode scalar value.
  std::int32_t Zeichen() const noexcept { return zeichen_; }
  void SetZeichen(std::int32_t v) noexcept { zeichen_ = v; }

private:
  ModifierKeys modifikatoren_ = ModifierKeys::None;
  std::int64_t zeit_ = 0;
  std::int32_t zeichen_ = 0;
};

class TextCompositionEventArgs : public RoutedEventArgs {
public:
  explicit TextCompositionEventArgs(const ui::RoutedEvent* ereignis) : RoutedEventArgs(ereignis) {}

  // 0 begin, 1 change, 2 end.
  std::int32_t Phase() const noexcept { return phase_; }
  void SetPhase(std::int32_t v) noexcept { phase_ = v; }
  const std::u16string& Text() const noexcept { return text_; }
  void SetText(std::u16string v) { text_ = std::move(v); }
  std::int64_t Zeit() const noexcept { return zeit_; }
  void SetZeit(std::int64_t v) noexcept { zeit_ = v; }
  std::int32_t Cursor() const noexcept { return cursor_; }
  void SetCursor(std::int32_t v) noexcept { cursor_ = v; }

private:
  std::int32_t phase_ = 0;
  std::u16string text_;
  std::int64_t zeit_ = 0;
  std::int32_t cursor_ = 0;
};

}  // namespace varnek::ui
