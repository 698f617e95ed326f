#pragma once
// The Direct3D 11 device: one device and immediate context, the two shaders compiled at run
// time, and the fixed pipeline state every draw uses.
#include <d3d11.h>

#include <cstdint>
#include <memory>

#include "gpu/IGpuGeraet.h"

namespace varnek::gpu {

class D3d11Textur;

class D3d11Geraet : public IGpuGeraet, public std::enable_shared_from_this<D3d11Geraet> {
public:
  // The device, or none when Direct3D 11 cannot run here; warp asks for the software driver.
  static std::shared_ptr<D3d11Geraet> Oeffne(bool warp);
  static constexpr std::int32_t GroessteSeite = 16384;

  D3d11Geraet() = default;
  D3d11Geraet(const D3d11Geraet&) = delete;
  D3d11Geraet& operator=(const D3d11Geraet&) = delete;
  ~D3d11Geraet() override;

  std::shared_ptr<IGpuTextur> NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) override;
  std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                             std::int32_t hoehe) override;
  void Dispose() override;

  void Zeichne(ID3D11RenderTargetView* ziel, std::int32_t zielbreite, std::int32_t zielhoehe, D3d11Textur& textur,
               const GpuRechteck& quelle, const GpuRechteck& zielrechteck, float deckkraft);
  void PruefeOffen() const;

  ID3D11Device* Geraet() const { return geraet_; }
  ID3D11DeviceContext* Kontext() const { return kontext_; }
  bool Entsorgt() const { return entsorgt_; }

private:
  void Baue();
  ID3DBlob* Shader(const char* eintrag, const char* ziel);

  ID3D11Device* geraet_ = nullptr;
  ID3D11DeviceContext* kontext_ = nullptr;
  ID3D11VertexShader* eckstufe_ = nullptr;
  ID3D11PixelShader* pixelstufe_ = nullptr;
  ID3D11Buffer* werte_ = nullptr;
  ID3D11BlendState* mischung_ = nullptr;
  ID3D11RasterizerState* raster_ = nullptr;
  ID3D11SamplerState* linear_ = nullptr;
  ID3D11SamplerState* punkt_ = nullptr;
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
