/*
 * Presents a calendar and its parts to assistive clients as a selection container, tables, rows,
 * headers and cells. The peers read the live controls on each call and keep no state besides a
 * reference to their owner, so answers follow the current view, format and selection. Pattern
 * requests are answered by the peer itself where it implements the interface and go to the base
 * class otherwise. Reads on an element without a calendar give an empty or base result. Selection
 * requests on a day pass one shared check before they reach the calendar, which can still refuse
 * them.
 */
#include "ui/controls/editing/CalendarAutomationPeer.h"

#include "basis/Utf.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/editing/Calendar.h"

namespace varnek::ui {

namespace {

// Widening char by char is correct here because to_string yields only ASCII digits and a minus
// sign.
std::u16string Zahltext(std::int32_t n) {
  const std::string z = std::to_string(n);
  return std::u16string(z.begin(), z.end());
}

// The separator goes in only when text is already there, so parts can be appended in any
// combination without a leading "; ". An empty h plus "Heute" gives "Heute"; a second part then
// gives "Heute; Nicht verfügbar".
void Haenge(std::u16string& h, std::u16string_view teil) {
  if (!h.empty()) h += u"; ";
  h += teil;
}

}  // namespace

// ---- Calendar -----------------------------------------------------------------------------

CalendarAutomationPeer::CalendarAutomationPeer(Calendar* owner) : UIElementAutomationPeer(owner), kalender_(*owner) {}

std::u16string CalendarAutomationPeer::GetName() {
  std::u16string name = UIElementAutomationPeer::GetName();
  return name.empty() ? kalender_.Zeitraum() : name;
}

IAutomationProvider* CalendarAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::Selection) return static_cast<ISelectionProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

bool CalendarAutomationPeer::CanSelectMultiple() const {
  const CalendarSelectionMode m = kalender_.SelectionMode();
  return m == CalendarSelectionMode::SingleRange || m == CalendarSelectionMode::MultipleRange;
}

std::vector<UIElement*> CalendarAutomationPeer::GetSelection() const {
  std::vector<CalendarDayButton*> tage;
  kalender_.SammleAuswahl(tage);
  // A vector of day buttons does not convert to a vector of elements, so the range constructor
  // converts pointer by pointer. The pointers do not own the cells.
  return std::vector<UIElement*>(tage.begin(), tage.end());
}

// ---- Grids, rows, headers -----------------------------------------------------------------

KalendergitterPeer::KalendergitterPeer(UIElement* owner) : UIElementAutomationPeer(owner) {}

// The owner's type alone decides: whatever is not a Kalendergitter is treated as the month/year
// raster.
bool KalendergitterPeer::Tagesgitter() const { return dynamic_cast<const Kalendergitter*>(&Owner()) != nullptr; }

std::u16string KalendergitterPeer::GetName() {
  if (const auto* gitter = dynamic_cast<const Kalendergitter*>(&Owner())) {
    const Calendar* k = gitter->Besitzer();
    // Blocks are numbered from 0, so with December and January shown block 1 is named after
    // January. With one month the base name stands.
    if (k && k->get_Anzahl() > 1) return k->Monatstitel(gitter->Block());
  }
  return UIElementAutomationPeer::GetName();
}

IAutomationProvider* KalendergitterPeer::GetPattern(PatternInterface muster) {
  switch (muster) {
    case PatternInterface::Grid: return static_cast<IGridProvider*>(this);
    case PatternInterface::Table: return static_cast<ITableProvider*>(this);
    default: return UIElementAutomationPeer::GetPattern(muster);
  }
}

std::int32_t KalendergitterPeer::RowCount() const { return Tagesgitter() ? 6 : 3; }
std::int32_t KalendergitterPeer::ColumnCount() const { return Tagesgitter() ? 7 : 4; }

KalenderzeilePeer::KalenderzeilePeer(Kalenderzeile* owner) : UIElementAutomationPeer(owner) {}

// The cast relies on the constructor, which accepts only a Kalenderzeile. Rows count from 0,
// positions in a set from 1.
std::int32_t KalenderzeilePeer::GetPositionInSet() { return static_cast<Kalenderzeile&>(Owner()).Zeile() + 1; }

KalenderkopfPeer::KalenderkopfPeer(Kalenderkopf* owner) : UIElementAutomationPeer(owner) {}

std::u16string KalenderkopfPeer::GetName() {
  const auto& kopf = static_cast<const Kalenderkopf&>(Owner());
  const Calendar* k = kopf.Besitzer();
  if (!k) return u"";
  // The weekday list starts with Sunday at 0, and the modulo wraps past Saturday. With Wednesday
  // (3) as first day, column 6 gives (3 + 6) % 7 = 2, Tuesday.
  const std::int32_t tag = (k->get_FirstDayOfWeek() + kopf.Spalte()) % 7;
  return k->WirksamesFormat()->Wochentage()[static_cast<std::size_t>(tag)];
}

