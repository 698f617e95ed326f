#pragma once
#include <d3d11.h>
#include <dxgi1_2.h>

#include <cstdint>
#include <memory>

#include "gpu/IGpuGeraet.h"

namespace varnek::gpu {

class D3d11Geraet;

// A window target: draws into a texture of its own and, on Zeige, copies it into the flip
// swap chain's buffer and presents.
class D3d11Ziel : public IGpuZiel {
public:
  D3d11Ziel(std::shared_ptr<D3d11Geraet> geraet, HWND fenster, std::int32_t breite, std::int32_t hoehe);
  ~D3d11Ziel() override;

  void Groesse(std::int32_t breite, std::int32_t hoehe) override;
  void Beginne(const GpuFarbe& farbe) override;
  void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) override;
  void Zeige() override;
  void Dispose() override;

  std::int32_t Breite() const { return breite_; }
  std::int32_t Hoehe() const { return hoehe_; }
  ID3D11Texture2D* Zeichenbild() const { return bild_; }
  IDXGISwapChain1* Kette() const { return kette_; }

private:
  void LegeKetteAn();
  void LegeAn(std::int32_t breite, std::int32_t hoehe);
  void GibFrei() noexcept;
  void PruefeOffen() const;

  std::shared_ptr<D3d11Geraet> geraet_;
  HWND fenster_;
  ID3D11Texture2D* bild_ = nullptr;
  ID3D11RenderTargetView* sicht_ = nullptr;
  IDXGISwapChain1* kette_ = nullptr;
  std::int32_t breite_ = 0;
  std::int32_t hoehe_ = 0;
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
