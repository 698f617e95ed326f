// Node building: one element and its peer become a node. Every call into a peer is guarded, so
// that one failing control never stops the tree.
#include <cmath>

#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/Beschriftung.h"
#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/controls/editing/SelectableTextBlock.h"
#include "ui/controls/editing/TextBoxBase.h"
#include "ui/core/Anwendung.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

namespace {

// Roles whose missing name Knoten looks up through Beschriftung.
bool Eingabeartig(AutomationRolle r) {
  switch (r) {
    case AutomationRolle::Eingabefeld:
    case AutomationRolle::Schieberegler:
    case AutomationRolle::Kombinationsfeld:
    case AutomationRolle::Drehfeld:
    case AutomationRolle::Kennwortfeld:
    case AutomationRolle::Datumsfeld:
    case AutomationRolle::Suchfeld: return true;
    default: return false;
  }
}

std::int32_t NichtNegativ(std::int32_t x) { return x < 0 ? 0 : x; }

}  // namespace

// Reports a peer's failure once per id: a second failure under an id found in either set is only
// noted. If the application declines the exception it is thrown on, and the id stays unrecorded
// because the insert comes last.
void Barrierebaum::Versagt(std::int32_t id, std::exception_ptr fehler) {
  if (!gemeldet_.contains(id) && !gemeldetNaechst_.contains(id) && !Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
  gemeldetNaechst_.insert(id);
}

// Prefers the stored peer and creates one only when there is none. Null means creation failed and
// the application accepted the error.
AutomationPeer* Barrierebaum::Peer(UIElement& element) {
  if (AutomationPeer* p = element.GespeicherterPeer()) return p;
  try {
    return UIElementAutomationPeer::CreatePeerForElement(&element);
  } catch (...) {
    // Without a peer there is no id, so these failures are remembered by the element's address.
    if (!fehlend_.contains(&element) && !fehlendNaechst_.contains(&element) &&
        !Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    fehlendNaechst_.insert(&element);
    return nullptr;
  }
}

// If the peer fails, the role set on the element itself stands in.
AutomationRolle Barrierebaum::Rolle(AutomationPeer& peer, UIElement& element) {
  return Sicher(
      peer, [&] { return peer.GetRolle(); }, element.Automation().Rolle());
}

// Builds the node from the peer's answers, each with a fallback. The steps depend on each other:
// the password flag governs value and text, and the pattern bits and state must stand before the
// help text can replace a name. A name passed in is used instead of asking the peer.
BarriereKnoten Barrierebaum::Knoten(AutomationPeer& peer, UIElement& element, AutomationRolle rolle,
                                    std::int32_t eltern, std::vector<std::int32_t> kinder, const std::u16string* name) {
  const AutomationDaten& daten = element.Automation();
  BarriereKnoten k;
  k.IstKennwort = Sicher(
      peer, [&] { return peer.IsPassword(); }, false);

  // The probes in this order decide which failure is reported first.
  auto frage = [&]<typename P>(PatternInterface nummer, P*) -> P* {
    IAutomationProvider* p = Sicher(
        peer, [&] { return peer.GetPattern(nummer); }, static_cast<IAutomationProvider*>(nullptr));
    return dynamic_cast<P*>(p);
  };
  auto* umschalten = frage(PatternInterface::Toggle, static_cast<IToggleProvider*>(nullptr));
  auto* klappen = frage(PatternInterface::ExpandCollapse, static_cast<IExpandCollapseProvider*>(nullptr));
  auto* auswahl = frage(PatternInterface::Selection, static_cast<ISelectionProvider*>(nullptr));
  auto* eintrag = frage(PatternInterface::SelectionItem, static_cast<ISelectionItemProvider*>(nullptr));
  auto* wert = frage(PatternInterface::Value, static_cast<IValueProvider*>(nullptr));
  auto* bereich = frage(PatternInterface::RangeValue, static_cast<IRangeValueProvider*>(nullptr));
  auto* text = frage(PatternInterface::Text, static_cast<ITextProvider*>(nullptr));
  auto* bildlauf = frage(PatternInterface::Scroll, static_cast<IScrollProvider*>(nullptr));
  auto* gitter = frage(PatternInterface::Grid, static_cast<IGridProvider*>(nullptr));
  auto* zelle = frage(PatternInterface::GridItem, static_cast<IGridItemProvider*>(nullptr));
  // For these five the presence of the pattern is enough; no value is read from them.
  const bool tabelle = frage(PatternInterface::Table, static_cast<ITableProvider*>(nullptr));
  const bool tabelleneintrag = frage(PatternInterface::TableItem, static_cast<ITableItemProvider*>(nullptr));
  const bool ausloesen = frage(PatternInterface::Invoke, static_cast<IInvokeProvider*>(nullptr));
  const bool inSicht = frage(PatternInterface::ScrollItem, static_cast<IScrollItemProvider*>(nullptr));
  const bool verschieben = frage(PatternInterface::Transform, static_cast<ITransformProvider*>(nullptr));

  using M = BarriereMuster;
  M m = M::Keine;
  auto setze = [&m](bool an, M bit) {
    if (an) m = m | bit;
  };
  // These bits are what Passt tests, so a pattern not entered here blocks its actions for clients.
  setze(ausloesen, M::Ausloesen);
  setze(umschalten, M::Umschalten);
  setze(klappen, M::Klappen);
  setze(auswahl, M::Auswahl);
  setze(eintrag, M::Auswahleintrag);
  setze(wert, M::Wert);
  setze(bereich, M::Bereich);
  setze(text, M::Text);
  setze(bildlauf, M::Bildlauf);
  setze(gitter, M::Gitter);
  setze(zelle, M::Gittereintrag);
  setze(inSicht, M::Bildlaufeintrag);
  setze(tabelle, M::Tabelle);
  setze(tabelleneintrag, M::Tabelleneintrag);
  setze(verschieben, M::Verschieben);
  k.Muster = m;

  k.Name = name ? Begrenze(*name, HoechsteNamenlaenge)
                : Begrenze(Sicher(
                               peer, [&] { return peer.GetName(); }, daten.Name()),
                           HoechsteNamenlaenge);
  k.Hilfetext = Begrenze(Sicher(
                             peer, [&] { return peer.GetHelpText(); }, daten.HelpText()),
                         HoechsteNamenlaenge);
  k.Zustand = Sicher(
      peer, [&] { return peer.GetZustand(); }, daten.Zustand());
  // The label is tried before the help text, so an input field with both takes the label and keeps
  // its help text.
  if (k.Name.empty() && Eingabeartig(rolle)) k.Name = Begrenze(Beschriftung::Von(&element), HoechsteNamenlaenge);
  // An operable control should not stay nameless. A button with no name and the help text "Save"
  // gets the name "Save" and an empty help text, so the words do not appear twice.
  if (k.Name.empty() && !k.Hilfetext.empty() && Bedienbar(k.Muster, k.Zustand)) {
    k.Name = std::move(k.Hilfetext);
    // A moved-from string has an unspecified content, hence the explicit clear.
    k.Hilfetext.clear();
  }
  k.Id = peer.Id();
  k.Eltern = eltern;
  k.Kinder = std::move(kinder);
  k.Rolle = rolle;
  k.Lebendigkeit = Sicher(
      peer, [&] { return peer.GetLiveSetting(); }, daten.LiveSetting());
  // The peer is asked for an orientation only for this role; others stay at None.
  k.Ausrichtung = rolle == AutomationRolle::Teiler
                      ? Sicher(
                            peer, [&] { return peer.GetOrientation(); }, AutomationOrientation::None)
                      : AutomationOrientation::None;
  k.Rechteck = ImFenster(element, {0, 0, element.Lage().Width, element.Lage().Height});
  // A password's value is never requested, so it cannot reach the state that clients read.
  if (wert && !k.IstKennwort)
    k.Wert = Begrenze(Sicher(
                          peer, [&] { return wert->Value(); }, std::u16string()),
                      HoechsteWertlaenge);
  // A failing provider counts as read-only, while a control without the pattern gives false.
  k.WertNurLesen = wert ? Sicher(
                              peer, [&] { return wert->IsReadOnly(); }, true)
                        : false;
  k.Umschaltzustand = umschalten ? Sicher(
                                       peer, [&] { return umschalten->ToggleState(); }, ToggleState::Off)
                                 : ToggleState::Off;
  // LeafNode says that nothing can be expanded. Collapsed is the fallback for a control that has
  // the pattern but fails to answer.
  k.Klappzustand = klappen ? Sicher(
                                 peer, [&] { return klappen->ExpandCollapseState(); }, ExpandCollapseState::Collapsed)
                           : ExpandCollapseState::LeafNode;
  // All six answers share one guard: if one throws, the whole range falls back to its default
  // rather than staying half filled.
  if (bereich)
    k.Bereich = Sicher(
        peer,
        [&] {
          return BarriereBereich{Endlich(bereich->Value()),       Endlich(bereich->Minimum()),
                                 Endlich(bereich->Maximum()),     Endlich(bereich->SmallChange()),
                                 Endlich(bereich->LargeChange()), bereich->IsReadOnly()};
        },
        BarriereBereich{});
  if (bildlauf)
    k.Bildlauf = Sicher(
        peer,
        [&] {
          return BarriereBildlauf{
              Prozent(bildlauf->HorizontalScrollPercent()), Prozent(bildlauf->VerticalScrollPercent()),
              Prozent(bildlauf->HorizontalViewSize()),      Prozent(bildlauf->VerticalViewSize()),
              bildlauf->HorizontallyScrollable(),           bildlauf->VerticallyScrollable()};
        },
        BarriereBildlauf{});
  // For a password even the length, selection and caret stay out of the node.
  if (text && !k.IstKennwort)
    k.Text = Sicher(
        peer, [&] { return LiesText(element, *text); }, BarriereText{});
  // The peers give no level.
  k.Ebene = 0;
  k.PositionImSatz = NichtNegativ(Sicher(
      peer, [&] { return peer.GetPositionInSet(); }, 0));
  k.SatzGroesse = NichtNegativ(Sicher(
      peer, [&] { return peer.GetSizeOfSet(); }, 0));
  if (zelle) {
    // Row 0 is a real row, so an unknown position is -1, and other negative answers are brought to
    // it.
    k.Zeile = Sicher(
        peer, [&] { return zelle->Row(); }, -1);
    k.Spalte = Sicher(
        peer, [&] { return zelle->Column(); }, -1);
    if (k.Zeile < 0) k.Zeile = -1;
    if (k.Spalte < 0) k.Spalte = -1;
    k.Gitter = Sicher(
        peer,
        [&] {
          // The grid is named by the id of its stored peer. No peer is created here, and 0 stands
          // for a grid that is absent or has none.
          const UIElement* g = zelle->ContainingGrid();
          const AutomationPeer* p = g ? g->GespeicherterPeer() : nullptr;
          return p ? p->Id() : 0;
        },
        0);
  }
  if (gitter) {
    k.Zeilenzahl = NichtNegativ(Sicher(
        peer, [&] { return gitter->RowCount(); }, 0));
    k.Spaltenzahl = NichtNegativ(Sicher(
        peer, [&] { return gitter->ColumnCount(); }, 0));
  }
  if (auswahl) {
    k.MehrfachAuswahl = Sicher(
        peer, [&] { return auswahl->CanSelectMultiple(); }, false);
    k.AuswahlNoetig = Sicher(
        peer, [&] { return auswahl->IsSelectionRequired(); }, false);
    // Ids are copied out because the state outlives this call and is read on other threads, where
    // the elements must not be touched.
    k.Auswahl = Sicher(
        peer, [&] { return Kennungen(auswahl->GetSelection()); }, std::vector<std::int32_t>{});
  }
  if (eintrag)
    k.Auswahlbehaelter = Sicher(
        peer,
        [&] {
          // Same rule as for the grid: the id of an existing peer, or 0.
          const UIElement* b = eintrag->SelectionContainer();
          const AutomationPeer* p = b ? b->GespeicherterPeer() : nullptr;
          return p ? p->Id() : 0;
        },
        0);
  return k;
}

// Reads lengths, selection and caret for the two known text elements. Others return early with the
// caret fields at their defaults.
BarriereText Barrierebaum::LiesText(UIElement& element, ITextProvider& text) {
  BarriereText t;
  Rect zeichen{};
  if (auto* block = dynamic_cast<SelectableTextBlock*>(&element)) {
    t.Laenge = text.TextLength();
    t.AuswahlAnfang = text.SelectionStart();
    t.AuswahlLaenge = text.SelectionLength();
    t.Caret = block->SelectionEnd();
    // The rectangle is that of the character before the caret: caret 5 asks for index 4, while 0
    // and 1 both ask for index 0, so the index is never negative.
    zeichen = block->ZeichenRechteck(t.Caret > 1 ? t.Caret - 1 : 0);
  } else if (auto* box = dynamic_cast<TextBoxBase*>(&element)) {
    t.Laenge = text.TextLength();
    // Selection start and caret come from the box's buffer, not from the pattern.
    t.AuswahlAnfang = box->Puffer().AuswahlAnfang();
    t.AuswahlLaenge = box->SelectionLength();
    t.Caret = box->Puffer().Caret();
    zeichen = box->ZeichenRechteck(t.Caret > 1 ? t.Caret - 1 : 0);
  } else {
    // A text pattern of another element knows no caret.
    t.Laenge = text.TextLength();
    t.AuswahlAnfang = text.SelectionStart();
    t.AuswahlLaenge = text.SelectionLength();
    return t;
  }
  t.CaretRechteck = ImFenster(element, zeichen);
  return t;
}

// Keeps the order of the selection. The limit counts the elements looked at, and those without a
// peer are skipped, so fewer ids than the limit may come back.
std::vector<std::int32_t> Barrierebaum::Kennungen(std::span<UIElement* const> elemente) const {
  const std::size_t n = elemente.size() < HoechsteAuswahl ? elemente.size() : HoechsteAuswahl;
  std::vector<std::int32_t> ids;
  ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (const UIElement* e = elemente[i])
      if (const AutomationPeer* p = e->GespeicherterPeer()) ids.push_back(p->Id());
  return ids;
}

// Shortens to at most grenze UTF-16 units, the ellipsis included: 15 units with a limit of 10
// become 9 plus the ellipsis. Text that fits is returned unchanged.
std::u16string Barrierebaum::Begrenze(std::u16string_view text, std::int32_t grenze) {
  if (grenze < 0) grenze = 0;
  const auto g = static_cast<std::size_t>(grenze);
  if (text.size() <= g) return std::u16string(text);
  // Limits 0 and 1 give an empty string and a lone ellipsis. Past this point at least one unit is
  // kept, which the index below needs.
  if (g < 2) return std::u16string(u"\u2026").substr(0, g);
  std::size_t behalten = g - 1;
  // A cut after a high surrogate would leave half a character. With a limit of 10 and such a unit
  // at index 8, only 8 units are kept.
  if (text[behalten - 1] >= 0xD800 && text[behalten - 1] <= 0xDBFF) --behalten;
  std::u16string s(text.substr(0, behalten));
  s += u'\u2026';
  return s;
}

// NaN would also differ from itself in a comparison of two states; 0 does not.
double Barrierebaum::Endlich(double x) noexcept { return std::isfinite(x) ? x : 0; }

// Answers -1 for NaN, infinity and anything below -1, and holds larger values at 100: 130 gives
// 100, while -0.5 passes unchanged.
double Barrierebaum::Prozent(double x) noexcept {
  if (!std::isfinite(x) || x < -1) return -1;
  return x > 100 ? 100 : x;
}

bool Barrierebaum::Bedienbar(BarriereMuster muster, AutomationZustand zustand) noexcept {
  // The mask 0x02FF covers bits 0 to 7 and bit 9. A node whose only pattern lies elsewhere, such
  // as bit 8, counts as operable only if it can take the focus.
  constexpr auto bedienbar = static_cast<std::uint16_t>(0x00FF | 0x0200);
  return (static_cast<std::uint16_t>(muster) & bedienbar) != 0 || Hat(zustand, AutomationZustand::Fokussierbar);
}

// Maps a rectangle from the element's own coordinates to those of the root.
Rect Barrierebaum::ImFenster(const Visual& element, const Rect& r) {
  // An all-zero rectangle means no place. Transformed, it could become a point somewhere in the
  // window, so it stays empty.
  if (r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0) return {};
  const Rect t = Visual::Transformiere(r, element.LokalZuWurzel());
  // A degenerate transform can yield NaN or infinity; clients then get an empty rectangle.
  if (!std::isfinite(t.X) || !std::isfinite(t.Y) || !std::isfinite(t.Width) || !std::isfinite(t.Height)) return {};
  return t;
}

}  // namespace varnek::ui
