#pragma once
// The element that lays out and draws the text of one text box: selection, composition
// underline, spelling marks, and the caret stroke as its only child. The layout is made again
// only when text object, face, size, width, alignment or direction changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "text/TextAbschnitt.h"
#include "text/TextLayout.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::text {
class Schrift;
}

namespace varnek::ui {

class PathGeometry;
class TextBoxBase;

class TextAnsicht : public FrameworkElement {
public:
  VARNEK_TYP(TextAnsicht, FrameworkElement)

  // The caret: a filled rectangle that never takes pointer input.
  class CaretStrich : public FrameworkElement {
  public:
    VARNEK_TYP(CaretStrich, FrameworkElement)
    const std::shared_ptr<const Brush>& Pinsel() const noexcept { return pinsel_; }
    void SetzePinsel(std::shared_ptr<const Brush> pinsel);

  protected:
    void OnRender(DrawingContext& kontext) override;
    bool HitTestCore(Point) override { return false; }

  private:
    std::shared_ptr<const Brush> pinsel_;
  };

  explicit TextAnsicht(TextBoxBase& besitzer);

  TextBoxBase& Besitzer() const noexcept { return *besitzer_; }
  CaretStrich& Caret() const noexcept { return *caret_; }
  // Formats for a width constraint (NaN: none stored yet); the cached layout when nothing changed.
  std::shared_ptr<const text::TextLayout> Setze(double breite);
  std::shared_ptr<const text::TextLayout> AktuellesLayout();
  const std::shared_ptr<const text::TextLayout>& Layout() const noexcept { return layout_; }
  double Breitengrenze() const noexcept { return breite_; }
  // One unit wide, centred on the caret position, never left of 0; empty without a layout.
  Rect CaretBei(std::int32_t index);
  double ZeilenHoehe() const;
  bool LinksBuendig(text::TextAusrichtung ausrichtung) const;
  // Drops the drawn marks so that the next drawing makes them anew.
  void Neuzeichnen();

protected:
  void OnRender(DrawingContext& kontext) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  bool BleibtUngespiegelt() const override { return true; }
  void SchreibrichtungGeaendert(ui::FlowDirection, ui::FlowDirection) override;

private:
  std::shared_ptr<const PathGeometry> AuswahlFlaeche(const std::shared_ptr<const text::TextLayout>& layout);
  void ZeichneMarken(DrawingContext& kontext, const text::TextLayout& layout);

  std::shared_ptr<CaretStrich> caret_;
  std::vector<Rect> auswahlRechtecke_;
  std::vector<Rect> markenRechtecke_;
  TextBoxBase* besitzer_;
  std::shared_ptr<const text::TextLayout> layout_;
  TextBlock::Textzeiger text_;
  std::shared_ptr<const text::Schrift> schrift_;
  double groesse_ = 0;
  double breite_;
  text::TextAusrichtung ausrichtung_ = text::TextAusrichtung::Anfang;
  bool rechtsNachLinks_ = false;
  std::shared_ptr<const text::TextLayout> auswahlLayout_;
  std::int32_t auswahlAnfang_ = -1;
  std::int32_t auswahlEnde_ = -1;
  std::shared_ptr<const PathGeometry> auswahlFlaeche_;
};

}  // namespace varnek::ui
