#include "ui/theme/TextBoxBase_Farben.h"

namespace varnek::ui {

const themeschluessel::Pinsel TextBoxBase_Farben::Auswahl{"TextBoxBase.Auswahl"};
const themeschluessel::Pinsel TextBoxBase_Farben::AuswahlText{"TextBoxBase.AuswahlText"};
const themeschluessel::Pinsel TextBoxBase_Farben::Caret{"TextBoxBase.Caret"};

}  // namespace varnek::ui
