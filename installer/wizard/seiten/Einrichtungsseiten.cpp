/*
 * Builds the wizard's full page list on one shared state, which is how a choice made on one page
 * reaches the others. Pages that do not apply are in the list too: ApiSchluesselSeite and
 * ClaudeCodeSeite, for instance, decide through Sichtbar, from the current choice, whether they
 * are shown.
 */
#include "installer/wizard/seiten/Einrichtungsseiten.h"

#include "basis/Fehler.h"
#include "installer/wizard/seiten/ApiSchluesselSeite.h"
#include "installer/wizard/seiten/AutostartSeite.h"
#include "installer/wizard/seiten/BriefordnerSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/GruppenSeite.h"
#include "installer/wizard/seiten/KennwortSeite.h"
#include "installer/wizard/seiten/KiSeite.h"
#include "installer/wizard/seiten/LandSeite.h"
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/OllamaSeite.h"
#include "installer/wizard/seiten/PortSeite.h"
#include "installer/wizard/seiten/ProgrammordnerSeite.h"
#include "installer/wizard/seiten/RegionSeite.h"
#include "installer/wizard/seiten/SprachenSeite.h"
#include "installer/wizard/seiten/TesseractSeite.h"
#include "installer/wizard/seiten/VerknuepfungenSeite.h"
#include "installer/wizard/seiten/ZusammenfassungSeite.h"

namespace varnek::fristwerk::installer::wizard {

Assistent::Seiten Einrichtungsseiten::Fuer(WahlZustand* z) {
  // Checked before the first page is made, because page constructors already read the state.
  if (!z) throw basis::ArgumentNullFehler("z");
  using ui::FrameworkElement;
  // The order here is the order of the steps. KiSeite stands before the pages whose visibility
  // depends on the chosen KI path. Moving, adding or removing a page also changes the positions
  // and step numbers that the tests expect.
  return {
      FrameworkElement::Neu<ProgrammordnerSeite>(z),
      FrameworkElement::Neu<BriefordnerSeite>(z),
      FrameworkElement::Neu<PortSeite>(z),
      FrameworkElement::Neu<KiSeite>(z),
      FrameworkElement::Neu<ApiSchluesselSeite>(z),
      FrameworkElement::Neu<OllamaSeite>(z),
      FrameworkElement::Neu<TesseractSeite>(z),
      FrameworkElement::Neu<LokalesLesemodellSeite>(z),
      FrameworkElement::Neu<LokalesTextmodellSeite>(z),
      FrameworkElement::Neu<ClaudeCodeSeite>(z),
      FrameworkElement::Neu<AutostartSeite>(z),
      FrameworkElement::Neu<VerknuepfungenSeite>(z),
      FrameworkElement::Neu<LandSeite>(z),
      FrameworkElement::Neu<RegionSeite>(z),
      FrameworkElement::Neu<SprachenSeite>(z),
      FrameworkElement::Neu<GruppenSeite>(z),
      FrameworkElement::Neu<KennwortSeite>(z),
      FrameworkElement::Neu<ZusammenfassungSeite>(z, "Installieren"),
  };
}

}  // namespace varnek::fristwerk::installer::wizard
