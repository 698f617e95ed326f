#pragma once
// Tests only: the picture a tree gives on a headless window of a real window's size and scale,
// what the real window's screenshot is compared with.
#include <memory>

#include "ui/core/UIElement.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui::test {

class KopfloseVorlage {
public:
  KopfloseVorlage(std::shared_ptr<UIElement> wurzel, Size groesse, double skalierung) {
    FensterOptionen o;
    o.Breite = groesse.Width;
    o.Hoehe = groesse.Height;
    fenster_ = host_.ErzeugeHeadlessFenster(o);
    fenster_->SetzeSkalierung(skalierung);
    bindung_ = std::make_shared<Fensterbindung>(fenster_, std::move(wurzel));
    fenster_->Takte(Zeitspanne{0});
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
