#pragma once
// The attached safe-area properties: through them a window's content learns which edges of
// the window are covered (title areas, rounded corners, an on-screen keyboard) and tells the
// window root how to deal with them. Also the small inset arithmetic the window root uses.
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/core/VarnekObject.h"
#include "ui/graphics/Thickness.h"

namespace varnek::ui {

class Fensterwurzel;
class Visual;

enum class TastaturAnpassung : std::uint8_t {
  Verkleinern = 0,  // the window root shrinks the content by the keyboard
  Verschieben = 1,  // it keeps the content's size and moves it up to show the focused field
  Keine = 2,        // it does nothing; the covered area is passed down in Einzuege
};

inline std::span<const std::string_view> Namen(TastaturAnpassung) {
  static constexpr std::string_view namen[] = {"Verkleinern", "Verschieben", "Keine"};
  return namen;
}

class SichererBereich {
public:
  SichererBereich() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("SichererBereich", nullptr, &typeid(SichererBereich));
    return typ;
  }

private:
  template <typename T>
  static void Geaendert(VarnekObject& o, const T&, const T&);

public:
  // Written by the window root on its content; every element below inherits it.
  static inline const VarnekPropertyKey<Thickness> EinzuegeKey =
      VarnekProperty<Thickness>::RegisterAttachedReadOnly<SichererBereich>(
          "Einzuege", PropertyMetadata<Thickness>(Thickness{}).MitVererbt());
  static inline VarnekProperty<Thickness>* const EinzuegeProperty = EinzuegeKey.Eigenschaft();
  static inline VarnekProperty<bool>* const RandZuRandProperty =
      VarnekProperty<bool>::RegisterAttached<SichererBereich>(
          "RandZuRand", PropertyMetadata<bool>(false).MitGeaendert(&Geaendert<bool>));
  static inline VarnekProperty<ui::TastaturAnpassung>* const TastaturAnpassungProperty =
      VarnekProperty<ui::TastaturAnpassung>::RegisterAttached<SichererBereich>(
          "TastaturAnpassung",
          PropertyMetadata<ui::TastaturAnpassung>(ui::TastaturAnpassung::Verkleinern)
              .MitPruefe([](const ui::TastaturAnpassung& t) { return static_cast<std::uint8_t>(t) < 3; })
              .MitGeaendert(&Geaendert<ui::TastaturAnpassung>));

  static bool GetRandZuRand(const VarnekObject* element);
  static ui::TastaturAnpassung GetTastaturAnpassung(const VarnekObject* element);
  static Thickness GetEinzuege(const VarnekObject* element);

  // A side that is finite and above 0, capped at 100000; anything else is 0.
  static double Sauber(double wert);
  static Thickness Saubere(const Thickness& t);
  // Per side the larger (NaN propagating).
  static Thickness Groesser(const Thickness& a, const Thickness& b);
  // Per side max(0, a − b).
  static Thickness Abzug(const Thickness& a, const Thickness& b);
  // The element's visual parent when that is a window root.
  static Fensterwurzel* FensterwurzelVon(const VarnekObject* element);
};

}  // namespace varnek::ui
