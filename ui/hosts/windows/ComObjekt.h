/*
 * Gives hand-written COM objects a shared reference count and interface lookup, and gives callers
 * a holder for one reference. A ComObjekt starts at a count of one, which belongs to whoever
 * creates it; a ComHalt can take that reference over without an AddRef and releases it when
 * destroyed or refilled. Nimm hands it back to the caller, who must then release it.
 */
#pragma once
// Windows only: the reference count and QueryInterface of the hand-written COM objects.
#include <windows.h>
#include <unknwn.h>

#include <atomic>

namespace varnek::ui {

template <typename Schnittstelle>
class ComObjekt : public Schnittstelle {
public:
  ComObjekt(const GUID& kennung) noexcept : kennung_(kennung) {}
  virtual ~ComObjekt() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** aus) override {
    if (!aus) return E_POINTER;
    *aus = nullptr;
    static constexpr GUID unbekannt = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    if (IsEqualGUID(iid, unbekannt) || IsEqualGUID(iid, kennung_)) {
      *aus = static_cast<Schnittstelle*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++zaehler_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Keeps the new count in a local, because the object may be gone once delete has run.
    const ULONG n = --zaehler_;
    if (n == 0) delete this;
    return n;
  }

private:
  GUID kennung_;
  std::atomic<ULONG> zaehler_{1};
};

// Releases the interface when it goes.
template <typename T>
class ComHalt {
public:
  explicit ComHalt(T* z = nullptr) noexcept : z_(z) {}
  ~ComHalt() {
    if (z_) z_->Release();
  }
  ComHalt(const ComHalt&) = delete;
  ComHalt& operator=(const ComHalt&) = delete;
  void Setze(T* z) noexcept {
    if (z_) z_->Release();
    z_ = z;
  }
  T* get() const noexcept { return z_; }
  T* operator->() const noexcept { return z_; }
  T* Nimm() noexcept {
    T* z = z_;
    z_ = nullptr;
    return z;
  }

private:
  T* z_;
};

}  // namespace varnek::ui
