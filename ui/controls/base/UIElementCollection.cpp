/*
 * Forwards each change to the panel and filters its visual children down to UIElements. Indices
 * count all visual children, so a position may hold a plain visual: indexing and RemoveAt throw
 * there, while enumeration and Clear pass over it.
 */
#include "ui/controls/base/UIElementCollection.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

namespace {
constexpr const char* ReinesVisual = "Das Kind an diesem Index ist ein reines Visual und kein UIElement.";
}

bool UIElementCollection::Aufzaehler::MoveNext() {
  // Cleared first, because a null current element is what the comparison with end() tests.
  aktuell_ = nullptr;
  while (++position_ < stand_.Anzahl) {
    if (auto* e = dynamic_cast<UIElement*>(stand_.Item(position_))) {
      aktuell_ = e;
      return true;
    }
  }
  // Parking the position at the count keeps further calls after the end returning false without
  // the index growing.
  position_ = stand_.Anzahl;
  return false;
}

std::int32_t UIElementCollection::Count() const noexcept { return panel_.KinderZahl(); }

UIElement* UIElementCollection::operator[](std::int32_t index) const {
  if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
  auto* e = dynamic_cast<UIElement*>(panel_.GetVisualChild(index));
  if (!e) throw basis::OperationFehler(ReinesVisual);
  return e;
}

void UIElementCollection::Add(std::shared_ptr<UIElement> kind) { panel_.FuegeHinzu(std::move(kind)); }

void UIElementCollection::Insert(std::int32_t index, std::shared_ptr<UIElement> kind) {
  if (!kind) throw basis::ArgumentNullFehler("kind");
  panel_.FuegeEin(index, std::move(kind));
}

bool UIElementCollection::Remove(UIElement* kind) {
  // The parent check turns a null or foreign element into a plain false before the panel is
  // touched.
  if (!kind || kind->VisualParent() != &panel_) return false;
  panel_.Entferne(kind);
  return true;
}

void UIElementCollection::RemoveAt(std::int32_t index) {
  if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
  auto* e = dynamic_cast<UIElement*>(panel_.GetVisualChild(index));
  if (!e) throw basis::OperationFehler(ReinesVisual);
  panel_.Entferne(e);
}

std::int32_t UIElementCollection::IndexOf(const UIElement* kind) const noexcept {
  if (!kind || kind->VisualParent() != &panel_) return -1;
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (panel_.GetVisualChild(i) == kind) return i;
  return -1;
}

void UIElementCollection::Clear() {
  // Entferne changes the panel's children, so the loop walks a snapshot, from the last child to
  // the first.
  VisualStand stand = panel_.NimmKinderStand();
  for (std::int32_t i = stand.Anzahl - 1; i >= 0; --i)
    if (auto* e = dynamic_cast<UIElement*>(stand.Item(i))) panel_.Entferne(e);
}

UIElementCollection::Aufzaehler UIElementCollection::GetEnumerator() const {
  return Aufzaehler(panel_.NimmKinderStand());
}

}  // namespace varnek::ui
