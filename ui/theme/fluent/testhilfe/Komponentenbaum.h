#pragma once
// Tests only: the component tree of the combo-box gallery and its screen test, as bare tree rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/listen/TreeView.h"

namespace varnek::ui::test {

inline std::shared_ptr<TreeViewItem> Baumzeile(const char16_t* text, int tiefe, bool kinder, bool offen, bool haken,
                                               std::optional<bool> wert, bool gesperrt, bool gewaehlt) {
  auto z = FrameworkElement::Neu<TreeViewItem>();
  z->SetContent(Objekt(std::u16string(text)));
  z->SetValue(TreeViewItem::TiefePropertyKey, tiefe);
  z->SetValue(TreeViewItem::EinzugPropertyKey, 16.0 * tiefe);
  z->SetValue(TreeViewItem::HatKinderPropertyKey, kinder);
  z->SetValue(TreeViewItem::HatHakenPropertyKey, haken);
  z->SetValue(TreeViewItem::IsCheckedPropertyKey, wert);
  z->SetValue(TreeViewItem::IsLockedPropertyKey, gesperrt);
  z->SetValue(TreeViewItem::IsSelectedPropertyKey, gewaehlt);
  z->SetIsExpanded(offen);
  return z;
}

// Depth 0 to 2, open and closed expanders, checked, mixed and a locked row, one row selected.
inline std::vector<std::shared_ptr<TreeViewItem>> Baumzeilen(bool haken) {
  return {Baumzeile(u"Programm", 0, true, true, haken, std::nullopt, false, false),
          Baumzeile(u"Kern", 1, false, false, haken, true, true, false),
          Baumzeile(u"Hilfe", 1, true, true, haken, std::nullopt, false, false),
          Baumzeile(u"Deutsch", 2, false, false, haken, true, false, true),
          Baumzeile(u"Englisch", 2, false, false, haken, false, false, false),
          Baumzeile(u"Beispiele", 0, true, false, haken, false, false, false)};
}

}  // namespace varnek::ui::test
