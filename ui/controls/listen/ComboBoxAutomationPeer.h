#pragma once
// The combo box for assistive clients: a selector with a value (the shown text) and a
// drop-down to open and close.
#include "ui/controls/base/SelectorAutomationPeer.h"

namespace varnek::ui {

class ComboBox;

class ComboBoxAutomationPeer : public SelectorAutomationPeer, public IValueProvider, public IExpandCollapseProvider {
public:
  explicit ComboBoxAutomationPeer(ComboBox* owner);

  // The selector's state with HatPopup, and Editierbar while editable.
  AutomationZustand GetZustand() override;
  // The edit field while editable, else the box.
  bool SetFocus() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // Editable: the text; else the shown item's name or text form.
  std::u16string Value() const override;
  bool IsReadOnly() const override;
  // Refused for a box that is not editable before anything else, then when disabled or
  // read-only.
  void SetValue(const std::u16string& value) override;

  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

private:
  ComboBox& box_;
};

}  // namespace varnek::ui
