#include "ui/hosts/windows/Uebersetzer.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

namespace {

constexpr std::uint32_t WM_MOUSEMOVE = 0x200, WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202, WM_RBUTTONDOWN = 0x204,
                        WM_RBUTTONUP = 0x205, WM_MBUTTONDOWN = 0x207, WM_MBUTTONUP = 0x208, WM_MOUSEWHEEL = 0x20A,
                        WM_XBUTTONDOWN = 0x20B, WM_XBUTTONUP = 0x20C, WM_MOUSEHWHEEL = 0x20E, WM_MOUSELEAVE = 0x2A3;
constexpr std::uint32_t WM_POINTERUPDATE = 0x245, WM_POINTERDOWN = 0x246, WM_POINTERUP = 0x247, WM_POINTERLEAVE = 0x24A,
                        WM_POINTERCAPTURECHANGED = 0x24C, WM_POINTERWHEEL = 0x24E, WM_POINTERHWHEEL = 0x24F;
constexpr std::uint32_t WM_KEYDOWN = 0x100, WM_KEYUP = 0x101, WM_SYSKEYDOWN = 0x104, WM_SYSKEYUP = 0x105;
constexpr std::uint32_t WM_IME_STARTCOMPOSITION = 0x10D, WM_IME_ENDCOMPOSITION = 0x10E, WM_IME_COMPOSITION = 0x10F;
constexpr std::uint32_t GCS_COMPSTR = 0x8, GCS_CURSORPOS = 0x80, GCS_RESULTSTR = 0x800;
constexpr std::uint32_t POINTER_FLAG_CANCELED = 0x8000;
constexpr std::uint32_t PT_TOUCH = 2, PT_PEN = 3;

constexpr bool IstHoch(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IstTief(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

ZeigerTasten Bits(std::uint32_t b) { return static_cast<ZeigerTasten>(b & 0x1F); }

}  // namespace

double Uebersetzer::SkalierungAusDpi(std::uint32_t dpi) noexcept {
  if (dpi == 0) return 1;
  return std::clamp(dpi / 96.0, 0.25, 16.0);
}

double Uebersetzer::Teiler(double skalierung) noexcept {
  return std::isfinite(skalierung) && skalierung > 0 ? skalierung : 1;
}

Point Uebersetzer::InEinheiten(Point pixel, double skalierung) noexcept {
  // Positions come from 16- and 32-bit message fields and scales lie within [0.25, 16]; clamping
  // to those keeps a position in units finite whatever a caller passes.
  const double t = std::max(Teiler(skalierung), 0.25);
  const auto feld = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -2147483648.0, 2147483647.0); };
  return {feld(pixel.X) / t, feld(pixel.Y) / t};
}

Point Uebersetzer::LageAusLParam(std::int64_t lParam) noexcept {
  const auto u = static_cast<std::uint64_t>(lParam);
  return {static_cast<double>(static_cast<std::int16_t>(u & 0xFFFF)),
          static_cast<double>(static_cast<std::int16_t>((u >> 16) & 0xFFFF))};
}

Size Uebersetzer::GroesseAusWmSize(std::int64_t lParam, double skalierung) noexcept {
  const auto u = static_cast<std::uint64_t>(lParam);
  const double t = Teiler(skalierung);
  return {static_cast<double>(u & 0xFFFF) / t, static_cast<double>((u >> 16) & 0xFFFF) / t};
}

std::int32_t Uebersetzer::Pixel(double wert) noexcept {
  if (!std::isfinite(wert)) return 1;
  // Clamping first keeps the conversion defined; rounding cannot cross the bounds.
  const double r = std::nearbyint(std::clamp(wert, -1.0, 40000.0));
  return static_cast<std::int32_t>(std::clamp(r, 1.0, 32767.0));
}

Pixelmass Uebersetzer::InPixel(Size groesse, double skalierung) noexcept {
  return {Pixel(skalierung * groesse.Width), Pixel(skalierung * groesse.Height)};
}

