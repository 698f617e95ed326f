#pragma once
// The pattern numbers a peer is asked for and the provider interfaces the returned objects
// implement. A peer hands out a pattern object it owns; the caller finds the interface with
// dynamic_cast from the common base.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/accessibility/daten/AutomationRolle.h"

namespace varnek::ui {

class UIElement;

enum class PatternInterface : std::int32_t {
  Invoke = 0,
  Selection = 1,
  Value = 2,
  RangeValue = 3,
  Scroll = 4,
  ExpandCollapse = 5,
  Grid = 6,
  GridItem = 7,
  SelectionItem = 8,
  Text = 9,
  Toggle = 10,
  ScrollItem = 11,
  Table = 12,
  TableItem = 13,
  Transform = 14,
};

enum class ScrollAmount : std::uint8_t {
  LargeDecrement = 0,
  SmallDecrement = 1,
  NoAmount = 2,
  LargeIncrement = 3,
  SmallIncrement = 4,
};

// The names of actions in refusals ("<name> ist nicht möglich: …").
namespace Aktionsname {
inline constexpr std::string_view Ausloesen = "Auslösen";
inline constexpr std::string_view Umschalten = "Umschalten";
inline constexpr std::string_view Aufklappen = "Aufklappen";
inline constexpr std::string_view Zuklappen = "Zuklappen";
inline constexpr std::string_view Waehlen = "Wählen";
inline constexpr std::string_view Auswaehlen = "Auswählen";
inline constexpr std::string_view ZurAuswahlHinzufuegen = "Zur Auswahl hinzufügen";
inline constexpr std::string_view AusDerAuswahlEntfernen = "Aus der Auswahl entfernen";
inline constexpr std::string_view WertSetzen = "Wert setzen";
inline constexpr std::string_view Verschieben = "Verschieben";
inline constexpr std::string_view Bildlauf = "Bildlauf";
}  // namespace Aktionsname

// The common base of every pattern object.
class IAutomationProvider {
public:
  virtual ~IAutomationProvider() = default;
};

class IInvokeProvider : public virtual IAutomationProvider {
public:
  virtual void Invoke() = 0;
};

class IToggleProvider : public virtual IAutomationProvider {
public:
  virtual ui::ToggleState ToggleState() const = 0;
  virtual void Toggle() = 0;
};

class IExpandCollapseProvider : public virtual IAutomationProvider {
public:
  virtual ui::ExpandCollapseState ExpandCollapseState() const = 0;
  virtual void Expand() = 0;
  virtual void Collapse() = 0;
};

class ISelectionProvider : public virtual IAutomationProvider {
public:
  virtual bool CanSelectMultiple() const = 0;
  // The selected item elements, in the selection's order.
  virtual std::vector<UIElement*> GetSelection() const = 0;
  // No provider of this system requires a selection.
  virtual bool IsSelectionRequired() const { return false; }
};

class ISelectionItemProvider : public virtual IAutomationProvider {
public:
  virtual bool IsSelected() const = 0;
  virtual void Select() = 0;
  virtual void AddToSelection() = 0;
  virtual void RemoveFromSelection() = 0;
  // None for a radio button.
  virtual UIElement* SelectionContainer() const = 0;
};

class IValueProvider : public virtual IAutomationProvider {
public:
  virtual std::u16string Value() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void SetValue(const std::u16string& value) = 0;
};

class IRangeValueProvider : public virtual IAutomationProvider {
public:
  virtual double Value() const = 0;
  virtual double Minimum() const = 0;
  virtual double Maximum() const = 0;
  virtual double SmallChange() const = 0;
  virtual double LargeChange() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void SetValue(double value) = 0;
};

class IScrollProvider : public virtual IAutomationProvider {
public:
  // -1 when the direction does not scroll.
  virtual double HorizontalScrollPercent() const = 0;
  virtual double VerticalScrollPercent() const = 0;
  virtual double HorizontalViewSize() const = 0;
  virtual double VerticalViewSize() const = 0;
  virtual bool HorizontallyScrollable() const = 0;
  virtual bool VerticallyScrollable() const = 0;
  virtual void Scroll(ScrollAmount horizontal, ScrollAmount vertical) = 0;
  virtual void SetScrollPercent(double horizontal, double vertical) = 0;
};

class ITransformProvider : public virtual IAutomationProvider {
public:
  virtual void Move(double x, double y) = 0;
};

class IScrollItemProvider : public virtual IAutomationProvider {
public:
  virtual void ScrollIntoView() = 0;
};

class IGridProvider : public virtual IAutomationProvider {
public:
  virtual std::int32_t RowCount() const = 0;
  virtual std::int32_t ColumnCount() const = 0;
};

class IGridItemProvider : public virtual IAutomationProvider {
public:
  // 0-based.
  virtual std::int32_t Row() const = 0;
  virtual std::int32_t Column() const = 0;
  virtual UIElement* ContainingGrid() const = 0;
};

// Positions and lengths in UTF-16 code units.
class ITextProvider : public virtual IAutomationProvider {
public:
  virtual std::int32_t TextLength() const = 0;
  virtual std::int32_t SelectionStart() const = 0;
  virtual std::int32_t SelectionLength() const = 0;
  virtual void Select(std::int32_t start, std::int32_t length) = 0;
};

// A half-open range of UTF-16 positions.
struct Textspanne {
  std::int32_t Anfang = 0;
  std::int32_t Ende = 0;

  bool operator==(const Textspanne& o) const = default;
  std::string Text() const { return "[" + std::to_string(Anfang) + ", " + std::to_string(Ende) + ")"; }
};

// The text attributes of one run (sizes in device-independent units).
struct Textattribute {
  std::u16string Schrift;
  double Groesse = 0;
  std::int32_t Gewicht = 400;
  bool Kursiv = false;
  std::uint8_t Zierde = 0;                   // 1 underline, 2 strike-through
  std::uint8_t Verschiebung = 0;             // 1 superscript, 2 subscript
  std::optional<std::uint32_t> Vordergrund;  // ARGB
  std::optional<std::uint32_t> Hintergrund;

  bool operator==(const Textattribute& o) const = default;
};

// Offered beside ITextProvider by a text pattern that knows its formatting and its lines.
// Positions in UTF-16 units; none where the text has nothing to tell.
class ITextAttributeProvider : public virtual IAutomationProvider {
public:
  // The attributes at the index and the run of equal attributes around it; anfang and ende
  // arrive set to the index.
  virtual std::optional<Textattribute> TextAttribute(std::int32_t index, std::int32_t& anfang, std::int32_t& ende) = 0;
  virtual std::optional<Textspanne> TextZeile(std::int32_t index) = 0;
  virtual std::optional<Textspanne> TextAbsatz(std::int32_t index) = 0;
};

// Declared for the tree's clients; no peer implements them (tables answer through the grid
// interfaces).
class ITableProvider : public virtual IAutomationProvider {};
class ITableItemProvider : public virtual IAutomationProvider {};

}  // namespace varnek::ui
