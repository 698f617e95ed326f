/*
 * Gives text sections value semantics: an equality, a matching hash and a readable text form.
 */
#include "text/TextAbschnitt.h"

#include "basis/Textform.h"

namespace varnek::text {

namespace {
// Text sections carry NaN as their object width, and a plain comparison would make such a section
// unequal even to itself.
bool GleichOderNaN(double a, double b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

bool TextAbschnitt::operator==(const TextAbschnitt& b) const noexcept {
  return Laenge == b.Laenge && Schrift == b.Schrift && GleichOderNaN(Groesse, b.Groesse) && Kennung == b.Kennung &&
         GleichOderNaN(ObjektBreite, b.ObjektBreite) && GleichOderNaN(ObjektHoehe, b.ObjektHoehe);
}

// A face appears only as the word "Schrift", or as an empty string when none is set.
std::string TextAbschnitt::Text() const {
  return basis::Textform("TextAbschnitt")
      .Feld("Laenge", Laenge)
      .Feld("Schrift", Schrift ? std::string("Schrift") : std::string())
      .Feld("Groesse", Groesse)
      .Feld("Kennung", Kennung)
      .Feld("ObjektBreite", ObjektBreite)
      .Feld("ObjektHoehe", ObjektHoehe)
      .Feld("IstObjekt", IstObjekt())
      .Ende();
}

}  // namespace varnek::text

std::size_t std::hash<varnek::text::TextAbschnitt>::operator()(const varnek::text::TextAbschnitt& a) const noexcept {
  // Every NaN hashes alike, matching the equality; so do 0 and -0.
  const auto zahl = [](double d) -> std::size_t {
    if (std::isnan(d)) return 0x7ff8u;
    if (d == 0) return 0;
    return std::hash<double>{}(d);
  };
  std::size_t h = 17;
  // Covers the same six fields as the equality, with the face taken by address there as here. A
  // field added to one must be added to the other.
  for (std::size_t v : {std::hash<std::int32_t>{}(a.Laenge), std::hash<const void*>{}(a.Schrift.get()), zahl(a.Groesse),
                        std::hash<std::int32_t>{}(a.Kennung), zahl(a.ObjektBreite), zahl(a.ObjektHoehe)})
    h = h * 31 + v;
  return h;
}
