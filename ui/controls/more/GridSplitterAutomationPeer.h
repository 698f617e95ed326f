#pragma once
// The grid splitter for assistive clients: its position as a range value, and a move to a
// point of the window root.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class GridSplitter;

class GridSplitterAutomationPeer : public UIElementAutomationPeer,
                                   public IRangeValueProvider,
                                   public ITransformProvider {
public:
  explicit GridSplitterAutomationPeer(GridSplitter* owner);

  // The declared name, else "Teiler".
  std::u16string GetName() override;
  // Vertical for a splitter between columns.
  AutomationOrientation GetOrientation() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // Position and allowed range of the first track; all 0 without tracks.
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  // Both the keyboard increment.
  double SmallChange() const override;
  double LargeChange() const override;
  bool IsReadOnly() const override;
  void SetValue(double value) override;

  // Moves the splitter's leading edge to the point (window root coordinates) along its axis.
  void Move(double x, double y) override;

private:
  struct Stand {
    bool spuren = false;
    double wert = 0, minimum = 0, maximum = 0;
  };
  Stand Lies() const;
  // The refusal when there are no tracks.
  Stand Spuren(std::string_view aktion) const;

  GridSplitter& teiler_;
};

}  // namespace varnek::ui
