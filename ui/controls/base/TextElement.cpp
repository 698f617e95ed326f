/*
 * Turns the inherited text properties of an element into what drawing needs: a face, a size, a
 * brush and the library that faces come from. Each resolver tries the element's effective value
 * first, then a theme resource or the shared default library, and last a fixed fallback; only the
 * face can end up missing. The two change handlers at the top do the invalidating: a new brush
 * only redraws, any other property measures again. The default library and the black brush are
 * made on first use and shared by all callers.
 */
#include "ui/controls/base/TextElement.h"

#include "basis/Fehler.h"
#include "text/Schrift.h"
#include "text/library/Schriftvariationen.h"
#include "ui/controls/base/Projektschriften.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {

void TextElement::Neuzeichnen(VarnekObject& o, const Pinsel&, const Pinsel&) {
  // The properties are attached and can be set on any VarnekObject, so the type is checked before
  // the cast; on an object that is not a Visual a change does nothing.
  if (o.ObjektTyp().IstOderErbtVon(Visual::KlassenTyp())) static_cast<Visual&>(o).InvalidateVisual();
}

void TextElement::MarkiereMessung(VarnekObject& o) {
  // A cell keeps its face until one of these values changes.
  if (o.ObjektTyp().IstOderErbtVon(Zelltext::KlassenTyp())) static_cast<Zelltext&>(o).SchriftwerteGeaendert();
  if (o.ObjektTyp().IstOderErbtVon(UIElement::KlassenTyp())) static_cast<UIElement&>(o).Markiere(true);
}

const TextElement::Bibliothek& TextElement::Standardbibliothek() {
  // A function-local static: one thread runs the factory, concurrent first callers wait for it.
  static const Bibliothek bibliothek = [] {
    // The five limits can be read back, in this order, as Lesegrenze, HoechstDateien,
    // HoechstSchriften, Abbildungsschwelle and Hoechstgroesse.
    auto neu = std::make_shared<text::Schriftbibliothek>(134217728, 10000, 20000, 8388608, 1073741824);
    // Both steps finish before the static counts as initialised, so no caller sees a half-filled
    // library. Neither may call Standardbibliothek itself, since re-entering the initialisation is
    // undefined behaviour.
    neu->DurchsucheSystemschriften();
    Projektschriften::Verbinde(neu);
    return neu;
  }();
  return bibliothek;
}

const TextElement::Pinsel& TextElement::Schwarz() {
  static const Pinsel schwarz = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
  return schwarz;
}

TextElement::Bibliothek TextElement::WirksameBibliothek(const FrameworkElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  if (auto eigene = element->GetValue(SchriftbibliothekProperty)) return eigene;
  return Standardbibliothek();
}

std::shared_ptr<const text::Schrift> TextElement::LoeseSchrift(const FrameworkElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  const std::u16string& familie = Lies(*element, FontFamilyProperty);
  const std::u16string& variationen = Lies(*element, FontVariationsProperty);
  return LoeseSchrift(element, familie, element->GetValue(FontWeightProperty), element->GetValue(FontStyleProperty),
                      element->GetValue(FontStretchProperty), variationen);
}

std::shared_ptr<const text::Schrift> TextElement::LoeseSchrift(const FrameworkElement* kontext,
                                                               std::u16string_view familie, std::int32_t gewicht,
                                                               ui::FontStyle stil, std::int32_t breite,
                                                               std::u16string_view variationen) {
  if (!kontext) throw basis::ArgumentNullFehler("kontext");
  const Bibliothek bibliothek = WirksameBibliothek(kontext);
  // Declared outside the if because familie is only a view and may point into this string until
  // Finde has run.
  std::u16string themaFamilie;
  if (familie.empty() && kontext->TryFindResource(&Theme::Schriftfamilie(), themaFamilie)) familie = themaFamilie;
  const bool kursiv = stil == ui::FontStyle::Italic;
  std::shared_ptr<const text::Schrift> schrift;
  if (!familie.empty()) schrift = bibliothek->Finde(familie, gewicht, breite, kursiv);
  // Reached for an unknown family as well as for an empty one; the wanted weight, width and slant
  // still guide the choice.
  if (!schrift) schrift = bibliothek->Rueckfall(gewicht, breite, kursiv);
  if (!schrift) return nullptr;
  if (!variationen.empty() && !schrift->Achsen().empty())
    return schrift->Instanz(*text::Schriftvariationen::Lies(variationen));
  return schrift;
}

double TextElement::WirksameGroesse(const FrameworkElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return WirksameGroesse(element, element->GetValue(FontSizeProperty));
}

double TextElement::WirksameGroesse(const FrameworkElement* kontext, double groesse) {
  if (!kontext) throw basis::ArgumentNullFehler("kontext");
  // Only NaN, meaning not set, asks the theme; an explicit size skips the lookup. A found resource
  // overwrites groesse and has not been validated, hence the check that follows.
  if (std::isnan(groesse) && !kontext->TryFindResource(&Theme::Schriftgroesse(), groesse)) groesse = kStandardGroesse;
  // 20000 is capped to 10000, while 0, -2, NaN and infinity are no usable sizes and become 14.
  if (std::isfinite(groesse) && groesse > 0) return groesse < kHoechstGroesse ? groesse : kHoechstGroesse;
  return kStandardGroesse;
}

TextElement::Pinsel TextElement::WirksamerVordergrund(const FrameworkElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  if (auto eigener = element->GetValue(ForegroundProperty)) return eigener;
  Pinsel thema;
  // The second test covers a resource that exists but holds no brush.
  if (element->TryFindResource(&Theme::Textfarbe(), thema) && thema) return thema;
  return Schwarz();
}

}  // namespace varnek::ui
