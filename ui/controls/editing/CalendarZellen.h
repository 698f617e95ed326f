/*
 * Declares the parts a calendar is assembled from: day and month cells, the grids and rows around
 * them, column headings, navigation buttons and further month blocks. Owner pointers are plain and
 * keep nothing alive, so they have to be cleared with Loese, or with Binde and a null owner,
 * before the calendar is destroyed. Cells keep their position for life while Setze changes their
 * date and states. Grids and navigation buttons start without an owner and get it later through
 * Binde or Merke.
 */
#pragma once
// The elements a calendar is made of. Each remembers the calendar that made it; a released
// element (owner cleared) ignores input. Their look comes from the theme, which reads the
// read-only state properties.
#include <cstdint>
#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/UniformGrid.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalenderregeln.h"

namespace varnek::ui {

// A forward declaration is enough here because only pointers to Calendar appear; code that calls
// into it belongs in the .cpp.
class Calendar;

// A day grid or a month raster: what the table peers ask the calendar about.
class IKalendertabelle {
public:
  virtual ~IKalendertabelle() = default;
  // Null before the first Binde, so callers have to test the result.
  virtual Calendar* Besitzer() const noexcept = 0;
};

// One day cell. Its flags are independent of each other: Setze writes each by itself, so a cell
// can be today, selected and blacked out at once.
class CalendarDayButton : public Button {
public:
  VARNEK_TYP(CalendarDayButton, Button)

