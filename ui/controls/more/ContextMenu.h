/*
 * IsOpen is the single switch for the menu: opening writes true, and dismissal by the overlay, the
 * loss of the owner and SchliesseWurzel each write false to the same property, whose change
 * callback is OffenRueckruf. ContextMenuService stores an element's menu and a window's hold
 * tracker as attached properties, so UIElement needs no fields for them. Finde looks up the menu
 * that applies to an element, and Oeffne shows a given menu for a target with a mode and a point.
 */
#pragma once
// The menu shown in the window's overlay layer beside a target or at the pointer, and the
// service that attaches menus to elements and opens them on a secondary click, the menu key
// or a held touch or pen contact.
#include <cstdint>
#include <functional>
#include <memory>

#include "basis/Ereignis.h"
#include "ui/controls/more/MenuBase.h"
#include "ui/controls/more/Popup.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/OverlayEintrag.h"

namespace varnek::ui {

class ListBox;

class ContextMenu : public MenuBase {
public:
  VARNEK_TYP(ContextMenu, MenuBase)

  // The entry that holds the open menu; its owner is the placement target.
  class KontextEintrag final : public OverlayEintrag {
  public:
    VARNEK_TYP(KontextEintrag, OverlayEintrag)
    KontextEintrag(FrameworkElement* besitzer, ContextMenu* menue) : OverlayEintrag(besitzer), menue_(menue) {}
    // The entry keeps no coordinates. Each request is computed from the menu's current target,
    // mode and offsets.
    Point Platziere(Size viewport, Size groesse) override { return menue_->Lage(viewport, groesse); }
    // Dismissal goes through the property instead of dropping the entry directly, so IsOpen
    // changes with it.
    void OnSchliessenVerlangt() override { menue_->SetIsOpen(false); }
    void OnBesitzerVerloren() override { menue_->SetIsOpen(false); }

  private:
    // Not owning: the menu already holds the entry through eintrag_, and a shared pointer back
    // would make a cycle that frees neither.
    ContextMenu* menue_;
  };

private:
  // Must stay above the properties, because the initializer of a static inline member can only
  // name members already declared.
  static void OffenRueckruf(VarnekObject& o, const bool&, const bool& neu);

public:
  static inline VarnekProperty<bool>* const IsOpenProperty =
      VarnekProperty<bool>::Register<ContextMenu>("IsOpen", PropertyMetadata<bool>(false).MitGeaendert(&OffenRueckruf));
  // A plain pointer that does not keep the target alive.
  static inline VarnekProperty<UIElement*>* const PlacementTargetProperty =
      VarnekProperty<UIElement*>::Register<ContextMenu>("PlacementTarget", PropertyMetadata<UIElement*>(nullptr));
  static inline VarnekProperty<PlacementMode>* const PlacementProperty =
      VarnekProperty<PlacementMode>::Register<ContextMenu>(
          "Placement", PropertyMetadata<PlacementMode>(PlacementMode::Absolute).MitPruefe([](const PlacementMode& m) {
            // Values 0 to 5 pass and 6 fails, so adding a placement mode means raising this bound.
            return static_cast<std::uint8_t>(m) < 6;
          }));
  // With Absolute the two offsets are the window position itself; with the other modes they shift
  // the menu from its place at the target.
  static inline VarnekProperty<double>* const HorizontalOffsetProperty =
      VarnekProperty<double>::Register<ContextMenu>("HorizontalOffset", PropertyMetadata<double>(0.0));
  static inline VarnekProperty<double>* const VerticalOffsetProperty =
      VarnekProperty<double>::Register<ContextMenu>("VerticalOffset", PropertyMetadata<double>(0.0));

  ContextMenu();
  ~ContextMenu() override;

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool v) { VarnekObject::SetValue(IsOpenProperty, v, Vorrang::Lokal); }
  UIElement* PlacementTarget() const { return GetValue(PlacementTargetProperty); }
  void SetPlacementTarget(UIElement* e) { VarnekObject::SetValue(PlacementTargetProperty, e, Vorrang::Lokal); }
  PlacementMode Placement() const { return GetValue(PlacementProperty); }
  void SetPlacement(PlacementMode m) { VarnekObject::SetValue(PlacementProperty, m, Vorrang::Lokal); }
  double HorizontalOffset() const { return GetValue(HorizontalOffsetProperty); }
  void SetHorizontalOffset(double v) { VarnekObject::SetValue(HorizontalOffsetProperty, v, Vorrang::Lokal); }
  double VerticalOffset() const { return GetValue(VerticalOffsetProperty); }
  void SetVerticalOffset(double v) { VarnekObject::SetValue(VerticalOffsetProperty, v, Vorrang::Lokal); }