std::int32_t KalenderkopfPeer::GetPositionInSet() { return static_cast<Kalenderkopf&>(Owner()).Spalte() + 1; }

// ---- Navigation buttons -------------------------------------------------------------------

KalenderknopfPeer::KalenderknopfPeer(Kalenderknopf* owner) : ButtonBaseAutomationPeer(owner) {}

std::u16string KalenderknopfPeer::GetName() {
  const auto& knopf = static_cast<const Kalenderknopf&>(Owner());
  if (!knopf.Besitzer()) return ButtonBaseAutomationPeer::GetName();
  return knopf.Besitzer()->KnopfName(knopf.Rolle(), knopf.Block());
}

std::u16string KalenderknopfPeer::GetHelpText() {
  // The title button has role 2. Its fixed text replaces any declared help text; the other roles
  // keep theirs.
  if (static_cast<const Kalenderknopf&>(Owner()).Rolle() == 2)
    return std::u16string(Standardtexte::Text(Standardtext::AnsichtWechseln));
  return ButtonBaseAutomationPeer::GetHelpText();
}

// ---- Day cells ----------------------------------------------------------------------------

CalendarDayButtonAutomationPeer::CalendarDayButtonAutomationPeer(CalendarDayButton* owner)
    : ButtonBaseAutomationPeer(owner), tag_(*owner) {}

std::u16string CalendarDayButtonAutomationPeer::GetName() {
  const Calendar* k = tag_.Besitzer();
  if (!k || !tag_.HatDatum()) return u"";
  const auto format = k->WirksamesFormat();
  return format->Formatiere(tag_.Datum(), format->LangesDatum());
}

std::u16string CalendarDayButtonAutomationPeer::GetHelpText() {
  std::u16string h = ButtonBaseAutomationPeer::GetHelpText();
  const Calendar* k = tag_.Besitzer();
  if (!k || !tag_.HatDatum()) return h;
  if (tag_.IsToday()) Haenge(h, Standardtexte::Text(Standardtext::Heute));
  if (tag_.IsBlackedOut()) Haenge(h, Standardtexte::Text(Standardtext::NichtVerfuegbar));
  // Only the first cell of a row carries the week, so a client hears it once per week. Cell 14 has
  // 14 % 7 = 0 and asks for the number of row 2.
  if (k->ShowWeekNumbers() && tag_.Zellindex() % 7 == 0) {
    const std::int32_t woche = k->Wochennummer(tag_.Block(), tag_.Zellindex() / 7);
    Haenge(h, std::u16string(Standardtexte::Text(Standardtext::Kalenderwoche)) + u" " + Zahltext(woche));
  }
  return h;
}

AutomationZustand CalendarDayButtonAutomationPeer::GetZustand() {
  // The base state may contain a declared selected bit, so it is cleared first and set again only
  // from the cell's own flag.
  AutomationZustand z = ButtonBaseAutomationPeer::GetZustand() & ~AutomationZustand::Ausgewaehlt;
  if (tag_.IsBlackedOut()) z = z & ~AutomationZustand::Aktiv;
  if (tag_.IsSelected()) z = z | AutomationZustand::Ausgewaehlt;
  return z;
}

std::int32_t CalendarDayButtonAutomationPeer::GetPositionInSet() { return tag_.Zellindex() % 7 + 1; }

IAutomationProvider* CalendarDayButtonAutomationPeer::GetPattern(PatternInterface muster) {
  switch (muster) {
    case PatternInterface::GridItem: return static_cast<IGridItemProvider*>(this);
    case PatternInterface::SelectionItem: return static_cast<ISelectionItemProvider*>(this);
    case PatternInterface::TableItem: return static_cast<ITableItemProvider*>(this);
    default: return ButtonBaseAutomationPeer::GetPattern(muster);
  }
}

void CalendarDayButtonAutomationPeer::Invoke() {
  // This check throws for a disabled cell and must stay first: a disabled blacked-out day then
  // reports an error, while an enabled one returns silently below.
  ElementNotEnabledException::WennInaktiv(&tag_, Aktionsname::Ausloesen);
  if (!tag_.Besitzer() || tag_.IsBlackedOut()) return;
  if (tag_.IsEnabled()) tag_.Betaetige();
}

std::int32_t CalendarDayButtonAutomationPeer::Row() const { return tag_.Zellindex() / 7; }
std::int32_t CalendarDayButtonAutomationPeer::Column() const { return tag_.Zellindex() % 7; }

