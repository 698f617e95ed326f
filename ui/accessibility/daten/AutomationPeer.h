#pragma once
// The accessibility view of one element: role, name, help text, state, position in a set and
// the interaction patterns. The accessibility tree is its only reader; every answer is computed
// from the element at the moment of the call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/accessibility/daten/AutomationRolle.h"
#include "ui/accessibility/daten/PatternInterface.h"

namespace varnek::ui {

class UIElement;

// A tooltip value, or a ToolTip control's content, as the help text sees it. The tooltip
// service, ToolTip and TextBlock come with the controls, which fill the reader's slot.
enum class QuickInfoArt : std::uint8_t { Sonstiges = 0, Text = 1, TextBlock = 2, ToolTip = 3 };
struct QuickInfoWert {
  QuickInfoArt Art = QuickInfoArt::Sonstiges;
  // Text: the text; TextBlock: its Text ("" when it has none).
  std::u16string Text;
  // ToolTip: exactly a ToolTip control (a derived type counts as Sonstiges).
  const UIElement* ToolTip = nullptr;
};
struct QuickInfoLeser {
  // The element's attached ToolTipService.ToolTip value.
  std::function<QuickInfoWert(const UIElement& element)> ToolTipVon;
  // The Content of a ToolTip control.
  std::function<QuickInfoWert(const UIElement& tooltip)> InhaltVon;
};

class AutomationPeer {
public:
  // owner null: argument-null error naming "owner"; takes the next id.
  explicit AutomationPeer(UIElement* owner);
  virtual ~AutomationPeer() = default;
  AutomationPeer(const AutomationPeer&) = delete;
  AutomationPeer& operator=(const AutomationPeer&) = delete;

  UIElement& Owner() const noexcept { return owner_; }
  // From one process-wide counter, first 1, never reused; the tree's node id.
  std::int32_t Id() const noexcept { return id_; }

  virtual AutomationRolle GetRolle();
  virtual std::u16string GetName();
  // The declared help text, else the tooltip's text.
  virtual std::u16string GetHelpText();
  virtual AutomationOrientation GetOrientation();
  // The declared state with the three low bits from the element.
  virtual AutomationZustand GetZustand();
  virtual bool IsPassword();
  // 0: unknown.
  virtual std::int32_t GetPositionInSet();
  virtual std::int32_t GetSizeOfSet();
  // The pattern object for the number (owned by the peer), or none.
  virtual IAutomationProvider* GetPattern(PatternInterface muster) = 0;
  virtual bool SetFocus();
  // The peer of a part that holds the focus on the element's behalf, or none.
  virtual AutomationPeer* GetFokusNachfahre();

  AutomationLiveSetting GetLiveSetting() const;
  std::u16string QuickInfoText() const;

  // The reader of tooltips, filled by the controls (none: no help text from tooltips). Safe
  // from any thread.
  static void SetzeQuickInfoLeser(std::shared_ptr<const QuickInfoLeser> leser);
  // The next id; raises an invalid-operation error once 32 bits are used up.
  static std::int32_t NimmId();

private:
  UIElement& owner_;
  std::int32_t id_;
};

}  // namespace varnek::ui
