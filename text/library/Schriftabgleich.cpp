/*
 * Narrows the faces of one family down to a single entry. Waehle settles the width, then the
 * style, then the weight, and erases the losers after the first two steps, so each later step sees
 * only survivors. The two choosers take an exact value if present, else the nearest on the
 * preferred side, else the nearest on the other.
 */
#include "text/library/Schriftabgleich.h"

#include <algorithm>
#include <limits>

namespace varnek::text::Schriftabgleich {

namespace {

// A result equal to one of these is read as no match, so entries must not carry such values.
constexpr std::int32_t kKeiner = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kKeinerOben = std::numeric_limits<std::int32_t>::max();

std::int32_t BreiteVon(const SchriftEintrag& e) { return e.Breite(); }
std::int32_t GewichtVon(const SchriftEintrag& e) { return e.Gewicht(); }

bool Hat(const Kandidaten& kandidaten, std::int32_t (*wert)(const SchriftEintrag&), std::int32_t gesucht) {
  return std::any_of(kandidaten.begin(), kandidaten.end(), [&](const auto& e) { return wert(*e) == gesucht; });
}

}  // namespace

std::int32_t Groesste(const Kandidaten& kandidaten, const std::function<std::int32_t(const SchriftEintrag&)>& wert,
                      const std::function<bool(std::int32_t)>& test) {
  std::int32_t ergebnis = kKeiner;
  for (const auto& e : kandidaten) {
    const std::int32_t w = wert(*e);
    if (test(w) && w > ergebnis) ergebnis = w;
  }
  return ergebnis;
}

std::int32_t Kleinste(const Kandidaten& kandidaten, const std::function<std::int32_t(const SchriftEintrag&)>& wert,
                      const std::function<bool(std::int32_t)>& test) {
  std::int32_t ergebnis = kKeinerOben;
  for (const auto& e : kandidaten) {
    const std::int32_t w = wert(*e);
    if (test(w) && w < ergebnis) ergebnis = w;
  }
  return ergebnis;
}

std::int32_t BesteBreite(const Kandidaten& kandidaten, std::int32_t breite) {
  if (Hat(kandidaten, BreiteVon, breite)) return breite;
  const std::int32_t unten = Groesste(kandidaten, BreiteVon, [&](std::int32_t w) { return w < breite; });
  const std::int32_t oben = Kleinste(kandidaten, BreiteVon, [&](std::int32_t w) { return w > breite; });
  // Above 5 the wider side is preferred: 6 among 4 and 8 gives 8, while 5 among the same gives 4.
  if (breite > 5) return oben != kKeinerOben ? oben : unten;
  return unten != kKeiner ? unten : oben;
}

std::int32_t BestesGewicht(const Kandidaten& kandidaten, std::int32_t gewicht) {
  if (Hat(kandidaten, GewichtVon, gewicht)) return gewicht;
  const std::int32_t leichter = Groesste(kandidaten, GewichtVon, [&](std::int32_t w) { return w < gewicht; });
  const std::int32_t schwerer = Kleinste(kandidaten, GewichtVon, [&](std::int32_t w) { return w > gewicht; });
  if (gewicht > 500) return schwerer != kKeinerOben ? schwerer : leichter;
  // From 400 to 500, heavier faces up to 500 come before lighter ones: 450 among 400 and 500 takes
  // 500, but 450 among 400 and 600 falls through to 400.
  if (gewicht >= 400) {
    const std::int32_t bis500 =
        Kleinste(kandidaten, GewichtVon, [&](std::int32_t w) { return w > gewicht && w <= 500; });
    if (bis500 != kKeinerOben) return bis500;
  }
  return leichter != kKeiner ? leichter : schwerer;
}

std::shared_ptr<SchriftEintrag> Waehle(Kandidaten& kandidaten, std::int32_t gewicht, std::int32_t breite, bool kursiv) {
  if (kandidaten.empty()) return nullptr;
  const std::int32_t w = BesteBreite(kandidaten, breite);
  std::erase_if(kandidaten, [&](const auto& e) { return e->Breite() != w; });
  const bool gefunden =
      std::any_of(kandidaten.begin(), kandidaten.end(), [&](const auto& e) { return e->Kursiv() == kursiv; });
  // With only two styles, a missing one means that the remaining entries all have the other, so
  // the erase below cannot empty the list.
  const bool stil = gefunden ? kursiv : !kursiv;
  std::erase_if(kandidaten, [&](const auto& e) { return e->Kursiv() != stil; });
  const std::int32_t g = BestesGewicht(kandidaten, gewicht);
  for (const auto& e : kandidaten)
    if (e->Gewicht() == g) return e;
  return nullptr;
}

}  // namespace varnek::text::Schriftabgleich
