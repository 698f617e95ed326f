#pragma once
// Tests only: the picture a tree gives on a headless window of a real window's size and scale,
// what the real window's screenshot is compared with.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/core/UIElement.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui::test {

class KopfloseVorlage {
public:
  // `eingaben` reach the headless window before the picture, so that it can show what only
  // input brings about (a focus frame drawn after Tab).
  // `schrittweise`: the inputs 20 ms apart, a frame after each, so that a pointer reaches what
  // the input before it opened (a menu's entries), and at the end past a tooltip's delay.
  KopfloseVorlage(std::shared_ptr<UIElement> wurzel, Size groesse, double skalierung,
                  const std::vector<EingabeEreignis>& eingaben = {}, bool schrittweise = false) {
    FensterOptionen o;
    o.Breite = groesse.Width;
    o.Hoehe = groesse.Height;
    fenster_ = host_.ErzeugeHeadlessFenster(o);
    fenster_->SetzeSkalierung(skalierung);
    bindung_ = std::make_shared<Fensterbindung>(fenster_, std::move(wurzel));
    fenster_->Takte(Zeitspanne{0});
    if (eingaben.empty()) return;
    if (schrittweise) {
      std::int64_t ms = 0;
      for (EingabeEreignis e : eingaben) {
        e.Zeit = ms;
        fenster_->Gib(e);
        ms += 20;
        fenster_->Takte(std::chrono::milliseconds(ms));
      }
      fenster_->Takte(std::chrono::milliseconds(ms + 1000));
      fenster_->Takte(std::chrono::milliseconds(ms + 2000));
      return;
    }
    for (const auto& e : eingaben) fenster_->Gib(e);
    // Past the colour changes the input starts.
    fenster_->Takte(Zeitspanne{10'000'000});
    fenster_->Takte(Zeitspanne{20'000'000});
  }
  ~KopfloseVorlage() { bindung_->Dispose(); }
  KopfloseVorlage(const KopfloseVorlage&) = delete;
  KopfloseVorlage& operator=(const KopfloseVorlage&) = delete;

  const PixelFlaeche& Bild() const { return *fenster_->LetzteFlaeche(); }
  Fensterbindung& Bindung() const { return *bindung_; }

private:
  HeadlessHost host_;
  std::shared_ptr<HeadlessFenster> fenster_;
  std::shared_ptr<Fensterbindung> bindung_;
};

}  // namespace varnek::ui::test
