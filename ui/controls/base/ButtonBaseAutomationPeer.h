#pragma once
// The peers of the buttons. Each pattern runs the control's own operation, the one a click or
// a key runs, and only while the control is enabled.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class ButtonBase;
class ToggleButton;
class RadioButton;

// Invoke is the click.
class ButtonBaseAutomationPeer : public UIElementAutomationPeer, public IInvokeProvider {
public:
  explicit ButtonBaseAutomationPeer(ButtonBase* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;
  void Invoke() override;

  ButtonBase& Knopf() const noexcept;
};

// Toggle is the toggle step of a click; a toggle button offers no invoke.
class ToggleButtonAutomationPeer : public ButtonBaseAutomationPeer, public IToggleProvider {
public:
  explicit ToggleButtonAutomationPeer(ToggleButton* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;
  ui::ToggleState ToggleState() const override;
  void Toggle() override;

  ToggleButton& Schalter() const noexcept;
};

// An option is chosen, never added or taken away: neither invoke nor toggle is offered.
class RadioButtonAutomationPeer : public ToggleButtonAutomationPeer, public ISelectionItemProvider {
public:
  explicit RadioButtonAutomationPeer(RadioButton* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;
  bool IsSelected() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;
  UIElement* SelectionContainer() const override { return nullptr; }
};

}  // namespace varnek::ui
