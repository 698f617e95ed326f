#include <windows.h>

#include "ui/hosts/windows/WindowsZeiger.h"

#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Cursor.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

namespace {

HCURSOR Pfeil() { return LoadCursorW(nullptr, IDC_ARROW); }

}  // namespace

WindowsZeiger::WindowsZeiger() : aktuell_(Pfeil()) {}

WindowsZeiger::~WindowsZeiger() { Dispose(); }

void WindowsZeiger::Dispose() {
  for (const auto& [cursor, griff] : bilder_) DestroyIcon(static_cast<HICON>(griff));
  bilder_.clear();
  aktuell_ = Pfeil();
}

void* WindowsZeiger::Setze(const std::shared_ptr<const Cursor>& cursor) {
  void* griff = Handle(cursor);
  aktuell_ = griff;
  return griff;
}

void* WindowsZeiger::Handle(const std::shared_ptr<const Cursor>& cursor) {
  if (!cursor) throw basis::ArgumentNullFehler("cursor");
  if (const auto& bild = cursor->Bild()) {
    if (const auto gefunden = bilder_.find(cursor); gefunden != bilder_.end()) return gefunden->second;
    if (bilder_.size() >= HoechsteBilder) {
      for (auto it = bilder_.begin(); it != bilder_.end();) {
        if (it->second == aktuell_) {
          ++it;
          continue;
        }
        DestroyIcon(static_cast<HICON>(it->second));
        it = bilder_.erase(it);
      }
    }
    if (void* griff = ErzeugeBild(*bild, false, cursor->HotspotX(), cursor->HotspotY())) {
      bilder_.emplace(cursor, griff);
      return griff;
    }
  }
  return Standard(static_cast<std::int32_t>(cursor->Art()));
}

void* WindowsZeiger::Standard(std::int32_t art) {
  const std::int32_t idc = Idc(art);
  if (idc == 0) return nullptr;
  return LoadCursorW(nullptr, MAKEINTRESOURCEW(idc));
}

void* WindowsZeiger::ErzeugeBild(const BitmapSource& bild, bool icon, std::int32_t hotspotX, std::int32_t hotspotY) {
  const std::int32_t breite = bild.Breite(), hoehe = bild.Hoehe();
  const std::span<const std::uint32_t> quelle = bild.Pixeldaten();
  const auto anzahl = static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe);
  if (breite <= 0 || hoehe <= 0 || quelle.size() < anzahl) return nullptr;

  BITMAPINFOHEADER kopf{};
  kopf.biSize = sizeof(BITMAPINFOHEADER);
  kopf.biWidth = breite;
  kopf.biHeight = -hoehe;
  kopf.biPlanes = 1;
  kopf.biBitCount = 32;
  kopf.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP farbe =
      CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&kopf), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!farbe) return nullptr;
  // Without bits the mask's contents are undefined; all zero lets the colour bitmap's alpha
  // decide. Rows of a monochrome bitmap are padded to 16 bits.
  const std::vector<std::uint8_t> nullen(static_cast<std::size_t>((breite + 15) / 16) * 2 *
                                         static_cast<std::size_t>(hoehe));
  HBITMAP maske = CreateBitmap(breite, hoehe, 1, 1, nullen.data());
  HICON ergebnis = nullptr;
  if (maske && bits) {
    auto* ziel = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < anzahl; ++i) ziel[i] = Entmultipliziere(quelle[i]);
    ICONINFO info{};
    info.fIcon = icon ? TRUE : FALSE;
    info.xHotspot = static_cast<DWORD>(hotspotX);
    info.yHotspot = static_cast<DWORD>(hotspotY);
    info.hbmMask = maske;
    info.hbmColor = farbe;
    ergebnis = CreateIconIndirect(&info);
  }
  DeleteObject(farbe);
  if (maske) DeleteObject(maske);
  return ergebnis;
}

}  // namespace varnek::ui
