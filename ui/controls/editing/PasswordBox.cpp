/*
 * Keeps the entered text in the buffer and derives what is displayed from the buffer's length
 * alone. SetPassword swaps the buffer content, AnzeigeText caches a string of mask characters, and
 * OnTextGeaendert raises the bubbling event. One event object serves successive reports, with
 * argsInGebrauch_ marking it as taken while handlers run.
 */
#include "ui/controls/editing/PasswordBox.h"

#include "ui/accessibility/daten/AutomationRolle.h"
#include "ui/controls/editing/TextBoxAutomationPeer.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const PasswordBox::PasswordChangedEvent =
    EventManager::Register<RoutedEventArgs, PasswordBox>("PasswordChanged", RoutingStrategy::Bubble);

PasswordBox::PasswordBox(Pufferspeicher& speicher)
    : TextBoxBase(0, speicher),
      geaendertArgs_(std::make_unique<RoutedEventArgs>(PasswordChangedEvent)),
      anzeige_(TextBlock::LeererText()) {
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Kennwortfeld);
}

std::unique_ptr<AutomationPeer> PasswordBox::OnCreateAutomationPeer() {
  return std::make_unique<PasswordBoxAutomationPeer>(this);
}

void PasswordBox::SetPassword(std::u16string_view wert) {
  PruefeZugriff();
  VerwerfeKomposition();
  Merke();
  // The old text is zero-filled before the new one goes in, even when the new one is empty.
  Puffer().Leere();
  Puffer().SetzeText(wert);
  Melde();
}

const TextBlock::Textzeiger& PasswordBox::AnzeigeText() const {
  const auto laenge = static_cast<std::size_t>(Puffer().Laenge());
  const char16_t maske = PasswordChar();
  // The length is compared first, and index 0 is read only for a non-empty text. Five units under
  // an unchanged mask return the cached string again.
  if (!anzeige_ || anzeige_->size() != laenge || (laenge > 0 && (*anzeige_)[0] != maske))
    anzeige_ = laenge == 0 ? TextBlock::LeererText() : std::make_shared<const std::u16string>(laenge, maske);
  return anzeige_;
}

void PasswordBox::OnTextGeaendert() {
  std::unique_ptr<RoutedEventArgs> frisch;
  RoutedEventArgs* args = geaendertArgs_.get();
  // A handler may change the text again while the shared object is still in use, so a nested
  // report gets its own.
  if (argsInGebrauch_) {
    frisch = std::make_unique<RoutedEventArgs>(PasswordChangedEvent);
    args = frisch.get();
  } else {
    argsInGebrauch_ = true;
  }
  struct Freigabe {
    bool* flag;
    ~Freigabe() {
      if (flag) *flag = false;
    }
  } freigabe{frisch ? nullptr : &argsInGebrauch_};
  args->SetHandled(false);
  args->SetSource(nullptr);
  RaiseEvent(*args);
}

}  // namespace varnek::ui
