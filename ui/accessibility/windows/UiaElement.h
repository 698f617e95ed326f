/*
 * Lets Windows clients such as screen readers query and operate one node of the accessibility
 * tree. The first part declares the COM pattern interfaces by hand; the second is a single class
 * that implements them all, next to the three element provider interfaces. A client usually asks
 * GetPatternProvider whether the node offers a pattern, gets this same object back, and reaches
 * the wanted interface through QueryInterface. Getters that depend on the node read it through
 * Lies or Mit, while actions go to the tree through Fuehre. Apart from the reference count, the
 * object's only changing state is the remembered parent and a position hint.
 */
#pragma once
// Windows only: the UI Automation provider of one node. It keeps no copy of the node: every
// call reads the tree's current snapshot, so a client may hold it across rebuilds; once the
// node is gone it answers "Das Element besteht nicht mehr." (UIA_E_ELEMENTNOTAVAILABLE).
// Every method catches and returns its HRESULT. Include from *_windows.cpp only.
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "ui/accessibility/baum/BarriereStand.h"
#include "ui/accessibility/windows/UiaTextBereich.h"

namespace varnek::ui {

// A forward declaration is enough here: std::shared_ptr can be a member, and can be destroyed,
// while its type is still incomplete. The bridge's own header is included in the .cpp.
class UiaBruecke;

// The pattern interfaces the system headers here lack, with their published ids.
namespace uia_ids {
// The trailing underscore keeps each id apart from the interface of the same name below.
// QueryInterface compares against these values, so a mistyped digit still compiles and shows up
// only as E_NOINTERFACE for that pattern.
inline constexpr GUID IUiaInvoke_ = {0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
inline constexpr GUID IUiaToggle_ = {0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
inline constexpr GUID IUiaExpandCollapse_ = {
    0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};
inline constexpr GUID IUiaSelection_ = {0xfb8b03af, 0x3bdf, 0x48d4, {0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68}};
inline constexpr GUID IUiaSelectionItem_ = {
    0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};
inline constexpr GUID IUiaValue_ = {0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
inline constexpr GUID IUiaRangeValue_ = {0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};
inline constexpr GUID IUiaScrollItem_ = {0x2360c714, 0x4bf1, 0x4b26, {0xba, 0x65, 0x9b, 0x21, 0x31, 0x61, 0x27, 0xeb}};
inline constexpr GUID IUiaText_ = {0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};
inline constexpr GUID IUiaScroll_ = {0xb38b8077, 0x1fc3, 0x42a5, {0x8c, 0xae, 0xd4, 0x0c, 0x22, 0x15, 0x05, 0x5a}};
inline constexpr GUID IUiaTransform_ = {0x6829ddc4, 0x4f91, 0x4ffa, {0xb8, 0x6f, 0xbd, 0x3e, 0x29, 0x87, 0xcb, 0x4c}};
inline constexpr GUID IUiaGrid_ = {0xb17d6187, 0x0907, 0x464b, {0xa1, 0x68, 0x0e, 0xf1, 0x7a, 0x15, 0x72, 0xb1}};
inline constexpr GUID IUiaGridItem_ = {0xd02541f1, 0xfb81, 0x4d64, {0xae, 0x32, 0xf5, 0x20, 0xf8, 0xa6, 0xdb, 0xd1}};
inline constexpr GUID IUiaTable_ = {0x9c860395, 0x97b3, 0x490a, {0xb5, 0x2a, 0x85, 0x8c, 0xc2, 0x2a, 0xf1, 0x66}};
inline constexpr GUID IUiaTableItem_ = {0xb9734fa6, 0x771f, 0x4d78, {0x9c, 0x90, 0x25, 0x17, 0x99, 0x93, 0x49, 0xcd}};
}  // namespace uia_ids

// Clients call these interfaces by vtable slot, not by name. Names may differ from the system's,
// but the order of methods, the parameter sizes and the calling convention are fixed. Invoke, for
// example, must be the fourth slot, right after the three of IUnknown. The same holds for every
// interface down to IUiaText.
struct IUiaInvoke : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
struct IUiaToggle : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  // The published interface returns an enumeration here. An int has the same size, so no enum type
  // needs declaring, but the number written must be one the client knows.
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(int* aus) = 0;
};
struct IUiaExpandCollapse : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
  virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(int* aus) = 0;
};
struct IUiaSelection : public IUnknown {
  // By COM rules the returned array belongs to the caller, who destroys it; the provider must not
  // keep it.
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* aus) = 0;
};
struct IUiaSelectionItem : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* aus) = 0;
  // An interface pointer handed out this way carries one reference, which the client releases.
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** aus) = 0;
};
struct IUiaValue : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR wert) = 0;
  // The string must come from the BSTR allocator, because the client frees it with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* aus) = 0;
};
// SetValue and get_Value also exist in IUiaValue, but with other parameter types. They are plain
// overloads there, so the class can override both versions directly; only get_IsReadOnly clashes.
struct IUiaRangeValue : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(double wert) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Maximum(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Minimum(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double* aus) = 0;
};
struct IUiaScrollItem : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ScrollIntoView() = 0;
};

