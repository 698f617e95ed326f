/*
 * Declares the docking side as an attached property, so each child carries its own side and the
 * panel reads it in both layout passes. A changed side calls for a new measure, a changed fill
 * flag just for a new arrange.
 */
#pragma once
// Docks its children against its four sides in order; the last one may fill the rest.
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/controls/base/Panel.h"

namespace varnek::ui {

enum class Dock : std::uint8_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// A name's index is its enum value; a new side needs its name at the same position and a higher
// limit in the property check.
inline std::span<const std::string_view> Namen(Dock) {
  static constexpr std::string_view namen[] = {"Left", "Top", "Right", "Bottom"};
  return namen;
}

class DockPanel : public Panel {
public:
  VARNEK_TYP(DockPanel, Panel)

private:
  static void DockRueckruf(VarnekObject& o, const ui::Dock&, const ui::Dock&);

public:
  static inline VarnekProperty<ui::Dock>* const DockProperty = VarnekProperty<ui::Dock>::RegisterAttached<DockPanel>(
      "Dock", PropertyMetadata<ui::Dock>(ui::Dock::Left)
                  .MitPruefe([](const ui::Dock& d) { return static_cast<std::uint8_t>(d) < 4; })
                  .MitGeaendert(&DockRueckruf));
  // Measuring never reads this flag, so the desired size stays valid when it changes.
  static inline VarnekProperty<bool>* const LastChildFillProperty = VarnekProperty<bool>::Register<DockPanel>(
      "LastChildFill", PropertyMetadata<bool>(true).MitGeaendert([](VarnekObject& o, const bool&, const bool&) {
        static_cast<UIElement&>(o).InvalidateArrange();
      }));

  static ui::Dock GetDock(const UIElement* element);
  static void SetDock(UIElement* element, ui::Dock dock);

  bool LastChildFill() const { return GetValue(LastChildFillProperty); }
  void SetLastChildFill(bool v) { SetValue(LastChildFillProperty, v); }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
};

}  // namespace varnek::ui
