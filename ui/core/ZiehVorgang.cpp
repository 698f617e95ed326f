#include "ui/core/ZiehVorgang.h"

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fehlersammler.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/core/Synchronisationskontext.h"
#include "ui/core/Ziehzeiger.h"

namespace varnek::ui {

namespace {

bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Gleich(Point a, Point b) { return Gleich(a.X, b.X) && Gleich(a.Y, b.Y); }

DragDropEffects Maske(DragDropEffects e) { return static_cast<DragDropEffects>(static_cast<std::uint32_t>(e) & 7u); }

// The innermost of nested failures.
std::exception_ptr Innerstes(std::exception_ptr fehler) {
  for (int tiefe = 0; fehler && tiefe < 64; ++tiefe) {
    try {
      std::rethrow_exception(fehler);
    } catch (const std::nested_exception& n) {
      if (!n.nested_ptr()) return fehler;
      fehler = n.nested_ptr();
    } catch (...) {
      return fehler;
    }
  }
  return fehler;
}

}  // namespace

Point DragEventArgs::GetPosition(const Visual* element) const {
  if (!element) throw basis::ArgumentNullFehler("element");
  Matrix umkehr;
  if (!element->LokalZuWurzel().TryInvert(umkehr)) return {NAN, NAN};
  return umkehr.Transform(position_);
}

ZiehVorgang::ZiehVorgang(EingabeVerwaltung* verwaltung, UIElement* quelle, std::shared_ptr<DataObject> daten,
                         DragDropEffects erlaubt, std::int32_t zeigerId, std::shared_ptr<UIElement> abbild)
    : verwaltung_(verwaltung),
      ausgang_(Ausstehend<DragDropEffects>::Neu()),
      quelle_(quelle),
      daten_(daten ? std::move(daten) : std::make_shared<DataObject>()),
      erlaubt_(Maske(erlaubt)),
      zeigerId_(zeigerId) {
  auto* besitzer = dynamic_cast<FrameworkElement*>(quelle);
  if (!abbild || !besitzer) return;
  OverlayEbene* ebene = OverlayEbene::Von(besitzer);
  if (!ebene) return;
  abbild->SetValue(Visual::IsHitTestVisibleProperty, false);
  auto eintrag = std::make_shared<OverlayEintrag>(besitzer);
  eintrag->SetChild(std::move(abbild));
  eintrag->SetValue(Visual::OpacityProperty, AbbildOpazitaet);
  eintrag->SetValue(Visual::IsHitTestVisibleProperty, false);
  eintrag_ = eintrag;
  ebene->Oeffne(eintrag);
}

ZiehVorgang::~ZiehVorgang() = default;

void ZiehVorgang::SetzeDaten(std::shared_ptr<DataObject> daten) {
  if (daten) daten_ = std::move(daten);
}

DragDropEffects ZiehVorgang::Erste(DragDropEffects menge) {
  if (Hat(menge, DragDropEffects::Move)) return DragDropEffects::Move;
  if (Hat(menge, DragDropEffects::Copy)) return DragDropEffects::Copy;
  if (Hat(menge, DragDropEffects::Link)) return DragDropEffects::Link;
  return DragDropEffects::None;
}

DragDropEffects ZiehVorgang::Vorgabe() const {
  DragDropEffects vorschlag = DragDropEffects::Move;
  if (Hat(tasten_, ModifierKeys::Control))
    vorschlag = Hat(tasten_, ModifierKeys::Shift) ? DragDropEffects::Link : DragDropEffects::Copy;
  return Hat(erlaubt_, vorschlag) ? vorschlag : Erste(erlaubt_);
}

DragDropEffects ZiehVorgang::Melde(UIElement& ziel, const RoutedEvent* vorschau, const RoutedEvent* haupt) {
  DragEventArgs erst(vorschau, daten_, erlaubt_, Vorgabe(), position_, tasten_);
  ziel.RaiseEvent(erst);
  DragEventArgs zweit(haupt, daten_, erlaubt_, erst.Effects(), position_, tasten_);
  zweit.SetHandled(erst.Handled());
  if (!erst.Handled()) ziel.RaiseEvent(zweit);
  return Erste(zweit.Effects() & erlaubt_);
}

UIElement* ZiehVorgang::ZielBei(Point position) {
  if (!verwaltung_) return nullptr;
  Visual* v = verwaltung_->TrefferFuerZiehen(position);
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<UIElement*>(v); e && e->AllowDrop() && e->IsEnabled()) return e;
  return nullptr;
}

void ZiehVorgang::Bewege(Point position, ModifierKeys tasten) {
  if (!aktiv_) return;
  position_ = position;
  tasten_ = tasten;
  if (eintrag_) {
    eintrag_->PruefeZugriff();
    const Point ort{position.X + 2, position.Y + 2};
    if (!Gleich(ort, eintrag_->Position())) {
      eintrag_->SetPosition(ort);
      eintrag_->InvalidateArrange();
    }
  }
  UIElement* neu = ZielBei(position);
  if (neu != ziel_) {
    UIElement* alt = ziel_;
    ziel_ = neu;
    if (alt) Melde(*alt, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent);
    if (neu && aktiv_) Melde(*neu, UIElement::PreviewDragEnterEvent, UIElement::DragEnterEvent);
  }
  if (!aktiv_) return;
  effekte_ = ziel_ ? Melde(*ziel_, UIElement::PreviewDragOverEvent, UIElement::DragOverEvent) : DragDropEffects::None;
  if (verwaltung_) verwaltung_->AktualisiereCursor();
}

