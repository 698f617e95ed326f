/*
 * Keeps the public state of a menu entry in registered properties and reacts to their changes.
 * Static callbacks cast the changed object back to the entry and hand over to a private method
 * that does the work. The command is watched by an observer object that the entry owns, while the
 * enabled state is answered from a cached flag. The role, the shown gesture and the shown header
 * are registered read-only under their own keys. Activation, navigation and access keys are static
 * functions that get their entry or owning control passed in.
 */
#pragma once
// One menu entry: a header with its access key, an icon, a gesture text, a check state, a
// command, and a submenu of further entries shown in a popup of its template.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ICommand.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/more/MenuBase.h"
#include "ui/controls/more/Popup.h"
#include "ui/core/RoutedEvent.h"
#include "ui/core/Tasten.h"

namespace varnek::ui {

// The numbers match the positions in the name table below: SubmenuItem is 2 and namen[2] is
// "SubmenuItem". A new role needs its name at the same position.
enum class MenuItemRole : std::uint8_t { TopLevelItem = 0, TopLevelHeader = 1, SubmenuItem = 2, SubmenuHeader = 3 };
// The argument is unnamed because only its type matters, to pick this overload. The array is
// static, so the returned span stays valid after the call.
inline std::span<const std::string_view> Namen(MenuItemRole) {
  static constexpr std::string_view namen[] = {"TopLevelItem", "TopLevelHeader", "SubmenuItem", "SubmenuHeader"};
  return namen;
}

class MenuItem : public HeaderedItemsControl {
public:
  VARNEK_TYP(MenuItem, HeaderedItemsControl)
  static constexpr std::int32_t HoechsteTiefe = 32;
  static constexpr std::int32_t HoechsteSchritte = 1024;
  static constexpr double Ziehschwelle = 4;

  // Follows a command's can-execute changes for an item it holds weakly.
  class BefehlsBeobachter {
  public:
    // Takes a share in the command, but keeps the entry only as a plain pointer.
    BefehlsBeobachter(MenuItem& eintrag, std::shared_ptr<ICommand> befehl);
    ~BefehlsBeobachter();
    // Not copyable: a memberwise copy would share zelle_, whose content points to one particular
    // observer.
    BefehlsBeobachter(const BefehlsBeobachter&) = delete;
    BefehlsBeobachter& operator=(const BefehlsBeobachter&) = delete;
    void Geaendert();
    void Loese();
    // Returns a reference into the observer. Copy the shared_ptr before doing anything that may
    // replace or destroy the observer.
    const std::shared_ptr<ICommand>& Befehl() const noexcept { return befehl_; }

  private:
    // Deliberately not owning. The entry owns the observer through beobachter_, so an owning
    // pointer back would form a cycle and neither would be freed.
    MenuItem* eintrag_;
    // Keeps the command alive for as long as the observer exists, even if the property has moved
    // on to another command.
    std::shared_ptr<ICommand> befehl_;
    // A shared cell with a plain observer pointer in it: holding the cell keeps the cell alive,
    // not the observer.
    std::shared_ptr<BefehlsBeobachter*> zelle_;
    ICommand::Handler handler_;
  };

private:
  // These callbacks stand above the properties because the initialiser of a static member can name
  // only members already declared. The static_cast holds as long as they are registered for
  // MenuItem alone.
  static void CommandRueckruf(VarnekObject& o, const std::shared_ptr<ICommand>&, const std::shared_ptr<ICommand>&) {
    static_cast<MenuItem&>(o).CommandGewechselt();
  }
  // A new parameter leaves the command itself in place, so this goes to PruefeCommand and not to
  // CommandGewechselt.
  static void ParameterRueckruf(VarnekObject& o, const Objekt&, const Objekt&) {
    static_cast<MenuItem&>(o).PruefeCommand();
  }
  static void GesteRueckruf(VarnekObject& o, const std::u16string&, const std::u16string&) {
    static_cast<MenuItem&>(o).NeueGeste();
  }
  // A changed check mark is passed on to AutomationNeu and raises no click here.
  static void GeprueftRueckruf(VarnekObject& o, const bool&, const bool&) { static_cast<MenuItem&>(o).AutomationNeu(); }
  // Passes the new value along, so the handler learns from its argument whether the submenu opens
  // or closes.
  static void UntermenueRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    UntermenueGeaendert(static_cast<MenuItem&>(o), neu);
  }

public:
  // Only declared here, unlike the properties below, so it needs exactly one definition in a
  // source file.
  static RoutedEventVon<RoutedEventArgs>* const ClickEvent;