UIElement* CalendarDayButtonAutomationPeer::ContainingGrid() const {
  const Calendar* k = tag_.Besitzer();
  if (!k) return nullptr;
  const auto bloecke = k->Bloecke();
  const std::int32_t b = tag_.Block();
  // A block number outside the calendar's current blocks gives no grid instead of an access past
  // the end.
  if (b < 0 || static_cast<std::size_t>(b) >= bloecke.size()) return nullptr;
  return bloecke[static_cast<std::size_t>(b)].gitter.get();
}

bool CalendarDayButtonAutomationPeer::IsSelected() const { return tag_.IsSelected(); }

UIElement* CalendarDayButtonAutomationPeer::SelectionContainer() const { return tag_.Besitzer(); }

// The order fixes what a client is told: a disabled cell throws first, a cell without a date ends
// quietly, and a blacked-out day throws with its reason, unlike in Invoke. Callers test for a
// calendar beforehand, so a cell without one never gets here.
Calendar* CalendarDayButtonAutomationPeer::Pruefe(std::string_view aktion) const {
  ElementNotEnabledException::WennInaktiv(&tag_, aktion);
  if (!tag_.HatDatum()) return nullptr;
  if (tag_.IsBlackedOut())
    throw ElementNotEnabledException(
        std::string(aktion) + " ist nicht möglich: " +
        basis::Utf8(Standardtexte::Text(Standardtext::NichtVerfuegbar), basis::Schlecht::Ersetzen) + ".");
  return tag_.Besitzer();
}

void CalendarDayButtonAutomationPeer::Select() {
  // Tested before Pruefe so that a cell without a calendar does nothing, even when it is disabled.
  // The two operations below do the same.
  if (!tag_.Besitzer()) return;
  // The calendar applies its selection mode here and may throw an error of its own, for example
  // when the mode is None.
  if (Calendar* k = Pruefe(Aktionsname::Auswaehlen)) k->PeerWaehle(tag_.Datum());
}

void CalendarDayButtonAutomationPeer::AddToSelection() {
  if (!tag_.Besitzer()) return;
  if (Calendar* k = Pruefe(Aktionsname::ZurAuswahlHinzufuegen)) k->PeerFuegeHinzu(tag_.Datum());
}

void CalendarDayButtonAutomationPeer::RemoveFromSelection() {
  if (!tag_.Besitzer()) return;
  // Because Pruefe runs here too, a blacked-out day is refused on removal just as on selection.
  if (Calendar* k = Pruefe(Aktionsname::AusDerAuswahlEntfernen)) k->PeerEntferne(tag_.Datum());
}

// ---- Month and year cells -----------------------------------------------------------------

CalendarButtonAutomationPeer::CalendarButtonAutomationPeer(CalendarButton* owner)
    : ButtonBaseAutomationPeer(owner), zelle_(*owner) {}

std::u16string CalendarButtonAutomationPeer::GetName() {
  const Calendar* k = zelle_.Besitzer();
  if (!k || !zelle_.HatDatum()) return u"";
  const auto format = k->WirksamesFormat();
  if (k->DisplayMode() == CalendarMode::Year) return format->Formatiere(zelle_.Datum(), format->MonatJahr());
  // Every mode other than Year lands here, so the cell is then named by its year alone.
  return format->Formatiere(zelle_.Datum(), u"yyyy");
}

AutomationZustand CalendarButtonAutomationPeer::GetZustand() {
  const AutomationZustand z = ButtonBaseAutomationPeer::GetZustand() & ~AutomationZustand::Ausgewaehlt;
  return zelle_.HasSelectedDays() ? z | AutomationZustand::Ausgewaehlt : z;
}

std::int32_t CalendarButtonAutomationPeer::GetPositionInSet() { return zelle_.Index() % 4 + 1; }

// Selection is not offered as a pattern on these cells; a client learns of selected days only
// through GetZustand.
IAutomationProvider* CalendarButtonAutomationPeer::GetPattern(PatternInterface muster) {
  switch (muster) {
    case PatternInterface::GridItem: return static_cast<IGridItemProvider*>(this);
    case PatternInterface::TableItem: return static_cast<ITableItemProvider*>(this);
    default: return ButtonBaseAutomationPeer::GetPattern(muster);
  }
}

// The raster is four cells wide: index 6, July in the year view, is row 1 and column 2, and
// position 3 in its set.
std::int32_t CalendarButtonAutomationPeer::Row() const { return zelle_.Index() / 4; }
std::int32_t CalendarButtonAutomationPeer::Column() const { return zelle_.Index() % 4; }

// A calendar has one raster for all these cells, so no block number is needed, unlike for day
// cells.
UIElement* CalendarButtonAutomationPeer::ContainingGrid() const {
  const Calendar* k = zelle_.Besitzer();
  return k ? k->get_Tabelle() : nullptr;
}

}  // namespace varnek::ui
