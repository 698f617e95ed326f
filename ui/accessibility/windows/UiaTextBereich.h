#pragma once
// Windows only: a UI Automation text range over the owner node's value, two UTF-16 positions
// that never split a surrogate pair. Lines, paragraphs and runs follow the plain text (line
// feeds, the whole text as one run) where the tree gives no answer. Include from *_windows.cpp
// only.
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "ui/accessibility/baum/BarriereStand.h"
#include "ui/accessibility/windows/Textgrenzen.h"
#include "ui/hosts/windows/ComObjekt.h"

namespace varnek::ui {

class UiaBruecke;
class UiaElement;

// The text range interface with its published id.
namespace uia_ids {
inline constexpr GUID IUiaTextRange_ = {0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};
}  // namespace uia_ids

struct IUiaTextRange : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Clone(IUiaTextRange** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE Compare(IUiaTextRange* anderer, BOOL* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int endpunkt, IUiaTextRange* anderer, int andererEndpunkt,
                                                     int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int einheit) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribut, VARIANT wert, BOOL rueckwaerts,
                                                  IUiaTextRange** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL rueckwaerts, BOOL ohneFall, IUiaTextRange** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribut, VARIANT* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetText(int hoechstens, BSTR* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(int einheit, int anzahl, int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int endpunkt, int einheit, int anzahl, int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int endpunkt, IUiaTextRange* anderer, int andererEndpunkt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL obenAusrichten) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** aus) = 0;
};

class UiaTextBereich final : public ComObjekt<IUiaTextRange> {
public:
  // Takes a reference on the owner; start at least 0, end at least start, then normalised.
  UiaTextBereich(UiaElement* besitzer, std::shared_ptr<UiaBruecke> bruecke, std::int64_t anfang, std::int64_t ende);
  ~UiaTextBereich() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** aus) override;

  HRESULT STDMETHODCALLTYPE Clone(IUiaTextRange** aus) override;
  HRESULT STDMETHODCALLTYPE Compare(IUiaTextRange* anderer, BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE CompareEndpoints(int endpunkt, IUiaTextRange* anderer, int andererEndpunkt,
                                             int* aus) override;
  HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int einheit) override;
  HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribut, VARIANT wert, BOOL rueckwaerts,
                                          IUiaTextRange** aus) override;
  HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL rueckwaerts, BOOL ohneFall, IUiaTextRange** aus) override;
  HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribut, VARIANT* aus) override;
  HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** aus) override;
  HRESULT STDMETHODCALLTYPE GetText(int hoechstens, BSTR* aus) override;
  HRESULT STDMETHODCALLTYPE Move(int einheit, int anzahl, int* aus) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int endpunkt, int einheit, int anzahl, int* aus) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int endpunkt, IUiaTextRange* anderer, int andererEndpunkt) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL obenAusrichten) override;
  HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** aus) override;

  Textspanne Lage() const noexcept { return {anfang_, ende_}; }

private:
  // The range of the same owner behind the pointer, else the foreign-range error.
  UiaTextBereich& Eigener(IUiaTextRange* anderer) const;
  // The owner's node in the current snapshot; the node-gone error once it vanished.
  std::pair<std::shared_ptr<const BarriereStand>, const BarriereKnoten*> Knoten();
  // Normalises the stored positions against the text.
  Textspanne Normalisiere(const Textgrenzen& g);

  UiaElement* besitzer_;
  std::shared_ptr<UiaBruecke> bruecke_;
  std::int32_t anfang_ = 0;
  std::int32_t ende_ = 0;
};

}  // namespace varnek::ui
