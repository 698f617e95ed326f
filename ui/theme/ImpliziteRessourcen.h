#pragma once
// The keys under which an implicit style (per element type) and an implicit data template (per
// data type) are stored, one key per type for the whole process, and whether any of them was
// ever stored, so that element code can skip implicit look-ups until one exists.
#include <memory>
#include <typeinfo>

#include "ui/core/Typ.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui {

class Style;
class DataTemplate;

namespace ImpliziteRessourcen {

using StilSchluessel = RessourcenSchluessel<std::shared_ptr<Style>>;
using VorlagenSchluessel = RessourcenSchluessel<std::shared_ptr<DataTemplate>>;

const StilSchluessel* Stil(const Typ* zieltyp);
const VorlagenSchluessel* Vorlage(const std::type_info* datentyp);
void Merke(const void* schluessel);

bool HatStile() noexcept;
bool HatVorlagen() noexcept;
}  // namespace ImpliziteRessourcen

}  // namespace varnek::ui
