#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

// One mip level: premultiplied words, row by row.
struct Bildstufe {
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;
  const std::uint32_t* Pixel = nullptr;
  // The halved levels own their pixels; level 0 points at the bitmap's own array.
  std::vector<std::uint32_t> Eigene;
};

// The mip levels of a bitmap, made lazily as far as they are asked for. A level once made
// never changes; reading an existing one takes no lock.
class Bildstufen {
public:
  explicit Bildstufen(const std::shared_ptr<const BitmapSource>& bild);
  Bildstufen(const Bildstufen&) = delete;
  Bildstufen& operator=(const Bildstufen&) = delete;

  static std::shared_ptr<const Bildstufen> Fuer(const std::shared_ptr<const BitmapSource>& bild);
  // Levels number from 0 (the bitmap) to Anzahl() − 1 (1 × 1); i is clamped into that range.
  // Only valid while the bitmap lives.
  const Bildstufe* Hole(int i) const;
  int Anzahl() const { return anzahl_; }

private:
  static void Halbiere(const Bildstufe& quelle, Bildstufe& ziel);

  int anzahl_ = 1;
  Bildstufe null_;
  mutable std::unique_ptr<std::atomic<const Bildstufe*>[]> stufen_;
  mutable std::vector<std::unique_ptr<Bildstufe>> besitz_;
  mutable std::mutex sperre_;
  std::weak_ptr<const BitmapSource> bild_;
};

}  // namespace varnek::ui
