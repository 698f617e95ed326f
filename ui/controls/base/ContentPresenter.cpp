/*
 * Turns a content value into the element that stands for it and hosts that element as a visual
 * child. Work is deferred: a pending flag is set, and the next measure pass resolves the content,
 * swaps the child if it differs and measures it. Elements are shown as they are; other values go
 * through the explicit, the selected or the implicit template, in that order, and end as text. The
 * text display is shared by the whole process under a mutex, while the built element and its data
 * belong to one presenter.
 */
#include "ui/controls/base/ContentPresenter.h"

#include <mutex>

#include "ui/controls/base/Textformat.h"
#include "ui/core/Anwendung.h"
#include "ui/core/SignalArgs.h"
#include "ui/theme/ImpliziteRessourcen.h"

namespace varnek::ui {

namespace {

struct Anzeigeplatz {
  std::mutex Sperre;
  std::shared_ptr<const ContentPresenter::Textanzeige> Anzeige;
};
Anzeigeplatz& Platz() {
  static Anzeigeplatz platz;
  return platz;
}
// The returned pointer shares ownership, so a caller can go on using the display after the lock is
// released, even if another one is set meanwhile.
std::shared_ptr<const ContentPresenter::Textanzeige> Anzeige() {
  Anzeigeplatz& p = Platz();
  std::lock_guard sperre(p.Sperre);
  return p.Anzeige;
}

}  // namespace

void ContentPresenter::SetzeTextanzeige(Textanzeige anzeige) {
  if (!anzeige.Neu) throw basis::ArgumentNullFehler("Neu");
  if (!anzeige.SetzeText) throw basis::ArgumentNullFehler("SetzeText");
  Anzeigeplatz& p = Platz();
  std::lock_guard sperre(p.Sperre);
  p.Anzeige = std::make_shared<const Textanzeige>(std::move(anzeige));
}

void ContentPresenter::Nochmal(bool ohneErzeugt) {
  if (ohneErzeugt) erzeugt_ = nullptr;
  ausstehend_ = true;
  Markiere(true);
}

Size ContentPresenter::MeasureOverride(Size verfuegbar) {
  Aktualisiere();
  if (!angezeigt_) return {};
  angezeigt_->Measure(verfuegbar);
  return angezeigt_->GemesseneGroesse();
}

Size ContentPresenter::ArrangeOverride(Size endgroesse) {
  if (angezeigt_) angezeigt_->Arrange({0, 0, endgroesse.Width, endgroesse.Height});
  return endgroesse;
}

void ContentPresenter::Aktualisiere() {
  PruefeZugriff();
  if (!ausstehend_) return;
  // Cleared before resolving, so that a change made by a selector or builder during the call can
  // set it again.
  ausstehend_ = false;
  std::shared_ptr<UIElement> neu;
  try {
    neu = Bestimme(Content());
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) {
      ausstehend_ = true;
      throw;
    }
    neu = nullptr;
  }
  // The same element can still have received new text or a new data context in Bestimme; the child
  // itself need not be touched.
  if (neu == angezeigt_) return;
  try {
    Entlasse();
    if (neu)
      if (Visual* eltern = neu->VisualParent(); eltern && &eltern->ObjektTyp() == &ContentPresenter::KlassenTyp()) {
        // The cast is valid because the parent's type was compared for equality, which also leaves
        // derived presenter types out.
        auto& anderer = static_cast<ContentPresenter&>(*eltern);
        // Only a detached presenter has to give the element up. One in a live tree keeps it, and
        // Zeige then reports the conflict.
        if (anderer.IstAbgehaengt()) anderer.GibFrei(neu.get());
      }
  } catch (...) {
    ausstehend_ = true;
    throw;
  }
  if (neu) Zeige(neu);
}

void ContentPresenter::Entlasse() {
  auto alt = std::move(angezeigt_);
  angezeigt_ = nullptr;
  // The element may have been moved to another parent in the meantime, and that link is not this
  // presenter's to remove.
  if (alt && alt->VisualParent() == this) RemoveVisualChild(alt.get());
}

