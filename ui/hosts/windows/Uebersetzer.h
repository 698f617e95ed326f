#pragma once
// Turns the window messages of the Windows window into raw input records, and converts between
// device pixels and device-independent units. Written without the system headers, so that the
// linux build checks every table too: message numbers, WPARAM and LPARAM arrive as plain
// integers of the platform's 64-bit widths.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/core/EingabeEreignis.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

// What the input-method translation reads of the current composition; the window's reader asks
// the system, tests give their own.
class IKompositionsquelle {
public:
  virtual ~IKompositionsquelle() = default;
  // `art` is GCS_COMPSTR or GCS_RESULTSTR; the empty text when there is none.
  virtual std::u16string Lese(std::uint32_t art) = 0;
  // The caret in UTF-16 units, or a negative value.
  virtual std::int32_t Cursor() = 0;
};

// Client size in device pixels.
struct Pixelmass {
  std::int32_t Breite = 1;
  std::int32_t Hoehe = 1;
  bool operator==(const Pixelmass&) const = default;
};

namespace Uebersetzer {

// Units
double SkalierungAusDpi(std::uint32_t dpi) noexcept;
// The scale when finite and above 0, else 1.
double Teiler(double skalierung) noexcept;
Point InEinheiten(Point pixel, double skalierung) noexcept;
Point LageAusLParam(std::int64_t lParam) noexcept;
Size GroesseAusWmSize(std::int64_t lParam, double skalierung) noexcept;
// Halves to even, then [1, 32767]; 1 when not finite.
std::int32_t Pixel(double wert) noexcept;
Pixelmass InPixel(Size groesse, double skalierung) noexcept;

// Translators: false (or 0) and a cleared record when the message yields none.
bool Maus(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam, double skalierung,
          ModifierKeys modifikatoren, std::int64_t zeit, EingabeEreignis& aus);
bool Rad(std::uint32_t nachricht, std::uint64_t wParam, Point pixel, double skalierung, ModifierKeys modifikatoren,
         std::int64_t zeit, EingabeEreignis& aus);
bool Zeiger(std::uint32_t nachricht, std::uint32_t zeigerId, std::uint32_t zeigertyp, std::uint32_t zeigerflaggen,
            std::uint32_t tastenwechsel, Point pixel, double skalierung, ModifierKeys modifikatoren, std::int64_t zeit,
            float druck, EingabeEreignis& aus);
bool Tastatur(std::uint32_t nachricht, std::uint64_t virtuelleTaste, std::int64_t lParam, ModifierKeys modifikatoren,
              std::int64_t zeit, EingabeEreignis& aus);
ui::Key Taste(std::uint32_t virtuelleTaste, std::int64_t lParam) noexcept;
float Stiftdruck(std::uint32_t stiftmaske, std::uint32_t druck, bool inKontakt) noexcept;
// Fills at most three records (fewer when `aus` is shorter); `komponiert` is the window's
// composing flag and survives between messages.
std::int32_t Ime(std::uint32_t nachricht, std::int64_t lParam, IKompositionsquelle& quelle, bool& komponiert,
                 std::int64_t zeit, std::span<EingabeEreignis> aus);
// A shell drop of file names (WM_DROPFILES): a drag-over and then the drop, both allowing
// copy, with the names as the file list and the fully qualified ones as files.
std::array<EingabeEreignis, 2> Ablage(const std::vector<std::u16string>& namen, Point pixel, double skalierung,
                                      ModifierKeys modifikatoren, std::int64_t zeit);
// The first units of `puffer`, without a high surrogate cut off at the end of a full buffer.
std::u16string KompositionsText(std::span<const char16_t> puffer, std::int64_t laenge, std::int64_t kapazitaet);
}  // namespace Uebersetzer

// Pairs the UTF-16 surrogates that arrive in separate character messages; one per window.
class Zeichenpuffer {
public:
  // 0, 1 or 2 code points; control characters yield none, unpaired halves U+FFFD.
  std::int32_t Nimm(std::uint16_t einheit, std::int32_t& erstes, std::int32_t& zweites) noexcept;
  std::uint16_t Ausstehend() const noexcept { return hoch_; }

private:
  std::uint16_t hoch_ = 0;
};

}  // namespace varnek::ui
