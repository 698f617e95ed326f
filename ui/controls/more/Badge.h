#pragma once
// A small element (a count, a dot, a marker) on the top-right corner of any element. It takes no
// part in its element's layout: it lives in the window's overlay layer, opened after the element
// was arranged and centred on its top-right corner.
#include <memory>

#include "ui/core/OverlayEintrag.h"
#include "ui/core/Typ.h"
#include "ui/core/VarnekProperty.h"

namespace varnek::ui {

class Badge {
public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Badge", nullptr, &typeid(Badge));
    return typ;
  }
  // How far up the visual parents the visibility test looks.
  static constexpr int HoechsteVorfahren = 1024;

  // The overlay entry of one badge: its owner is the badged element, its child the content.
  class Eintrag final : public OverlayEintrag {
  public:
    VARNEK_TYP(Eintrag, OverlayEintrag)
    using OverlayEintrag::OverlayEintrag;

    // Whether the element and all its visual ancestors are visible.
    static bool Sichtbar(const UIElement* element);
    // Hidden with a hidden ancestor; centred on the owner's top-right corner, wherever that is.
    Point Platziere(Size viewport, Size kindgroesse) override;
    bool FolgtSichtbarkeit() const override { return true; }
    // Closes, and leaves the owner's arrange dirty: back in a window, its next arrange opens
    // the badge again even at the same place.
    void OnBesitzerVerloren() override;

    // The layer refused this entry once and said so; it does not say so again.
    bool Abgewiesen() const noexcept { return abgewiesen_; }

  private:
    friend class Badge;
    bool abgewiesen_ = false;
  };

private:
  static void InhaltRueckruf(VarnekObject& o, const std::shared_ptr<UIElement>&, const std::shared_ptr<UIElement>& neu);

public:
  static inline VarnekProperty<std::shared_ptr<UIElement>>* const InhaltProperty =
      VarnekProperty<std::shared_ptr<UIElement>>::RegisterAttached<Badge>(
          "Inhalt", PropertyMetadata<std::shared_ptr<UIElement>>(nullptr).MitGeaendert(&InhaltRueckruf));
  static inline VarnekProperty<std::shared_ptr<Eintrag>>* const BadgeEintragProperty =
      VarnekProperty<std::shared_ptr<Eintrag>>::RegisterAttached<Badge>(
          "BadgeEintrag", PropertyMetadata<std::shared_ptr<Eintrag>>(nullptr));

  static std::shared_ptr<UIElement> Inhalt(const UIElement& element) { return element.GetValue(InhaltProperty); }
  static void SetInhalt(UIElement& element, std::shared_ptr<UIElement> inhalt) {
    element.SetValue(InhaltProperty, std::move(inhalt));
  }
  static std::shared_ptr<Eintrag> EintragVon(const UIElement& element) {
    return element.GetValue(BadgeEintragProperty);
  }

  // The change of Inhalt: drops the old entry, makes a new one and opens it when it can.
  static void Gewechselt(UIElement& element, const std::shared_ptr<UIElement>& inhalt);
  // Opens the element's entry unless it is open or the element is in no window. A refusal of
  // the layer is reported once per entry and leaves the entry closed: layout goes on.
  static void Angeordnet(UIElement& element);
};

}  // namespace varnek::ui
