#pragma once
// A button that clicks at the press and again while it is held: first after Delay, then every
// Interval, driven by the window's frame tick. A stalled frame gives at most four clicks; the
// repeats it missed beyond those are dropped, not made up.
#include <cstdint>
#include <memory>

#include "ui/controls/base/ButtonBase.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

class RepeatButton : public ButtonBase, public ITaktTeilnehmer {
public:
  VARNEK_TYP(RepeatButton, ButtonBase)

  static constexpr std::int32_t HoechsteKlicksJeTakt = 4;

  static inline VarnekProperty<std::int32_t>* const DelayProperty =
      VarnekProperty<std::int32_t>::Register<RepeatButton>(
          "Delay",
          PropertyMetadata<std::int32_t>(400).MitPruefe([](const std::int32_t& v) { return v >= 0 && v <= 60000; }));
  static inline VarnekProperty<std::int32_t>* const IntervalProperty =
      VarnekProperty<std::int32_t>::Register<RepeatButton>(
          "Interval",
          PropertyMetadata<std::int32_t>(50).MitPruefe([](const std::int32_t& v) { return v >= 1 && v <= 60000; }));

  RepeatButton();
  ~RepeatButton() override;

  std::int32_t Delay() const { return GetValue(DelayProperty); }
  void SetDelay(std::int32_t v) { SetValue(DelayProperty, v); }
  std::int32_t Interval() const { return GetValue(IntervalProperty); }
  void SetInterval(std::int32_t v) { SetValue(IntervalProperty, v); }

  bool Laeuft() const noexcept { return laeuft_; }
  std::int64_t Startzeit() const noexcept { return start_; }
  std::int64_t Naechste() const noexcept { return naechste_; }

  // The frame tick: false once the button is no longer held.
  bool Takt(std::int64_t jetzt) override;

protected:
  void OnClick() override;
  void OnIsPressedChanged(bool an) override;

private:
  class Vertreter;
  void Starte();

  std::int64_t start_ = -1;
  std::int64_t naechste_ = 0;
  bool laeuft_ = false;
  // What the input manager holds: it reaches the button while the button lives.
  std::shared_ptr<Vertreter> vertreter_;
};

}  // namespace varnek::ui
