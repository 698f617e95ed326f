/*
 * Turns the bytes of a curve tag, or a plain table, into an IccToneCurve and evaluates it. The
 * parsers check sizes and parameters up front and set kind_ together with the member that kind
 * uses, so Evaluate can dispatch on kind_ and index without checks of its own. It clamps its input
 * first and replaces non-finite results last; the two helpers behind it rely on the clamped input.
 */
#include "imaging/other/IccToneCurve.h"

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "imaging/other/IccProfile.h"

namespace varnek::imaging {

namespace {

using basis::DatenFehler;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t pos) {
  return static_cast<std::uint16_t>(b[pos] << 8 | b[pos + 1]);
}

double Einheit(double x) {
  // Written as a negation so that NaN, for which x > 0 is false, also lands at 0.
  if (!(x > 0)) return 0;
  return x > 1 ? 1 : x;
}

// A negative base would give NaN for fractional exponents; the curve continues at 0 there.
double Potenz(double basis, double exponent) { return std::pow(basis > 0 ? basis : 0.0, exponent); }

}  // namespace

IccToneCurve IccToneCurve::Parse(std::span<const std::uint8_t> tag) {
  if (tag.size() < 8) throw DatenFehler("Tonwertkurve: der Tag ist zu kurz fuer eine Typ-Signatur.");
  const std::string typ = IccProfile::Ascii(tag, 0, 4);
  if (typ == "curv") return ParseCurve(tag);
  if (typ == "para") return ParseParametric(tag);
  throw DatenFehler("Tonwertkurve: unbekannter Typ '" + typ + "'.");
}

IccToneCurve IccToneCurve::ParseCurve(std::span<const std::uint8_t> tag) {
  if (tag.size() < 12) throw DatenFehler("curv: der Tag ist zu kurz fuer die Anzahl.");
  const std::uint32_t anzahl = IccProfile::ReadUInt32(tag, 8);
  IccToneCurve k;
  // No entries mean the identity, which is what a default-constructed curve already is.
  if (anzahl == 0) return k;
  if (anzahl == 1) {
    if (tag.size() < 14) throw DatenFehler("curv: der Gamma-Wert fehlt.");
    k.kind_ = IccToneCurveKind::Gamma;
    k.gamma_ = U16(tag, 12) / 256.0;
    return k;
  }
  // Needs 64 bits: in 32 bits a count of 0x80000000 would wrap to 0 and pass. Checking before the
  // resize also keeps a damaged count from causing a huge allocation.
  if (12 + 2 * std::uint64_t(anzahl) > tag.size())
    throw DatenFehler("curv: die Tabelle mit " + std::to_string(anzahl) + " Eintraegen reicht ueber den Tag hinaus.");
  k.kind_ = IccToneCurveKind::Table;
  k.table_.resize(anzahl);
  for (std::size_t i = 0; i < anzahl; ++i) k.table_[i] = U16(tag, 12 + 2 * i);
  return k;
}

IccToneCurve IccToneCurve::ParseParametric(std::span<const std::uint8_t> tag) {
  if (tag.size() < 12) throw DatenFehler("para: der Tag ist zu kurz fuer den Funktionstyp.");
  // Indexed by function type. The counts are all different, and EvaluateParametric recognises the
  // type by them.
  static constexpr int kAnzahl[] = {1, 3, 4, 5, 7};
  const std::uint16_t typ = U16(tag, 8);
  if (typ > 4) throw DatenFehler("para: unbekannter Funktionstyp " + std::to_string(typ) + ".");
  const int anzahl = kAnzahl[typ];
  if (12 + 4 * std::size_t(anzahl) > tag.size())
    throw DatenFehler("para: Funktionstyp " + std::to_string(typ) + " braucht " + std::to_string(anzahl) +
                      " Parameter, der Tag ist zu kurz.");
  IccToneCurve k;
  k.kind_ = IccToneCurveKind::Parametric;
  for (int i = 0; i < anzahl; ++i) k.parameters_.push_back(IccProfile::ReadS15Fixed16(tag, 12 + 4 * i));
  if (k.parameters_[0] == 0) throw DatenFehler("para: der Exponent g ist null.");
  // Types 1 and 2 divide by a to find where the power segment begins; the others do not.
  if ((typ == 1 || typ == 2) && k.parameters_[1] == 0) throw DatenFehler("para: der Koeffizient a ist null.");
  return k;
}

IccToneCurve IccToneCurve::FromTable(std::span<const std::uint16_t> table) {
  if (table.empty()) throw basis::ArgumentFehler("Die Tabelle darf nicht leer sein.", "table");
  IccToneCurve k;
  // The single value is not used. The result evaluates like Identity but differs in kind_, so the
  // two compare unequal.
  if (table.size() == 1) {
    k.kind_ = IccToneCurveKind::Gamma;
    k.gamma_ = 1.0;
    return k;
  }
  k.kind_ = IccToneCurveKind::Table;
  k.table_.assign(table.begin(), table.end());
  return k;
}

double IccToneCurve::Evaluate(double x) const noexcept {
  x = Einheit(x);
  double y = x;
  switch (kind_) {
    case IccToneCurveKind::Identity: break;
    case IccToneCurveKind::Gamma: y = gamma_ == 1.0 ? x : std::pow(x, gamma_); break;
    case IccToneCurveKind::Table: y = EvaluateTable(x); break;
    case IccToneCurveKind::Parametric: y = EvaluateParametric(x); break;
  }
  // Degenerate parameters (a negative exponent at 0, an overflow) end at 0, never at NaN or ∞.
  return std::isfinite(y) ? y : 0.0;
}

double IccToneCurve::EvaluateTable(double x) const noexcept {
  const std::size_t letzter = table_.size() - 1;
  // With three entries, x = 0.75 gives t = 1.5, i = 1 and f = 0.5, the midpoint of entries 1 and
  // 2.
  const double t = static_cast<double>(letzter) * x;
  const auto i = static_cast<std::size_t>(t);  // t >= 0: truncation is floor
  if (i < letzter) {
    const double f = t - static_cast<double>(i);
    return (table_[i] + (table_[i + 1] - double(table_[i])) * f) / 65535.0;
  }
  // Reached at x = 1, where there is no entry i + 1 to interpolate with.
  return table_[letzter] / 65535.0;
}

double IccToneCurve::EvaluateParametric(double x) const noexcept {
  const std::vector<double>& p = parameters_;
  const double g = p[0];
  // The parameters stand in tag order: g, a, b, c, d, e, f, as far as the type has them.
  switch (p.size()) {
    case 1: return g == 1.0 ? x : std::pow(x, g);
    // The power segment starts at the zero of a * x + b: a = 2 and b = -1 give 0 below x = 0.5,
    // and 0.5 to the power g at x = 0.75.
    case 3: return x >= -p[2] / p[1] ? Potenz(p[1] * x + p[2], g) : 0.0;
    case 4: return x >= -p[2] / p[1] ? Potenz(p[1] * x + p[2], g) + p[3] : p[3];
    // Here the break is the stored d, with a straight line below it.
    case 5: return x >= p[4] ? Potenz(p[1] * x + p[2], g) : p[3] * x;
    default: return x >= p[4] ? Potenz(p[1] * x + p[2], g) + p[5] : p[3] * x + p[6];
  }
}

}  // namespace varnek::imaging
