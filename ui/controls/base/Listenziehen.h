#pragma once
// Dragging rows out of a list box and dropping items into one: the drag-start state, the
// dragged entries (they travel only inside the process; other applications get their text),
// the insertion marker and the placing of the items.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Elementquelle.h"
#include "ui/core/DataObject.h"
#include "ui/core/DragEventArgs.h"
#include "ui/core/OverlayEintrag.h"

namespace varnek::ui {

class ListBox;

// Armed by a qualifying press; a drag starts once the pointer moved 4 units in x or y.
class Ziehbeginn {
public:
  static constexpr double Schwelle = 4;
  void Scharf(Point druck) noexcept {
    scharf_ = true;
    druck_ = druck;
  }
  void Entschaerfe() noexcept { scharf_ = false; }
  bool Scharf() const noexcept { return scharf_; }
  // True once per press: the state disarms itself.
  bool Ueberschritten(Point punkt) noexcept;

private:
  bool scharf_ = false;
  Point druck_{};
};

// The dragged items in list order, each with the list it came from.
class ListenEintraege {
public:
  ListenEintraege(ListBox* quelle, std::vector<Objekt> elemente, std::vector<std::shared_ptr<IIndexQuelle>> listen);
  ListBox* Quelle() const noexcept { return quelle_; }
  const std::vector<Objekt>& Elemente() const noexcept { return elemente_; }
  // The list of the dragged item at a position of Elemente, or none.
  const std::shared_ptr<IIndexQuelle>& ListeVon(std::size_t i) const noexcept { return listen_[i]; }

private:
  ListBox* quelle_;
  std::vector<Objekt> elemente_;
  std::vector<std::shared_ptr<IIndexQuelle>> listen_;
};

// The insertion line, shown in the overlay layer above the element dragged over.
class Ablagemarke {
public:
  Ablagemarke();
  void Zeige(FrameworkElement* element, double x, double y, double breite, double dicke);
  void Verberge();
  const std::shared_ptr<OverlayEintrag>& Eintrag() const noexcept { return eintrag_; }
  const std::shared_ptr<Border>& Linie() const noexcept { return linie_; }
  bool Offen() const noexcept { return offen_; }

private:
  std::shared_ptr<Border> linie_;
  std::shared_ptr<OverlayEintrag> eintrag_;
  bool offen_ = false;
};

namespace Listenziehen {
inline constexpr std::size_t HoechsteEintraege = 10'000;
// The list items may be placed into, or none.
std::shared_ptr<IIndexQuelle> Veraenderbar(ListBox& box);
std::shared_ptr<DataObject> Daten(const std::shared_ptr<ListenEintraege>& eintraege,
                                  const std::optional<std::u16string>& text);
std::shared_ptr<ListenEintraege> Eintraege(const DragEventArgs& e);
// Moves (the dragged instances leave their lists first) or copies the items to the index. A
// failure puts every list back as it was and answers false when the report was handled.
bool Lege(IIndexQuelle& ziel, std::int32_t index, const ListenEintraege& eintraege, bool verschieben);
// The first index holding the very object, else the list's own search.
std::int32_t Stelle(const IIndexQuelle& liste, const Objekt& element);
Point ZuWurzel(const Visual* element, Point punkt);
}  // namespace Listenziehen

}  // namespace varnek::ui
