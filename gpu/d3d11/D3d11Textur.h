#pragma once
#include <d3d11.h>

#include <cstdint>
#include <memory>
#include <span>

#include "gpu/IGpuGeraet.h"

namespace varnek::gpu {

class D3d11Geraet;

// A BGRA texture, or the luma and chroma planes of NV12, each with its shader view. It keeps
// its own references, so it may be released after its device.
class D3d11Textur : public IGpuTextur {
public:
  D3d11Textur(std::shared_ptr<D3d11Geraet> geraet, std::int32_t breite, std::int32_t hoehe, GpuFormat format);
  ~D3d11Textur() override;

  void Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) override;
  void Dispose() override;

  std::int32_t Breite() const override { return breite_; }
  std::int32_t Hoehe() const override { return hoehe_; }
  GpuFormat Format() const override { return format_; }
  ID3D11Texture2D* Haupt() const { return haupt_; }
  ID3D11Texture2D* Farbe() const { return farbe_; }
  ID3D11ShaderResourceView* HauptSicht() const { return hauptSicht_; }
  ID3D11ShaderResourceView* FarbSicht() const { return farbSicht_; }

  // A texture of one level without initial data.
  static ID3D11Texture2D* Neu(ID3D11Device* g, std::int32_t breite, std::int32_t hoehe, DXGI_FORMAT format,
                              UINT bindung);

private:
  void GibFrei() noexcept;

  std::shared_ptr<D3d11Geraet> geraet_;
  ID3D11Texture2D* haupt_ = nullptr;
  ID3D11Texture2D* farbe_ = nullptr;
  ID3D11ShaderResourceView* hauptSicht_ = nullptr;
  ID3D11ShaderResourceView* farbSicht_ = nullptr;
  std::int32_t breite_;
  std::int32_t hoehe_;
  GpuFormat format_;
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
