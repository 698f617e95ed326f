#include "gpu/d3d11/Com.h"

#include <cstdio>

#include "gpu/GpuException.h"

namespace varnek::gpu {

const GUID Com::IidDxgiDevice = {0x54ec77fa, 0x1377, 0x44e6, {0x8c, 0x32, 0x88, 0xfd, 0x5f, 0x44, 0xc8, 0x4c}};
const GUID Com::IidDxgiFactory2 = {0x50c83a1c, 0xe072, 0x4c48, {0x87, 0xb0, 0x36, 0x30, 0xfa, 0x36, 0xa6, 0xd0}};
const GUID Com::IidTexture2D = {0x6f15aaf2, 0xd208, 0x4e89, {0x9a, 0xb4, 0x48, 0x95, 0x35, 0xd3, 0x4f, 0x9c}};

HRESULT Com::Frage(IUnknown* objekt, const GUID& iid, void** aus) {
  *aus = nullptr;
  if (!objekt) return E_POINTER;
  return objekt->QueryInterface(iid, aus);
}

std::string Com::Text(HRESULT ergebnis, const char* name) {
  char code[16];
  std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(ergebnis));
  return std::string(name) + " fehlgeschlagen (0x" + code + ").";
}

bool Com::Verloren(HRESULT ergebnis) {
  const auto c = static_cast<unsigned long>(ergebnis);
  return c == 0x887A0005 || c == 0x887A0006 || c == 0x887A0007;
}

void Com::Pruefe(HRESULT ergebnis, const char* name) {
  if (ergebnis >= 0) return;
  throw GpuException(Text(ergebnis, name), Verloren(ergebnis));
}

}  // namespace varnek::gpu
