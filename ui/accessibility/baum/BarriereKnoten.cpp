/*
 * Supplies the tree's plain records with text forms, hashes and comparisons, and derives two facts
 * from nodes: a splitter's orientation and the groups in which two nodes differ. Unterschiede
 * builds on the equality operators of the nested records, so a field left out there goes unnoticed
 * as a change. Each hash must cover no more than its equality compares, so that equal records hash
 * alike. Enum values without a name print as numbers.
 */
#include "ui/accessibility/baum/BarriereKnoten.h"

#include <functional>
#include <string_view>

#include "basis/Textform.h"

namespace varnek::ui {

namespace {

// Indexed by the enum value, so the order must follow BarriereEreignisArt: entry 3 is
// EigenschaftGeaendert.
constexpr std::string_view kArten[] = {"Neuaufbau",      "KinderGeaendert", "Entfernt", "EigenschaftGeaendert",
                                       "FokusGeaendert", "LiveGeaendert",   "Meldung"};
// Entry i names the bit 1 << i: Wert has the value 16 and stands at index 4. Keine has no bit and
// so no entry.
constexpr std::string_view kEigenschaften[] = {"Rolle",      "Name",    "Hilfetext", "Zustand",  "Wert",
                                               "Umschalten", "Klappen", "Bereich",   "Bildlauf", "Text",
                                               "Rechteck",   "Satz",    "Auswahl"};

// Widening to 64 bits lets ids, lengths and enum values share one hash function.
std::size_t HashZahl(std::int64_t z) { return std::hash<std::int64_t>{}(z); }

}  // namespace

std::string Text(BarriereEreignisArt art) {
  const auto i = static_cast<std::size_t>(art);
  // A value past the table, such as 9, prints as "9" instead of reading beyond its end.
  return i < std::size(kArten) ? std::string(kArten[i]) : std::to_string(i);
}

// Names appear in bit order, whatever order the flags were joined in: 18 gives "Name, Wert".
std::string Text(BarriereEigenschaft eigenschaften) {
  const auto bits = static_cast<std::uint16_t>(eigenschaften);
  if (bits == 0) return "Keine";
  std::string s;
  std::uint16_t bekannt = 0;
  for (std::size_t i = 0; i < std::size(kEigenschaften); ++i) {
    if (!(bits & (1u << i))) continue;
    // Remembers the named bits so that the remainder can be cut out below: 8194 gives "Name" and a
    // rest of 8192, hence "Name, 8192".
    bekannt |= static_cast<std::uint16_t>(1u << i);
    if (!s.empty()) s += ", ";
    s += kEigenschaften[i];
  }
  // Bits without a name keep their number, so that nothing is hidden.
  if (const std::uint16_t rest = bits & static_cast<std::uint16_t>(~bekannt)) {
    if (!s.empty()) s += ", ";
    s += std::to_string(rest);
  }
  return s;
}

std::string Text(AutomationLiveSetting dringlichkeit) {
  const auto namen = Namen(dringlichkeit);
  const auto i = static_cast<std::size_t>(dringlichkeit);
  // The bound comes from the name list itself, so a value outside it falls back to its number.
  return i < namen.size() ? std::string(namen[i]) : std::to_string(i);
}

// Plain == would make a NaN differ from itself, and Unterschiede would then report Bereich for an
// unchanged node; hence GleichOderNaN for the doubles.
bool BarriereBereich::operator==(const BarriereBereich& o) const {
  return GleichOderNaN(Wert, o.Wert) && GleichOderNaN(Minimum, o.Minimum) && GleichOderNaN(Maximum, o.Maximum) &&
         GleichOderNaN(KleinerSchritt, o.KleinerSchritt) && GleichOderNaN(GrosserSchritt, o.GrosserSchritt) &&
         NurLesen == o.NurLesen;
}

// Takes the same six fields as operator==. A field added to one belongs in the other too, and
// HashDouble has to agree with GleichOderNaN on which values count as equal.
std::size_t BarriereBereich::Hash() const {
  std::size_t h = HashDouble(Wert);
  h = HashVerbinde(h, HashDouble(Minimum));
  h = HashVerbinde(h, HashDouble(Maximum));
  h = HashVerbinde(h, HashDouble(KleinerSchritt));
  h = HashVerbinde(h, HashDouble(GrosserSchritt));
  return HashVerbinde(h, NurLesen);
}

std::string BarriereBereich::Text() const {
  return basis::Textform("BarriereBereich")
      .Feld("Wert", Wert)
      .Feld("Minimum", Minimum)
      .Feld("Maximum", Maximum)
      .Feld("KleinerSchritt", KleinerSchritt)
      .Feld("GrosserSchritt", GrosserSchritt)
      .Feld("NurLesen", NurLesen)
      .Ende();
}

// The two direction flags count as well, so a switch of RolltWaagrecht alone is a difference even
// when the percentages stay.
bool BarriereBildlauf::operator==(const BarriereBildlauf& o) const {
  return GleichOderNaN(Waagrecht, o.Waagrecht) && GleichOderNaN(Senkrecht, o.Senkrecht) &&
         GleichOderNaN(SichtWaagrecht, o.SichtWaagrecht) && GleichOderNaN(SichtSenkrecht, o.SichtSenkrecht) &&
         RolltWaagrecht == o.RolltWaagrecht && RolltSenkrecht == o.RolltSenkrecht;
}

std::size_t BarriereBildlauf::Hash() const {
  std::size_t h = HashDouble(Waagrecht);
  h = HashVerbinde(h, HashDouble(Senkrecht));
  h = HashVerbinde(h, HashDouble(SichtWaagrecht));
  h = HashVerbinde(h, HashDouble(SichtSenkrecht));
  h = HashVerbinde(h, RolltWaagrecht);
  return HashVerbinde(h, RolltSenkrecht);
}

std::string BarriereBildlauf::Text() const {
  return basis::Textform("BarriereBildlauf")
      .Feld("Waagrecht", Waagrecht)
      .Feld("Senkrecht", Senkrecht)
      .Feld("SichtWaagrecht", SichtWaagrecht)
      .Feld("SichtSenkrecht", SichtSenkrecht)
      .Feld("RolltWaagrecht", RolltWaagrecht)
      .Feld("RolltSenkrecht", RolltSenkrecht)
      .Ende();
}

// Equality is defaulted in the header and compares all five fields, the caret rectangle included;
// the hash follows it.
std::size_t BarriereText::Hash() const {
  std::size_t h = HashZahl(Laenge);
  h = HashVerbinde(h, HashZahl(AuswahlAnfang));
  h = HashVerbinde(h, HashZahl(AuswahlLaenge));
  h = HashVerbinde(h, HashZahl(Caret));
  return HashVerbinde(h, CaretRechteck.Hash());
}

std::string BarriereText::Text() const {
  return basis::Textform("BarriereText")
      .Feld("Laenge", Laenge)
      .Feld("AuswahlAnfang", AuswahlAnfang)
      .Feld("AuswahlLaenge", AuswahlLaenge)
      .Feld("Caret", Caret)
      .Feld("CaretRechteck", CaretRechteck)
      .Ende();
}

std::size_t BarriereEreignis::Hash() const {
  // An absent text has no string to hash and starts from a fixed value. Equality likewise keeps an
  // absent text apart from any present one.
  std::size_t h = Text ? std::hash<std::u16string>{}(*Text) : 0x51u;
  h = HashVerbinde(h, HashZahl(Id));
  h = HashVerbinde(h, HashZahl(static_cast<std::int64_t>(Eigenschaften)));
  h = HashVerbinde(h, HashZahl(static_cast<std::int64_t>(Art)));
  return HashVerbinde(h, HashZahl(static_cast<std::int64_t>(Dringlichkeit)));
}

// The enum fields pass through the overloads above, so the form shows their names rather than
// numbers.
std::string Text(const BarriereEreignis& e) {
  return basis::Textform("BarriereEreignis")
      .Feld("Text", e.Text)
      .Feld("Id", e.Id)
      .Feld("Eigenschaften", Text(e.Eigenschaften))
      .Feld("Art", Text(e.Art))
      .Feld("Dringlichkeit", Text(e.Dringlichkeit))
      .Ende();
}

// Tries the stored orientation first and the shape second. A 4 by 200 splitter reads as Vertical,
// 200 by 4 as Horizontal, and a square as Vertical because of the <=.
AutomationOrientation BarriereKnoten::TeilerAusrichtung() const noexcept {
  if (Rolle != AutomationRolle::Teiler) return AutomationOrientation::None;
  if (Ausrichtung != AutomationOrientation::None) return Ausrichtung;
  // A side of zero, a negative one or NaN fails this test, so a splitter without a usable area
  // yields None instead of a guess.
  if (Rechteck.Width > 0 && Rechteck.Height > 0)
    return Rechteck.Width <= Rechteck.Height ? AutomationOrientation::Vertical : AutomationOrientation::Horizontal;
  return AutomationOrientation::None;
}

// Symmetric in a and b, and Keine when no group differs. Id and Eltern are not compared either, so
// a node moved to another parent shows no difference here by that alone.
BarriereEigenschaft BarriereKnoten::Unterschiede(const BarriereKnoten& a, const BarriereKnoten& b) {
  using E = BarriereEigenschaft;
  E e = E::Keine;
  if (a.Rolle != b.Rolle) e = e | E::Rolle;
  if (a.Name != b.Name) e = e | E::Name;
  if (a.Hilfetext != b.Hilfetext) e = e | E::Hilfetext;
  // Zustand also gathers fields that have no group of their own: password flag, patterns,
  // orientation and live setting.
  if (a.Zustand != b.Zustand || a.IstKennwort != b.IstKennwort || a.Muster != b.Muster ||
      a.Ausrichtung != b.Ausrichtung || a.Lebendigkeit != b.Lebendigkeit)
    e = e | E::Zustand;
  // Becoming read-only counts as a change of Wert even if the text stays the same.
  if (a.Wert != b.Wert || a.WertNurLesen != b.WertNurLesen) e = e | E::Wert;
  if (a.Umschaltzustand != b.Umschaltzustand) e = e | E::Umschalten;
  if (a.Klappzustand != b.Klappzustand) e = e | E::Klappen;
  if (!(a.Bereich == b.Bereich)) e = e | E::Bereich;
  if (!(a.Bildlauf == b.Bildlauf)) e = e | E::Bildlauf;
  if (!(a.Text == b.Text)) e = e | E::Text;
  // Kept as its own bit, so a node that merely moved can be told from one whose content changed.
  if (!(a.Rechteck == b.Rechteck)) e = e | E::Rechteck;
  // Satz covers the place in a set and in a grid alike, so a changed row or column count reports
  // it too.
  if (a.Ebene != b.Ebene || a.PositionImSatz != b.PositionImSatz || a.SatzGroesse != b.SatzGroesse ||
      a.Zeile != b.Zeile || a.Spalte != b.Spalte || a.Gitter != b.Gitter || a.Zeilenzahl != b.Zeilenzahl ||
      a.Spaltenzahl != b.Spaltenzahl)
    e = e | E::Satz;
  // The selected ids are compared in order: {3, 4} and {4, 3} count as different.
  if (a.Auswahl != b.Auswahl || a.MehrfachAuswahl != b.MehrfachAuswahl || a.AuswahlNoetig != b.AuswahlNoetig ||
      a.Auswahlbehaelter != b.Auswahlbehaelter)
    e = e | E::Auswahl;
  return e;
}

}  // namespace varnek::ui