std::shared_ptr<UIElement> ContentPresenter::Bestimme(const Objekt& inhalt) {
  if (inhalt.IstElement()) return inhalt.ElementZeiger();
  std::shared_ptr<DataTemplate> vorlage = ContentTemplate();
  if (!vorlage) {
    // Null content with an element already built skips the selector and the lookup and keeps the
    // last template, so the element stays.
    if (!inhalt.IstNull() || !erzeugt_) {
      if (auto waehler = ContentTemplateSelector()) vorlage = waehler->Waehle(inhalt, *this);
      if (!vorlage) vorlage = ImpliziteVorlage(inhalt);
    } else {
      vorlage = erzeugtMit_;
    }
  }
  if (vorlage) {
    if (erzeugt_ && erzeugtMit_ != vorlage) erzeugt_ = nullptr;
    // An element of a template that is not reusable serves one value: going from "a" to "b"
    // discards it, an equal "a" or null does not.
    if (erzeugt_ && !vorlage->Wiederverwendbar() && !inhalt.IstNull() && !(inhalt == erzeugtFuer_)) erzeugt_ = nullptr;
    if (!erzeugt_) {
      erzeugt_ = vorlage->Baue(inhalt);
      erzeugtFuer_ = inhalt;
      erzeugtMit_ = vorlage;
    }
    if (auto* element = dynamic_cast<FrameworkElement*>(erzeugt_.get())) {
      // Equal content keeps the old pointer, so the data context does not change for the element.
      // Otherwise a new object is made, and the old one stays intact for whoever still holds it.
      if (!datenkontext_ || !(*datenkontext_ == inhalt)) datenkontext_ = std::make_shared<const Objekt>(inhalt);
      element->SetValue(DataContextProperty, std::const_pointer_cast<void>(std::shared_ptr<const void>(datenkontext_)),
                        Vorrang::Lokal);
    }
    return erzeugt_;
  }
  if (inhalt.IstNull()) return nullptr;
  if (!textanzeige_) {
    const auto anzeige = Anzeige();
    if (!anzeige) return nullptr;
    auto neu = anzeige->Neu();
    if (!neu) return nullptr;
    neu->SetzeVorlagenteil(IstVorlagenteil());
    textanzeige_ = std::move(neu);
  }
  Anzeige()->SetzeText(*textanzeige_, Text(inhalt));
  return textanzeige_;
}

void ContentPresenter::Zeige(const std::shared_ptr<UIElement>& element) {
  if (!element) return;
  try {
    if (const Visual* eltern = element->VisualParent())
      throw basis::OperationFehler("Das Element hat schon einen Elternteil (" + eltern->ObjektTyp().Name() +
                                   ") und kann nicht zusätzlich im ContentPresenter stehen.");
    AddVisualChild(element);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
  }
  // After a handled error the parent is still another one, so nothing is recorded as shown.
  if (element->VisualParent() == this) angezeigt_ = element;
}

std::u16string ContentPresenter::Text(const Objekt& inhalt) const {
  const Zahlenkultur kultur = Zahlenkultur::Von(UiKulturname());
  // A number's own text is its shortest form with the culture's decimal mark.
  auto eigene = [&] {
    if (inhalt.IstZahl())
      if (auto zahl = Textformat::Zahl(inhalt.Zahl(), u"", kultur)) return std::move(*zahl);
    return inhalt.Textform();
  };
  const std::optional<std::u16string> format = ContentStringFormat();
  // An empty format counts as none.
  if (!format || format->empty()) return eigene();
  auto text = Textformat::Formatiere(Textformat::Zusammengesetzt(format), inhalt, kultur);
  if (!text) return eigene();
  return std::move(*text);
}

bool ContentPresenter::IstAbgehaengt() const {
  const Visual* v = this;
  for (std::int32_t n = 0; v->VisualParent(); ++n) {
    // The climb is bounded. If the limit is reached, the answer is false, so the presenter keeps
    // its element.
    if (n >= HoechsteTiefe) return false;
    v = v->VisualParent();
  }
  return v->IstVerworfen();
}

void ContentPresenter::GibFrei(const UIElement* element) {
  // A request for an element that is not shown here changes nothing.
  if (!element || element != angezeigt_.get()) return;
  auto alt = std::move(angezeigt_);
  angezeigt_ = nullptr;
  // Pending again, so this presenter would resolve its content anew if it were measured once more.
  ausstehend_ = true;
  RemoveVisualChild(alt.get());
  Markiere(true);
}

std::shared_ptr<DataTemplate> ContentPresenter::ImpliziteVorlage(const Objekt& inhalt) const {
  if (inhalt.IstNull() || inhalt.IstElement() || !ImpliziteRessourcen::HatVorlagen()) return nullptr;
  // The first type with a template wins, in the order in which the content lists its types.
  for (const std::type_info* typ : inhalt.Typen()) {
    std::shared_ptr<DataTemplate> vorlage;
    if (TryFindResource(ImpliziteRessourcen::Vorlage(typ), vorlage) && vorlage) return vorlage;
  }
  return nullptr;
}

void ContentPresenter::ImpliziteVorlageNeu() {
  if (!ImpliziteRessourcen::HatVorlagen() || ContentTemplate() || ContentTemplateSelector()) return;
  const Objekt inhalt = Content();
  if (inhalt.IstNull() || inhalt.IstElement()) return;
  // Without this, a lookup that finds the same template would keep the old element.
  erzeugt_ = nullptr;
  ausstehend_ = true;
  Markiere(true);
}

}  // namespace varnek::ui
