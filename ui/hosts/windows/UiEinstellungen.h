#pragma once
// One colour of the Windows Runtime's UI settings object. The runtime is reached through an
// interface, so the order of calls and releases is the same, and testable, without it; the
// system's runtime (bound by name from combase.dll) is the Windows build's.
#include <array>
#include <cstdint>
#include <optional>

#include "ui/graphics/Color.h"

namespace varnek::ui {

namespace UiEinstellungen {

// The colour as the runtime returns it: alpha, red, green, blue.
using Farbwert = std::array<std::uint8_t, 4>;

// The calls one colour request makes; each returns the system's HRESULT unchanged. A
// missing library or entry point is a basis::NichtUnterstuetztFehler.
class Laufzeit {
public:
  virtual ~Laufzeit() = default;
  virtual std::int32_t RoInitialize(std::int32_t art) = 0;
  virtual void RoUninitialize() = 0;
  virtual std::int32_t WindowsCreateString(const char16_t* text, std::uint32_t laenge, void** griff) = 0;
  virtual void WindowsDeleteString(void* griff) = 0;
  virtual std::int32_t RoActivateInstance(void* klasse, void** objekt) = 0;
  // IUnknown::QueryInterface for IUISettings3.
  virtual std::int32_t AlsEinstellungen3(void* objekt, void** einstellungen3) = 0;
  // IUISettings3::GetColorValue.
  virtual std::int32_t GetColorValue(void* einstellungen3, std::int32_t art, Farbwert& farbe) = 0;
  // IUnknown::Release.
  virtual void Release(void* schnittstelle) = 0;
};

inline constexpr const char16_t* Klasse = u"Windows.UI.ViewManagement.UISettings";

// Windows build: through the system's runtime.
std::optional<Color> Akzent();
std::optional<Color> Farbe(std::int32_t art);
Laufzeit& Systemlaufzeit();

// Kinds 0 to 8 (background, foreground, the accent's shades and the accent at 5); any other
// kind gives none without a call. A missing library or function gives none; every other
// failure passes on after the clean-up.
std::optional<Color> Farbe(std::int32_t art, Laufzeit& laufzeit);
void Freigeben(Laufzeit& laufzeit, void* schnittstelle);
}  // namespace UiEinstellungen

}  // namespace varnek::ui
