#pragma once
// One tab header. Its handlers find the items control that owns it and leave the rest to that
// control; a drop on a tab is always taken as handled.
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::ui {

class ItemsControl;

enum class TabStripPlacement : std::uint8_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };
inline std::span<const std::string_view> Namen(TabStripPlacement) {
  static constexpr std::string_view namen[] = {"Top", "Bottom", "Left", "Right"};
  return namen;
}

class TabItem : public HeaderedContentControl {
public:
  VARNEK_TYP(TabItem, HeaderedContentControl)

  static inline const VarnekPropertyKey<ui::TabStripPlacement> TabStripPlacementPropertyKey =
      VarnekProperty<ui::TabStripPlacement>::RegisterReadOnly<TabItem>(
          "TabStripPlacement", PropertyMetadata<ui::TabStripPlacement>(ui::TabStripPlacement::Top));
  static inline VarnekProperty<ui::TabStripPlacement>* const TabStripPlacementProperty =
      TabStripPlacementPropertyKey.Eigenschaft();

  TabItem();

  ui::TabStripPlacement TabStripPlacement() const { return GetValue(TabStripPlacementProperty); }
  // For the owning tab strip.
  void SetzeLeistenseite(ui::TabStripPlacement seite) { SetValue(TabStripPlacementPropertyKey, seite); }
  // The items control the tab is a container of, or none.
  ItemsControl* Besitzer() const;

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void Gefunden(UIElement& s, RoutedEventArgs& e);
  static void Abgelegt(UIElement& s, DragEventArgs& e);
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
};

}  // namespace varnek::ui
