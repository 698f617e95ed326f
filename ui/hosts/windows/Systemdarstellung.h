#pragma once
// How the user wants applications to look on Windows, read into one SystemDarstellung record.
// Every system source is a callback, so the record's rules run (and are tested) without the
// system; the system's own sources are the Windows build's. The header needs no system headers.
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/graphics/Color.h"
#include "ui/hosts/SystemDarstellung.h"
#include "ui/theme/Systemfarben.h"

namespace varnek::ui {

namespace Systemdarstellung {

// The UI settings' accent, alpha as given.
using Akzentquelle = std::function<std::optional<Color>()>;
// DwmGetColorizationColor: the HRESULT; the colour is 0xAARRGGBB.
using Fensterfarbquelle = std::function<std::int32_t(std::uint32_t& farbe, std::int32_t& deckend)>;
// GetSysColor: a COLORREF for a system colour index.
using Systemfarbquelle = std::function<std::uint32_t(std::int32_t index)>;
// RegGetValueW under HKEY_CURRENT_USER: the status, 0 on success.
using Registerquelle =
    std::function<std::int32_t(const char16_t* unterschluessel, const char16_t* wert, std::uint32_t flaggen,
                               std::uint32_t* typ, void* daten, std::uint32_t* groesse)>;
// SystemParametersInfoW without an ini update: true on success.
using Parameterquelle = std::function<bool(std::uint32_t aktion, std::uint32_t uiParam, void* pvParam)>;
// The operating system's build number.
using Buildquelle = std::function<std::uint32_t()>;

// A missing source counts as a failed call.
struct Quellen {
  Akzentquelle Akzent;
  Fensterfarbquelle Fensterfarbe;
  Systemfarbquelle Systemfarbe;
  Registerquelle Register;
  Parameterquelle Parameter;
  Buildquelle Build;
};

// HIGHCONTRASTW of the 64-bit system.
struct Hochkontrast {
  std::uint32_t Groesse;
  std::uint32_t Flaggen;
  void* Schema;
};
static_assert(sizeof(void*) != 8 || sizeof(Hochkontrast) == 16);

inline constexpr std::uint32_t SpiGetHighContrast = 0x42;
inline constexpr std::uint32_t SpiGetClientAreaAnimation = 0x1042;
inline constexpr std::uint32_t RrfRtRegDword = 0x10;
inline constexpr const char16_t* Themenschluessel =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr const char16_t* HellesThema = u"AppsUseLightTheme";

// Windows build: the system's sources, made once for the life of the process.
SystemDarstellung Lies();
const Quellen& Systemquellen();

// Raises nothing of its own; a failed source falls back (light, no high contrast, full
// motion, the next accent source).
SystemDarstellung Lies(const Quellen& quellen);
// The accent source's colour, else the window-manager colour, else #0078D4; always opaque.
Color Akzent(const Akzentquelle& akzent, const Fensterfarbquelle& fensterfarbe);
Systemfarben Kontrastfarben(const Systemfarbquelle& systemfarbe);
// Red from bits 0 to 7, green 8 to 15, blue 16 to 23, alpha 255.
Color AusColorref(std::int32_t colorref) noexcept;
}  // namespace Systemdarstellung

}  // namespace varnek::ui
