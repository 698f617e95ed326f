#pragma once
// A row of joined segments, one (or, by mode, several) of them selected. A press on a segment
// holds it pressed while the pointer stays over it; the release selects it (Single) or toggles
// it (Multiple, Extended). Left and Right select the neighbour (Single) or move the focus;
// Space toggles the focused segment. With IsSelectionRequired the last selected segment stays.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

// Where a segment sits among the visible ones.
enum class Segmentlage : std::uint8_t { Einzeln = 0, Erstes = 1, Mitte = 2, Letztes = 3 };
inline std::span<const std::string_view> Namen(Segmentlage) {
  static constexpr std::string_view namen[] = {"Einzeln", "Erstes", "Mitte", "Letztes"};
  return namen;
}

class SegmentedControlItem : public ContentControl {
public:
  VARNEK_TYP(SegmentedControlItem, ContentControl)

  using Geometrie = std::shared_ptr<const PathGeometry>;

  static inline VarnekProperty<Geometrie>* const IconProperty =
      VarnekProperty<Geometrie>::Register<SegmentedControlItem>("Icon", PropertyMetadata<Geometrie>(nullptr));
  static inline const VarnekPropertyKey<Segmentlage> LagePropertyKey =
      VarnekProperty<Segmentlage>::RegisterReadOnly<SegmentedControlItem>(
          "Lage", PropertyMetadata<Segmentlage>(Segmentlage::Einzeln));
  static inline VarnekProperty<Segmentlage>* const LageProperty = LagePropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsPressedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<SegmentedControlItem>("IsPressed", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsPressedProperty = IsPressedPropertyKey.Eigenschaft();

  SegmentedControlItem();

  Geometrie Icon() const { return GetValue(IconProperty); }
  void SetIcon(Geometrie g) { SetValue(IconProperty, std::move(g)); }
  // Lage() is the arranged rectangle of every element; the position among the segments is this.
  Segmentlage GetLage() const { return GetValue(LageProperty); }
  bool IsPressed() const { return GetValue(IsPressedProperty); }

  // Selected, and the theme asks for the check mark in place of the icon.
  static bool MitHaken(const SegmentedControlItem& item);
  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  // The whole segment takes the press, also where its look paints nothing (the slider look
  // leaves unselected segments unfilled).
  bool HitTestCore(Point punkt) override;
};

// Lays the segments side by side, touching; equal widths unless the owner asks otherwise.
class Segmentreihe : public Panel {
public:
  VARNEK_TYP(Segmentreihe, Panel)

  bool GleicheBreite() const;

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
};

class SegmentedControl : public Selector {
public:
  VARNEK_TYP(SegmentedControl, Selector)

private:
  static void ModusRueckruf(VarnekObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
    static_cast<SegmentedControl&>(o).Modell().SetModus(neu);
  }
  static void BreiteRueckruf(VarnekObject& o, const bool&, const bool&) {
    if (Panel* p = static_cast<SegmentedControl&>(o).ElementHost()) p->InvalidateMeasure();
  }

public:
  static inline VarnekProperty<ui::SelectionMode>* const SelectionModeProperty =
      VarnekProperty<ui::SelectionMode>::Register<SegmentedControl>(
          "SelectionMode", PropertyMetadata<ui::SelectionMode>(ui::SelectionMode::Single)
                               .MitPruefe([](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) < 3; })
                               .MitGeaendert(&ModusRueckruf));
  static inline VarnekProperty<bool>* const IsSelectionRequiredProperty =
      VarnekProperty<bool>::Register<SegmentedControl>("IsSelectionRequired", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const IsEqualWidthProperty = VarnekProperty<bool>::Register<SegmentedControl>(
      "IsEqualWidth", PropertyMetadata<bool>(true).MitGeaendert(&BreiteRueckruf));

  SegmentedControl();

  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode v) { SetValue(SelectionModeProperty, v); }
  bool IsSelectionRequired() const { return GetValue(IsSelectionRequiredProperty); }
  void SetIsSelectionRequired(bool v) { SetValue(IsSelectionRequiredProperty, v); }
  bool IsEqualWidth() const { return GetValue(IsEqualWidthProperty); }
  void SetIsEqualWidth(bool v) { SetValue(IsEqualWidthProperty, v); }

  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
  static const std::shared_ptr<ItemsPanelTemplate>& Panelvorlage();
  // Writes every segment's Lage from the visible segments of the panel, in their order.
  static void OrdneLagen(Panel& panel);
  // Selects (Single) or toggles the segment, keeping a required selection.
  void Betaetige(SegmentedControlItem& segment);

  bool IsItemItsOwnContainerOverride(const Objekt& element) override;

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  std::shared_ptr<UIElement> GetContainerForItemOverride() override;

private:
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  SegmentedControlItem* SegmentVon(RoutedEventArgs& e);
  void Loese();

  SegmentedControlItem* gedrueckt_ = nullptr;
  std::uint32_t zeiger_ = 0;
};

}  // namespace varnek::ui
