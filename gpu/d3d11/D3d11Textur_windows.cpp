/*
 * Creates D3D11 textures, uploads regions into them and releases them. The constructor allocates
 * through Neu, then makes the views through which shaders read. Schreibe turns a checked region
 * into one upload, or two for NV12. The destructor goes through Dispose, so an explicit release
 * beforehand does no harm.
 */
#include "gpu/d3d11/D3d11Textur.h"

#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/d3d11/Com.h"
#include "gpu/d3d11/D3d11Geraet.h"

namespace varnek::gpu {

ID3D11Texture2D* D3d11Textur::Neu(ID3D11Device* g, std::int32_t breite, std::int32_t hoehe, DXGI_FORMAT format,
                                  UINT bindung) {
  D3D11_TEXTURE2D_DESC b{};
  b.Width = static_cast<UINT>(breite);
  b.Height = static_cast<UINT>(hoehe);
  b.MipLevels = 1;
  b.ArraySize = 1;
  b.Format = format;
  b.SampleDesc.Count = 1;
  b.Usage = D3D11_USAGE_DEFAULT;
  b.BindFlags = bindung;
  ID3D11Texture2D* t = nullptr;
  Com::Pruefe(g->CreateTexture2D(&b, nullptr, &t), "CreateTexture2D");
  return t;
}

D3d11Textur::D3d11Textur(std::shared_ptr<D3d11Geraet> geraet, std::int32_t breite, std::int32_t hoehe, GpuFormat format)
    : geraet_(std::move(geraet)), breite_(breite), hoehe_(hoehe), format_(format) {
  ID3D11Device* g = geraet_->Geraet();
  try {
    if (format_ == GpuFormat::Nv12) {
      haupt_ = Neu(g, breite, hoehe, DXGI_FORMAT_R8_UNORM, D3D11_BIND_SHADER_RESOURCE);
      // One chroma pair covers two by two pixels: a 64 by 32 image gets a 32 by 16 plane.
      farbe_ = Neu(g, breite / 2, hoehe / 2, DXGI_FORMAT_R8G8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    } else {
      haupt_ = Neu(g, breite, hoehe, DXGI_FORMAT_B8G8R8A8_UNORM, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
    }
    Com::Pruefe(g->CreateShaderResourceView(haupt_, nullptr, &hauptSicht_), "CreateShaderResourceView");
    if (farbe_) Com::Pruefe(g->CreateShaderResourceView(farbe_, nullptr, &farbSicht_), "CreateShaderResourceView");
  } catch (...) {
    // No destructor runs when a constructor throws, so what was made so far is released here.
    GibFrei();
    throw;
  }
}

D3d11Textur::~D3d11Textur() { Dispose(); }

void D3d11Textur::Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                           std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Die Textur wurde bereits freigegeben.");
  geraet_->PruefeOffen();
  const auto r = Gemeinsam::Schreibbereich(breite_, hoehe_, format_, x, y, breite, hoehe, daten, zeilenlaenge);
  if (!r) return;
  ID3D11DeviceContext* k = geraet_->Kontext();
  // The box is half open: x 2 with width 6 gives left 2 and right 8. Front 0 and back 1 span the
  // single layer.
  const auto kasten = [](std::int32_t x0, std::int32_t y0, std::int32_t b, std::int32_t h) {
    return D3D11_BOX{static_cast<UINT>(x0),     static_cast<UINT>(y0),     0,
                     static_cast<UINT>(x0 + b), static_cast<UINT>(y0 + h), 1};
  };
  const D3D11_BOX haupt = kasten(r->X, r->Y, r->Breite, r->Hoehe);
  k->UpdateSubresource(haupt_, 0, &haupt, daten.data() + r->Versatz, static_cast<UINT>(zeilenlaenge), 0);
  if (format_ == GpuFormat::Nv12) {
    // Region (2, 4, 6, 2) becomes chroma (1, 2, 3, 1). The row pitch stays, as three two-byte
    // pairs fill the same six bytes as six luma samples.
    const D3D11_BOX farbe = kasten(r->X / 2, r->Y / 2, r->Breite / 2, r->Hoehe / 2);
    k->UpdateSubresource(farbe_, 0, &farbe, daten.data() + r->FarbeVersatz, static_cast<UINT>(zeilenlaenge), 0);
  }
}

void D3d11Textur::GibFrei() noexcept {
  Com::Frei(farbSicht_);
  Com::Frei(hauptSicht_);
  Com::Frei(farbe_);
  Com::Frei(haupt_);
}

void D3d11Textur::Dispose() {
  if (entsorgt_) return;
  // Set first, so that a second call returns before it touches the pointers.
  entsorgt_ = true;
  GibFrei();
}

}  // namespace varnek::gpu
