#pragma once
// The checks and the per-draw values that every backend shares.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "gpu/GpuException.h"
#include "gpu/GpuTypen.h"

namespace varnek::gpu {

struct Schreibregion {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;
  std::int64_t Versatz = 0;       // first BGRA or luma byte in daten
  std::int64_t FarbeVersatz = 0;  // first chroma byte (Nv12 only)
  bool operator==(const Schreibregion&) const = default;
};

struct Gemeinsam {
  // The new device once `baue` (true: it is ready) has set it up; a refusal or a GpuException
  // gives none, since the backend cannot run here. The device is disposed on every way out
  // but success; errors other than GpuException pass.
  template <typename G, typename F>
  static std::shared_ptr<G> Gebaut(std::shared_ptr<G> geraet, F baue) {
    try {
      if (baue(*geraet)) return geraet;
    } catch (const GpuException&) {
    } catch (...) {
      geraet->Dispose();
      throw;
    }
    geraet->Dispose();
    return nullptr;
  }

  // Upper-case hexadecimal without leading zeros, as error texts show driver codes.
  static std::string Hex(std::uint32_t wert);

  // Argument errors on "breite", "hoehe" or "format", in that order of checks.
  static void PruefeGroesse(std::int32_t breite, std::int32_t hoehe, std::int32_t groesste, GpuFormat format);

  // The clipped region and its byte offsets, or nothing when there is nothing to upload.
  static std::optional<Schreibregion> Schreibbereich(std::int32_t texturbreite, std::int32_t texturhoehe,
                                                     GpuFormat format, std::int32_t x, std::int32_t y,
                                                     std::int32_t breite, std::int32_t hoehe,
                                                     std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge);

  // Fills werte[0..15] and answers true, or answers false (werte untouched) when nothing is drawn.
  static bool Werte(const GpuRechteck& quelle, const GpuRechteck& ziel, std::int32_t texturbreite,
                    std::int32_t texturhoehe, std::int32_t zielbreite, std::int32_t zielhoehe, float deckkraft,
                    bool nv12, bool yKippen, std::span<float> werte);
};

}  // namespace varnek::gpu
