#include "ui/accessibility/baum/Beschriftung.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/TextBoxBase.h"

namespace varnek::ui::Beschriftung {

namespace {

bool Leerraum(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string_view Getrimmt(std::u16string_view t) {
  while (!t.empty() && Leerraum(t.front())) t.remove_prefix(1);
  while (!t.empty() && Leerraum(t.back())) t.remove_suffix(1);
  return t;
}

}  // namespace

std::optional<std::u16string> Davor(UIElement* element) {
  if (!element) return std::nullopt;
  const auto* panel = dynamic_cast<const Panel*>(element->VisualParent());
  if (!panel) return std::nullopt;
  const UIElementCollection& kinder = panel->Children();
  for (std::int32_t i = kinder.IndexOf(element) - 1; i >= 0; --i) {
    const UIElement* kind = kinder[i];
    if (!kind || kind->Visibility() != Visibility::Visible) continue;
    const auto* block = dynamic_cast<const TextBlock*>(kind);
    if (!block) return std::nullopt;
    std::u16string_view t = Getrimmt(block->Text());
    while (!t.empty() && (t.back() == u':' || t.back() == u'\uFF1A')) t.remove_suffix(1);
    return std::u16string(Getrimmt(t));
  }
  return std::nullopt;
}

std::u16string Von(UIElement* feld) {
  if (!feld) throw basis::ArgumentNullFehler("feld");
  if (auto d = Davor(feld); d && !d->empty()) return *std::move(d);
  // Combo boxes come with a later control set; until then only text boxes have a placeholder.
  if (const auto* box = dynamic_cast<const TextBoxBase*>(feld))
    if (const auto& platzhalter = box->PlaceholderText()) return std::u16string(Getrimmt(*platzhalter));
  return {};
}

}  // namespace varnek::ui::Beschriftung
