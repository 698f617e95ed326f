#pragma once
// The password box: its text lives only in its buffer and is shown as one mask character per
// code unit. It keeps no undo log, copies its text nowhere (no clipboard, no composition, no
// spelling) and reports every change with PasswordChanged. No mode reveals the text.
#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/editing/TextBoxBase.h"

namespace varnek::ui {

class PasswordBox : public TextBoxBase {
public:
  VARNEK_TYP(PasswordBox, TextBoxBase)

private:
  static bool IstMaske(const char16_t& z) {
    return !(z >= 0xD800 && z <= 0xDFFF) && z > 0x1F && !(z >= 0x7F && z <= 0x9F);
  }
  static void MaskeRueckruf(VarnekObject& o, const char16_t&, const char16_t&) {
    static_cast<PasswordBox&>(o).Ansicht().InvalidateMeasure();
  }

public:
  static constexpr char16_t kStandardMaske = u'\u25CF';

  static inline VarnekProperty<char16_t>* const PasswordCharProperty = VarnekProperty<char16_t>::Register<PasswordBox>(
      "PasswordChar", PropertyMetadata<char16_t>(kStandardMaske).MitPruefe(&IstMaske).MitGeaendert(&MaskeRueckruf));
  static RoutedEventVon<RoutedEventArgs>* const PasswordChangedEvent;

  explicit PasswordBox(Pufferspeicher& speicher = Pufferspeicher::Standard());

  char16_t PasswordChar() const { return GetValue(PasswordCharProperty); }
  void SetPasswordChar(char16_t z) { SetValue(PasswordCharProperty, z); }
  // Wipes the old text, then takes the new one (an empty view is the empty text); caret at 0.
  void SetPassword(std::u16string_view wert);

  // The mask characters, one per code unit of the buffer; rebuilt only when length or mask differ.
  const TextBlock::Textzeiger& AnzeigeText() const;
  TextBlock::Textzeiger Anzeigetext() const override { return AnzeigeText(); }
  bool IstKennwortfeld() const override { return true; }

protected:
  void OnTextGeaendert() override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  std::unique_ptr<RoutedEventArgs> geaendertArgs_;
  bool argsInGebrauch_ = false;
  mutable TextBlock::Textzeiger anzeige_;
};

}  // namespace varnek::ui
