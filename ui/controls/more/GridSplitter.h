/*
 * Turns drags, arrow keys and range requests into new lengths for two definitions of the grid.
 * Ermittle describes the split in a ResizeRecord, which the private helpers take by const
 * reference. A drag runs through static handlers for start, move and end, and its state lives
 * between those calls in record_, versatz_, aktiv_, vorschaumodus_ and vorschau_. While a drag is
 * running SetzeBereich refuses to move the split, so the two paths don't rewrite the same lengths
 * at once. Release keeps the result, and Escape puts the old lengths back.
 */
#pragma once
// A thumb in a grid cell that moves the boundary between two neighbouring rows or columns by
// rewriting their lengths, live or through a preview bar in the overlay layer, by drag, arrow
// keys or as a range for accessibility.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/Grid.h"
#include "ui/controls/more/Thumb.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/theme/Style.h"

namespace varnek::ui {

// Auto leaves the axis to alignment and size: a splitter stretched across and aligned to the
// bottom moves rows, and one stretched both ways in a cell 5 wide and 100 high moves columns. A
// new enumerator also needs an entry in Namen and a higher bound in the property's check.
enum class GridResizeDirection : std::uint8_t { Auto = 0, Columns = 1, Rows = 2 };
// BasedOnAlignment picks the pair from the alignment along the axis: right-aligned in column 0 the
// splitter moves columns 0 and 1, stretched in column 1 it moves 0 and 2.
enum class GridResizeBehavior : std::uint8_t {
  BasedOnAlignment = 0,
  CurrentAndNext = 1,
  PreviousAndCurrent = 2,
  PreviousAndNext = 3
};

// The unnamed parameter serves to select the overload. The position of a name equals the value of
// its enumerator, so the order must follow the enum; the array is static, so the returned span
// stays valid.
inline std::span<const std::string_view> Namen(GridResizeDirection) {
  static constexpr std::string_view namen[] = {"Auto", "Columns", "Rows"};
  return namen;
}
inline std::span<const std::string_view> Namen(GridResizeBehavior) {
  static constexpr std::string_view namen[] = {"BasedOnAlignment", "CurrentAndNext", "PreviousAndCurrent",
                                               "PreviousAndNext"};
  return namen;
}

class GridSplitter : public Thumb {
public:
  VARNEK_TYP(GridSplitter, Thumb)

  enum class SplitMode : std::uint8_t { Proportional = 0, ResizeFirst = 1, ResizeSecond = 2 };

  // Describes one split, with the two definitions, their sizes and the limits of a move. A default
  // record names no grid and no definitions.
  struct ResizeRecord {
    // Not owned, unlike the definitions below, so the record does not keep the grid alive.
    Grid* grid = nullptr;
    // Held, so that a record outliving its grid's definitions never points into freed memory.
    std::shared_ptr<DefinitionBase> first;
    std::shared_ptr<DefinitionBase> second;
    double size1 = 0;
    double size2 = 0;
    double minDelta = 0;
    double maxDelta = 0;
    double cap = 0;
    bool columns = true;
    SplitMode mode = SplitMode::Proportional;
    // Full GridLength values rather than sizes in pixels, so the unit is kept with the number.
    GridLength length1;
    GridLength length2;
  };

  // The bar shown during a preview drag, as the child of the overlay entry. It gets the splitter's
  // size and takes no part in hit testing.
  class Vorschauleiste : public Control {
  public:
    VARNEK_TYP(Vorschauleiste, Control)
    Vorschauleiste();

  protected:
    std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  };

  class VorschauEintrag : public OverlayEintrag {
  public:
    VARNEK_TYP(VorschauEintrag, OverlayEintrag)
    using OverlayEintrag::OverlayEintrag;
  };

private:
  // Registered for ResizeDirection alone; a change of ResizeBehavior has no handler.
  static void RichtungGeaendert(VarnekObject& o, const GridResizeDirection&, const GridResizeDirection&);
  // isfinite turns away NaN and both infinities, the comparison zero and negative steps; setting
  // such a value throws.
  static bool IstSchrittweite(const double& v) { return std::isfinite(v) && v > 0; }

public:
  // The check works on the underlying number, so a value cast from 3 or above is refused.
  static inline VarnekProperty<GridResizeDirection>* const ResizeDirectionProperty =
      VarnekProperty<GridResizeDirection>::Register<GridSplitter>(
          "ResizeDirection",
          PropertyMetadata<GridResizeDirection>(GridResizeDirection::Auto)
              .MitPruefe([](const GridResizeDirection& v) { return static_cast<std::uint8_t>(v) < 3; })
              .MitGeaendert(&RichtungGeaendert));
  static inline VarnekProperty<GridResizeBehavior>* const ResizeBehaviorProperty =
      VarnekProperty<GridResizeBehavior>::Register<GridSplitter>(
          "ResizeBehavior",
          PropertyMetadata<GridResizeBehavior>(GridResizeBehavior::BasedOnAlignment)
              .MitPruefe([](const GridResizeBehavior& v) { return static_cast<std::uint8_t>(v) < 4; }));
  // A wish rather than a guarantee: a grid without an overlay layer is resized live even when this
  // is true.
  static inline VarnekProperty<bool>* const ShowsPreviewProperty =
      VarnekProperty<bool>::Register<GridSplitter>("ShowsPreview", PropertyMetadata<bool>(false));
  static inline VarnekProperty<std::shared_ptr<ui::Style>>* const PreviewStyleProperty =
      VarnekProperty<std::shared_ptr<ui::Style>>::Register<GridSplitter>(
          "PreviewStyle", PropertyMetadata<std::shared_ptr<ui::Style>>(nullptr));
  // Drag offsets snap to multiples of this step: at 10, a drag of 14 moves the split by 10.
  static inline VarnekProperty<double>* const DragIncrementProperty = VarnekProperty<double>::Register<GridSplitter>(
      "DragIncrement", PropertyMetadata<double>(1.0).MitPruefe(&IstSchrittweite));
  // Also what the automation peer reports as its small and large change.
  static inline VarnekProperty<double>* const KeyboardIncrementProperty =
      VarnekProperty<double>::Register<GridSplitter>("KeyboardIncrement",
                                                     PropertyMetadata<double>(10.0).MitPruefe(&IstSchrittweite));
  // Starts as true, so a splitter that was never laid out counts as one between columns. Writing
  // needs this key.
  static inline const VarnekPropertyKey<bool> IstSpaltenTeilerPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<GridSplitter>("IstSpaltenTeiler", PropertyMetadata<bool>(true));
  // Must stay below the key it is initialised from, since inline statics are initialised in the
  // order of their definition.
  static inline VarnekProperty<bool>* const IstSpaltenTeilerProperty = IstSpaltenTeilerPropertyKey.Eigenschaft();

