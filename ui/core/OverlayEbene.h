#pragma once
// The layer above a window's content that holds the open overlay entries, in opening order
// (the last is on top). It never enlarges the window and is never hit itself.
#include <cstdint>
#include <memory>

#include "ui/core/OverlayEintrag.h"

namespace varnek::ui {

class OverlayEbene : public FrameworkElement {
public:
  VARNEK_TYP(OverlayEbene, FrameworkElement)
  static constexpr std::int32_t HoechsteEintraege = 256;

  // The layer of the element's window, or none.
  static OverlayEbene* Von(const Visual* element);

  void Oeffne(const std::shared_ptr<OverlayEintrag>& eintrag);
  void Schliesse(OverlayEintrag* eintrag);
  // Asks the topmost entry that closes on an outside press to close; false when there is none.
  bool SchliesseOberstes();
  void SchliesseAlle();
  // Closes the entries whose owner is the removed visual or lies below it.
  void TeilbaumEntfernt(Visual* entfernt);
  // Some visual of the window changed its visibility.
  void SichtbarkeitGeaendert();
  void PlatziereAlle();

  bool WirdGeleert() const noexcept { return wirdGeleert_; }
  std::int32_t Anzahl() const noexcept { return KinderZahl(); }
  OverlayEintrag* Eintrag(std::int32_t index) const;

protected:
  using FrameworkElement::SichtbarkeitGeaendert;
  Size MeasureOverride(Size verfuegbar) override;
  bool HitTestCore(Point) override { return false; }

private:
  template <typename Wahl>
  void VerliereBesitzerVon(Wahl&& wahl);
  void VerliereBesitzer(OverlayEintrag& eintrag, class Fehlersammler& sammler);

  bool wirdGeleert_ = false;
};

}  // namespace varnek::ui
