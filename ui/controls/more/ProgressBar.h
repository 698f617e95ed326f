#pragma once
// Shows how far a task has come: a filled share of the track, or while IsIndeterminate a bar
// that runs across the track again and again on the window's frame ticks. The run stops by
// itself when the bar is hidden, detached or reduced motion is asked for.
#include <cstdint>
#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/more/RangeBase.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

class ProgressBar : public RangeBase {
public:
  VARNEK_TYP(ProgressBar, RangeBase)

  static constexpr std::int64_t Periode = 2000;
  static constexpr double Balkenanteil = 0.4;
  static constexpr double Weg = 1.4;
  static constexpr double RuhePhase = 0.5;
  static constexpr double Mindesthoehe = 4;
  static constexpr int HoechsteVorfahren = 1024;

  // The frame-tick participant of one bar.
  class Lauf final : public ITaktTeilnehmer {
  public:
    explicit Lauf(ProgressBar* bar) noexcept : bar_(bar) {}
    bool Takt(std::int64_t zeit) override { return bar_ && bar_->Schritt(zeit); }
    void Loese() noexcept { bar_ = nullptr; }

  private:
    ProgressBar* bar_;
  };

private:
  static void ArtRueckruf(VarnekObject& o, const bool&, const bool&) { static_cast<ProgressBar&>(o).ArtGeaendert(); }

public:
  static inline VarnekProperty<bool>* const IsIndeterminateProperty = VarnekProperty<bool>::Register<ProgressBar>(
      "IsIndeterminate", PropertyMetadata<bool>(false).MitGeaendert(&ArtRueckruf));

  ProgressBar();
  ~ProgressBar() override;

  bool IsIndeterminate() const { return GetValue(IsIndeterminateProperty); }
  void SetIsIndeterminate(bool v) { VarnekObject::SetValue(IsIndeterminateProperty, v); }

  // One frame of the run; true while it wants more frames.
  bool Schritt(std::int64_t zeit);
  // The bar and its ancestors (at most 1024) are all Visible.
  bool IstSichtbar() const;

  double Phase() const noexcept { return phase_; }
  std::int64_t Startzeit() const noexcept { return start_; }
  FrameworkElement* Spur() const noexcept { return track_.get(); }
  Border* Anzeige() const noexcept { return indicator_.get(); }
  const std::shared_ptr<Lauf>& Laeufer() const noexcept { return lauf_; }

  static const std::shared_ptr<const Brush>& Spurgrau();

protected:
  void SichtbarWieder() override;
  Size ArrangeOverride(Size endgroesse) override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnWertGeaendert(double alt, double neu) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  void ArtGeaendert();
  bool Reduziert() const;

  std::shared_ptr<FrameworkElement> track_;
  std::shared_ptr<Border> indicator_;
  std::shared_ptr<Lauf> lauf_;
  std::int64_t start_ = -1;
  double phase_ = 0;
  double clipBreite_ = 0;
  double clipHoehe_ = 0;
};

}  // namespace varnek::ui
