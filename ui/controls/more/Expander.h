#pragma once
// A headered content control whose content is shown or hidden. A left press on the header row,
// or Enter or Space on the focused expander, flips IsExpanded; a held key flips it once.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/HeaderedContentControl.h"
#include "ui/controls/more/GlyphenForm.h"

namespace varnek::ui {

enum class ExpandDirection : std::uint8_t { Down = 0, Up = 1, Left = 2, Right = 3 };
inline std::span<const std::string_view> Namen(ExpandDirection) {
  static constexpr std::string_view namen[] = {"Down", "Up", "Left", "Right"};
  return namen;
}

class Expander : public HeaderedContentControl {
public:
  VARNEK_TYP(Expander, HeaderedContentControl)

  static constexpr std::int32_t HoechsteSchritte = 1024;

private:
  static void AufRueckruf(VarnekObject& o, const bool&, const bool& neu) { Gewechselt(static_cast<Expander&>(o), neu); }
  static void RichtungRueckruf(VarnekObject& o, const ui::ExpandDirection&, const ui::ExpandDirection&) {
    static_cast<UIElement&>(o).Markiere(true);
  }

public:
  static inline VarnekProperty<bool>* const IsExpandedProperty =
      VarnekProperty<bool>::Register<Expander>("IsExpanded", PropertyMetadata<bool>(false).MitGeaendert(&AufRueckruf));
  static inline VarnekProperty<ui::ExpandDirection>* const ExpandDirectionProperty =
      VarnekProperty<ui::ExpandDirection>::Register<Expander>(
          "ExpandDirection",
          PropertyMetadata<ui::ExpandDirection>(ui::ExpandDirection::Down)
              .MitPruefe([](const ui::ExpandDirection& d) { return static_cast<std::uint8_t>(d) < 4; })
              .MitGeaendert(&RichtungRueckruf));
  static RoutedEventVon<RoutedEventArgs>* const ExpandedEvent;
  static RoutedEventVon<RoutedEventArgs>* const CollapsedEvent;

  Expander();

  bool IsExpanded() const { return GetValue(IsExpandedProperty); }
  void SetIsExpanded(bool v) { SetValue(IsExpandedProperty, v); }
  ui::ExpandDirection ExpandDirection() const { return GetValue(ExpandDirectionProperty); }
  void SetExpandDirection(ui::ExpandDirection d) { SetValue(ExpandDirectionProperty, d); }

  // The tree around a glyph: header row "PART_Kopfzeile" (glyph and header presenter, docked by
  // the direction, transparent where no background is set) and the content presenter, collapsed
  // while the expander is.
  static std::shared_ptr<FrameworkElement> Aufbau(VorlagenKontext* k, std::shared_ptr<FrameworkElement> zeichen);
  // The chevron for the current direction and state.
  static GlyphenForm Zeichen(const Expander& expander);
  static void Gewechselt(Expander& expander, bool expanded);
  // Whether an element lies in the header row; true for anything when the template has none.
  static bool ImKopf(Expander& expander, const VarnekObject* element);

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Taste(UIElement& s, KeyEventArgs& e);
};

// A header above a bordered content area; never focused itself.
class GroupBox : public HeaderedContentControl {
public:
  VARNEK_TYP(GroupBox, HeaderedContentControl)

  GroupBox();

  // Header presenter docked at the top (bottom margin 4), then a border around the content
  // presenter that copies the box's fill, edge and corners.
  static std::shared_ptr<FrameworkElement> Aufbau(VorlagenKontext* k);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
};

}  // namespace varnek::ui
