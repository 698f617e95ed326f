/*
 * Builds and caches the successively halved versions of a bitmap. Fuer looks the cache object up
 * in one process-wide table keyed by the bitmap and constructs it on a miss. The constructor only
 * counts levels and publishes level 0; Hole makes the others on demand, calling Halbiere on the
 * level before. Finished levels are read through atomic pointers, while making new ones is
 * serialised by a mutex.
 */
#include "ui/graphics/Bildstufen.h"

#include <algorithm>

#include "ui/graphics/SchwacheTabelle.h"

namespace varnek::ui {

namespace {
SchwacheTabelle<Bildstufen>& Tabellen() {
  static SchwacheTabelle<Bildstufen> t;
  return t;
}
}  // namespace

Bildstufen::Bildstufen(const std::shared_ptr<const BitmapSource>& bild) : bild_(bild) {
  null_.Breite = bild->Breite();
  null_.Hoehe = bild->Hoehe();
  null_.Pixel = bild->Pixeldaten().data();
  // Sides round up when halved, so a 5 × 3 bitmap gives 3 × 2, 2 × 1 and 1 × 1: four levels with
  // the bitmap itself.
  for (std::int32_t w = null_.Breite, h = null_.Hoehe; w > 1 || h > 1; ++anzahl_) {
    w = (w + 1) / 2;
    h = (h + 1) / 2;
  }
  stufen_ = std::make_unique<std::atomic<const Bildstufe*>[]>(static_cast<std::size_t>(anzahl_));
  stufen_[0].store(&null_, std::memory_order_release);
  for (int i = 1; i < anzahl_; ++i) stufen_[static_cast<std::size_t>(i)].store(nullptr, std::memory_order_relaxed);
}

std::shared_ptr<const Bildstufen> Bildstufen::Fuer(const std::shared_ptr<const BitmapSource>& bild) {
  if (!bild) return nullptr;
  return Tabellen().Hole(bild, [&] { return std::make_shared<const Bildstufen>(bild); });
}

const Bildstufe* Bildstufen::Hole(int i) const {
  i = std::clamp(i, 0, anzahl_ - 1);
  if (const Bildstufe* s = stufen_[static_cast<std::size_t>(i)].load(std::memory_order_acquire)) return s;
  std::lock_guard sperre(sperre_);
  // Level 0 belongs to the bitmap: it must stay alive while levels are halved from it.
  const auto halt = bild_.lock();
  if (!halt) return nullptr;
  // Level i is made from level i − 1, so the missing ones are filled in from below. The repeated
  // check skips those another thread finished before this one got the lock.
  for (int j = 1; j <= i; ++j) {
    auto& platz = stufen_[static_cast<std::size_t>(j)];
    if (platz.load(std::memory_order_acquire)) continue;
    auto neu = std::make_unique<Bildstufe>();
    Halbiere(*stufen_[static_cast<std::size_t>(j - 1)].load(std::memory_order_acquire), *neu);
    // The release store comes after Halbiere, so a reader without the lock that sees the pointer
    // also sees finished pixels.
    platz.store(neu.get(), std::memory_order_release);
    besitz_.push_back(std::move(neu));
  }
  return stufen_[static_cast<std::size_t>(i)].load(std::memory_order_acquire);
}

void Bildstufen::Halbiere(const Bildstufe& q, Bildstufe& z) {
  z.Breite = (q.Breite + 1) / 2;
  z.Hoehe = (q.Hoehe + 1) / 2;
  z.Eigene.resize(static_cast<std::size_t>(z.Breite) * static_cast<std::size_t>(z.Hoehe));
  for (std::int32_t i = 0; i < z.Hoehe; ++i) {
    const std::uint32_t* r1 = q.Pixel + static_cast<std::size_t>(2 * i) * static_cast<std::size_t>(q.Breite);
    // With an odd height the last row stands in for its missing partner: of three rows, target row
    // 1 averages row 2 with itself. Columns do the same.
    const std::uint32_t* r2 =
        q.Pixel + static_cast<std::size_t>(std::min(2 * i + 1, q.Hoehe - 1)) * static_cast<std::size_t>(q.Breite);
    for (std::int32_t j = 0; j < z.Breite; ++j) {
      const std::int32_t c1 = 2 * j, c2 = std::min(2 * j + 1, q.Breite - 1);
      const std::uint32_t a = r1[c1], b = r1[c2], c = r2[c1], d = r2[c2];
      std::uint32_t p = 0;
      for (int s = 0; s < 32; s += 8)
        p |= ((((a >> s) & 255) + ((b >> s) & 255) + ((c >> s) & 255) + ((d >> s) & 255) + 2) / 4) << s;
      z.Eigene[static_cast<std::size_t>(i) * static_cast<std::size_t>(z.Breite) + static_cast<std::size_t>(j)] = p;
    }
  }
  // Taken after the resize, which may move the buffer.
  z.Pixel = z.Eigene.data();
}

}  // namespace varnek::ui