  static inline const VarnekPropertyKey<bool> IsTodayPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarDayButton>("IsToday", PropertyMetadata<bool>(false));
  // The key has to be declared above this line. Static inline members initialise in order of
  // declaration, and this one reads the key.
  static inline VarnekProperty<bool>* const IsTodayProperty = IsTodayPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsSelectedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarDayButton>("IsSelected", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsSelectedProperty = IsSelectedPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsInactivePropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarDayButton>("IsInactive", PropertyMetadata<bool>(false));
  // Set for shown days outside the block's own month, such as 31 December among the cells of
  // January.
  static inline VarnekProperty<bool>* const IsInactiveProperty = IsInactivePropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsBlackedOutPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarDayButton>("IsBlackedOut", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsBlackedOutProperty = IsBlackedOutPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsHighlightedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarDayButton>("IsHighlighted", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsHighlightedProperty = IsHighlightedPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsBoldedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarDayButton>("IsBolded", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsBoldedProperty = IsBoldedPropertyKey.Eigenschaft();

  CalendarDayButton(Calendar* besitzer, std::int32_t block, std::int32_t zelle);

  bool IsToday() const { return GetValue(IsTodayProperty); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  bool IsInactive() const { return GetValue(IsInactiveProperty); }
  bool IsBlackedOut() const { return GetValue(IsBlackedOutProperty); }
  bool IsHighlighted() const { return GetValue(IsHighlightedProperty); }
  bool IsBolded() const { return GetValue(IsBoldedProperty); }

  Calendar* Besitzer() const noexcept { return besitzer_; }
  // After this a click ends before Button::OnClick, so the button's own click handling does not
  // run either.
  void Loese() noexcept { besitzer_ = nullptr; }
  std::int32_t Block() const noexcept { return block_; }
  std::int32_t Zellindex() const noexcept { return zelle_; }
  bool HatDatum() const noexcept { return hatDatum_; }
  // Ask HatDatum first: an empty cell returns a default DatumZeit, which can't be told from a real
  // date by its value.
  DatumZeit Datum() const noexcept { return datum_; }
  Zelltext& Textzelle() const noexcept { return *text_; }

  // The text is copied into the text element during the call through a pointer that is not kept;
  // null means unchanged.
  void Setze(OptDatum datum, const std::u16string* text, bool heute, bool gewaehlt, bool inaktiv, bool gesperrt,
             bool hervorgehoben, bool fett);
  // The click as the accessibility peer invokes it.
  void Betaetige() { OnClick(); }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  void OnClick() override;

private:
  // Static because class handlers receive the element as an argument. The downcast in them holds
  // since they are registered for this type.
  static void Vorschau(UIElement& s, PointerEventArgs& e);
  static void VorschauTaste(UIElement& s, KeyEventArgs& e);
  static void Betreten(UIElement& s, PointerEventArgs& e);
  static void Verlassen(UIElement& s, PointerEventArgs& e);

  Calendar* besitzer_;
  // The same element the button shows as content.
  std::shared_ptr<Zelltext> text_;
  std::int32_t block_;
  std::int32_t zelle_;
  bool hatDatum_ = false;
  DatumZeit datum_;
};

// Unlike the day cell this one registers no pointer or key handlers, so it neither drives the
// hover preview nor records modifier keys.
class CalendarButton : public Button {
public:
  VARNEK_TYP(CalendarButton, Button)

  static inline const VarnekPropertyKey<bool> IsInactivePropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarButton>("IsInactive", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsInactiveProperty = IsInactivePropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> HasSelectedDaysPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<CalendarButton>("HasSelectedDays", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HasSelectedDaysProperty = HasSelectedDaysPropertyKey.Eigenschaft();

  CalendarButton(Calendar* besitzer, std::int32_t index);

  bool IsInactive() const { return GetValue(IsInactiveProperty); }
  bool HasSelectedDays() const { return GetValue(HasSelectedDaysProperty); }
  Calendar* Besitzer() const noexcept { return besitzer_; }
  void Loese() noexcept { besitzer_ = nullptr; }
  std::int32_t Index() const noexcept { return index_; }
  bool HatDatum() const noexcept { return hatDatum_; }
  DatumZeit Datum() const noexcept { return datum_; }
  Zelltext& Textzelle() const noexcept { return *text_; }

  // The text is written on every call, so an empty view blanks the cell; aktiv counts only when
  // there is a date.
  void Setze(OptDatum datum, std::u16string_view text, bool inaktiv, bool hatAuswahl, bool aktiv);
  // Takes the same path as a real click, including both owner tests.
  void Betaetige() { OnClick(); }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  void OnClick() override;

private:
  Calendar* besitzer_;
  std::shared_ptr<Zelltext> text_;
  std::int32_t index_;
  bool hatDatum_ = false;
  DatumZeit datum_;
};

// Made without an owner and bound afterwards. There is no Loese here; binding a null owner
// releases it.
class Kalendergitter : public StackPanel, public IKalendertabelle {
public:
  VARNEK_TYP(Kalendergitter, StackPanel)
  Calendar* Besitzer() const noexcept override { return besitzer_; }
  std::int32_t Block() const noexcept { return block_; }
  // Sets owner and block together, so a grid can be bound again to another block.
  void Binde(Calendar* besitzer, std::int32_t block) noexcept {
    besitzer_ = besitzer;
    block_ = block;
  }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  Calendar* besitzer_ = nullptr;
  std::int32_t block_ = 0;
};

// Has no block number, unlike Kalendergitter, so Binde takes the owner alone.
class Kalenderraster : public UniformGrid, public IKalendertabelle {
public:
  VARNEK_TYP(Kalenderraster, UniformGrid)
  Calendar* Besitzer() const noexcept override { return besitzer_; }
  void Binde(Calendar* besitzer) noexcept { besitzer_ = besitzer; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  Calendar* besitzer_ = nullptr;
};

// Keeps just its row number and no calendar pointer, so there is nothing to release.
class Kalenderzeile : public UniformGrid {
public:
  VARNEK_TYP(Kalenderzeile, UniformGrid)
  explicit Kalenderzeile(std::int32_t zeile);
  std::int32_t Zeile() const noexcept { return zeile_; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  std::int32_t zeile_;
};

class Kalenderkopf : public Border {
public:
  VARNEK_TYP(Kalenderkopf, Border)
  Kalenderkopf(Calendar* besitzer, std::int32_t spalte);
  Calendar* Besitzer() const noexcept { return besitzer_; }
  // The column number stays readable after release.
  void Loese() noexcept { besitzer_ = nullptr; }
  std::int32_t Spalte() const noexcept { return spalte_; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  Calendar* besitzer_;
  std::int32_t spalte_;
};

// Roles: 0 previous, 1 next, 2 title, 3 today.
class Kalenderknopf : public Button {
public:
  VARNEK_TYP(Kalenderknopf, Button)
  Calendar* Besitzer() const noexcept { return besitzer_; }
  std::int32_t Block() const noexcept { return block_; }
  std::int32_t Rolle() const noexcept { return rolle_; }
  // Role comes before block, and both are int32, so swapped arguments compile without a word.
  // Merke(k, 1, 0) makes the next button of block 0; Merke(k, 0, 1) makes the previous button of
  // block 1.
  void Merke(Calendar* besitzer, std::int32_t rolle, std::int32_t block) noexcept {
    besitzer_ = besitzer;
    rolle_ = rolle;
    block_ = block;
  }
  void Loese() noexcept { besitzer_ = nullptr; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  Calendar* besitzer_ = nullptr;
  std::int32_t block_ = 0;
  // -1 lies outside the roles 0 to 3 and marks a button that Merke has not set up yet.
  std::int32_t rolle_ = -1;
};

// A further month block; the calendar makes one per shown month after the first.
class Kalendermonat : public Control {
public:
  VARNEK_TYP(Kalendermonat, Control)
  Kalendermonat(Calendar* besitzer, std::int32_t index);
  Calendar* Besitzer() const noexcept { return besitzer_; }
  void Loese() noexcept { besitzer_ = nullptr; }
  std::int32_t Index() const noexcept { return index_; }

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  // Tells the calendar that this block's template has been applied; a released block stays silent.
  void OnApplyTemplate() override;

private:
  Calendar* besitzer_;
  std::int32_t index_;
};

}  // namespace varnek::ui