struct IUiaScroll : public IUnknown {
  // Here and in the other two-axis methods the horizontal argument comes first. Swapping them
  // would compile without a warning, since both have the same type.
  virtual HRESULT STDMETHODCALLTYPE Scroll(int waagrecht, int senkrecht) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScrollPercent(double waagrecht, double senkrecht) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* aus) = 0;
};
// The three actions come before the three queries about them. A client may call an action without
// asking first, so an action that is not supported has to refuse by itself.
struct IUiaTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Move(double x, double y) = 0;
  virtual HRESULT STDMETHODCALLTYPE Resize(double breite, double hoehe) = 0;
  virtual HRESULT STDMETHODCALLTYPE Rotate(double grad) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanMove(BOOL* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanResize(BOOL* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanRotate(BOOL* aus) = 0;
};
struct IUiaGrid : public IUnknown {
  // Row comes before column, and both count from zero. The result may be null for a cell that has
  // no element.
  virtual HRESULT STDMETHODCALLTYPE GetItem(int zeile, int spalte, IRawElementProviderSimple** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowCount(int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ColumnCount(int* aus) = 0;
};
struct IUiaGridItem : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Row(int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Column(int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowSpan(int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** aus) = 0;
};
struct IUiaTable : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(int* aus) = 0;
};
struct IUiaTableItem : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** aus) = 0;
};
// Passed by value in RangeFromPoint, so its layout is part of the binary contract: two doubles, x
// first, with no further members.
struct UiaPunkt {
  double x, y;
};
struct IUiaText : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* kind, IUiaTextRange** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPunkt punkt, IUiaTextRange** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(IUiaTextRange** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(int* aus) = 0;
};

// The text pattern's GetSelection has the selection pattern's signature: each answers through
// its own name.
struct UiaAuswahlZugang : public IUiaSelection {
  // Marked final so that no derived class can override the shared name and thereby answer both
  // patterns with one method. The call arrives in the interface's own slot and goes on to
  // AuswahlListe.
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** aus) final { return AuswahlListe(aus); }
  // A new virtual method gets a slot after the inherited ones, so the layout that clients rely on
  // stays as published. It is called only from C++ and needs no COM calling convention.
  virtual HRESULT AuswahlListe(SAFEARRAY** aus) = 0;
};
struct UiaTextZugang : public IUiaText {
  // Without this step a single override in UiaElement would serve both GetSelection slots, and a
  // text client would receive selected elements instead of text ranges.
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** aus) final { return TextAuswahl(aus); }
  virtual HRESULT TextAuswahl(SAFEARRAY** aus) = 0;
};

// Value and range value share get_IsReadOnly's signature: each answers through its own name.
struct UiaWertZugang : public IUiaValue {
  // A node can offer both patterns with different read-only flags, which is why the two answers
  // must stay separate.
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* aus) final { return WertNurLesen(aus); }
  virtual HRESULT WertNurLesen(BOOL* aus) = 0;
};
struct UiaBereichZugang : public IUiaRangeValue {
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* aus) final { return BereichNurLesen(aus); }
  virtual HRESULT BereichNurLesen(BOOL* aus) = 0;
};

