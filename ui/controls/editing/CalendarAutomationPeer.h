#pragma once
// The calendar as a small table world for assistive clients: the calendar holds the selection,
// each month grid and the month/year raster are tables, week rows and weekday headers know their
// place, and every day, month or year cell is a table cell. Names come from the calendar's format
// and the built-in texts, so a client hears what the display shows. Selection changes go through
// the calendar's own rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/controls/base/ButtonBaseAutomationPeer.h"

namespace varnek::ui {

class Calendar;
class CalendarButton;
class CalendarDayButton;
class Kalenderknopf;
class Kalenderkopf;
class Kalenderzeile;

class CalendarAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider {
public:
  explicit CalendarAutomationPeer(Calendar* owner);

  // The declared name, else the shown period.
  std::u16string GetName() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // In the range modes only.
  bool CanSelectMultiple() const override;
  // The selected day cells that show a date, month by month; none outside the month view.
  std::vector<UIElement*> GetSelection() const override;

private:
  Calendar& kalender_;
};

// A month's day grid (6 × 7) or the month/year raster (3 × 4).
class KalendergitterPeer : public UIElementAutomationPeer, public IGridProvider, public ITableProvider {
public:
  explicit KalendergitterPeer(UIElement* owner);

  AutomationRolle GetRolle() override { return AutomationRolle::Tabelle; }
  // A day grid among several months is named by its month's title; else the declared name.
  std::u16string GetName() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  std::int32_t RowCount() const override;
  std::int32_t ColumnCount() const override;

private:
  bool Tagesgitter() const;
};

class KalenderzeilePeer : public UIElementAutomationPeer {
public:
  explicit KalenderzeilePeer(Kalenderzeile* owner);

  AutomationRolle GetRolle() override { return AutomationRolle::Tabellenzeile; }
  std::int32_t GetPositionInSet() override;
  std::int32_t GetSizeOfSet() override { return 6; }
};

class KalenderkopfPeer : public UIElementAutomationPeer {
public:
  explicit KalenderkopfPeer(Kalenderkopf* owner);

  AutomationRolle GetRolle() override { return AutomationRolle::Spaltenkopf; }
  // The full weekday name of the column under the effective first day of the week.
  std::u16string GetName() override;
  std::int32_t GetPositionInSet() override;
  std::int32_t GetSizeOfSet() override { return 7; }
};

// The previous, next, title and today buttons.
class KalenderknopfPeer : public ButtonBaseAutomationPeer {
public:
  explicit KalenderknopfPeer(Kalenderknopf* owner);

  std::u16string GetName() override;
  std::u16string GetHelpText() override;
};

class CalendarDayButtonAutomationPeer : public ButtonBaseAutomationPeer,
                                        public IGridItemProvider,
                                        public ISelectionItemProvider,
                                        public ITableItemProvider {
public:
  explicit CalendarDayButtonAutomationPeer(CalendarDayButton* owner);

  AutomationRolle GetRolle() override { return AutomationRolle::Tabellenzelle; }
  // The date in the long date pattern; "" without a calendar or a date.
  std::u16string GetName() override;
  // The declared help text, then today, not available and the week label, joined by "; ".
  std::u16string GetHelpText() override;
  // Selected by the cell's own flag; a blacked-out day is never active.
  AutomationZustand GetZustand() override;
  std::int32_t GetPositionInSet() override;
  std::int32_t GetSizeOfSet() override { return 7; }
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // A blacked-out day ignores the click silently.
  void Invoke() override;

  std::int32_t Row() const override;
  std::int32_t Column() const override;
  UIElement* ContainingGrid() const override;

  bool IsSelected() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;
  UIElement* SelectionContainer() const override;

private:
  // The calendar to change, or none when the operation ends without a change.
  Calendar* Pruefe(std::string_view aktion) const;

  CalendarDayButton& tag_;
};

// A month cell of the year view or a year cell of the decade view.
class CalendarButtonAutomationPeer : public ButtonBaseAutomationPeer,
                                     public IGridItemProvider,
                                     public ITableItemProvider {
public:
  explicit CalendarButtonAutomationPeer(CalendarButton* owner);

  AutomationRolle GetRolle() override { return AutomationRolle::Tabellenzelle; }
  // Month and year in the year view, the four-digit year in the decade view.
  std::u16string GetName() override;
  // Selected exactly when the cell holds selected days.
  AutomationZustand GetZustand() override;
  std::int32_t GetPositionInSet() override;
  std::int32_t GetSizeOfSet() override { return 4; }
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  std::int32_t Row() const override;
  std::int32_t Column() const override;
  UIElement* ContainingGrid() const override;

private:
  CalendarButton& zelle_;
};

}  // namespace varnek::ui
