#include "ui/theme/Theme.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/VarnekObject.h"
#include "ui/theme/Style.h"

namespace varnek::ui {

namespace {
// The (theme, type) pairs whose default style is being built on this thread.
struct Baupaare : std::vector<std::pair<const Theme*, const Typ*>> {};

std::shared_ptr<Style> Gemeldet(std::exception_ptr fehler) {
  if (Anwendung::MeldeAusnahme(fehler)) return nullptr;
  std::rethrow_exception(fehler);
}
}  // namespace

const RessourcenSchluessel<std::shared_ptr<const Brush>>& Theme::Textfarbe() {
  static const RessourcenSchluessel<std::shared_ptr<const Brush>> schluessel("Textfarbe");
  return schluessel;
}
const RessourcenSchluessel<std::u16string>& Theme::Schriftfamilie() {
  static const RessourcenSchluessel<std::u16string> schluessel("Schriftfamilie");
  return schluessel;
}
const RessourcenSchluessel<double>& Theme::Schriftgroesse() {
  static const RessourcenSchluessel<double> schluessel("Schriftgroesse");
  return schluessel;
}

const std::unordered_map<const Typ*, Theme::Fabrik>& Theme::Fabriken() {
  static const std::unordered_map<const Typ*, Fabrik> keine;
  return keine;
}

Theme::Theme(Zugang, std::string name) : name_(std::move(name)), ressourcen_(ResourceDictionary::Neu()) {
  if (basis::IstLeerOderLeerraum(name_)) throw basis::ArgumentFehler("Ein Theme braucht einen Namen.", "name");
}

void Theme::SetzeStil(const Typ* typ, std::shared_ptr<Style> stil) {
  if (!typ) throw basis::ArgumentNullFehler("typ");
  if (!stil) throw basis::ArgumentNullFehler("stil");
  if (ressourcen_->Eingefroren())
    throw basis::OperationFehler("Das Theme ist eingefroren und kann nicht geändert werden.");
  if (!typ->IstOderErbtVon(*stil->TargetType()))
    throw basis::ArgumentFehler("Der Style für " + stil->TargetType()->Name() + " passt nicht auf " + typ->Name() + ".",
                                "stil");
  ressourcen_->PruefeSchreiben(false);
  stil->Versiegle();
  stile_[typ] = std::move(stil);
}

std::shared_ptr<Style> Theme::StilFuer(const Typ* typ) {
  if (!typ) throw basis::ArgumentNullFehler("typ");
  const auto& fabriken = Fabriken();
  for (const Typ* t = typ; t && t != &VarnekObject::KlassenTyp(); t = t->Basis()) {
    if (auto eintrag = stile_.find(t); eintrag != stile_.end()) return eintrag->second;
    if (!fabriken.empty())
      if (auto fabrik = fabriken.find(t); fabrik != fabriken.end())
        if (auto stil = Erweitert(t, fabrik->second)) return stil;
  }
  return nullptr;
}

std::shared_ptr<Style> Theme::Erweitert(const Typ* typ, const Fabrik& fabrik) {
  {
    std::lock_guard sperre(sperre_);
    if (auto eintrag = standard_.find(typ); eintrag != standard_.end()) return eintrag->second;
  }
  const std::pair<const Theme*, const Typ*> paar{this, typ};
  auto& imBau = basis::Fadeneigen<Baupaare>();
  if (std::find(imBau.begin(), imBau.end(), paar) != imBau.end())
    return Gemeldet(std::make_exception_ptr(basis::OperationFehler("Die Fabrik des Standard-Styles für " + typ->Name() +
                                                                   " in „" + name_ + "“ ruft sich selbst.")));
  imBau.push_back(paar);
  std::shared_ptr<Style> stil;
  std::exception_ptr fehler;
  try {
    stil = fabrik(*this);
    if (stil) {
      if (!typ->IstOderErbtVon(*stil->TargetType()))
        throw basis::OperationFehler("Der Standard-Style für " + typ->Name() + " in „" + name_ + "“ ist für " +
                                     stil->TargetType()->Name() + " gebaut.");
      stil->Versiegle();
    }
  } catch (...) {
    fehler = std::current_exception();
    stil = nullptr;
  }
  imBau.erase(std::find(imBau.begin(), imBau.end(), paar));
  {
    std::lock_guard sperre(sperre_);
    if (auto eintrag = standard_.find(typ); eintrag != standard_.end()) return eintrag->second;
    standard_.emplace(typ, stil);
  }
  if (fehler) return Gemeldet(fehler);
  return stil;
}

}  // namespace varnek::ui
