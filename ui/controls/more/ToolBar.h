#pragma once
// A row (or column) of buttons, toggles and separators that hides the items that do not fit,
// from the last one back, and shows an overflow button while any are hidden; and its panel.
// An item's OverflowMode chooses: AsNeeded, Always (never shown in the row) or Never. While
// IsOverflowOpen is set, a popup below the overflow button lists the hidden items: a button
// there runs the hidden button's click, a separator stays a line.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/base/Orientation.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/theme/ImpliziteRessourcen.h"

namespace varnek::ui {

class Button;
class Popup;
class StackPanel;

enum class OverflowMode : std::uint8_t { AsNeeded = 0, Always = 1, Never = 2 };
inline std::span<const std::string_view> Namen(OverflowMode) {
  static constexpr std::string_view namen[] = {"AsNeeded", "Always", "Never"};
  return namen;
}

class ToolBar : public ItemsControl {
public:
  VARNEK_TYP(ToolBar, ItemsControl)

private:
  static void ModusRueckruf(VarnekObject& o, const ui::OverflowMode&, const ui::OverflowMode&) {
    MesseLeiste(dynamic_cast<UIElement*>(&o));
  }
  static void RichtungRueckruf(VarnekObject& o, const ui::Orientation&, const ui::Orientation&) {
    static_cast<ToolBar&>(o).RichtungGeaendert();
  }
  static bool NichtNegativ(const std::int32_t& v) { return v >= 0; }
  static void OffenRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    static_cast<ToolBar&>(o).UeberlaufOffenGeaendert(neu);
  }

public:
  static inline VarnekProperty<ui::OverflowMode>* const OverflowModeProperty =
      VarnekProperty<ui::OverflowMode>::RegisterAttached<ToolBar>(
          "OverflowMode", PropertyMetadata<ui::OverflowMode>(ui::OverflowMode::AsNeeded)
                              .MitPruefe([](const ui::OverflowMode& m) { return static_cast<std::uint8_t>(m) < 3; })
                              .MitGeaendert(&ModusRueckruf));
  static inline const VarnekPropertyKey<bool> IsOverflowItemPropertyKey =
      VarnekProperty<bool>::RegisterAttachedReadOnly<ToolBar>("IsOverflowItem", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsOverflowItemProperty = IsOverflowItemPropertyKey.Eigenschaft();
  static inline VarnekProperty<std::optional<std::u16string>>* const OverflowTextProperty =
      VarnekProperty<std::optional<std::u16string>>::RegisterAttached<ToolBar>(
          "OverflowText", PropertyMetadata<std::optional<std::u16string>>(std::nullopt));
  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<ToolBar>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Horizontal)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&RichtungRueckruf));
  static inline const VarnekPropertyKey<bool> HasOverflowItemsPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<ToolBar>("HasOverflowItems", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HasOverflowItemsProperty = HasOverflowItemsPropertyKey.Eigenschaft();
  static inline VarnekProperty<std::int32_t>* const BandProperty = VarnekProperty<std::int32_t>::Register<ToolBar>(
      "Band", PropertyMetadata<std::int32_t>(0).MitPruefe(&NichtNegativ));
  static inline VarnekProperty<std::int32_t>* const BandIndexProperty = VarnekProperty<std::int32_t>::Register<ToolBar>(
      "BandIndex", PropertyMetadata<std::int32_t>(0).MitPruefe(&NichtNegativ));
  static inline VarnekProperty<bool>* const IsOverflowOpenProperty = VarnekProperty<bool>::Register<ToolBar>(
      "IsOverflowOpen", PropertyMetadata<bool>(false).MitGeaendert(&OffenRueckruf));

  // Styles the theme gives the items inside a toolbar.
  static const ImpliziteRessourcen::StilSchluessel ButtonStyleKey;
  static const ImpliziteRessourcen::StilSchluessel ToggleButtonStyleKey;
  static const ImpliziteRessourcen::StilSchluessel SeparatorStyleKey;
  static const ImpliziteRessourcen::StilSchluessel VerticalSeparatorStyleKey;

  ToolBar();

  static ui::OverflowMode GetOverflowMode(const UIElement* element);
  static void SetOverflowMode(UIElement* element, ui::OverflowMode v);
  static bool GetIsOverflowItem(const UIElement* element);
  static std::optional<std::u16string> GetOverflowText(const UIElement* element);
  static void SetOverflowText(UIElement* element, std::optional<std::u16string> v);
  // Buttons of every kind and separators may overflow; anything else stays.
  static bool KannUeberlaufen(const UIElement* element);
  static void SetzeIstUeberlauf(UIElement* element, bool ueberlauf);
  // Invalidates the measure of the toolbar panel that holds the element.
  static void MesseLeiste(UIElement* element);

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation v) { SetValue(OrientationProperty, v); }
  bool HasOverflowItems() const { return GetValue(HasOverflowItemsProperty); }
  std::int32_t Band() const { return GetValue(BandProperty); }
  void SetBand(std::int32_t v) { SetValue(BandProperty, v); }
  std::int32_t BandIndex() const { return GetValue(BandIndexProperty); }
  void SetBandIndex(std::int32_t v) { SetValue(BandIndexProperty, v); }
  bool IsOverflowOpen() const { return GetValue(IsOverflowOpenProperty); }
  void SetIsOverflowOpen(bool v) { SetValue(IsOverflowOpenProperty, v); }

  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
  static const std::shared_ptr<ControlTemplate>& Griffvorlage();
  static const std::shared_ptr<ItemsPanelTemplate>& Panelvorlage();
  // Places grip, items and overflow button in the grid along the orientation.
  void OrdneRaster(Grid& raster, UIElement& griff, UIElement& elemente, UIElement& ueberlauf);
  // Written by the panel after each overflow computation.
  void MeldeUeberlauf(bool hat);

  // The items the panel hides, in item order.
  std::vector<UIElement*> Ueberlaufelemente() const;
  // The popup "PART_Ueberlaufliste" and its entries while the overflow is open, or none.
  Popup* Ueberlaufliste() const;
  std::vector<UIElement*> Listeneintraege() const;
  // An entry's label: the item's OverflowText, else its text content, else its accessible name.
  static std::u16string Ueberlauftext(const UIElement& element);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  Size MeasureOverride(Size verfuegbar) override;
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void ClearContainerForItemOverride(UIElement& container, const Objekt& element) override;

