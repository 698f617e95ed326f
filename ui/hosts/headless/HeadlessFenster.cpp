/*
 * Simulates a host window in memory: setters store what they are given, and changes of state go
 * out through the geaendert_ event. Calls such as Gib, Melde and Takte play the system's part by
 * delivering input, state changes and frame ticks. Size and insets are linked, since insets are
 * bounded by the current size and a change of either can cause an inset report. Dispose is final:
 * it removes the window from its host and sends the closing report, after which Berichte stays
 * silent and input and ticks are refused.
 */
#include "ui/hosts/headless/HeadlessFenster.h"

#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fenstereinzuege.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {

namespace {

// The larger of the two; NaN on either side gives NaN.
double Groessere(double a, double b) {
  // Needed because comparisons with NaN are false: without this test a NaN in b would be lost and
  // a returned.
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return a < b ? b : a;
}

}  // namespace

HeadlessFenster::HeadlessFenster(HeadlessHost* host, const FensterOptionen& optionen)
    : host_(host),
      optionen_(optionen),
      titel_(optionen.Titel.value_or(std::u16string())),
      groesse_(optionen.BegrenzteGroesse()) {}

void HeadlessFenster::Berichte(FensterAenderungsArt art) {
  // Setters may still store values after disposal, but nobody hears of it.
  if (beendet_) return;
  geaendert_.Ausloesen(FensterAenderung{art, groesse_, skalierung_});
}

bool HeadlessFenster::Gib(const EingabeEreignis& ereignis) {
  if (beendet_ || !freigegeben_) {
    ++zaehler_.VerworfeneEingaben;
    return false;
  }
  eingabe_.Ausloesen(ereignis);
  return true;
}

void HeadlessFenster::ZeigeBereiche(std::span<const PixelRechteck> bereiche,
                                    const std::shared_ptr<const PixelFlaeche>& flaeche) {
  // Checked before anything is stored, so a refused call leaves the last surface and the record
  // untouched.
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  letzteFlaeche_ = flaeche;
  // Regions pile up over calls until VergissBereiche empties the record.
  bereiche_.insert(bereiche_.end(), bereiche.begin(), bereiche.end());
}

void HeadlessFenster::FordereBildAn() {
  if (beendet_) return;
  // Every request is counted, but several before the next Takte share one flag and lead to a
  // single tick.
  ++zaehler_.Bildanforderungen;
  bildAngefordert_ = true;
}

void HeadlessFenster::SetzeGroesse(Size groesse) {
  // Taken before groesse_ changes, because the same raw insets can be bounded differently at the
  // new size.
  const auto vorher = Fenstereinzuege::Begrenzt(systemEinzuege_, tastaturEinzuege_, groesse_);
  // The minimum wins over a smaller request: asking for 200 with a minimum of 300 passes 300 on to
  // Begrenze.
  const double breite = Groessere(groesse.Width, mindestgroesse_.Width);
  const double hoehe = Groessere(groesse.Height, mindestgroesse_.Height);
  groesse_ = Size{FensterOptionen::Begrenze(breite, 800), FensterOptionen::Begrenze(hoehe, 600)};
  // Sent even when the size stays the same; the inset report follows only on a real difference.
  Berichte(FensterAenderungsArt::Groesse);
  const auto nachher = Fenstereinzuege::Begrenzt(systemEinzuege_, tastaturEinzuege_, groesse_);
  if (!(vorher == nachher)) Berichte(FensterAenderungsArt::Einzuege);
}

void HeadlessFenster::SetzeSkalierung(double skalierung) {
  // NaN never equals itself, so the second test keeps a repeated NaN from being reported as a
  // change.
  if (skalierung == skalierung_ || (std::isnan(skalierung) && std::isnan(skalierung_))) return;
  skalierung_ = skalierung;
  Berichte(FensterAenderungsArt::Skalierung);
}

void HeadlessFenster::SetzeMindestgroesse(Size groesse) {
  mindestgroesse_ = groesse;
  // Passing the current size is enough, since SetzeGroesse applies the new minimum. At 800 x 600 a
  // minimum of 900 x 500 leads to 900 x 600; a smaller minimum never shrinks the window.
  if (groesse.Width > groesse_.Width || groesse.Height > groesse_.Height) SetzeGroesse(groesse_);
}

void HeadlessFenster::SetzeLage(Point lage) {
  // Counts calls, including those that repeat the current position.
  ++zaehler_.Lagen;
  if (lage == lage_) return;
  lage_ = lage;
  Berichte(FensterAenderungsArt::Lage);
}

void HeadlessFenster::SetzeZustand(std::int32_t zustand) {
  // The range check guards the array access below; values outside 0 to 3 are ignored without an
  // error.
  if (zustand == zustand_ || zustand < 0 || zustand > 3) return;
  // The position in this array is the state number, and Melde assigns the same numbers, so both
  // must change together.
  static constexpr FensterAenderungsArt arten[] = {FensterAenderungsArt::Wiederhergestellt,
                                                   FensterAenderungsArt::Minimiert, FensterAenderungsArt::Maximiert,
                                                   FensterAenderungsArt::Vollbild};
  zustand_ = zustand;
  Berichte(arten[zustand]);
}

void HeadlessFenster::Aktiviere() {
  if (beendet_ || aktiv_) return;
  aktiv_ = true;
  Berichte(FensterAenderungsArt::Aktiviert);
}

bool HeadlessFenster::FrageSchliessen() {
  if (beendet_) return true;
  // Disposal may drop the last reference, held by the host's list.
  const std::shared_ptr<HeadlessFenster> halter = weak_from_this().lock();
  SchliessenAngefragtArgs args;
  schliessenAngefragt_.Ausloesen(args);
  if (!args.Abbrechen) Dispose();
  // Answers from the flag rather than from args, since a handler may have disposed the window
  // itself.
  return beendet_;
}

