#include "ui/core/Bildfolgen.h"

#include <algorithm>

#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/Visual.h"

namespace varnek::ui {

Bildfolgen::Bildfolgen(Visual& visual) : visual_(visual) {}

Bildfolgen::~Bildfolgen() {
  tickAbo_.Kuendigen();
  if (zeitgeber_) {
    try {
      zeitgeber_->Stoppe();
    } catch (...) {
    }
  }
}

std::int64_t Bildfolgen::Dauer(const BitmapFrame& frame) {
  const std::int64_t ticks = frame.Duration.count();
  std::int64_t ms = ticks / 10'000 + (ticks % 10'000 > 0 ? 1 : 0);
  return std::clamp<std::int64_t>(ms, 1, 2147483647);
}

void Bildfolgen::Beginne() {
  benutzt_.clear();
  naechster_ = KeinWechsel;
}

std::shared_ptr<const BitmapSource> Bildfolgen::Waehle(const std::shared_ptr<const BitmapSource>& bild) {
  Dispatcher* d = Dispatcher::Aktueller();
  if (!d || !bild) return bild;
  const auto& frames = bild->Frames();
  if (frames.empty()) return bild;
  const std::int64_t jetzt = d->Zeitquelle().Jetzt();
  std::int64_t start = jetzt;
  auto eintrag = std::find_if(starts_.begin(), starts_.end(), [&](const auto& e) { return e.first == bild; });
  if (eintrag != starts_.end())
    start = eintrag->second;
  else
    starts_.emplace_back(bild, jetzt);
  if (std::find(benutzt_.begin(), benutzt_.end(), bild.get()) == benutzt_.end()) benutzt_.push_back(bild.get());

  std::int64_t summe = 0;
  for (const auto& f : frames) summe += Dauer(f);
  const std::int64_t vergangen = std::max<std::int64_t>(0, jetzt - start);
  const std::int32_t wiederholungen = bild->LoopCount();
  if (wiederholungen <= 0 || vergangen / summe < wiederholungen) {
    std::int64_t t = vergangen % summe;
    std::size_t i = 0;
    while (t >= Dauer(frames[i])) {
      t -= Dauer(frames[i]);
      ++i;
    }
    naechster_ = std::min(naechster_, Dauer(frames[i]) - t);
    return frames[i].Image ? frames[i].Image : bild;
  }
  return frames.back().Image ? frames.back().Image : bild;
}

void Bildfolgen::Beende() {
  if (starts_.size() > benutzt_.size())
    std::erase_if(starts_, [&](const auto& e) {
      return std::find(benutzt_.begin(), benutzt_.end(), e.first.get()) == benutzt_.end();
    });
  Dispatcher* d = Dispatcher::Aktueller();
  if (naechster_ != KeinWechsel && d) {
    if (!zeitgeber_ || zeitgeber_->ZugehoerigerDispatcher().get() != d) {
      tickAbo_.Kuendigen();
      if (zeitgeber_) zeitgeber_->Stoppe();
      zeitgeber_ = std::make_unique<DispatcherTimer>(d->shared_from_this(), DispatcherPrioritaet::Normal);
      tickAbo_ = zeitgeber_->Tick().Abonniere([this](DispatcherTimer& t) {
        t.Stoppe();
        visual_.InvalidateVisual();
      });
    }
    zeitgeber_->Stoppe();
    zeitgeber_->SetInterval(std::chrono::milliseconds(naechster_));
    zeitgeber_->Starte();
  } else if (zeitgeber_) {
    zeitgeber_->Stoppe();
  }
}

}  // namespace varnek::ui
