#pragma once
// A toggle button that a click only ever checks and that unchecks the other members of its
// group. A named group spans the whole tree of the button's root; an unnamed one is the
// button's siblings without a name. Only the checked member is a tab stop (at the theme level,
// so a local or style value wins), and the arrow keys move the check.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/base/ToggleButton.h"

namespace varnek::ui {

class RadioButton : public ToggleButton {
public:
  VARNEK_TYP(RadioButton, ToggleButton)

  static constexpr std::int32_t HoechsteWalklaenge = 100000;

private:
  static void NameRueckruf(VarnekObject& o, const std::u16string& alt, const std::u16string&);

public:
  static inline VarnekProperty<std::u16string>* const GroupNameProperty =
      VarnekProperty<std::u16string>::Register<RadioButton>(
          "GroupName", PropertyMetadata<std::u16string>(std::u16string()).MitGeaendert(&NameRueckruf));
  static inline VarnekProperty<Objekt>* const ValueProperty =
      VarnekProperty<Objekt>::Register<RadioButton>("Value", PropertyMetadata<Objekt>(Objekt{}));

  RadioButton();

  std::u16string GroupName() const { return GetValue(GroupNameProperty); }
  void SetGroupName(std::u16string n) { SetValue(GroupNameProperty, std::move(n)); }
  Objekt Value() const { return GetValue(ValueProperty); }

  // Its own GroupName, else the inherited RadioButtonGroup.GroupName.
  std::u16string WirksamerName() const;
  // Whether a radio button was ever made in this process.
  static bool Existieren() noexcept;

  // Unchecks the other members of the group; the first failure is raised after the walk.
  void LeereGruppe();
  // Only the checked member is a tab stop; without one, all are.
  void AktualisiereTabHalte();
  // The tab stops of the group `name` as seen from `bereich`: a named group in the tree of its
  // root, an unnamed one among its children (a radio button without parent: itself).
  static void AktualisiereGruppe(Visual& bereich, const std::u16string& name);
  // The removal hook: the groups the removed subtree left and the ones inside it.
  static void NachEntfernen(Visual& entfernt, UIElement& frueherEltern);
  // The root seen at the last arrangement; none outside a tree.
  const Visual* GemerkteWurzel() const noexcept { return wurzel_; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  void OnToggle() override;
  void OnIsCheckedChanged(const std::optional<bool>& neu) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  static void Pfeil(UIElement& s, KeyEventArgs& e);
  void NameGeaendert(const std::u16string& alt);

  const Visual* wurzel_ = nullptr;
};

// Lets a container name a group for the radio buttons below it that have no name of their own,
// and mirrors the checked member's Value in SelectedValue.
class RadioButtonGroup {
public:
  RadioButtonGroup() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("RadioButtonGroup", nullptr, &typeid(RadioButtonGroup));
    return typ;
  }

private:
  static void AuswahlRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu);

public:
  static inline VarnekProperty<std::u16string>* const GroupNameProperty =
      VarnekProperty<std::u16string>::RegisterAttached<RadioButtonGroup>(
          "GroupName", PropertyMetadata<std::u16string>(std::u16string()).MitVererbt());
  static inline VarnekProperty<Objekt>* const SelectedValueProperty =
      VarnekProperty<Objekt>::RegisterAttached<RadioButtonGroup>(
          "SelectedValue", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&AuswahlRueckruf));

  static std::u16string GetGroupName(const VarnekObject& o) { return o.GetValue(GroupNameProperty); }
  static void SetGroupName(VarnekObject& o, std::u16string n) { o.SetValue(GroupNameProperty, std::move(n)); }
  static Objekt GetSelectedValue(const VarnekObject& o) { return o.GetValue(SelectedValueProperty); }
  static void SetSelectedValue(VarnekObject& o, Objekt v) { o.SetValue(SelectedValueProperty, std::move(v)); }

  // The nearest ancestor with a local GroupName.
  static UIElement* Behaelter(const RadioButton& knopf);
  // A radio button became checked: its Value goes into the container's SelectedValue.
  static void Angekreuzt(RadioButton& knopf);
  // SelectedValue changed: the first member with that Value is checked, or none stays checked.
  static void Waehle(UIElement& behaelter, const Objekt& wert);
  // The radio buttons below the container (itself included) without a name of their own whose
  // inherited group name is `name`, in document order.
  static void Sammle(UIElement& behaelter, const std::u16string& name, std::vector<RadioButton*>& liste);
  // Set while Angekreuzt writes SelectedValue, on this thread.
  static bool SchreibtAuswahl() noexcept;
};

}  // namespace varnek::ui
