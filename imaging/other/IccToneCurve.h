#pragma once
// A one-dimensional curve of an ICC profile ('curv', 'para' or a table of a lut tag) on [0, 1].
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

enum class IccToneCurveKind : std::uint8_t {
  Identity = 0,
  Gamma = 1,
  Table = 2,
  Parametric = 3,
};

class IccToneCurve {
public:
  // DatenFehler for damaged or unknown curve tags.
  static IccToneCurve Parse(std::span<const std::uint8_t> tag);
  // One entry gives the exponent 1, more a table; ArgumentFehler for an empty table.
  static IccToneCurve FromTable(std::span<const std::uint16_t> table);

  IccToneCurveKind Kind() const noexcept { return kind_; }
  double Gamma() const noexcept { return gamma_; }
  const std::vector<std::uint16_t>& Table() const noexcept { return table_; }
  const std::vector<double>& Parameters() const noexcept { return parameters_; }

  // x is clamped to [0, 1] first (NaN counts as 0); the result is not clamped, but finite.
  double Evaluate(double x) const noexcept;

  bool operator==(const IccToneCurve&) const = default;

private:
  static IccToneCurve ParseCurve(std::span<const std::uint8_t> tag);
  static IccToneCurve ParseParametric(std::span<const std::uint8_t> tag);
  double EvaluateTable(double x) const noexcept;
  double EvaluateParametric(double x) const noexcept;

  IccToneCurveKind kind_ = IccToneCurveKind::Identity;
  double gamma_ = 1.0;
  std::vector<std::uint16_t> table_;
  std::vector<double> parameters_;
};

}  // namespace varnek::imaging
