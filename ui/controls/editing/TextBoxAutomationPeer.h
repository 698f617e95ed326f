#pragma once
// The text box and the password box for assistive clients. A value written by a client goes
// through the checks a typed text meets: the enabled state, the read-only state, the box's
// length limit and its own change check; on any refusal nothing is written.
#include <string>

#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::ui {

class TextBox;
class PasswordBox;

// Value and text: the text, the buffer's selection, and Select.
class TextBoxAutomationPeer : public UIElementAutomationPeer, public IValueProvider, public ITextProvider {
public:
  explicit TextBoxAutomationPeer(TextBox* owner);

  // The declared help text or the tooltip's, else the placeholder.
  std::u16string GetHelpText() override;
  // With Mehrzeilig while the box accepts returns or wraps.
  AutomationZustand GetZustand() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  std::u16string Value() const override;
  // Read-only, or not enabled.
  bool IsReadOnly() const override;
  void SetValue(const std::u16string& value) override;
  // The same for a client that may hand over no text at all.
  void SetValue(const TextBlock::Textzeiger& value);

  std::int32_t TextLength() const override;
  std::int32_t SelectionStart() const override;
  std::int32_t SelectionLength() const override;
  // Negative parts count as 0; the end stops at the largest 32-bit number.
  void Select(std::int32_t start, std::int32_t length) override;

private:
  TextBox& box_;
};

// Only a value, and one that never shows the password.
class PasswordBoxAutomationPeer : public UIElementAutomationPeer, public IValueProvider {
public:
  explicit PasswordBoxAutomationPeer(PasswordBox* owner);

  std::u16string GetHelpText() override;
  bool IsPassword() override { return true; }
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // Always "".
  std::u16string Value() const override { return {}; }
  bool IsReadOnly() const override;
  // Replaces the whole password.
  void SetValue(const std::u16string& value) override;
  void SetValue(const TextBlock::Textzeiger& value);

private:
  PasswordBox& box_;
};

}  // namespace varnek::ui