void ZiehVorgang::Lasse(Point position, ModifierKeys tasten) {
  if (!aktiv_) return;
  auto selbst = weak_from_this().lock();
  DragDropEffects ergebnis = DragDropEffects::None;
  try {
    if (!Gleich(position, position_)) Bewege(position, tasten);
    if (aktiv_ && ziel_) {
      if (effekte_ != DragDropEffects::None)
        ergebnis = Melde(*ziel_, UIElement::PreviewDropEvent, UIElement::DropEvent);
      else
        Melde(*ziel_, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent);
    }
  } catch (...) {
    Ende(ergebnis);
    throw;
  }
  Ende(ergebnis);
}

void ZiehVorgang::Abbrechen() {
  if (!aktiv_) return;
  auto selbst = weak_from_this().lock();
  try {
    if (ziel_) Melde(*ziel_, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent);
  } catch (...) {
    Ende(DragDropEffects::None);
    throw;
  }
  Ende(DragDropEffects::None);
}

bool ZiehVorgang::Uebergib(IHostZiehen* fenster) {
  if (!aktiv_ || uebergeben_ || !fenster || !quelle_ || !fenster->KannHinausziehen() || !daten_->HatSystemformat())
    return false;
  auto selbst = weak_from_this().lock();
  std::exception_ptr fehler;
  try {
    if (ziel_) Melde(*ziel_, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent);
  } catch (...) {
    fehler = std::current_exception();
  }
  ziel_ = nullptr;
  effekte_ = DragDropEffects::None;
  uebergeben_ = true;
  SchliesseAbbild();
  if (verwaltung_) verwaltung_->AktualisiereCursor();
  // A failing leave handler leaves the drag handed over without a system drag; Escape ends it.
  if (fehler) std::rethrow_exception(fehler);
  try {
    auto ausstehend = fenster->ZieheHinausAsync(daten_, erlaubt_);
    if (!ausstehend) throw basis::OperationFehler("Das System hat das Ziehen nicht begonnen.");
    Synchronisationskontext* kontext = Synchronisationskontext::Aktueller();
    std::weak_ptr<ZiehVorgang> schwach = weak_from_this();
    ausstehend->Dann([schwach, kontext](const Ausstehend<DragDropEffects>& a) {
      DragDropEffects effekt = DragDropEffects::None;
      std::exception_ptr fehler;
      switch (a.Stand()) {
        case ui::Ausgang::Erfuellt: effekt = a.Wert().value_or(DragDropEffects::None); break;
        case ui::Ausgang::Gescheitert: fehler = Innerstes(a.Fehler()); break;
        default: break;
      }
      auto beende = [schwach, effekt, fehler](void*) {
        auto z = schwach.lock();
        if (!z) return;
        if (fehler) Anwendung::MeldeAusnahme(fehler);
        z->Ende(Erste(effekt & z->erlaubt_));
      };
      if (kontext)
        kontext->Post(beende, nullptr);
      else
        beende(nullptr);
    });
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
    Ende(DragDropEffects::None);
  }
  return true;
}

std::shared_ptr<const Cursor> ZiehVorgang::Zeiger() const {
  if (Hat(effekte_, DragDropEffects::Move)) return Cursors::Ziehen(Ziehzeiger::Verschieben);
  if (Hat(effekte_, DragDropEffects::Copy)) return Cursors::Ziehen(Ziehzeiger::Kopieren);
  if (Hat(effekte_, DragDropEffects::Link)) return Cursors::Ziehen(Ziehzeiger::Verknuepfen);
  if (effekte_ == DragDropEffects::None) return Cursors::No();
  return Cursors::Arrow();
}

void ZiehVorgang::SchliesseAbbild() {
  if (!eintrag_) return;
  if (auto* ebene = dynamic_cast<OverlayEbene*>(eintrag_->VisualParent())) ebene->Schliesse(eintrag_.get());
  eintrag_->SetChild(nullptr);
}

void ZiehVorgang::Ende(DragDropEffects effekt) {
  if (!aktiv_) return;
  auto selbst = weak_from_this().lock();
  aktiv_ = false;
  ergebnis_ = effekt;
  effekte_ = DragDropEffects::None;
  ziel_ = nullptr;
  Fehlersammler sammler;
  sammler.Rufe([&] { SchliesseAbbild(); });
  if (verwaltung_) sammler.Rufe([&] { verwaltung_->ZiehenBeendet(*this); });
  ausgang_->Erfuelle(effekt);
  sammler.Ende();
}

namespace DragDrop {

std::shared_ptr<ZiehVorgang> DoDragDrop(UIElement* quelle, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                                        std::shared_ptr<UIElement> abbild) {
  if (!quelle) throw basis::ArgumentNullFehler("quelle");
  if (!daten) throw basis::ArgumentNullFehler("daten");
  quelle->PruefeZugriff();
  EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(quelle);
  if (!verwaltung) return nullptr;
  return verwaltung->BeginneZiehen(quelle, std::move(daten), Maske(erlaubt), std::move(abbild));
}

}  // namespace DragDrop

}  // namespace varnek::ui
