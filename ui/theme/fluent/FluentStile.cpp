/*
 * Connects the Fluent theme builder to the style families by storing one callable under each
 * registration step. Verbinde does this once per process, and the callables do their work later,
 * when they are handed a Theme to fill. Most steps take a family's function directly; steps that
 * cover several functions bundle them in a lambda.
 */
#include "ui/theme/fluent/FluentStile.h"

#include <mutex>

#include "ui/theme/FluentRegistrierung.h"
#include "ui/theme/fluent/FluentAuswahl.h"
#include "ui/theme/fluent/FluentAuswahlknoepfe.h"
#include "ui/theme/fluent/FluentDatum.h"
#include "ui/theme/fluent/FluentEingabe.h"
#include "ui/theme/fluent/FluentFenster.h"
#include "ui/theme/fluent/FluentGitter.h"
#include "ui/theme/fluent/FluentKalender.h"
#include "ui/theme/fluent/FluentKarten.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentLeiste.h"
#include "ui/theme/fluent/FluentListen.h"
#include "ui/theme/fluent/FluentMenue.h"
#include "ui/theme/fluent/FluentReiter.h"
#include "ui/theme/fluent/FluentSplitter.h"
#include "ui/theme/fluent/FluentTeiler.h"
#include "ui/theme/fluent/FluentVerweis.h"
#include "ui/theme/fluent/FluentVorschlag.h"
#include "ui/theme/fluent/FluentWerkzeugleiste.h"

namespace varnek::ui {

void FluentStile::Verbinde() {
  static std::once_flag einmal;
  // call_once also covers concurrent first calls: the others wait until the steps are filled. If
  // the lambda throws, the flag stays unset and the next call runs it again.
  std::call_once(einmal, [] {
    using FluentRegistrierung::Schritt;
    // What is stored is either a function's address or a lambda without captures, so no entry
    // refers to an object that could go out of scope.
    FluentRegistrierung::Setze(Schritt::ButtonBase, &FluentVorlagen::TrageKnopfStil);
    FluentRegistrierung::Setze(Schritt::CheckBox, &FluentVorlagen::TrageKaestchenStil);
    FluentRegistrierung::Setze(Schritt::RadioButton, &FluentVorlagen::TrageOptionsStil);
    FluentRegistrierung::Setze(Schritt::ToolTip, &FluentVorlagen::TrageQuickInfo);
    FluentRegistrierung::Setze(Schritt::Window, &FluentVorlagen::TrageFensterStil);
    FluentRegistrierung::Setze(Schritt::Gitter, &FluentGitter::Trage);
    // Lists, tabs and menus share one step, so their three functions run together and in this
    // order.
    FluentRegistrierung::Setze(Schritt::Listen, [](Theme& theme) {
      FluentListen::Trage(theme);
      FluentListen::TrageReiterStile(theme);
      FluentListen::TrageMenueStile(theme);
    });
    FluentRegistrierung::Setze(Schritt::VorschlagStile, &FluentVorschlag::Trage);
    FluentRegistrierung::Setze(Schritt::VerweisStile, &FluentVorlagen::TrageVerweisStile);
    FluentRegistrierung::Setze(Schritt::KlappknopfStile, &FluentVorlagen::TrageKlappknopfStile);
    FluentRegistrierung::Setze(Schritt::Eingabe, &FluentEingabe::Trage);
    FluentRegistrierung::Setze(Schritt::ScrollBar, &FluentVorlagen::TrageLeiste);
    // The grid splitter's style and the dock splitter's styles share this step; a further splitter
    // family can be added here without a new step.
    FluentRegistrierung::Setze(Schritt::TeilerStile, [](Theme& theme) {
      FluentVorlagen::TrageTeilerStile(theme);
      FluentVorlagen::TrageDockteilerStile(theme);
    });
    FluentRegistrierung::Setze(Schritt::BereichsreglerStile, &FluentVorlagen::TrageBereichsreglerStile);
    FluentRegistrierung::Setze(Schritt::AuswahlknopfStile, &FluentVorlagen::TrageAuswahlknopfStile);
    FluentRegistrierung::Setze(Schritt::LeistenStile, &FluentVorlagen::TrageLeistenStile);
    FluentRegistrierung::Setze(Schritt::DatumsfeldStile, &FluentVorlagen::TrageDatumsfeldStile);
    FluentRegistrierung::Setze(Schritt::ZeitStile, &FluentVorlagen::TrageZeitStile);
    FluentRegistrierung::Setze(Schritt::KalenderStile, &FluentVorlagen::TrageKalenderStile);
    FluentRegistrierung::Setze(Schritt::DialogStile, &FluentKarten::TrageDialogStile);
    FluentRegistrierung::Setze(Schritt::BenachrichtigungsStile, &FluentKarten::TrageBenachrichtigungsStile);
  });
}

}  // namespace varnek::ui
