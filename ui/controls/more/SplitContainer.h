/*
 * Declares the properties that describe the split and the hooks that apply them. Lengths, switches
 * and the two enum properties share one change callback, which calls Aktualisiere to recompute the
 * whole grid from the current values, so the order in which they are set before a layout does not
 * need special handling. The panel contents take another path, through bindings in the template.
 * The part pointers are filled when the template is applied and stay empty until then.
 */
#pragma once
// Two panels side by side (Vertical: a vertical splitter between them) or one above the other
// (Horizontal), divided by a grid splitter. The first panel is SplitterDistance long, the second
// takes the rest; with FixedPanel Panel2 the second keeps its length when the container
// resizes. Collapsed panels take no room and hide the splitter; a fixed splitter cannot move.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/Objekt.h"
#include "ui/controls/base/Orientation.h"

namespace varnek::ui {

// Forward declarations suffice because the class holds these types through shared pointers and
// references; the source file includes the full definitions.
class Grid;
class GridSplitter;
class ZiehArgs;

// Aktualisiere compares with Panel2 alone, so None and Panel1 lead to the same layout: first panel
// in pixels, second as star.
enum class FixedPanel : std::uint8_t { None = 0, Panel1 = 1, Panel2 = 2 };
// The array position is the enumerator's value, so a new enumerator needs its name at the same
// place and a larger bound in the check of FixedPanelProperty.
inline std::span<const std::string_view> Namen(FixedPanel) {
  static constexpr std::string_view namen[] = {"None", "Panel1", "Panel2"};
  return namen;
}

class SplitContainer : public Control {
public:
  VARNEK_TYP(SplitContainer, Control)

private:
  // Old and new value are ignored because Aktualisiere reads the properties afresh. The cast
  // relies on the property being registered for SplitContainer.
  template <typename T>
  static void Neu(VarnekObject& o, const T&, const T&) {
    static_cast<SplitContainer&>(o).Aktualisiere();
  }
  // The finite test rejects NaN and both infinities; zero passes, so a distance or splitter width
  // of 0 is valid.
  static bool IstMass(const double& v) { return std::isfinite(v) && v >= 0; }

public:
  // A length of the container: finite and not negative.
  static VarnekProperty<double>* Mass(std::string name, double standard) {
    // The check and the callback are attached here together, so a length property made through
    // this helper can neither skip validation nor miss the grid update.
    return VarnekProperty<double>::Register<SplitContainer>(
        std::move(name), PropertyMetadata<double>(standard).MitPruefe(&IstMass).MitGeaendert(&Neu<double>));
  }
  // Needs no check, as both values of a bool are valid; the default is off.
  static VarnekProperty<bool>* Schalter(std::string name) {
    return VarnekProperty<bool>::Register<SplitContainer>(std::move(name),
                                                          PropertyMetadata<bool>(false).MitGeaendert(&Neu<bool>));
  }

  static inline VarnekProperty<Objekt>* const Panel1Property =
      VarnekProperty<Objekt>::Register<SplitContainer>("Panel1", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const Panel2Property =
      VarnekProperty<Objekt>::Register<SplitContainer>("Panel2", PropertyMetadata<Objekt>(Objekt{}));
  // An enum can be cast from any number of its underlying type, hence the range check: 0 and 1
  // pass, 2 is refused.
  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<SplitContainer>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Vertical)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&Neu<ui::Orientation>));
  // With the defaults and a width of 300, the first panel takes 50, the splitter 4 and the second
  // panel the remaining 246.
  static inline VarnekProperty<double>* const SplitterDistanceProperty = Mass("SplitterDistance", 50);
  static inline VarnekProperty<double>* const SplitterWidthProperty = Mass("SplitterWidth", 4);
  static inline VarnekProperty<double>* const Panel1MinSizeProperty = Mass("Panel1MinSize", 25);
  static inline VarnekProperty<double>* const Panel2MinSizeProperty = Mass("Panel2MinSize", 25);
  static inline VarnekProperty<ui::FixedPanel>* const FixedPanelProperty =
      VarnekProperty<ui::FixedPanel>::Register<SplitContainer>(
          "FixedPanel", PropertyMetadata<ui::FixedPanel>(ui::FixedPanel::None)
                            .MitPruefe([](const ui::FixedPanel& f) { return static_cast<std::uint8_t>(f) < 3; })
                            .MitGeaendert(&Neu<ui::FixedPanel>));
  static inline VarnekProperty<bool>* const IsSplitterFixedProperty = Schalter("IsSplitterFixed");
  static inline VarnekProperty<bool>* const Panel1CollapsedProperty = Schalter("Panel1Collapsed");
  static inline VarnekProperty<bool>* const Panel2CollapsedProperty = Schalter("Panel2Collapsed");

  SplitContainer();

  Objekt Panel1() const { return GetValue(Panel1Property); }
  void SetPanel1(Objekt v) { SetValue(Panel1Property, std::move(v)); }
  Objekt Panel2() const { return GetValue(Panel2Property); }
  void SetPanel2(Objekt v) { SetValue(Panel2Property, std::move(v)); }
  // The ui:: qualifier is required, because inside the class the plain name Orientation means this
  // getter and hides the enum. FixedPanel below has the same clash.
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation v) { SetValue(OrientationProperty, v); }
  double SplitterDistance() const { return GetValue(SplitterDistanceProperty); }
  void SetSplitterDistance(double v) { SetValue(SplitterDistanceProperty, v); }
  double SplitterWidth() const { return GetValue(SplitterWidthProperty); }
  void SetSplitterWidth(double v) { SetValue(SplitterWidthProperty, v); }
  double Panel1MinSize() const { return GetValue(Panel1MinSizeProperty); }
  void SetPanel1MinSize(double v) { SetValue(Panel1MinSizeProperty, v); }
  double Panel2MinSize() const { return GetValue(Panel2MinSizeProperty); }
  void SetPanel2MinSize(double v) { SetValue(Panel2MinSizeProperty, v); }
  ui::FixedPanel FixedPanel() const { return GetValue(FixedPanelProperty); }
  void SetFixedPanel(ui::FixedPanel v) { SetValue(FixedPanelProperty, v); }
  bool IsSplitterFixed() const { return GetValue(IsSplitterFixedProperty); }
  void SetIsSplitterFixed(bool v) { SetValue(IsSplitterFixedProperty, v); }
  bool Panel1Collapsed() const { return GetValue(Panel1CollapsedProperty); }
  void SetPanel1Collapsed(bool v) { SetValue(Panel1CollapsedProperty, v); }
  bool Panel2Collapsed() const { return GetValue(Panel2CollapsedProperty); }
  void SetPanel2Collapsed(bool v) { SetValue(Panel2CollapsedProperty, v); }

  // Shapes the rows or columns of the grid and the splitter from the properties.
  void Aktualisiere();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;

private:
  // Static so that its address can serve as a routed event handler; the container is found again
  // by climbing from the sender.
  static void Gezogen(UIElement& s, ZiehArgs& e);

  // The four parts of the applied template, replaced together in OnApplyTemplate. Code that uses
  // them has to allow for null before that.
  std::shared_ptr<Grid> raster_;
  std::shared_ptr<GridSplitter> teiler_;
  std::shared_ptr<FrameworkElement> bereich1_;
  std::shared_ptr<FrameworkElement> bereich2_;
  // True while Aktualisiere writes to the parts; a call arriving in that time returns at once.
  bool schreibt_ = false;
};

}  // namespace varnek::ui
