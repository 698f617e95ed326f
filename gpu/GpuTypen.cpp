#include "gpu/GpuTypen.h"

#include <cmath>

#include "basis/Textform.h"

namespace varnek::gpu {

std::string Name(GpuSchnittstelle wert) {
  switch (wert) {
    case GpuSchnittstelle::D3D11: return "D3D11";
    case GpuSchnittstelle::Vulkan: return "Vulkan";
    case GpuSchnittstelle::OpenGLES: return "OpenGLES";
    case GpuSchnittstelle::Metal: return "Metal";
  }
  return std::to_string(static_cast<std::int32_t>(wert));
}

std::string Name(GpuFensterArt wert) {
  switch (wert) {
    case GpuFensterArt::Automatisch: return "Automatisch";
    case GpuFensterArt::Win32: return "Win32";
    case GpuFensterArt::X11: return "X11";
    case GpuFensterArt::Wayland: return "Wayland";
    case GpuFensterArt::Android: return "Android";
    case GpuFensterArt::MetalSchicht: return "MetalSchicht";
  }
  return std::to_string(static_cast<std::int32_t>(wert));
}

std::string Name(GpuFormat wert) {
  switch (wert) {
    case GpuFormat::Bgra8: return "Bgra8";
    case GpuFormat::Nv12: return "Nv12";
  }
  return std::to_string(static_cast<std::int32_t>(wert));
}

bool GpuRechteck::IstLeer() const {
  const bool endlich = std::isfinite(X) && std::isfinite(Y) && std::isfinite(Breite) && std::isfinite(Hoehe);
  return !(Breite > 0 && Hoehe > 0 && endlich);
}

std::string GpuRechteck::Text() const {
  return basis::Textform("GpuRechteck").Feld("X", X).Feld("Y", Y).Feld("Breite", Breite).Feld("Hoehe", Hoehe).Ende();
}

std::string GpuFarbe::Text() const {
  return basis::Textform("GpuFarbe").Feld("R", R).Feld("G", G).Feld("B", B).Feld("A", A).Ende();
}

std::string GpuFenster::Text() const {
  return basis::Textform("GpuFenster")
      .Feld("Anzeige", static_cast<std::uint64_t>(Anzeige))
      .Feld("Fenster", static_cast<std::uint64_t>(Fenster))
      .Feld("Art", Name(Art))
      .Feld("Wirklich", Name(Wirklich()))
      .Ende();
}

}  // namespace varnek::gpu
