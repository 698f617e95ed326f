#pragma once
// The base of every button: a press of the primary pointer button, Space or Enter becomes one
// Click followed by the optional command. IsPressed holds while a pointer is captured over the
// button or Space is held; ClickMode chooses whether the click comes at the press or at the
// release.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/ICommand.h"
#include "ui/core/Eingabeargumente.h"

namespace varnek::ui {

enum class ClickMode : std::uint8_t { Release = 0, Press = 1 };
inline std::span<const std::string_view> Namen(ClickMode) {
  static constexpr std::string_view namen[] = {"Release", "Press"};
  return namen;
}

class ButtonBase : public ContentControl {
public:
  VARNEK_TYP(ButtonBase, ContentControl)

  // Watches a command's can-execute: the button weakly, the command strongly. A button that is
  // gone detaches the observer from the command.
  class BefehlsBeobachter {
  public:
    BefehlsBeobachter(ButtonBase& knopf, std::shared_ptr<ICommand> befehl);
    ~BefehlsBeobachter();
    BefehlsBeobachter(const BefehlsBeobachter&) = delete;
    BefehlsBeobachter& operator=(const BefehlsBeobachter&) = delete;

    void Geaendert();
    // Leaves the command's notification; the button is forgotten.
    void Loese();
    ButtonBase* Knopf() const noexcept { return knopf_; }
    const std::shared_ptr<ICommand>& Befehl() const noexcept { return befehl_; }

  private:
    ButtonBase* knopf_;
    std::shared_ptr<ICommand> befehl_;
    // The handler finds the observer through this cell, which Loese empties: a command that
    // calls a handler it already removed reaches nobody.
    std::shared_ptr<BefehlsBeobachter*> zelle_;
    ICommand::Handler handler_;
  };

private:
  static void CommandRueckruf(VarnekObject& o, const std::shared_ptr<ICommand>& alt,
                              const std::shared_ptr<ICommand>& neu);
  static void ParameterRueckruf(VarnekObject& o, const Objekt&, const Objekt&);

public:
  static RoutedEventVon<RoutedEventArgs>* const ClickEvent;
  static inline const VarnekPropertyKey<bool> IsPressedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<ButtonBase>("IsPressed", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsPressedProperty = IsPressedPropertyKey.Eigenschaft();
  static inline VarnekProperty<ui::ClickMode>* const ClickModeProperty =
      VarnekProperty<ui::ClickMode>::Register<ButtonBase>(
          "ClickMode", PropertyMetadata<ui::ClickMode>(ui::ClickMode::Release).MitPruefe([](const ui::ClickMode& m) {
            return static_cast<std::uint8_t>(m) < 2;
          }));
  static inline VarnekProperty<std::shared_ptr<ICommand>>* const CommandProperty =
      VarnekProperty<std::shared_ptr<ICommand>>::Register<ButtonBase>(
          "Command", PropertyMetadata<std::shared_ptr<ICommand>>(nullptr).MitGeaendert(&CommandRueckruf));
  static inline VarnekProperty<Objekt>* const CommandParameterProperty = VarnekProperty<Objekt>::Register<ButtonBase>(
      "CommandParameter", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&ParameterRueckruf));

  ~ButtonBase() override;

  bool IsPressed() const { return GetValue(IsPressedProperty); }
  ui::ClickMode ClickMode() const { return GetValue(ClickModeProperty); }
  void SetClickMode(ui::ClickMode m) { SetValue(ClickModeProperty, m); }
  std::shared_ptr<ICommand> Command() const { return GetValue(CommandProperty); }
  void SetCommand(std::shared_ptr<ICommand> c) { SetValue(CommandProperty, std::move(c)); }
  Objekt CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(Objekt p) { SetValue(CommandParameterProperty, std::move(p)); }

  // Whether a point in the button's own coordinates counts as over it; a NaN point is outside.
  virtual bool ImKlickbereich(Point punkt, ZeigerArt art) const;
  // Re-reads the command's can-execute into the button's enabled state.
  void PruefeCommand();

  bool Gefangen() const noexcept { return gefangen_ != 0; }
  std::uint32_t GefangenerZeiger() const noexcept { return zeiger_; }
  bool LeertasteGehalten() const noexcept { return leertaste_; }
  const BefehlsBeobachter* Beobachter() const noexcept { return beobachter_.get(); }

protected:
  ButtonBase();

  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

  // Raises Click (reusing one argument record unless a handler clicks again), then executes
  // the command when it can execute.
  virtual void OnClick();
  virtual void OnIsPressedChanged(bool) {}
  // Writes IsPressed; OnIsPressedChanged when it really changed.
  void SetzeGedrueckt(bool an);
  bool IsEnabledCore() const override { return kannAusfuehren_; }

private:
  // Invoke runs the click.
  friend class ButtonBaseAutomationPeer;

  static void RegistriereKlassenHandler();
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  static void TasteRunter(UIElement& s, KeyEventArgs& e);
  static void TasteHoch(UIElement& s, KeyEventArgs& e);
  static void Abbrechen(UIElement& s, RoutedEventArgs& e);
  void CommandGewechselt(const std::shared_ptr<ICommand>& neu);
  void LoeseFang() noexcept {
    gefangen_ = 0;
    zeiger_ = 0;
  }

  bool leertaste_ = false;
  bool kannAusfuehren_ = true;
  bool meldet_ = false;
  std::unique_ptr<BefehlsBeobachter> beobachter_;
  std::shared_ptr<RoutedEventArgs> klick_;
  std::uint8_t gefangen_ = 0;
  std::uint32_t zeiger_ = 0;
};

}  // namespace varnek::ui
