#pragma once
// The scroll viewer for assistive clients: offsets as percentages of the scrollable range.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class ScrollViewer;

class ScrollViewerAutomationPeer : public UIElementAutomationPeer, public IScrollProvider {
public:
  // The small step, whatever the content.
  static constexpr double Zeile = 48;

  explicit ScrollViewerAutomationPeer(ScrollViewer* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;

  double HorizontalScrollPercent() const override;
  double VerticalScrollPercent() const override;
  double HorizontalViewSize() const override;
  double VerticalViewSize() const override;
  // The bar is not disabled and the extent is larger than the viewport.
  bool HorizontallyScrollable() const override;
  bool VerticallyScrollable() const override;
  void Scroll(ScrollAmount horizontal, ScrollAmount vertical) override;
  // -1 keeps an axis; both axes are checked before the offset moves.
  void SetScrollPercent(double horizontal, double vertical) override;

private:
  ScrollViewer& viewer_;
};

}  // namespace varnek::ui
