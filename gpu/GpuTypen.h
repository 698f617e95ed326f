#pragma once
// The values every GPU backend shares: interface kinds, window systems, formats, rectangles,
// colours and the native window a target presents into.
#include <cstdint>
#include <string>

namespace varnek::gpu {

// The member names are stored data (the compositor remembers the one that worked).
enum class GpuSchnittstelle : std::int32_t { D3D11 = 1, Vulkan = 2, OpenGLES = 3, Metal = 4 };

enum class GpuFensterArt : std::int32_t {
  Automatisch = 0,
  Win32 = 1,
  X11 = 2,
  Wayland = 3,
  Android = 4,
  MetalSchicht = 5,
};

enum class GpuFormat : std::int32_t { Bgra8 = 1, Nv12 = 2 };

// The member name, or the number for a value outside the enum.
std::string Name(GpuSchnittstelle wert);
std::string Name(GpuFensterArt wert);
std::string Name(GpuFormat wert);

struct GpuRechteck {
  float X = 0;
  float Y = 0;
  float Breite = 0;
  float Hoehe = 0;

  // Empty unless both sizes are positive and all four values finite.
  bool IstLeer() const;
  bool operator==(const GpuRechteck&) const = default;
  std::string Text() const;
};

struct GpuFarbe {
  float R = 0;
  float G = 0;
  float B = 0;
  float A = 0;

  bool operator==(const GpuFarbe&) const = default;
  std::string Text() const;
};

struct GpuFenster {
  std::uintptr_t Anzeige = 0;
  std::uintptr_t Fenster = 0;
  GpuFensterArt Art = GpuFensterArt::Automatisch;

  GpuFensterArt Wirklich() const { return Art == GpuFensterArt::Automatisch ? GpuFensterArt::Win32 : Art; }
  bool operator==(const GpuFenster&) const = default;
  std::string Text() const;
};

}  // namespace varnek::gpu
