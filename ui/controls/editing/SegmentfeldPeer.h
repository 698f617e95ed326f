#pragma once
// The segmented date field for assistive clients: each editable part is a spinner with a value
// and a number range, the field reports its active part as the focus descendant. Every write
// goes through the field's own part operations.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class Segmentfeld;
class Segmentzelle;

class SegmentfeldPeer : public UIElementAutomationPeer {
public:
  explicit SegmentfeldPeer(Segmentfeld* owner);

  // The active part's cell while the field holds the keyboard focus.
  AutomationPeer* GetFokusNachfahre() override;
};

class SegmentzellePeer : public UIElementAutomationPeer {
public:
  explicit SegmentzellePeer(Segmentzelle* owner);
  ~SegmentzellePeer() override;

  AutomationRolle GetRolle() override;
  std::u16string GetName() override;
  AutomationZustand GetZustand() override;
  // Among the editable parts; 0 for the others, 0 and 0 without a field.
  std::int32_t GetPositionInSet() override;
  std::int32_t GetSizeOfSet() override;
  bool SetFocus() override;
  // Value and range value for an editable part only.
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // Value and range value share member names, so each has an object of its own.
  class Wert;
  class Bereich;

private:
  Segmentfeld* Feld() const noexcept;
  bool Bearbeitbar() const noexcept;
  bool Schreibgeschuetzt() const noexcept;
  // Raises when the field is inactive or read-only.
  void Pruefe(Segmentfeld& feld) const;

  Segmentzelle& zelle_;
  std::unique_ptr<Wert> wert_;
  std::unique_ptr<Bereich> bereich_;
};

}  // namespace varnek::ui
