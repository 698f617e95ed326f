/*
 * Draws a window's frames into a private texture and shows them through a flip model swap chain.
 * The constructor makes the chain first, then the texture. A frame runs from Beginne through
 * Zeichne calls to Zeige, all on the context of the shared device. Groesse replaces the texture
 * and resizes the chain's buffers; using a released target or device throws.
 */
#include "gpu/d3d11/D3d11Ziel.h"

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/d3d11/Com.h"
#include "gpu/d3d11/D3d11Geraet.h"
#include "gpu/d3d11/D3d11Textur.h"

namespace varnek::gpu {

D3d11Ziel::D3d11Ziel(std::shared_ptr<D3d11Geraet> geraet, HWND fenster, std::int32_t breite, std::int32_t hoehe)
    : geraet_(std::move(geraet)), fenster_(fenster) {
  // LegeKetteAn takes the buffer size from these fields, so they must be set before it runs.
  breite_ = breite;
  hoehe_ = hoehe;
  try {
    LegeKetteAn();
    LegeAn(breite, hoehe);
  } catch (...) {
    GibFrei();
    Com::Frei(kette_);
    throw;
  }
}

D3d11Ziel::~D3d11Ziel() { Dispose(); }

void D3d11Ziel::PruefeOffen() const {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Das Fensterziel wurde bereits freigegeben.");
  geraet_->PruefeOffen();
}

void D3d11Ziel::LegeKetteAn() {
  IDXGIDevice* dxgi = nullptr;
  IDXGIAdapter* adapter = nullptr;
  IDXGIFactory2* fabrik = nullptr;
  const auto frei = [&] {
    Com::Frei(fabrik);
    Com::Frei(adapter);
    Com::Frei(dxgi);
  };
  try {
    // The swap chain has to come from the factory behind the device's own adapter, hence the way
    // from device to adapter to factory.
    Com::Pruefe(Com::Frage(geraet_->Geraet(), Com::IidDxgiDevice, reinterpret_cast<void**>(&dxgi)), "IDXGIDevice");
    Com::Pruefe(dxgi->GetAdapter(&adapter), "GetAdapter");
    Com::Pruefe(adapter->GetParent(Com::IidDxgiFactory2, reinterpret_cast<void**>(&fabrik)), "IDXGIFactory2");
    DXGI_SWAP_CHAIN_DESC1 b{};
    b.Width = static_cast<UINT>(breite_);
    b.Height = static_cast<UINT>(hoehe_);
    b.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    b.Stereo = FALSE;
    b.SampleDesc.Count = 1;
    b.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    b.BufferCount = 2;
    b.Scaling = DXGI_SCALING_STRETCH;
    // The flip model needs at least two buffers without multisampling. Discard leaves a buffer's
    // content undefined after Present, which is harmless here because Zeige overwrites the whole
    // buffer.
    b.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    b.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
    Com::Pruefe(fabrik->CreateSwapChainForHwnd(geraet_->Geraet(), fenster_, &b, nullptr, nullptr, &kette_),
                "CreateSwapChainForHwnd");
  } catch (...) {
    frei();
    throw;
  }
  frei();
}

void D3d11Ziel::LegeAn(std::int32_t breite, std::int32_t hoehe) {
  bild_ = D3d11Textur::Neu(geraet_->Geraet(), breite, hoehe, DXGI_FORMAT_B8G8R8A8_UNORM,
                           D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
  Com::Pruefe(geraet_->Geraet()->CreateRenderTargetView(bild_, nullptr, &sicht_), "CreateRenderTargetView");
  breite_ = breite;
  hoehe_ = hoehe;
}

void D3d11Ziel::GibFrei() noexcept {
  Com::Frei(sicht_);
  Com::Frei(bild_);
}

void D3d11Ziel::Groesse(std::int32_t breite, std::int32_t hoehe) {
  PruefeOffen();
  Gemeinsam::PruefeGroesse(breite, hoehe, D3d11Geraet::GroessteSeite, GpuFormat::Bgra8);
  if (breite == breite_ && hoehe == hoehe_) return;
  GibFrei();
  // ResizeBuffers fails while a back buffer is still referenced; Zeige releases its reference
  // after each copy. Count 0 and DXGI_FORMAT_UNKNOWN keep the two buffers and their format.
  Com::Pruefe(kette_->ResizeBuffers(0, static_cast<UINT>(breite), static_cast<UINT>(hoehe), DXGI_FORMAT_UNKNOWN, 0),
              "ResizeBuffers");
  LegeAn(breite, hoehe);
}

void D3d11Ziel::Beginne(const GpuFarbe& farbe) {
  PruefeOffen();
  const float f[4] = {farbe.R, farbe.G, farbe.B, farbe.A};
  geraet_->Kontext()->ClearRenderTargetView(sicht_, f);
}

void D3d11Ziel::Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
  PruefeOffen();
  auto* t = dynamic_cast<D3d11Textur*>(&textur);
  if (!t) throw basis::ArgumentFehler("Die Textur gehört nicht zu einem D3D11-Gerät.", "textur");
  geraet_->Zeichne(sicht_, breite_, hoehe_, *t, quelle, ziel, deckkraft);
}

void D3d11Ziel::Zeige() {
  PruefeOffen();
  ID3D11Texture2D* puffer = nullptr;
  Com::Pruefe(kette_->GetBuffer(0, Com::IidTexture2D, reinterpret_cast<void**>(&puffer)), "GetBuffer");
  // CopyResource needs equal sizes and matching formats: both sides are BGRA, and Groesse resizes
  // both.
  geraet_->Kontext()->CopyResource(puffer, bild_);
  Com::Frei(puffer);
  // Sync interval 1 ties the present to the vertical blank.
  Com::Pruefe(kette_->Present(1, 0), "Present");
}

void D3d11Ziel::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  GibFrei();
  Com::Frei(kette_);
}

}  // namespace varnek::gpu
