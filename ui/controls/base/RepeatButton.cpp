/*
 * Repeats clicks while the button is held. A press makes Starte register a Vertreter with the
 * window's input manager, and its ticks reach Takt, which calls OnClick. Release clears laeuft_,
 * so the next tick ends the repetition. The destructor clears the Vertreter's pointer, since the
 * manager may still hold it.
 */
#include "ui/controls/base/RepeatButton.h"

#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {

const bool druckmodus = [] {
  ButtonBase::ClickModeProperty->OverrideMetadata(&RepeatButton::KlassenTyp(), ClickMode::Press);
  return true;
}();

}  // namespace

class RepeatButton::Vertreter final : public ITaktTeilnehmer {
public:
  explicit Vertreter(RepeatButton& knopf) : knopf_(&knopf) {}
  bool Takt(std::int64_t zeit) override { return knopf_ && knopf_->Takt(zeit); }
  RepeatButton* knopf_;
};

RepeatButton::RepeatButton() { (void)druckmodus; }

RepeatButton::~RepeatButton() {
  if (vertreter_) vertreter_->knopf_ = nullptr;
}

void RepeatButton::Starte() {
  laeuft_ = true;
  start_ = -1;
  EingabeVerwaltung* m = EingabeVerwaltung::Von(this);
  if (!m) return;
  if (!vertreter_) vertreter_ = std::make_shared<Vertreter>(*this);
  m->MeldeAnimation(vertreter_);
}

void RepeatButton::OnIsPressedChanged(bool an) {
  if (an)
    Starte();
  else
    laeuft_ = false;
}

void RepeatButton::OnClick() {
  try {
    ButtonBase::OnClick();
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) {
      laeuft_ = false;
      throw;
    }
  }
  if (!laeuft_ && IsPressed()) Starte();
}

bool RepeatButton::Takt(std::int64_t jetzt) {
  if (!IsPressed() || !laeuft_) {
    laeuft_ = false;
    return false;
  }
  if (start_ < 0) {
    start_ = jetzt;
    naechste_ = jetzt + Delay();
    return true;
  }
  for (std::int32_t i = 0; i < HoechsteKlicksJeTakt && jetzt >= naechste_; ++i) {
    if (!IsPressed()) break;
    naechste_ += Interval();
    if (IsEnabled()) OnClick();
  }
  // With Delay 400, Interval 50 and a start at 1000, a tick at 1700 clicks four times and leaves
  // 1600 due; this moves it to 1750.
  if (jetzt >= naechste_) naechste_ = jetzt + Interval();
  return IsPressed();
}

}  // namespace varnek::ui
