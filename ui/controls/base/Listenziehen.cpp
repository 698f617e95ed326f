/*
 * Carries items of a list box through a drag and places them in a list at the drop. Daten packs
 * the entries and their text into a data object, Eintraege takes them out again for the target,
 * Veraenderbar picks the list that may receive them, and Lege moves or copies them there.
 * Ablagemarke meanwhile shows the insertion line, keeping one overlay entry while the element
 * stays the same.
 */
#include "ui/controls/base/Listenziehen.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

#include "ui/controls/base/ListBox.h"
#include "ui/core/Anwendung.h"
#include "ui/core/OverlayEbene.h"
#include "ui/theme/Fluent.h"

namespace varnek::ui {

bool Ziehbeginn::Ueberschritten(Point punkt) noexcept {
  if (!scharf_) return false;
  // Each axis is tested alone: 3 in x and 3 in y does not start a drag, although the pointer is
  // 4.24 units away.
  if (std::abs(punkt.X - druck_.X) < Schwelle && std::abs(punkt.Y - druck_.Y) < Schwelle) return false;
  scharf_ = false;
  return true;
}

ListenEintraege::ListenEintraege(ListBox* quelle, std::vector<Objekt> elemente,
                                 std::vector<std::shared_ptr<IIndexQuelle>> listen)
    : quelle_(quelle), elemente_(std::move(elemente)), listen_(std::move(listen)) {
  // Pads a short list of origins with null, so ListeVon can index every position of Elemente. The
  // size comes from the member because the parameter has been moved from.
  listen_.resize(elemente_.size());
}

Ablagemarke::Ablagemarke() : linie_(std::make_shared<Border>()) { linie_->SetIsHitTestVisible(false); }

void Ablagemarke::Zeige(FrameworkElement* element, double x, double y, double breite, double dicke) {
  if (!element) return;
  OverlayEbene* ebene = OverlayEbene::Von(element);
  if (!ebene) return;
  if (!eintrag_ || eintrag_->Besitzer() != element) {
    // Must run before eintrag_ is replaced, since Verberge closes the old entry through its
    // owner's overlay layer.
    Verberge();
    eintrag_ = std::make_shared<OverlayEintrag>(element);
    eintrag_->SetIsHitTestVisible(false);
  }
  std::shared_ptr<const Brush> pinsel;
  if (!element->TryFindResource(&Fluent_Farben::Akzent, pinsel) || !pinsel) {
    static const std::shared_ptr<const Brush> blau = std::make_shared<SolidColorBrush>(Color{0xFF, 0x00, 0x78, 0xD7});
    pinsel = blau;
  }
  linie_->SetBackground(pinsel);
  linie_->SetWidth(breite > 0 ? breite : 0);
  linie_->SetHeight(dicke);
  if (!eintrag_->Child()) eintrag_->SetChild(linie_);
  // Centres the line on y: 2 thick at y 40, its top is at 39 before the transform to root
  // coordinates.
  const Point wo = Listenziehen::ZuWurzel(element, {x, y - dicke / 2});
  if (!(wo == eintrag_->Position())) {
    eintrag_->SetPosition(wo);
    eintrag_->InvalidateArrange();
  }
  if (!offen_) {
    ebene->Oeffne(eintrag_);
    offen_ = true;
  }
}

void Ablagemarke::Verberge() {
  if (!eintrag_ || !offen_) return;
  // Cleared first, so the marker counts as closed even when the owner no longer has an overlay
  // layer. The entry is kept for the next Zeige.
  offen_ = false;
  if (OverlayEbene* ebene = OverlayEbene::Von(eintrag_->Besitzer())) ebene->Schliesse(eintrag_.get());
}

namespace Listenziehen {

std::shared_ptr<IIndexQuelle> Veraenderbar(ListBox& box) {
  const std::shared_ptr<Elementquelle> quelle = box.ItemsSource();
  if (!quelle) return box.ItemsQuelle();
  auto liste = std::dynamic_pointer_cast<IIndexQuelle>(quelle);
  if (!liste || liste->IsReadOnly() || liste->IsFixedSize()) return nullptr;
  return liste;
}

std::shared_ptr<DataObject> Daten(const std::shared_ptr<ListenEintraege>& eintraege,
                                  const std::optional<std::u16string>& text) {
  auto daten = std::make_shared<DataObject>();
  daten->SetData(DataObject::EintraegeFormat, eintraege);
  std::u16string t;
  if (text) {
    t = *text;
  } else if (eintraege) {
    for (std::size_t i = 0; i < eintraege->Elemente().size(); ++i) {
      if (i) t += u"\r\n";
      t += eintraege->Elemente()[i].Textform();
    }
  }
  daten->SetText(std::move(t));
  return daten;
}

std::shared_ptr<ListenEintraege> Eintraege(const DragEventArgs& e) {
  if (!e.Data()) return nullptr;
  const std::any* w = e.Data()->GetData(DataObject::EintraegeFormat);
  if (!w) return nullptr;
  // The cast matches only the exact pointer type that Daten stored, and answers null for another
  // one instead of throwing.
  const auto* p = std::any_cast<std::shared_ptr<ListenEintraege>>(w);
  return p ? *p : nullptr;
}

std::int32_t Stelle(const IIndexQuelle& liste, const Objekt& element) {
  // Equal items can sit in the list several times, so identity is tried first. Numbers and nothing
  // have no identity and go straight to IndexOf.
  if (const void* selbst = element.Identitaet()) {
    const std::int32_t n = liste.Count();
    for (std::int32_t i = 0; i < n; ++i)
      if (liste.Element(i).Identitaet() == selbst) return i;
  }
  return liste.IndexOf(element);
}

bool Lege(IIndexQuelle& ziel, std::int32_t index, const ListenEintraege& eintraege, bool verschieben) {
  struct Entnahme {
    IIndexQuelle* Liste;
    std::int32_t Stelle;
    Objekt Element;
  };
  std::vector<Entnahme> entnommen;
  std::int32_t eingefuegt = 0;
  std::int64_t bei = index;
  try {
    if (verschieben) {
      for (std::size_t i = 0; i < eintraege.Elemente().size(); ++i) {
        IIndexQuelle* quelle = eintraege.ListeVon(i).get();
        if (!quelle) continue;
        const Objekt& element = eintraege.Elemente()[i];
        const std::int32_t stelle = Stelle(*quelle, element);
        if (stelle < 0) continue;
        // Each removal before the gap pulls the gap back by one. Moving b and d of a b c d e to 4:
        // b leaves 1, bei becomes 3; d now leaves 2, bei becomes 2; the inserts at 2 and 3 give a
        // c b d e.
        if (quelle == &ziel && stelle < bei) --bei;
        const Objekt genommen = quelle->Element(stelle);
        quelle->RemoveAt(stelle);
        entnommen.push_back({quelle, stelle, genommen});
      }
    }
    bei = std::clamp<std::int64_t>(bei, 0, ziel.Count());
    for (const Objekt& element : eintraege.Elemente()) {
      ziel.Insert(static_cast<std::int32_t>(bei + eingefuegt), element);
      ++eingefuegt;
    }
    return true;
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    // Undone in reverse: the inserted items leave, the taken ones return to their places.
    try {
      for (std::int32_t k = eingefuegt - 1; k >= 0; --k) ziel.RemoveAt(static_cast<std::int32_t>(bei + k));
      // Each place was measured after the earlier removals, so it is valid again only when the
      // later ones have been undone.
      for (auto it = entnommen.rbegin(); it != entnommen.rend(); ++it) it->Liste->Insert(it->Stelle, it->Element);
    } catch (...) {
      Anwendung::Melde(std::current_exception());
    }
    if (Anwendung::Melde(fehler)) return false;
    std::rethrow_exception(fehler);
  }
}

Point ZuWurzel(const Visual* element, Point punkt) {
  return element ? element->LokalZuWurzel().Transform(punkt) : punkt;
}

}  // namespace Listenziehen

}  // namespace varnek::ui