  // Returns a reference to the member, so a caller that needs the entry after the member changes
  // must copy the pointer.
  const std::shared_ptr<KontextEintrag>& Eintrag() const noexcept { return eintrag_; }
  basis::Ereignis<ContextMenu&>& Opened() noexcept { return geoeffnet_; }
  basis::Ereignis<ContextMenu&>& Closed() noexcept { return geschlossen_; }

  void SchliesseAlle(bool fokusZurueck) override;
  bool IstWurzelmenue() const override { return true; }
  bool WurzelOffen() const override { return IsOpen(); }
  void SchliesseWurzel() override { SetIsOpen(false); }

  Point Lage(Size viewport, Size groesse);
  bool HandleTaste(KeyEventArgs& e);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  void Zeige();
  void Verberge();

  std::shared_ptr<KontextEintrag> eintrag_;
  basis::Ereignis<ContextMenu&> geoeffnet_;
  basis::Ereignis<ContextMenu&> geschlossen_;
};

class ContextMenuService {
public:
  // Written by hand with a null base type. As a function-local static it is ready even when a
  // property registration asks for it during static initialization.
  static const Typ& KlassenTyp() {
    static const Typ typ("ContextMenuService", nullptr, &typeid(ContextMenuService));
    return typ;
  }
  static constexpr std::int32_t HoechsteSchritte = 1024;
  // In milliseconds, and reaching it is enough: a press at 1000 opens on a tick at 1500 but not at
  // 1499.
  static constexpr std::int64_t Haltedauer = 500;
  // A distance of exactly 8 still counts as holding still.
  static constexpr double Haltweg = 8;

  // The press-and-hold tracker of one window.
  class Halten final : public ITaktTeilnehmer {
  public:
    bool Takt(std::int64_t zeit) override;
    // Drops the plain pointer to the input manager, since a shared tracker can outlive it.
    void VerwaltungEndet() noexcept override { verwaltung_ = nullptr; }
    void Beende();
    void Druck(UIElement& wurzel, const PointerEventArgs& e);
    void Bewegung(const PointerEventArgs& e);
    bool Loslassen(const PointerEventArgs& e);
    bool Aktiv() const noexcept { return aktiv_; }
    bool Geoeffnet() const noexcept { return geoeffnet_; }

    // Empty until assigned from the owning shared pointer. It is weak because a tracker owning
    // itself would never be freed.
    std::weak_ptr<Halten> Selbst;

  private:
    void Oeffnen();

    EingabeVerwaltung* verwaltung_ = nullptr;
    // Observed only, like gefangen_; of the objects tracked here, the menu alone is kept alive by
    // its member.
    UIElement* element_ = nullptr;
    std::shared_ptr<ContextMenu> menue_;
    UIElement* gefangen_ = nullptr;
    bool gefangenGesehen_ = false;
    bool aktiv_ = false;
    bool geoeffnet_ = false;
    bool imTakt_ = false;
    std::uint32_t zeigerId_ = 0;
    Point start_{};
    std::int64_t startzeit_ = 0;
  };

  // A default Fund means that no menu applies, which is also the answer for a disabled element
  // that has a menu of its own.
  struct Fund {
    bool Gefunden = false;
    UIElement* Element = nullptr;
    std::shared_ptr<ContextMenu> Menue;
  };

  static inline VarnekProperty<std::shared_ptr<ContextMenu>>* const ContextMenuProperty =
      VarnekProperty<std::shared_ptr<ContextMenu>>::RegisterAttached<ContextMenuService>(
          "ContextMenu", PropertyMetadata<std::shared_ptr<ContextMenu>>(nullptr));
  static inline VarnekProperty<std::shared_ptr<Halten>>* const HaltenProperty =
      VarnekProperty<std::shared_ptr<Halten>>::RegisterAttached<ContextMenuService>(
          "Halten", PropertyMetadata<std::shared_ptr<Halten>>(nullptr));

  static void SetContextMenu(UIElement* element, std::shared_ptr<ContextMenu> menue);
  static std::shared_ptr<ContextMenu> GetContextMenu(const UIElement* element);
  static Fund Finde(UIElement* element);
  // A menu already open at another target is closed first, raising Closed once, and then opened at
  // the new one.
  static void Oeffne(ContextMenu& menue, UIElement* ziel, PlacementMode art, Point punkt);

  // The list boxes' own menus come from the list box's menu type; until it installs its
  // look-up here, list boxes have none.
  using Listenquelle = std::function<std::shared_ptr<ContextMenu>(ListBox&)>;
  // Passing nullptr removes the source. Anything the function captures by reference must live
  // until then.
  static void SetzeListenmenue(Listenquelle quelle);

  // Registers the window-root handlers (once per process).
  static void Anmelden();

  ContextMenuService() = delete;
};

}  // namespace varnek::ui