bool Uebersetzer::Maus(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam, double skalierung,
                       ModifierKeys modifikatoren, std::int64_t zeit, EingabeEreignis& aus) {
  aus = EingabeEreignis{};
  EingabeArt art;
  std::uint32_t geaendert = 0;
  const std::uint32_t xTaste = ((wParam >> 16) & 0xFFFF) == 2 ? 16 : 8;
  switch (nachricht) {
    case WM_MOUSEMOVE: art = EingabeArt::ZeigerBewegt; break;
    case WM_MOUSELEAVE: art = EingabeArt::ZeigerVerlassen; break;
    case WM_LBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = 1; break;
    case WM_RBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = 2; break;
    case WM_MBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = 4; break;
    case WM_XBUTTONDOWN: art = EingabeArt::ZeigerGedrueckt, geaendert = xTaste; break;
    case WM_LBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = 1; break;
    case WM_RBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = 2; break;
    case WM_MBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = 4; break;
    case WM_XBUTTONUP: art = EingabeArt::ZeigerLosgelassen, geaendert = xTaste; break;
    default: return false;
  }
  std::uint32_t gehalten = 0;
  if (wParam & 0x1) gehalten |= 1;
  if (wParam & 0x2) gehalten |= 2;
  if (wParam & 0x10) gehalten |= 4;
  if (wParam & 0x20) gehalten |= 8;
  if (wParam & 0x40) gehalten |= 16;
  ModifierKeys m = modifikatoren & (ModifierKeys::Alt | ModifierKeys::Windows);
  if (wParam & 0x4) m = m | ModifierKeys::Shift;
  if (wParam & 0x8) m = m | ModifierKeys::Control;
  aus = EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, InEinheiten(LageAusLParam(lParam), skalierung), Bits(gehalten),
                                Bits(geaendert), m, zeit, gehalten != 0 ? 0.5f : 0.0f);
  return true;
}

bool Uebersetzer::Rad(std::uint32_t nachricht, std::uint64_t wParam, Point pixel, double skalierung,
                      ModifierKeys modifikatoren, std::int64_t zeit, EingabeEreignis& aus) {
  aus = EingabeEreignis{};
  const double delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF) / 120.0;
  const Point lage = InEinheiten(pixel, skalierung);
  switch (nachricht) {
    case WM_MOUSEWHEEL:
    case WM_POINTERWHEEL: aus = EingabeEreignis::Rad(1, lage, 0, delta, modifikatoren, zeit); return true;
    case WM_MOUSEHWHEEL:
    case WM_POINTERHWHEEL: aus = EingabeEreignis::Rad(1, lage, delta, 0, modifikatoren, zeit); return true;
    default: return false;
  }
}

