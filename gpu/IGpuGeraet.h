#pragma once
// The three interfaces every backend implements. Devices, textures and targets are used on
// one thread; a texture or target may outlive its device and then only refuses its calls.
#include <cstdint>
#include <memory>
#include <span>

#include "gpu/GpuTypen.h"

namespace varnek::gpu {

class IGpuTextur {
public:
  virtual ~IGpuTextur() = default;
  // Uploads a region in texture pixels; see Gemeinsam::Schreibbereich for checks and clipping.
  virtual void Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                        std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) = 0;
  virtual void Dispose() = 0;

  virtual std::int32_t Breite() const = 0;
  virtual std::int32_t Hoehe() const = 0;
  virtual GpuFormat Format() const = 0;
};

class IGpuZiel {
public:
  virtual ~IGpuZiel() = default;
  virtual void Groesse(std::int32_t breite, std::int32_t hoehe) = 0;
  virtual void Beginne(const GpuFarbe& farbe) = 0;
  virtual void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) = 0;
  virtual void Zeige() = 0;
  virtual void Dispose() = 0;
};

class IGpuGeraet {
public:
  virtual ~IGpuGeraet() = default;
  virtual std::shared_ptr<IGpuTextur> NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) = 0;
  virtual std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                                     std::int32_t hoehe) = 0;
  virtual void Dispose() = 0;
};

}  // namespace varnek::gpu