bool HeadlessFenster::ZurueckUnbehandelt() {
  ++zaehler_.UnbehandeltZurueck;
  return FrageSchliessen();
}

bool HeadlessFenster::SchreibeText(const std::u16string& text) {
  ablageText_ = text;
  andereFormate_.clear();
  return true;
}

std::vector<std::shared_ptr<const Ordner>> HeadlessFenster::WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                              const basis::Abbruch& abbruch) {
  abbruch.Pruefe();
  ordneranfragen_.push_back(optionen.Geprueft());
  return {};
}

std::shared_ptr<Ausstehend<DragDropEffects>> HeadlessFenster::ZieheHinausAsync(std::shared_ptr<DataObject> daten,
                                                                               DragDropEffects erlaubt) {
  if (!daten) throw basis::ArgumentNullFehler("daten");
  // A refused drag throws before the counter and the last drag are touched.
  if (!KannHinausziehen()) throw basis::OperationFehler("Das System kann das Ziehen nicht beginnen.");
  ++zaehler_.Ziehvorgaenge;
  ziehen_ = Ziehen{std::move(daten), erlaubt, Ausstehend<DragDropEffects>::Neu()};
  return ziehen_->Ergebnis;
}

void HeadlessFenster::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  texteingabe_ = zustand;
  ++zaehler_.Texteingaben;
  // With a height of 0 the keyboard plan is not even told of the state. Only the answer Zeigen
  // changes insets here.
  if (tastaturhoehe_ > 0 && tastaturplan_.Melde(zustand) == Tastaturplan::Zeigen)
    SetzeEinzuege(systemEinzuege_, Thickness{0, 0, 0, tastaturhoehe_});
}

void HeadlessFenster::SetzeEinzuege(const Thickness& system, const Thickness& tastatur) {
  const auto vorher = Fenstereinzuege::Begrenzt(systemEinzuege_, tastaturEinzuege_, groesse_);
  systemEinzuege_ = system;
  tastaturEinzuege_ = tastatur;
  const auto nachher = Fenstereinzuege::Begrenzt(systemEinzuege_, tastaturEinzuege_, groesse_);
  // Compares the bounded insets, so a change that the window size swallows entirely stays
  // unreported.
  if (!(vorher == nachher)) Berichte(FensterAenderungsArt::Einzuege);
}

void HeadlessFenster::SetzeCursor(const std::shared_ptr<const Cursor>& cursor) {
  if (!cursor) throw basis::ArgumentNullFehler("cursor");
  cursor_ = cursor;
  ++zaehler_.Cursor;
}

void HeadlessFenster::SetzeAbfangen(bool wert) { abgefangen_ = wert && abfangbar_ && !beendet_; }

void HeadlessFenster::SetzeBarriere(const std::shared_ptr<IBarrierebaum>& baum) {
  // The old subscription ends first, so a replaced tree adds nothing more to the log. A null tree
  // only detaches; earlier entries remain.
  barriereAbo_.Kuendigen();
  barriere_ = baum;
  if (baum)
    barriereAbo_ = baum->Ereignisse().Abonniere([this](const std::shared_ptr<const IBarriereLieferung>& lieferung) {
      if (lieferung) barriereProtokoll_.push_back(lieferung);
    });
}

bool HeadlessFenster::Takte(Zeitspanne zeit) {
  if (beendet_ || !bildAngefordert_) return false;
  // Cleared before the tick is raised, so a handler that requests the next frame keeps its
  // request; clearing afterwards would erase it.
  bildAngefordert_ = false;
  bildTakt_.Ausloesen(zeit);
  return true;
}

void HeadlessFenster::SetzeMenue(const std::shared_ptr<ISystemmenue>& menue) {
  ++zaehler_.Menues;
  menue_ = menue;
}

void HeadlessFenster::Melde(FensterAenderungsArt art) {
  // State is updated before the report, so handlers already read the new values. Unlike
  // SetzeZustand, a repeated state is reported again.
  switch (art) {
    case FensterAenderungsArt::Aktiviert: aktiv_ = true; break;
    case FensterAenderungsArt::Deaktiviert: aktiv_ = false; break;
    case FensterAenderungsArt::Minimiert: zustand_ = 1; break;
    case FensterAenderungsArt::Wiederhergestellt: zustand_ = 0; break;
    case FensterAenderungsArt::Maximiert: zustand_ = 2; break;
    case FensterAenderungsArt::Vollbild: zustand_ = 3; break;
    case FensterAenderungsArt::Verborgen: letzteFlaeche_.reset(); break;
    default: break;
  }
  Berichte(art);
  // Hiding the window also takes the keyboard away. This comes after the report, so an inset
  // change arrives as a second event.
  if (art == FensterAenderungsArt::Verborgen) {
    tastaturplan_.SetzeNeustartAusstehend(false);
    tastaturplan_.SetzeGezeigt(false);
    SetzeEinzuege(systemEinzuege_, Thickness{});
  }
}

void HeadlessFenster::Dispose() {
  if (beendet_) return;
  // Set before any outside call, so a nested Dispose returns at once.
  beendet_ = true;
  bildAngefordert_ = false;
  tastaturplan_.SetzeNeustartAusstehend(false);
  // The host's list may hold the last reference; keep the window alive for the report.
  const std::shared_ptr<HeadlessFenster> halter = weak_from_this().lock();
  if (host_) host_->Entferne(this);
  // Raised directly, because Berichte would suppress it now that beendet_ is set.
  geaendert_.Ausloesen(FensterAenderung{FensterAenderungsArt::Geschlossen, groesse_, skalierung_});
}

}  // namespace varnek::ui