  GridSplitter();
  ~GridSplitter() override;

  using VarnekObject::SetValue;
  GridResizeDirection ResizeDirection() const { return GetValue(ResizeDirectionProperty); }
  void SetResizeDirection(GridResizeDirection v) { SetValue(ResizeDirectionProperty, v); }
  GridResizeBehavior ResizeBehavior() const { return GetValue(ResizeBehaviorProperty); }
  void SetResizeBehavior(GridResizeBehavior v) { SetValue(ResizeBehaviorProperty, v); }
  bool ShowsPreview() const { return GetValue(ShowsPreviewProperty); }
  void SetShowsPreview(bool v) { SetValue(ShowsPreviewProperty, v); }
  std::shared_ptr<ui::Style> PreviewStyle() const { return GetValue(PreviewStyleProperty); }
  void SetPreviewStyle(std::shared_ptr<ui::Style> v) { SetValue(PreviewStyleProperty, std::move(v)); }
  double DragIncrement() const { return GetValue(DragIncrementProperty); }
  void SetDragIncrement(double v) { SetValue(DragIncrementProperty, v); }
  double KeyboardIncrement() const { return GetValue(KeyboardIncrementProperty); }
  void SetKeyboardIncrement(double v) { SetValue(KeyboardIncrementProperty, v); }
  bool IstSpaltenTeiler() const { return GetValue(IstSpaltenTeilerProperty); }

  // The split this splitter would move now; false when there is none.
  bool Ermittle(ResizeRecord& record) const;
  // The first definition's size and the range it may take; false (all 0) without a split.
  bool LiesBereich(double& wert, double& minimum, double& maximum) const;
  // Moves the split so that the first definition gets the position; false when nothing moved.
  bool SetzeBereich(double position);

  // True from the start of a drag to its release or cancel, in live and preview mode alike.
  bool ZiehtGroesse() const noexcept { return aktiv_; }
  // Can be false during a drag with ShowsPreview set, when there was no layer to hold the bar.
  bool ImVorschaumodus() const noexcept { return vorschaumodus_; }
  // Non-owning, and null once a preview drag has ended, so the pointer must not be kept across the
  // release.
  VorschauEintrag* Vorschau() const noexcept { return vorschau_.get(); }

  static const std::shared_ptr<const Brush>& Vorschaugrau();

  // None while disabled; the resize cursor of the split's direction otherwise.
  std::shared_ptr<const ui::Cursor> StandardCursor() const override;

protected:
  // Lets a thin splitter be hit beyond its own bounds, by an extent taken from the theme's
  // TeilerTreffer.
  bool HitTestCore(Point punkt) override;
  Size ArrangeOverride(Size endgroesse) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  static void ZiehenBeginnt(UIElement& s, ZiehArgs& e);
  static void Gezogen(UIElement& s, ZiehArgs& e);
  static void ZiehenEndet(UIElement& s, ZiehArgs& e);
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);

  // Takes the size as an argument because with both alignments at Stretch the shape decides.
  bool SpaltenRichtung(Size groesse) const;
  GridResizeBehavior WirksamesVerhalten(bool spalten) const;
  bool Gehoert(const ResizeRecord& r) const;
  static void Setze(const ResizeRecord& r, double a, double b);
  void Stelle(const ResizeRecord& r) const;
  bool Verschiebe(const ResizeRecord& r, double x) const;
  void Bewege(double o);
  void OeffneVorschau();
  void AktualisiereVorschau();
  void SchliesseVorschau();

  std::shared_ptr<VorschauEintrag> vorschau_;
  double versatz_ = 0;
  bool aktiv_ = false;
  bool vorschaumodus_ = false;
  ResizeRecord record_;
};

}  // namespace varnek::ui