bool Uebersetzer::Zeiger(std::uint32_t nachricht, std::uint32_t zeigerId, std::uint32_t zeigertyp,
                         std::uint32_t zeigerflaggen, std::uint32_t tastenwechsel, Point pixel, double skalierung,
                         ModifierKeys modifikatoren, std::int64_t zeit, float druck, EingabeEreignis& aus) {
  aus = EingabeEreignis{};
  EingabeArt art;
  switch (nachricht) {
    case WM_POINTERUPDATE: art = EingabeArt::ZeigerBewegt; break;
    case WM_POINTERDOWN: art = EingabeArt::ZeigerGedrueckt; break;
    case WM_POINTERUP: art = EingabeArt::ZeigerLosgelassen; break;
    case WM_POINTERLEAVE: art = EingabeArt::ZeigerVerlassen; break;
    case WM_POINTERCAPTURECHANGED: art = EingabeArt::ZeigerAbgebrochen; break;
    default: return false;
  }
  std::uint32_t geaendert = 0;
  if (tastenwechsel >= 1 && tastenwechsel <= 10) geaendert = 1u << ((tastenwechsel - 1) / 2);
  if (geaendert != 0 &&
      (art == EingabeArt::ZeigerGedrueckt || art == EingabeArt::ZeigerBewegt || art == EingabeArt::ZeigerLosgelassen))
    art = tastenwechsel % 2 == 1 ? EingabeArt::ZeigerGedrueckt : EingabeArt::ZeigerLosgelassen;
  if (zeigerflaggen & POINTER_FLAG_CANCELED) art = EingabeArt::ZeigerAbgebrochen;
  const ZeigerArt sorte =
      zeigertyp == PT_TOUCH ? ZeigerArt::Touch : (zeigertyp == PT_PEN ? ZeigerArt::Stift : ZeigerArt::Maus);
  if (sorte != ZeigerArt::Maus && geaendert == 0 &&
      (art == EingabeArt::ZeigerGedrueckt || art == EingabeArt::ZeigerLosgelassen))
    geaendert = 1;
  aus = EingabeEreignis::Zeiger(art, zeigerId, sorte, InEinheiten(pixel, skalierung), Bits(zeigerflaggen >> 4),
                                Bits(geaendert), modifikatoren, zeit, druck);
  return true;
}

ui::Key Uebersetzer::Taste(std::uint32_t vk, std::int64_t lParam) noexcept {
  const auto l = static_cast<std::uint64_t>(lParam);
  const bool erweitert = (l >> 24) & 1;
  auto k = [](int wert) { return static_cast<ui::Key>(wert); };
  switch (vk) {
    case 8: return Key::Back;
    case 9: return Key::Tab;
    case 13: return Key::Enter;
    case 27: return Key::Escape;
    case 32: return Key::Space;
    case 45: return Key::Insert;
    case 46: return Key::Delete;
    case 44: return Key::PrintScreen;
    case 3:
    case 19: return Key::Pause;
    case 20: return Key::CapsLock;
    case 144: return Key::NumLock;
    case 145: return Key::Scroll;
    case 93: return Key::Apps;
    case 16: return ((l >> 16) & 0xFF) == 0x36 ? Key::RightShift : Key::LeftShift;
    case 17: return erweitert ? Key::RightCtrl : Key::LeftCtrl;
    case 18: return erweitert ? Key::RightAlt : Key::LeftAlt;
    case 91: return Key::LWin;
    case 92: return Key::RWin;
    case 226: return Key::OemBackslash;
    default: break;
  }
  if (vk >= 33 && vk <= 40) return k(static_cast<int>(vk) - 27);     // PageUp … Down
  if (vk >= 48 && vk <= 57) return k(static_cast<int>(vk) - 26);     // D0 … D9
  if (vk >= 65 && vk <= 90) return k(static_cast<int>(vk) - 33);     // A … Z
  if (vk >= 96 && vk <= 111) return k(static_cast<int>(vk) - 38);    // NumPad0 … Divide
  if (vk >= 112 && vk <= 135) return k(static_cast<int>(vk) - 38);   // F1 … F24
  if (vk >= 160 && vk <= 165) return k(static_cast<int>(vk) - 62);   // LeftShift … RightAlt
  if (vk >= 186 && vk <= 192) return k(static_cast<int>(vk) - 80);   // OemSemicolon … OemTilde
  if (vk >= 219 && vk <= 223) return k(static_cast<int>(vk) - 106);  // OemOpenBrackets … Oem8
  return Key::None;
}

bool Uebersetzer::Tastatur(std::uint32_t nachricht, std::uint64_t virtuelleTaste, std::int64_t lParam,
                           ModifierKeys modifikatoren, std::int64_t zeit, EingabeEreignis& aus) {
  aus = EingabeEreignis{};
  bool unten;
  switch (nachricht) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: unten = true; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: unten = false; break;
    default: return false;
  }
  const auto l = static_cast<std::uint64_t>(lParam);
  const ui::Key key = Taste(static_cast<std::uint32_t>(virtuelleTaste & 0xFFFF), lParam);
  const bool wiederholung = (l >> 30) & 1;
  std::int32_t scancode = static_cast<std::int32_t>((l >> 16) & 0xFF);
  if ((l >> 24) & 1) scancode |= 0xE000;
  aus = EingabeEreignis::Taste(unten, key, modifikatoren, wiederholung, zeit, scancode);
  return true;
}

