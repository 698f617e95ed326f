#pragma once
// One drag, internal (started by a control of this window, with a source and maybe a drag
// image) or external (another application drags data over the window). The window's input
// manager drives it from pointer and key input; drop targets hear the enter, over, leave and
// drop event pairs. When the pointer leaves the window, an internal drag with data that other
// applications can take may be handed to the host's system drag.
#include <cmath>
#include <cstdint>
#include <memory>

#include "ui/core/Ausstehend.h"
#include "ui/core/Cursor.h"
#include "ui/core/DataObject.h"
#include "ui/core/DragEventArgs.h"
#include "ui/core/Tasten.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

class EingabeVerwaltung;
class IHostZiehen;
class OverlayEintrag;
class RoutedEvent;
class UIElement;

class ZiehVorgang : public std::enable_shared_from_this<ZiehVorgang> {
public:
  static constexpr double AbbildOpazitaet = 0.7;

  // By the input manager only. With a source and an image, and when the source's window has
  // an overlay layer, the image is shown there (not hit-testable).
  ZiehVorgang(EingabeVerwaltung* verwaltung, UIElement* quelle, std::shared_ptr<DataObject> daten,
              DragDropEffects erlaubt, std::int32_t zeigerId, std::shared_ptr<UIElement> abbild);
  ~ZiehVorgang();
  ZiehVorgang(const ZiehVorgang&) = delete;
  ZiehVorgang& operator=(const ZiehVorgang&) = delete;

  void Bewege(Point position, ModifierKeys tasten);
  // Drops (or leaves a target that accepts nothing) and ends the drag.
  void Lasse(Point position, ModifierKeys tasten);
  void Abbrechen();
  // Hands the drag to the host window's system drag; false, changing nothing, when it cannot.
  bool Uebergib(IHostZiehen* fenster);
  // The cursor for the current effect.
  std::shared_ptr<const Cursor> Zeiger() const;

  bool Aktiv() const noexcept { return aktiv_; }
  bool Uebergeben() const noexcept { return uebergeben_; }
  UIElement* Ziel() const noexcept { return ziel_; }
  UIElement* Quelle() const noexcept { return quelle_; }
  const std::shared_ptr<DataObject>& Daten() const noexcept { return daten_; }
  // A later record of an outside drag brings new data.
  void SetzeDaten(std::shared_ptr<DataObject> daten);
  DragDropEffects Erlaubt() const noexcept { return erlaubt_; }
  std::int32_t ZeigerId() const noexcept { return zeigerId_; }
  DragDropEffects Effekte() const noexcept { return effekte_; }
  DragDropEffects Ergebnis() const noexcept { return ergebnis_; }
  ModifierKeys Tasten() const noexcept { return tasten_; }
  const Point& Position() const noexcept { return position_; }
  const std::shared_ptr<OverlayEintrag>& Abbild() const noexcept { return eintrag_; }
  // Fulfilled with the final effect when the drag ends.
  const std::shared_ptr<Ausstehend<DragDropEffects>>& AusstehendesErgebnis() const noexcept { return ausgang_; }

  // The effect the key state proposes, or the first allowed one.
  DragDropEffects Vorgabe() const;
  // Move, else Copy, else Link, else None.
  static DragDropEffects Erste(DragDropEffects menge);

  // The manager goes away; the drag no longer reports to it.
  void LoeseVerwaltung() noexcept { verwaltung_ = nullptr; }
  // The target left the tree: it is forgotten without a leave notification.
  void VergissZiel() noexcept { ziel_ = nullptr; }
  // The source left the tree: the drag can no longer be handed over.
  void VergissQuelle() noexcept { quelle_ = nullptr; }

private:
  UIElement* ZielBei(Point position);
  DragDropEffects Melde(UIElement& ziel, const RoutedEvent* vorschau, const RoutedEvent* haupt);
  void SchliesseAbbild();
  void Ende(DragDropEffects effekt);

  EingabeVerwaltung* verwaltung_;
  std::shared_ptr<OverlayEintrag> eintrag_;
  std::shared_ptr<Ausstehend<DragDropEffects>> ausgang_;
  UIElement* ziel_ = nullptr;
  UIElement* quelle_;
  std::shared_ptr<DataObject> daten_;
  DragDropEffects erlaubt_;
  std::int32_t zeigerId_;
  DragDropEffects effekte_ = DragDropEffects::None;
  DragDropEffects ergebnis_ = DragDropEffects::None;
  ModifierKeys tasten_ = ModifierKeys::None;
  bool aktiv_ = true;
  bool uebergeben_ = false;
  Point position_{NAN, NAN};
};

namespace DragDrop {
// Starts an internal drag from the source with the data; none when the source is in no window,
// a drag already runs or no pointer is pressed. Missing source or data raise
// ArgumentNullFehler ("quelle", "daten").
std::shared_ptr<ZiehVorgang> DoDragDrop(UIElement* quelle, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                                        std::shared_ptr<UIElement> abbild = nullptr);
}  // namespace DragDrop

}  // namespace varnek::ui
