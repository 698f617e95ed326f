#pragma once
// Windows only: OLE data objects in and out of the process. `Oledaten` reads an incoming
// IDataObject into a DataObject and gives back the very same DataObject when the data is the
// process's own drag; `WindowsDatenobjekt` carries a DataObject out; `WindowsAblage` is the
// drop target of a window. No error passes back into OLE: every COM method answers an HRESULT.
#include <windows.h>
#include <ole2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/DataObject.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/windows/ComObjekt.h"

namespace varnek::ui {

class WindowsFenster;

namespace Oledaten {

using Kennung = std::array<std::uint8_t, 16>;

inline constexpr std::size_t HoechsterText = 16'777'216;
inline constexpr std::size_t HoechsteAdresse = 65'536;

// The registered numbers of "UniformResourceLocatorW", "HTML Format" and "Varnek.UI.Ziehen";
// a failed registration (0) is tried again on the next use.
UINT Url();
UINT Html();
UINT Marke();

// Marks the data as this thread's own drag with a new identity, until VergissEigene.
Kennung MerkeEigene(std::shared_ptr<DataObject> daten);
void VergissEigene() noexcept;
bool HatEigene() noexcept;

std::shared_ptr<DataObject> Lies(IDataObject* daten);
std::optional<std::vector<std::uint8_t>> LiesBytes(IDataObject* daten, UINT format, std::size_t hoechstens);
std::vector<std::u16string> LiesDateien(IDataObject* daten);
}  // namespace Oledaten

class WindowsDatenobjekt final : public ComObjekt<IDataObject> {
public:
  // With a marker folder only that folder is offered as the file. A missing data object is an
  // argument-null error ("daten"). The object starts with one reference.
  static WindowsDatenobjekt* Neu(std::shared_ptr<DataObject> daten, std::optional<Oledaten::Kennung> kennung,
                                 std::optional<std::u16string> markenordner);

  std::vector<UINT> Formate() const;
  bool Bietet(const FORMATETC* angabe) const;

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* angabe, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* angabe) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* ein, FORMATETC* aus) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD richtung, IEnumFORMATETC** aus) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  const std::optional<std::u16string>& Text() const noexcept { return text_; }
  const std::vector<std::u16string>& Pfade() const noexcept { return pfade_; }
  const std::optional<std::u16string>& Adresse() const noexcept { return adresse_; }

private:
  WindowsDatenobjekt() noexcept;

  std::optional<std::u16string> text_;
  std::vector<std::u16string> pfade_;
  std::optional<std::u16string> adresse_;
  std::optional<Oledaten::Kennung> kennung_;
};

class WindowsAblage final : public ComObjekt<IDropTarget> {
public:
  // One reference to start with.
  static WindowsAblage* Neu(std::weak_ptr<WindowsFenster> fenster);

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* daten, DWORD tasten, POINTL punkt, DWORD* effekt) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD tasten, POINTL punkt, DWORD* effekt) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* daten, DWORD tasten, POINTL punkt, DWORD* effekt) override;

  // Reports to the window and writes its answer back as the effect; a failure goes to the
  // application's error sink and the effect becomes 0.
  void Melde(EingabeArt art, IDataObject* daten, DWORD tasten, std::int64_t punkt, DWORD* effekt);

private:
  explicit WindowsAblage(std::weak_ptr<WindowsFenster> fenster) noexcept;
  std::weak_ptr<WindowsFenster> fenster_;
};

}  // namespace varnek::ui
