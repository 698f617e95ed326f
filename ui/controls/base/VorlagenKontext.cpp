/*
 * Ties the parts and bindings of one applied template to its control. A binding's target is
 * checked before anything is stored, then the binding listens to properties of the control, not of
 * the target. The header's Binde calls PruefeZiel first, writes the first value, and subscribes
 * through Abonniere last. Loese is final: PruefeZiel refuses new bindings on a released context.
 */
#include "ui/controls/base/VorlagenKontext.h"

#include "basis/Leerraum.h"
#include "basis/Utf.h"
#include "ui/controls/base/Control.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

namespace {

constexpr std::int32_t HoechsteVorfahren = 10'000;

// The topmost ancestor, or none when the chain is longer than the walk may go.
const Visual* Wurzel(const Visual* v, const Visual* halt, bool& gefunden) {
  gefunden = false;
  // The bound also ends a walk through a parent chain that loops.
  for (std::int32_t n = 0; n <= HoechsteVorfahren; ++n) {
    if (v == halt) {
      gefunden = true;
      return v;
    }
    if (!v->VisualParent()) return v;
    v = v->VisualParent();
  }
  return nullptr;
}

}  // namespace

// The header only forward-declares Control, so its copying Binde reads the source property through
// this base reference.
VarnekObject& VorlagenKontext::BesitzerObjekt() const { return besitzer_; }

std::string VorlagenKontext::Rechner::Text() const {
  return "Rechner { Ziel = " + (Ziel ? Ziel->ObjektTyp().Name() : std::string()) +
         ", Eigenschaft = " + (Eigenschaft ? Eigenschaft->Text() : std::string()) +
         ", Wert = Rechnung, Dauer = " + (Dauer ? ZeitspanneText(*Dauer) : std::string()) + " }";
}

void VorlagenKontext::MerkeTeil(const std::u16string& name, std::shared_ptr<FrameworkElement> element) {
  const std::string utf8 = basis::Utf8(name, basis::Schlecht::Ersetzen);
  if (name.empty() || basis::IstLeerOderLeerraum(utf8)) throw basis::ArgumentFehler("Der Name ist leer.", "name");
  if (!element) throw basis::ArgumentNullFehler("element");
  if (teile_.contains(name))
    throw basis::ArgumentFehler("Der Teil „" + utf8 + "“ ist in dieser Vorlage schon vergeben.", "name");
  teile_.emplace(name, std::move(element));
}

void VorlagenKontext::PruefeZiel(const Visual* ziel, const VarnekProperty<>* eigenschaft, bool ohneBerechnung) const {
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  if (!eigenschaft) throw basis::ArgumentNullFehler("zielEigenschaft");
  if (ohneBerechnung) throw basis::ArgumentNullFehler("berechne");
  if (geloest_) throw basis::OperationFehler("Die Vorlage ist schon ersetzt.");
  if (!GehoertZurVorlage(ziel))
    throw basis::ArgumentFehler(
        "Das Ziel gehört nicht zum Baum der Vorlage (nicht das Control selbst, kein fremdes Element).", "ziel");
  if (eigenschaft->NurLesbar())
    throw basis::ArgumentFehler(eigenschaft->Text() + " ist nur lesbar.", "zielEigenschaft");
}

// A freshly built part is its own root, which differs from the control's, so it is accepted. An
// element under the control's root but not below the control is refused, as is one whose chain is
// too long to judge.
bool VorlagenKontext::GehoertZurVorlage(const Visual* element) const {
  if (!element || element == &besitzer_) return false;
  bool gefunden = false;
  const Visual* oben = Wurzel(element, &besitzer_, gefunden);
  if (gefunden) return true;
  if (!oben) return false;
  bool egal = false;
  const Visual* eigene = Wurzel(&besitzer_, nullptr, egal);
  if (!eigene) return false;
  return oben != eigene;
}

void VorlagenKontext::Abonniere(const VarnekProperty<>* eigenschaft, const std::function<void()>& aktion) {
  abos_.push_back(eigenschaft->Abonniere(besitzer_, aktion));
}

void VorlagenKontext::Loese() {
  // Set before the handles go, so that an action fired meanwhile returns without writing.
  geloest_ = true;
  for (auto& abo : abos_) abo.Dispose();
  abos_.clear();
  aktionen_.clear();
}

}  // namespace varnek::ui