  static inline VarnekProperty<std::shared_ptr<ICommand>>* const CommandProperty =
      VarnekProperty<std::shared_ptr<ICommand>>::Register<MenuItem>(
          "Command", PropertyMetadata<std::shared_ptr<ICommand>>(nullptr).MitGeaendert(&CommandRueckruf));
  static inline VarnekProperty<Objekt>* const CommandParameterProperty = VarnekProperty<Objekt>::Register<MenuItem>(
      "CommandParameter", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&ParameterRueckruf));
  // Has no change callback: the automation peer reads the value afresh each time it is asked for a
  // pattern.
  static inline VarnekProperty<bool>* const IsCheckableProperty =
      VarnekProperty<bool>::Register<MenuItem>("IsCheckable", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsCheckedProperty = VarnekProperty<bool>::Register<MenuItem>(
      "IsChecked", PropertyMetadata<bool>(false).MitGeaendert(&GeprueftRueckruf));
  static inline VarnekProperty<PathIcon::Geometrie>* const IconProperty =
      VarnekProperty<PathIcon::Geometrie>::Register<MenuItem>("Icon", PropertyMetadata<PathIcon::Geometrie>(nullptr));
  static inline VarnekProperty<std::u16string>* const InputGestureTextProperty =
      VarnekProperty<std::u16string>::Register<MenuItem>(
          "InputGestureText", PropertyMetadata<std::u16string>(std::u16string{}).MitGeaendert(&GesteRueckruf));
  // Registered read-only, and the class offers a getter but no setter for it. The key must stay
  // above the property below, which is initialised from it.
  static inline const VarnekPropertyKey<std::u16string> AngezeigteGestePropertyKey =
      VarnekProperty<std::u16string>::RegisterReadOnly<MenuItem>("AngezeigteGeste",
                                                                 PropertyMetadata<std::u16string>(std::u16string{}));
  static inline VarnekProperty<std::u16string>* const AngezeigteGesteProperty =
      AngezeigteGestePropertyKey.Eigenschaft();
  // The callback hangs on the property, so a change made through a binding or a style counts as
  // much as one through SetIsSubmenuOpen.
  static inline VarnekProperty<bool>* const IsSubmenuOpenProperty = VarnekProperty<bool>::Register<MenuItem>(
      "IsSubmenuOpen", PropertyMetadata<bool>(false).MitGeaendert(&UntermenueRueckruf));
  // Starts as TopLevelItem, the value an entry reports until its role is written through this key.
  static inline const VarnekPropertyKey<MenuItemRole> RolePropertyKey =
      VarnekProperty<MenuItemRole>::RegisterReadOnly<MenuItem>(
          "Role", PropertyMetadata<MenuItemRole>(MenuItemRole::TopLevelItem));
  static inline VarnekProperty<MenuItemRole>* const RoleProperty = RolePropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<Objekt> AnzeigeKopfPropertyKey =
      VarnekProperty<Objekt>::RegisterReadOnly<MenuItem>("AnzeigeKopf", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const AnzeigeKopfProperty = AnzeigeKopfPropertyKey.Eigenschaft();

  MenuItem();
  ~MenuItem() override;

  std::shared_ptr<ICommand> Command() const { return GetValue(CommandProperty); }
  void SetCommand(std::shared_ptr<ICommand> c) { SetValue(CommandProperty, std::move(c)); }
  Objekt CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(Objekt p) { SetValue(CommandParameterProperty, std::move(p)); }
  bool IsCheckable() const { return GetValue(IsCheckableProperty); }
  void SetIsCheckable(bool v) { SetValue(IsCheckableProperty, v); }
  bool IsChecked() const { return GetValue(IsCheckedProperty); }
  void SetIsChecked(bool v) { SetValue(IsCheckedProperty, v); }
  PathIcon::Geometrie Icon() const { return GetValue(IconProperty); }
  void SetIcon(PathIcon::Geometrie g) { SetValue(IconProperty, std::move(g)); }
  std::u16string InputGestureText() const { return GetValue(InputGestureTextProperty); }
  void SetInputGestureText(std::u16string t) { SetValue(InputGestureTextProperty, std::move(t)); }
  std::u16string AngezeigteGeste() const { return GetValue(AngezeigteGesteProperty); }
  bool IsSubmenuOpen() const { return GetValue(IsSubmenuOpenProperty); }
  // Names the local priority explicitly, where the other setters leave it out, and calls the
  // overload of VarnekObject directly.
  void SetIsSubmenuOpen(bool v) { VarnekObject::SetValue(IsSubmenuOpenProperty, v, Vorrang::Lokal); }
  MenuItemRole Role() const { return GetValue(RoleProperty); }
  Objekt AnzeigeKopf() const { return GetValue(AnzeigeKopfProperty); }

  // The access key (upper case), or 0 when the header marks none.
  char16_t Zugriffstaste() const noexcept { return hatTaste_ ? taste_ : u'\0'; }
  // A borrowed pointer, null while popup_ is empty; callers must check it and must not delete it.
  Popup* Untermenue() const noexcept { return popup_.get(); }
  bool Befehlszustand() const noexcept { return kannAusfuehren_; }
  // Null while the entry has no observer.
  const BefehlsBeobachter* Beobachter() const noexcept { return beobachter_.get(); }

  // Activation by key, access key, accessibility or native menu: a leaf clicks, an entry with
  // a submenu opens it (and focuses its first entry when asked).
  static void Betaetige(MenuItem& eintrag, bool ersterFokus);
  // The click of a leaf entry.
  virtual void OnClick();
  static void Vorbereiten(UIElement& container, const Objekt& element, const std::shared_ptr<DataTemplate>& vorlage);
  // The context menu above the chain of menu items, or none.
  static MenuBase* Wurzel(const MenuItem& eintrag);
  static std::int32_t Tiefe(const MenuItem& eintrag);
  static bool FokussiereErsten(ItemsControl& besitzer);
  static MenuItem* Nachbar(ItemsControl& besitzer, int richtung, const MenuItem* eintrag);

  // Access keys.
  static char16_t Zeichen(Key taste);
  // One char16_t holds a single UTF-16 unit, so a character above U+FFFF, such as U+1F600, cannot
  // come back as itself.
  static char16_t ZeichenAusText(std::int32_t zeichen);
  static char16_t Gross(char16_t zeichen);
  static bool HatZugriffstaste(const MenuItem& eintrag, char16_t zeichen);
  static bool ZugriffstasteDruecken(ItemsControl& besitzer, char16_t zeichen);

  // The template pieces: the row of an entry and its submenu popup.
  static std::shared_ptr<Border> Zeile(VorlagenKontext* k, std::shared_ptr<Border> flaeche,
                                       std::shared_ptr<UIElement> haken, std::shared_ptr<UIElement> pfeil);
  static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche);

  // The pointer state of this thread (the item under the last left press).
  static MenuItem* GedrueckterEintrag();
  static bool Gezogen();
  static void MerkeDruck(const Visual* quelle, Point wo);
  static void MerkeBewegung(Point wo);

  bool HandleTaste(KeyEventArgs& e);

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  // Answers from the cached flag without asking the command, so the flag has to be up to date
  // before the enabled state is queried.
  bool IsEnabledCore() const override { return kannAusfuehren_; }
  Size MeasureOverride(Size verfuegbar) override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;
  bool IsItemItsOwnContainerOverride(const Objekt& element) override;
  std::shared_ptr<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& e) override;
  void OnHeaderChanged(const Objekt& neu) override;

private:
  static void UntermenueGeaendert(MenuItem& eintrag, bool offen);
  void CommandGewechselt();
  void PruefeCommand();
  void NeueGeste();
  void AktualisiereRolle();
  void AutomationNeu();
  void PopupZu();
  static void WechsleLeiste(MenuItem& eintrag, int richtung);
  static MenuItem* ObersterKopf(MenuItem& eintrag);

  // True from the start, so an entry that never gets a command is not disabled by this flag.
  bool kannAusfuehren_ = true;
  // Says whether taste_ counts. While it is false Zugriffstaste returns 0, whatever letter taste_
  // still holds.
  bool hatTaste_ = false;
  char16_t taste_ = 0;
  // Sole owner of the observer, so replacing or resetting it destroys the old one at once.
  std::unique_ptr<BefehlsBeobachter> beobachter_;
  std::shared_ptr<Popup> popup_;
  // Declared after popup_ and therefore destroyed before it; keep this order, so that it ends
  // while the entry still holds the popup.
  basis::Abo popupAbo_;
};

}  // namespace varnek::ui
