#include "gpu/d3d11/D3d11Geraet.h"

#include <d3dcompiler.h>

#include <array>
#include <cstring>
#include <string>

#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Bibliothek.h"
#include "gpu/Gemeinsam.h"
#include "gpu/GpuException.h"
#include "gpu/d3d11/Com.h"
#include "gpu/d3d11/D3d11Textur.h"
#include "gpu/d3d11/D3d11Ziel.h"

namespace varnek::gpu {

namespace {

using Erzeugung = HRESULT(WINAPI*)(IDXGIAdapter*, D3D_DRIVER_TYPE, HMODULE, UINT, const D3D_FEATURE_LEVEL*, UINT, UINT,
                                   ID3D11Device**, D3D_FEATURE_LEVEL*, ID3D11DeviceContext**);
using Uebersetzung = HRESULT(WINAPI*)(const void*, SIZE_T, const char*, const D3D_SHADER_MACRO*, ID3DInclude*,
                                      const char*, const char*, UINT, UINT, ID3DBlob**, ID3DBlob**);

Erzeugung erzeuge = nullptr;
Uebersetzung uebersetze = nullptr;

bool Lade() {
  if (erzeuge && uebersetze) return true;
  void* d3d11 = Bibliothek::Lade("d3d11.dll");
  if (!d3d11) return false;
  void* compiler = Bibliothek::Lade("d3dcompiler_47.dll");
  if (!compiler) return false;
  erzeuge = reinterpret_cast<Erzeugung>(Bibliothek::Eintrag(d3d11, "D3D11CreateDevice"));
  uebersetze = reinterpret_cast<Uebersetzung>(Bibliothek::Eintrag(compiler, "D3DCompile"));
  return erzeuge && uebersetze;
}

// Both colours are computed and then one is picked: an early return inside the branch has
// been seen compiled wrongly (a BGRA draw came out through the NV12 formula), and some
// compilers lack the ternary operator and step.
const char* const Hlsl = R"(
cbuffer Werte : register(b0) { float4 ziel; float4 quelle; float4 werte; float4 reserve; };
Texture2D t0 : register(t0);
Texture2D t1 : register(t1);
SamplerState linear0 : register(s0);
SamplerState naechst : register(s1);
struct VA { float4 ort : SV_Position; float2 uv : TEXCOORD0; };
VA vs(uint i : SV_VertexID) {
  VA a;
  float2 e = float2(i & 1, i >> 1);
  a.ort = float4(lerp(ziel.xy, ziel.zw, e), 0, 1);
  a.uv = lerp(quelle.xy, quelle.zw, e);
  return a;
}
float4 ps(VA a) : SV_Target {
  float4 bgra = t0.Sample(linear0, a.uv);
  float y = 298.0 * (255.0 * bgra.r - 16.0);
  float2 c = 255.0 * t1.Sample(naechst, a.uv).rg - 128.0;
  float3 rgb = float3(y + 459.0 * c.y, y - 55.0 * c.x - 136.0 * c.y, y + 541.0 * c.x) / 65280.0;
  float4 nv12 = float4(saturate(rgb), 1.0);
  float4 farbe = nv12;
  if (werte.y < 0.5) farbe = bgra;
  return farbe * werte.x;
}
)";

}  // namespace

std::shared_ptr<D3d11Geraet> D3d11Geraet::Oeffne(bool warp) {
  if (!Lade()) return nullptr;
  auto g = std::make_shared<D3d11Geraet>();
  const HRESULT hr =
      erzeuge(nullptr, warp ? D3D_DRIVER_TYPE_WARP : D3D_DRIVER_TYPE_HARDWARE, nullptr,
              D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr, 0, D3D11_SDK_VERSION, &g->geraet_, nullptr, &g->kontext_);
  if (hr < 0) {
    g->Dispose();
    return nullptr;
  }
  return Gemeinsam::Gebaut(g, [](D3d11Geraet& d) {
    d.Baue();
    return true;
  });
}

D3d11Geraet::~D3d11Geraet() { Dispose(); }

ID3DBlob* D3d11Geraet::Shader(const char* eintrag, const char* ziel) {
  ID3DBlob* code = nullptr;
  ID3DBlob* fehler = nullptr;
  const HRESULT hr = uebersetze(Hlsl, std::strlen(Hlsl), nullptr, nullptr, nullptr, eintrag, ziel,
                                D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &fehler);
  if (hr < 0) {
    std::string text;
    if (fehler && fehler->GetBufferPointer())
      text.assign(static_cast<const char*>(fehler->GetBufferPointer()),
                  strnlen(static_cast<const char*>(fehler->GetBufferPointer()), fehler->GetBufferSize()));
    Com::Frei(fehler);
    Com::Frei(code);
    throw GpuException(std::string("HLSL ") + eintrag + ": " + text);
  }
  Com::Frei(fehler);
  return code;
}

