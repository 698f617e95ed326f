#include "gpu/Gemeinsam.h"

#include <algorithm>

#include "basis/Fehler.h"

namespace varnek::gpu {

std::string Gemeinsam::Hex(std::uint32_t wert) {
  static const char ziffern[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), ziffern[wert & 15]);
    wert >>= 4;
  } while (wert);
  return s;
}

void Gemeinsam::PruefeGroesse(std::int32_t breite, std::int32_t hoehe, std::int32_t groesste, GpuFormat format) {
  if (breite < 1) throw basis::BereichFehler("breite");
  if (hoehe < 1) throw basis::BereichFehler("hoehe");
  if (breite > groesste) throw basis::BereichFehler("breite");
  if (hoehe > groesste) throw basis::BereichFehler("hoehe");
  if (format == GpuFormat::Nv12 && (breite % 2 != 0 || hoehe % 2 != 0))
    throw basis::BereichFehler("NV12 braucht gerade Breite und Höhe.", "breite");
  if (format != GpuFormat::Bgra8 && format != GpuFormat::Nv12) throw basis::BereichFehler("format");
}

std::optional<Schreibregion> Gemeinsam::Schreibbereich(std::int32_t texturbreite, std::int32_t texturhoehe,
                                                       GpuFormat format, std::int32_t x, std::int32_t y,
                                                       std::int32_t breite, std::int32_t hoehe,
                                                       std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) {
  if (breite <= 0 || hoehe <= 0) return std::nullopt;
  const bool nv12 = format == GpuFormat::Nv12;
  if (nv12 && (x % 2 != 0 || y % 2 != 0 || breite % 2 != 0 || hoehe % 2 != 0))
    throw basis::ArgumentFehler("NV12: x, y, Breite und Höhe müssen gerade sein.", "daten");
  const std::int64_t pixelbytes = nv12 ? 1 : 4;
  const std::int64_t zeile = pixelbytes * breite;
  const std::int64_t abstand = zeilenlaenge;
  if (abstand < zeile) throw basis::ArgumentFehler("Zeilenabstand kleiner als eine Zeile.", "zeilenlaenge");
  const std::int64_t noetig = nv12 ? abstand * (hoehe + hoehe / 2 - 1) + breite : zeile + abstand * (hoehe - 1);
  if (static_cast<std::int64_t>(daten.size()) < noetig)
    throw basis::ArgumentFehler("Zu wenig Daten für den Bereich.", "daten");

  const std::int64_t x0 = std::max<std::int64_t>(x, 0);
  const std::int64_t x1 = std::min<std::int64_t>(texturbreite, std::int64_t{x} + breite);
  if (x0 >= x1) return std::nullopt;
  const std::int64_t y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t y1 = std::min<std::int64_t>(texturhoehe, std::int64_t{y} + hoehe);
  if (y0 >= y1) return std::nullopt;

  Schreibregion r;
  r.X = static_cast<std::int32_t>(x0);
  r.Y = static_cast<std::int32_t>(y0);
  r.Breite = static_cast<std::int32_t>(x1 - x0);
  r.Hoehe = static_cast<std::int32_t>(y1 - y0);
  r.Versatz = (y0 - y) * abstand + (x0 - x) * pixelbytes;
  r.FarbeVersatz = abstand * (hoehe + (y0 - y) / 2) + (x0 - x);
  return r;
}

bool Gemeinsam::Werte(const GpuRechteck& quelle, const GpuRechteck& ziel, std::int32_t texturbreite,
                      std::int32_t texturhoehe, std::int32_t zielbreite, std::int32_t zielhoehe, float deckkraft,
                      bool nv12, bool yKippen, std::span<float> werte) {
  if (quelle.IstLeer() || ziel.IstLeer() || !(deckkraft > 0)) return false;
  if (texturbreite <= 0 || texturhoehe <= 0 || zielbreite <= 0 || zielhoehe <= 0) return false;
  const float zb = static_cast<float>(zielbreite);
  const float zh = static_cast<float>(zielhoehe);
  const float tb = static_cast<float>(texturbreite);
  const float th = static_cast<float>(texturhoehe);
  werte[0] = ziel.X / zb * 2 - 1;
  werte[1] = 1 - ziel.Y / zh * 2;
  werte[2] = (ziel.X + ziel.Breite) / zb * 2 - 1;
  werte[3] = 1 - (ziel.Y + ziel.Hoehe) / zh * 2;
  if (yKippen) {
    werte[1] = -werte[1];
    werte[3] = -werte[3];
  }
  werte[4] = quelle.X / tb;
  werte[5] = quelle.Y / th;
  werte[6] = (quelle.X + quelle.Breite) / tb;
  werte[7] = (quelle.Y + quelle.Hoehe) / th;
  werte[8] = deckkraft <= 1 ? deckkraft : 1.0f;
  werte[9] = nv12 ? 1.0f : 0.0f;
  for (int i = 10; i < 16; ++i) werte[i] = 0;
  return true;
}

}  // namespace varnek::gpu