float Uebersetzer::Stiftdruck(std::uint32_t stiftmaske, std::uint32_t druck, bool inKontakt) noexcept {
  if (stiftmaske & 0x1) return static_cast<float>(std::min<std::uint32_t>(druck, 1024)) / 1024.0f;
  return inKontakt ? 0.5f : 0.0f;
}

std::int32_t Uebersetzer::Ime(std::uint32_t nachricht, std::int64_t lParam, IKompositionsquelle& quelle,
                              bool& komponiert, std::int64_t zeit, std::span<EingabeEreignis> aus) {
  std::int32_t n = 0;
  auto gib = [&](EingabeArt art, const std::u16string& text, std::int32_t cursor) {
    if (static_cast<std::size_t>(n) >= aus.size()) return;
    aus[static_cast<std::size_t>(n++)] = EingabeEreignis::Komposition(art, text, cursor, zeit);
  };
  switch (nachricht) {
    case WM_IME_STARTCOMPOSITION:
      if (!komponiert) gib(EingabeArt::KompositionBeginn, {}, -1);
      komponiert = true;
      return n;
    case WM_IME_ENDCOMPOSITION:
      if (komponiert) gib(EingabeArt::KompositionEnde, {}, -1);
      komponiert = false;
      return n;
    case WM_IME_COMPOSITION: break;
    default: return 0;
  }
  const auto flaggen = static_cast<std::uint64_t>(lParam);
  if (flaggen & GCS_RESULTSTR) {
    gib(EingabeArt::KompositionEnde, quelle.Lese(GCS_RESULTSTR), -1);
    komponiert = false;
  }
  if (!(flaggen & GCS_COMPSTR)) return n;
  if (!komponiert) gib(EingabeArt::KompositionBeginn, {}, -1);
  komponiert = true;
  const std::int32_t cursor = (flaggen & GCS_CURSORPOS) ? quelle.Cursor() : -1;
  gib(EingabeArt::KompositionAenderung, quelle.Lese(GCS_COMPSTR), cursor);
  return n;
}

std::u16string Uebersetzer::KompositionsText(std::span<const char16_t> puffer, std::int64_t laenge,
                                             std::int64_t kapazitaet) {
  std::int64_t n = std::min(laenge, kapazitaet);
  n = std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(puffer.size()));
  if (n == kapazitaet && n > 0 && IstHoch(puffer[static_cast<std::size_t>(n - 1)])) --n;
  return std::u16string(puffer.data(), static_cast<std::size_t>(n));
}

std::int32_t Zeichenpuffer::Nimm(std::uint16_t einheit, std::int32_t& erstes, std::int32_t& zweites) noexcept {
  erstes = 0;
  zweites = 0;
  std::int32_t anzahl = 0;
  if (hoch_ != 0) {
    const std::uint16_t hoch = hoch_;
    hoch_ = 0;
    if (IstTief(einheit)) {
      erstes = 0x10000 + ((hoch - 0xD800) << 10) + (einheit - 0xDC00);
      return 1;
    }
    erstes = 0xFFFD;
    anzahl = 1;
  }
  if (IstHoch(einheit)) {
    hoch_ = einheit;
    return anzahl;
  }
  if (einheit < 32 || einheit == 127) return anzahl;
  const std::int32_t wert = IstTief(einheit) ? 0xFFFD : einheit;
  (anzahl == 0 ? erstes : zweites) = wert;
  return anzahl + 1;
}

}  // namespace varnek::ui
