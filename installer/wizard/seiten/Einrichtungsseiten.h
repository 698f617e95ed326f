#pragma once
// The set-up pages of the wizard, in the order it shows them.
#include "installer/wizard/Assistent.h"
#include "installer/wizard/WahlZustand.h"

namespace varnek::fristwerk::installer::wizard {

namespace Einrichtungsseiten {

// A new list of the 18 pages, all on the one state, which must outlive them (none is an
// argument-null error naming "z"); the last is the summary that starts the install.
Assistent::Seiten Fuer(WahlZustand* z);

}  // namespace Einrichtungsseiten

}  // namespace varnek::fristwerk::installer::wizard