// Each base brings its own IUnknown, so the object contains many of them, and a direct conversion
// of this to IUnknown* is ambiguous. Code that needs one must name a base first, as Einfach does.
// The single overrides of QueryInterface, AddRef and Release serve all bases and share one count.
class UiaElement final : public IRawElementProviderSimple,
                         public IRawElementProviderFragment,
                         public IRawElementProviderFragmentRoot,
                         public IUiaInvoke,
                         public IUiaToggle,
                         public IUiaExpandCollapse,
                         public UiaAuswahlZugang,
                         public IUiaSelectionItem,
                         public UiaWertZugang,
                         public UiaBereichZugang,
                         public IUiaScrollItem,
                         public IUiaScroll,
                         public IUiaTransform,
                         public IUiaGrid,
                         public IUiaGridItem,
                         public IUiaTable,
                         public IUiaTableItem,
                         public UiaTextZugang {
public:
  // One reference, for the bridge's cache.
  UiaElement(std::shared_ptr<UiaBruecke> bruecke, std::int32_t id, std::int32_t eltern, bool wurzel);

  std::int32_t Id() const noexcept { return id_; }
  // The parent as of the last successful Lies, or the constructor's value before that. It can lag
  // behind the current snapshot, and it is still readable after the node is gone.
  std::int32_t Eltern() const noexcept { return eltern_.load(std::memory_order_relaxed); }
  bool IstWurzel() const noexcept { return wurzel_; }
  // Only a hint: Stelle compares it with the child list before using it, so an outdated value
  // costs a search and not a wrong answer.
  void SetzeStelle(std::int32_t stelle) noexcept { stelle_.store(stelle, std::memory_order_relaxed); }
  // Picks one IUnknown base for callers that need an unambiguous pointer. It adds no reference.
  IRawElementProviderSimple* Einfach() noexcept { return this; }
  // A momentary value: other threads may change the count as soon as it has been read.
  ULONG Referenzen() const noexcept { return zaehler_.load(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** aus) override;
  // Both counting methods return the new count, which COM intends for diagnostics only.
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* aus) override;
  // Gives a null pointer without an error when the pattern id is unknown or the node does not
  // offer the pattern.
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID muster, IUnknown** aus) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID eigenschaft, VARIANT* aus) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** aus) override;

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection richtung, IRawElementProviderFragment** aus) override;
  // The id is built from the node's number alone, so two reads agree even when the tree was
  // rebuilt in between.
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* aus) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** aus) override;

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** aus) override;
  // Answers for the whole tree, whichever element it is called on. The similarly named SetFocus
  // acts on this node only.
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** aus) override;

  // Patterns
  HRESULT STDMETHODCALLTYPE Invoke() override;
  HRESULT STDMETHODCALLTYPE Toggle() override;
  HRESULT STDMETHODCALLTYPE get_ToggleState(int* aus) override;
  HRESULT STDMETHODCALLTYPE Expand() override;
  HRESULT STDMETHODCALLTYPE Collapse() override;
  HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(int* aus) override;
  // Reached through UiaAuswahlZugang::GetSelection; TextAuswahl below is the counterpart for the
  // text pattern.
  HRESULT AuswahlListe(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** aus) override;
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR wert) override;
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* aus) override;
  HRESULT WertNurLesen(BOOL* aus) override;
  // Refuses numbers outside the node's range with an invalid-argument error, unlike the text
  // overload, which has no range to check.
  HRESULT STDMETHODCALLTYPE SetValue(double wert) override;
  HRESULT STDMETHODCALLTYPE get_Value(double* aus) override;
  HRESULT BereichNurLesen(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE get_Maximum(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_Minimum(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_LargeChange(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_SmallChange(double* aus) override;
  HRESULT STDMETHODCALLTYPE ScrollIntoView() override;
  HRESULT STDMETHODCALLTYPE Scroll(int waagrecht, int senkrecht) override;
  HRESULT STDMETHODCALLTYPE SetScrollPercent(double waagrecht, double senkrecht) override;
  HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* aus) override;
  HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE Move(double x, double y) override;
  HRESULT STDMETHODCALLTYPE Resize(double breite, double hoehe) override;
  // Resize and Rotate belong to the transform pattern, but only moving is supported; both refuse
  // for every node, in line with get_CanResize and get_CanRotate.
  HRESULT STDMETHODCALLTYPE Rotate(double grad) override;
  HRESULT STDMETHODCALLTYPE get_CanMove(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE get_CanResize(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE get_CanRotate(BOOL* aus) override;
  HRESULT STDMETHODCALLTYPE GetItem(int zeile, int spalte, IRawElementProviderSimple** aus) override;
  HRESULT STDMETHODCALLTYPE get_RowCount(int* aus) override;
  HRESULT STDMETHODCALLTYPE get_ColumnCount(int* aus) override;
  HRESULT STDMETHODCALLTYPE get_Row(int* aus) override;
  HRESULT STDMETHODCALLTYPE get_Column(int* aus) override;
  HRESULT STDMETHODCALLTYPE get_RowSpan(int* aus) override;
  HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* aus) override;
  HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** aus) override;
  // Row headers do not exist in this model: this method and GetRowHeaderItems can return only an
  // empty array. Column headers come from the tree.
  HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(int* aus) override;
  HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** aus) override;
  HRESULT TextAuswahl(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** aus) override;
  HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* kind, IUiaTextRange** aus) override;
  HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPunkt punkt, IUiaTextRange** aus) override;
  HRESULT STDMETHODCALLTYPE get_DocumentRange(IUiaTextRange** aus) override;
  HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(int* aus) override;

  // The snapshot and this node in it; the node-gone error without them.
  std::pair<std::shared_ptr<const BarriereStand>, const BarriereKnoten*> Lies();
  // Lies, and the node must offer the pattern.
  std::pair<std::shared_ptr<const BarriereStand>, const BarriereKnoten*> Mit(BarriereMuster muster);
  // Asks the tree to act; a refusal for a disabled node is the node-disabled error.
  void Fuehre(BarriereAktion aktion, double a = 0, double b = 0, std::u16string_view text = {});
  // This id's index among the parent's children, through the hint.
  std::int32_t Stelle(const std::vector<std::int32_t>& kinder);

private:
  // Private, so that Release is the only place that can end the object's life. A local variable or
  // a std::unique_ptr of this type does not compile.
  ~UiaElement() = default;

  // Shared ownership: as long as a client holds this element, the bridge stays alive, and calls
  // made late still find it.
  std::shared_ptr<UiaBruecke> bruecke_;
  const std::int32_t id_;
  // Atomic because UI Automation can call a server-side provider on threads of its own. Relaxed
  // order is enough, since the number stands alone and no other data is published through it.
  std::atomic<std::int32_t> eltern_;
  // -1 means that no position is known, and Stelle then searches the whole list.
  std::atomic<std::int32_t> stelle_{-1};
  const bool wurzel_;
  // Starts at one to match the reference the constructor's caller owns; that caller must release
  // it.
  std::atomic<ULONG> zaehler_{1};
};

}  // namespace varnek::ui
