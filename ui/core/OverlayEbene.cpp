#include "ui/core/OverlayEbene.h"

#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Fehlersammler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

OverlayEbene* OverlayEbene::Von(const Visual* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  const Visual* v = element;
  for (std::int32_t n = 0; v->VisualParent() && n < HoechsteTiefe; ++n) v = v->VisualParent();
  auto* wurzel = dynamic_cast<const Fensterwurzel*>(v);
  return wurzel ? wurzel->Ebene() : nullptr;
}

OverlayEintrag* OverlayEbene::Eintrag(std::int32_t index) const {
  return dynamic_cast<OverlayEintrag*>(GetVisualChild(index));
}

void OverlayEbene::Oeffne(const std::shared_ptr<OverlayEintrag>& eintrag) {
  if (!eintrag) throw basis::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  if (eintrag->VisualParent()) throw basis::OperationFehler("Der Eintrag ist schon offen.");
  if (Von(eintrag->Besitzer()) != this) throw basis::OperationFehler("Der Besitzer hängt nicht in diesem Fenster.");
  if (wirdGeleert_) throw basis::OperationFehler("Die Ebene wird gerade geleert.");
  if (KinderZahl() >= HoechsteEintraege)
    throw basis::OperationFehler("Mehr als " + std::to_string(HoechsteEintraege) +
                                 " Overlays sind gleichzeitig offen.");
  AddVisualChild(eintrag);
  FrameworkElement* besitzer = eintrag->Besitzer();
  bool gemerkt = false;
  try {
    eintrag->SetzeVererbungsEltern(besitzer);
    besitzer->MerkeOverlay(eintrag);
    gemerkt = true;
  } catch (...) {
    if (eintrag->VererbungsEltern() == besitzer) {
      if (!gemerkt) besitzer->MerkeOverlay(eintrag);
    } else if (eintrag->VisualParent() == this) {
      RemoveVisualChild(eintrag.get());
    }
    throw;
  }
  Markiere(true);
}

void OverlayEbene::Schliesse(OverlayEintrag* eintrag) {
  if (!eintrag) throw basis::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  if (eintrag->VisualParent() != this) return;
  eintrag->Besitzer()->VergissOverlay(eintrag);
  RemoveVisualChild(eintrag);
}

bool OverlayEbene::SchliesseOberstes() {
  for (std::int32_t i = KinderZahl(); i-- > 0;) {
    OverlayEintrag* e = Eintrag(i);
    if (!e || !e->SchliesstBeiAussenklick()) continue;
    e->OnSchliessenVerlangt();
    return true;
  }
  return false;
}

void OverlayEbene::VerliereBesitzer(OverlayEintrag& eintrag, Fehlersammler& sammler) {
  sammler.Rufe([&] { eintrag.OnBesitzerVerloren(); });
  sammler.Rufe([&] {
    if (eintrag.VisualParent() == this) Schliesse(&eintrag);
  });
}

template <typename Wahl>
void OverlayEbene::VerliereBesitzerVon(Wahl&& wahl) {
  if (KinderZahl() == 0) return;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  // The entries as they were; one that a handler closed meanwhile is passed over.
  std::vector<std::shared_ptr<OverlayEintrag>> eintraege;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i)
    if (auto e = std::dynamic_pointer_cast<OverlayEintrag>(stand.Feld->Plaetze[static_cast<std::size_t>(i)]))
      eintraege.push_back(std::move(e));
  stand.Dispose();
  for (std::size_t i = eintraege.size(); i-- > 0;) {
    OverlayEintrag& e = *eintraege[i];
    if (e.VisualParent() != this || !wahl(e)) continue;
    VerliereBesitzer(e, sammler);
  }
  sammler.Ende();
}

void OverlayEbene::SchliesseAlle() {
  PruefeZugriff();
  struct Zuruecksetzen {
    bool& wert;
    bool alt;
    ~Zuruecksetzen() { wert = alt; }
  } zurueck{wirdGeleert_, wirdGeleert_};
  wirdGeleert_ = true;
  VerliereBesitzerVon([](OverlayEintrag&) { return true; });
}

void OverlayEbene::TeilbaumEntfernt(Visual* entfernt) {
  if (!entfernt) throw basis::ArgumentNullFehler("entfernt");
  VerliereBesitzerVon([entfernt](OverlayEintrag& e) {
    const Visual* v = e.Besitzer();
    for (std::int32_t n = 0; v && n < HoechsteTiefe; ++n, v = v->VisualParent())
      if (v == entfernt) return true;
    return false;
  });
}

void OverlayEbene::SichtbarkeitGeaendert() {
  for (std::int32_t i = 0; i < KinderZahl(); ++i) {
    OverlayEintrag* e = Eintrag(i);
    if (e && e->FolgtSichtbarkeit()) {
      Markiere(false);
      return;
    }
  }
}

void OverlayEbene::PlatziereAlle() {
  VisualStand stand = NimmKinderStand();
  struct Rueckgabe {
    VisualStand& s;
    ~Rueckgabe() { s.Dispose(); }
  } rueckgabe{stand};
  for (std::int32_t i = 0; i < stand.Anzahl; ++i)
    if (auto* e = dynamic_cast<OverlayEintrag*>(stand.Feld->Plaetze[static_cast<std::size_t>(i)].get()))
      e->PlatziereKind();
}

Size OverlayEbene::MeasureOverride(Size verfuegbar) {
  for (std::int32_t i = 0; i < KinderZahl(); ++i)
    if (auto* kind = dynamic_cast<UIElement*>(GetVisualChild(i))) kind->Measure(verfuegbar);
  return {0, 0};
}

}  // namespace varnek::ui