private:
  void RichtungGeaendert();
  void UeberlaufOffenGeaendert(bool offen);
  // Builds the list's entries anew when the hidden items differ from the listed ones.
  void FuelleListe();
  std::shared_ptr<UIElement> Listeneintrag(const std::shared_ptr<UIElement>& element);
  void Platziere();
  // Gives buttons, toggles and separators the theme's toolbar style under its key, below any
  // style of their own; separators by the orientation.
  void WaehleStil(UIElement& element);
  const ImpliziteRessourcen::StilSchluessel* Stilschluessel(const UIElement& element) const;

  std::weak_ptr<Grid> raster_;
  std::weak_ptr<UIElement> griff_;
  std::weak_ptr<UIElement> elemente_;
  std::weak_ptr<UIElement> ueberlauf_;
  std::weak_ptr<Popup> liste_;
  std::weak_ptr<StackPanel> eintraege_;
  std::vector<std::weak_ptr<UIElement>> gelistet_;
  basis::Abo zu_;
};

class ToolBarPanel : public Panel {
public:
  VARNEK_TYP(ToolBarPanel, Panel)

  // Follows the owning toolbar's orientation; horizontal without one.
  bool Waagrecht() const;
  // Visible items count; hidden ones only when the panel hid them; collapsed ones never.
  static bool Mitzaehlen(const UIElement& element);
  static void Setze(UIElement& element, bool ueberlauf);

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
};

}  // namespace varnek::ui
