#pragma once
// Small COM helpers of the Direct3D 11 backend, and the interface ids it asks for (defined
// here, so that no id library is linked).
#include <windows.h>
#include <unknwn.h>

#include <string>

namespace varnek::gpu {

struct Com {
  static const GUID IidDxgiDevice;
  static const GUID IidDxgiFactory2;
  static const GUID IidTexture2D;

  // QueryInterface; the new reference lands in aus (null on failure).
  static HRESULT Frage(IUnknown* objekt, const GUID& iid, void** aus);
  // Releases the reference in the slot, if any, and clears the slot.
  template <class T>
  static void Frei(T*& slot) {
    if (slot) {
      slot->Release();
      slot = nullptr;
    }
  }
  // Nothing for a result of 0 or above; else a GpuException "<name> fehlgeschlagen
  // (0xXXXXXXXX)." that is Verloren for a removed, hung or reset device.
  static void Pruefe(HRESULT ergebnis, const char* name);
  static std::string Text(HRESULT ergebnis, const char* name);
  static bool Verloren(HRESULT ergebnis);
};

}  // namespace varnek::gpu
