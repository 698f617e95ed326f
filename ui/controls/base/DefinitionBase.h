#pragma once
// Row and column definitions of a grid. A definition belongs to one grid at most; its minimum
// and maximum are checked as an element's MinWidth and MaxWidth are, so no undefined bound
// reaches the track sizing.
#include <cmath>
#include <memory>

#include "ui/controls/base/GridLength.h"

namespace varnek::ui {

class Grid;

class DefinitionBase {
public:
  virtual ~DefinitionBase() = default;

  Grid* Besitzer() const noexcept { return besitzer_; }
  double Minimum() const noexcept { return min_; }
  double Maximum() const noexcept { return max_; }
  double Tatsaechlich() const noexcept { return tatsaechlich_; }
  double Offset() const noexcept { return offset_; }
  const GridLength& Laenge() const noexcept { return laenge_; }

  void Setze(const GridLength& laenge);
  void SetzeMinimum(double wert);
  void SetzeMaximum(double wert);
  // A splitter shows a new size at once; the next layout pass writes its own.
  void SetzeTatsaechlich(double wert) noexcept { tatsaechlich_ = std::isfinite(wert) && wert > 0 ? wert : 0; }

protected:
  explicit DefinitionBase(const char* art) noexcept : art_(art) {}

private:
  friend class Achse;
  friend class DefinitionListe;
  void Aendere();
  void Lehne(double wert, const char* eigenschaft) const;

  const char* art_;
  Grid* besitzer_ = nullptr;
  double min_ = 0;
  double max_ = INFINITY;
  double tatsaechlich_ = 0;
  double offset_ = 0;
  GridLength laenge_ = GridLength::Star(1);
};

class RowDefinition : public DefinitionBase {
public:
  RowDefinition() noexcept : DefinitionBase("RowDefinition") {}
  explicit RowDefinition(const GridLength& hoehe) : RowDefinition() { Setze(hoehe); }

  const GridLength& Height() const noexcept { return Laenge(); }
  void SetHeight(const GridLength& v) { Setze(v); }
  double MinHeight() const noexcept { return Minimum(); }
  void SetMinHeight(double v) { SetzeMinimum(v); }
  double MaxHeight() const noexcept { return Maximum(); }
  void SetMaxHeight(double v) { SetzeMaximum(v); }
  double ActualHeight() const noexcept { return Tatsaechlich(); }
};

class ColumnDefinition : public DefinitionBase {
public:
  ColumnDefinition() noexcept : DefinitionBase("ColumnDefinition") {}
  explicit ColumnDefinition(const GridLength& breite) : ColumnDefinition() { Setze(breite); }

  const GridLength& Width() const noexcept { return Laenge(); }
  void SetWidth(const GridLength& v) { Setze(v); }
  double MinWidth() const noexcept { return Minimum(); }
  void SetMinWidth(double v) { SetzeMinimum(v); }
  double MaxWidth() const noexcept { return Maximum(); }
  void SetMaxWidth(double v) { SetzeMaximum(v); }
  double ActualWidth() const noexcept { return Tatsaechlich(); }
};

}  // namespace varnek::ui