void D3d11Geraet::Baue() {
  ID3DBlob* vs = Shader("vs", "vs_4_0");
  const HRESULT a = geraet_->CreateVertexShader(vs->GetBufferPointer(), vs->GetBufferSize(), nullptr, &eckstufe_);
  Com::Frei(vs);
  Com::Pruefe(a, "CreateShader");
  ID3DBlob* ps = Shader("ps", "ps_4_0");
  const HRESULT b = geraet_->CreatePixelShader(ps->GetBufferPointer(), ps->GetBufferSize(), nullptr, &pixelstufe_);
  Com::Frei(ps);
  Com::Pruefe(b, "CreateShader");

  D3D11_BUFFER_DESC puffer{};
  puffer.ByteWidth = 64;
  puffer.Usage = D3D11_USAGE_DEFAULT;
  puffer.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  Com::Pruefe(geraet_->CreateBuffer(&puffer, nullptr, &werte_), "CreateBuffer");

  D3D11_BLEND_DESC mischung{};
  auto& z = mischung.RenderTarget[0];
  z.BlendEnable = TRUE;
  z.SrcBlend = z.SrcBlendAlpha = D3D11_BLEND_ONE;
  z.DestBlend = z.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
  z.BlendOp = z.BlendOpAlpha = D3D11_BLEND_OP_ADD;
  z.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  Com::Pruefe(geraet_->CreateBlendState(&mischung, &mischung_), "CreateBlendState");

  D3D11_RASTERIZER_DESC raster{};
  raster.FillMode = D3D11_FILL_SOLID;
  raster.CullMode = D3D11_CULL_NONE;
  raster.FrontCounterClockwise = FALSE;
  raster.DepthClipEnable = TRUE;
  Com::Pruefe(geraet_->CreateRasterizerState(&raster, &raster_), "CreateRasterizerState");

  for (auto [filter, slot] :
       {std::pair{D3D11_FILTER_MIN_MAG_MIP_LINEAR, &linear_}, std::pair{D3D11_FILTER_MIN_MAG_MIP_POINT, &punkt_}}) {
    D3D11_SAMPLER_DESC abtaster{};
    abtaster.Filter = filter;
    abtaster.AddressU = abtaster.AddressV = abtaster.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    abtaster.MaxAnisotropy = 1;
    abtaster.ComparisonFunc = D3D11_COMPARISON_NEVER;
    abtaster.MaxLOD = 3.402823466e38f;
    Com::Pruefe(geraet_->CreateSamplerState(&abtaster, slot), "CreateSamplerState");
  }
}

void D3d11Geraet::PruefeOffen() const {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Das D3D11-Gerät wurde bereits freigegeben.");
}

std::shared_ptr<IGpuTextur> D3d11Geraet::NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) {
  PruefeOffen();
  Gemeinsam::PruefeGroesse(breite, hoehe, GroessteSeite, format);
  return std::make_shared<D3d11Textur>(shared_from_this(), breite, hoehe, format);
}

std::shared_ptr<IGpuZiel> D3d11Geraet::NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                                        std::int32_t hoehe) {
  PruefeOffen();
  if (fenster.Fenster == 0) throw GpuException("D3D11 braucht ein HWND.");
  Gemeinsam::PruefeGroesse(breite, hoehe, GroessteSeite, GpuFormat::Bgra8);
  return std::make_shared<D3d11Ziel>(shared_from_this(), reinterpret_cast<HWND>(fenster.Fenster), breite, hoehe);
}

void D3d11Geraet::Zeichne(ID3D11RenderTargetView* ziel, std::int32_t zielbreite, std::int32_t zielhoehe,
                          D3d11Textur& textur, const GpuRechteck& quelle, const GpuRechteck& zielrechteck,
                          float deckkraft) {
  std::array<float, 16> werte{};
  if (!Gemeinsam::Werte(quelle, zielrechteck, textur.Breite(), textur.Hoehe(), zielbreite, zielhoehe, deckkraft,
                        textur.Format() == GpuFormat::Nv12, false, werte))
    return;
  ID3D11DeviceContext* k = kontext_;
  k->UpdateSubresource(werte_, 0, nullptr, werte.data(), 64, 0);
  D3D11_VIEWPORT sicht{0, 0, static_cast<float>(zielbreite), static_cast<float>(zielhoehe), 0, 1};
  k->RSSetViewports(1, &sicht);
  k->RSSetState(raster_);
  k->OMSetRenderTargets(1, &ziel, nullptr);
  k->OMSetBlendState(mischung_, nullptr, 0xFFFFFFFF);
  k->IASetInputLayout(nullptr);
  k->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  k->VSSetShader(eckstufe_, nullptr, 0);
  k->PSSetShader(pixelstufe_, nullptr, 0);
  k->VSSetConstantBuffers(0, 1, &werte_);
  k->PSSetConstantBuffers(0, 1, &werte_);
  ID3D11ShaderResourceView* sichten[2] = {textur.HauptSicht(),
                                          textur.FarbSicht() ? textur.FarbSicht() : textur.HauptSicht()};
  k->PSSetShaderResources(0, 2, sichten);
  ID3D11SamplerState* abtaster[2] = {linear_, punkt_};
  k->PSSetSamplers(0, 2, abtaster);
  k->Draw(4, 0);
  ID3D11ShaderResourceView* keine[2] = {nullptr, nullptr};
  k->PSSetShaderResources(0, 2, keine);
}

void D3d11Geraet::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  Com::Frei(punkt_);
  Com::Frei(linear_);
  Com::Frei(raster_);
  Com::Frei(mischung_);
  Com::Frei(werte_);
  Com::Frei(pixelstufe_);
  Com::Frei(eckstufe_);
  Com::Frei(kontext_);
  Com::Frei(geraet_);
}

}  // namespace varnek::gpu
