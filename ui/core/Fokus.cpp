/*
 * Keeps, for each focus scope, the element that last had focus, and restores or clears that
 * memory. The memory lives in attached properties on the elements, so there is no separate table
 * to maintain. Merke stores an element at its scope, FokusZurueck reads it back, and Vergiss must
 * run when a subtree leaves so that no scope keeps a pointer into it.
 */
#include "ui/core/Fokus.h"

#include "basis/Fehler.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

namespace {
template <typename T>
T* Pruefe(T* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element;
}
// An element counts as being under itself. The step limit ends the walk even if the parent chain
// loops.
bool Unter(const Visual* v, const Visual* oben) {
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->RoutenEltern())
    if (v == oben) return true;
  return false;
}
}  // namespace

void FocusManager::SetIsFocusScope(UIElement* element, bool wert) {
  Pruefe(element)->SetValue(IsFocusScopeProperty, wert);
}

bool FocusManager::GetIsFocusScope(const UIElement* element) { return Pruefe(element)->GetValue(IsFocusScopeProperty); }

UIElement* FocusManager::GetFocusedElement(const UIElement* element) {
  return Pruefe(element)->GetValue(FocusedElementProperty);
}

UIElement* FocusManager::GetFocusScope(UIElement* element) {
  // The search starts at the parent, so an element that is itself a scope gets the next scope
  // outside it. Without a marked scope the topmost UIElement on the route serves, or the element
  // itself when it has no such ancestor.
  Pruefe(element);
  UIElement* letztes = nullptr;
  Visual* v = element->RoutenEltern();
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->RoutenEltern()) {
    auto* e = dynamic_cast<UIElement*>(v);
    if (!e) continue;
    if (e->GetValue(IsFocusScopeProperty)) return e;
    letztes = e;
  }
  return letztes ? letztes : element;
}

void FocusManager::Merke(UIElement* element) {
  Pruefe(element);
  if (element->GetValue(IsFocusScopeProperty)) return;
  GetFocusScope(element)->SetValue(FocusedElementProperty, element);
}

bool FocusManager::FokusZurueck(UIElement* bereich) {
  if (!bereich) throw basis::ArgumentNullFehler("bereich");
  UIElement* scope = GetFocusScope(bereich);
  UIElement* zuletzt = scope->GetValue(FocusedElementProperty);
  if (!zuletzt || zuletzt == bereich) return false;
  return zuletzt->Focus();
}

void FocusManager::Vergiss(const Visual* entfernt, Visual* von) {
  if (!entfernt) return;
  for (std::int32_t n = 0; von && n < Visual::HoechsteTiefe; ++n, von = von->RoutenEltern()) {
    auto* e = dynamic_cast<UIElement*>(von);
    if (!e) continue;
    UIElement* gemerkt = e->GetValue(FocusedElementProperty);
    // The removed subtree keeps its inner parent links, so walking up from the remembered element
    // still meets its root.
    if (gemerkt && Unter(gemerkt, entfernt)) e->SetValue(FocusedElementProperty, nullptr);
  }
}

KeyboardNavigationMode KeyboardNavigation::GetDirectionalNavigation(const VarnekObject* element) {
  return Pruefe(element)->GetValue(DirectionalNavigationProperty);
}

void KeyboardNavigation::SetDirectionalNavigation(VarnekObject* element, KeyboardNavigationMode modus) {
  Pruefe(element)->SetValue(DirectionalNavigationProperty, modus);
}

}  // namespace varnek::ui
