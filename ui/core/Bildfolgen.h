#pragma once
// The frame choice of animated bitmaps for one visual: when the visual first drew each
// sequence, and one timer that asks for a new recording when the nearest frame is due.
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

class Visual;
class DispatcherTimer;

class Bildfolgen {
public:
  static constexpr std::int64_t KeinWechsel = std::numeric_limits<std::int64_t>::max();

  explicit Bildfolgen(Visual& visual);
  ~Bildfolgen();
  Bildfolgen(const Bildfolgen&) = delete;
  Bildfolgen& operator=(const Bildfolgen&) = delete;

  std::shared_ptr<const BitmapSource> Waehle(const std::shared_ptr<const BitmapSource>& bild);
  // Around one recording of the visual.
  void Beginne();
  void Beende();
  static std::int64_t Dauer(const BitmapFrame& frame);

  std::int64_t NaechsterWechsel() const noexcept { return naechster_; }
  DispatcherTimer* Zeitgeber() const noexcept { return zeitgeber_.get(); }
  std::size_t Folgen() const noexcept { return starts_.size(); }

private:
  Visual& visual_;
  std::vector<std::pair<std::shared_ptr<const BitmapSource>, std::int64_t>> starts_;
  std::vector<const BitmapSource*> benutzt_;
  std::int64_t naechster_ = KeinWechsel;
  std::unique_ptr<DispatcherTimer> zeitgeber_;
  basis::Abo tickAbo_;
};

}  // namespace varnek::ui
