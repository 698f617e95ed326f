#pragma once
// The base of the floating items of a window's overlay layer (popups, menus, tooltips, badges,
// drag images). An entry belongs to an owner element: it inherits the owner's values, routed
// events and resource look-ups continue from the entry at its owner, it is closed when the
// owner leaves the tree, and a virtual rule places its child inside the window.
#include <functional>
#include <memory>

#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class OverlayEbene;

class OverlayEintrag : public FrameworkElement {
public:
  VARNEK_TYP(OverlayEintrag, FrameworkElement)

  using Schliessenrueckruf = std::function<void(OverlayEintrag&)>;

  explicit OverlayEintrag(FrameworkElement* besitzer);

  FrameworkElement* Besitzer() const noexcept { return besitzer_; }
  // For an entry that dies with its child: routes and focus walks from it end here, since the
  // owner may be the one being destroyed.
  void VergissBesitzer() noexcept { besitzer_ = nullptr; }
  const std::shared_ptr<UIElement>& Child() const noexcept { return kind_; }
  void SetChild(std::shared_ptr<UIElement> kind);

  // Told that closing is wanted; without one, closing is done directly.
  const Schliessenrueckruf& SchliessenHandler() const noexcept { return schliessenHandler_; }
  void SetSchliessenHandler(Schliessenrueckruf handler) { schliessenHandler_ = std::move(handler); }
  // An element whose screen area lets pointer input pass through the entry; held weakly.
  std::shared_ptr<UIElement> Durchlass() const { return durchlass_.lock(); }
  void SetDurchlass(const std::shared_ptr<UIElement>& element) { durchlass_ = element; }
  // The entry catches presses and wheel turns outside its child and then asks to be closed;
  // Escape and Back close it too.
  bool SchliesstBeiAussenklick() const noexcept { return aussenklick_; }
  void SetSchliesstBeiAussenklick(bool an) noexcept { aussenklick_ = an; }
  // Where the default placement rule puts the child, in window coordinates.
  const Point& Position() const noexcept { return position_; }
  void SetPosition(const Point& p) { position_ = p; }

  // The largest size the child may take within `verfuegbar`.
  Size Begrenzt(Size verfuegbar);
  // Measures and arranges the child inside the window (called after every arrange of the root).
  void PlatziereKind();
  // Whether a point in the entry's coordinates lies inside the pass-through element.
  bool ImDurchlass(Point punkt) const;

  // --- the placement and closing rules subclasses change ------------------------------------
  virtual Point Platziere(Size viewport, Size kindgroesse) { return position_; }
  virtual Size Hoechstgroesse(Size verfuegbar) { return verfuegbar; }
  virtual void OnSchliessenVerlangt();
  virtual void OnBesitzerVerloren();
  virtual bool FolgtSichtbarkeit() const { return false; }

  Visual* RoutenEltern() const override { return besitzer_; }
  FrameworkElement* Eintragsbesitzer() const override { return besitzer_; }

protected:
  // The entry claims no area of its own; its child is placed by PlatziereKind.
  Rect Zeichenbereich() const override { return {}; }
  bool HitTestCore(Point punkt) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override { return endgroesse; }

private:
  OverlayEbene* OffenIn() const;
  void SchliesseSelbst();

  FrameworkElement* besitzer_;
  std::shared_ptr<UIElement> kind_;
  Schliessenrueckruf schliessenHandler_;
  std::weak_ptr<UIElement> durchlass_;
  bool aussenklick_ = false;
  Point position_{};
};

}  // namespace varnek::ui
