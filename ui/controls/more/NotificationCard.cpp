/*
 * Connects notification cards and snackbars to pointer hover and to automation. Class handlers,
 * registered by the first instance of each class, pass pointer entry and exit to that instance's
 * optional ueber_ callback. Property callbacks copy new texts and the notification kind into the
 * automation data. The text callbacks dereference their new value unchecked, so a null text has to
 * be replaced, as OhneNull does, before it gets to them.
 */
#include "ui/controls/more/NotificationCard.h"

namespace varnek::ui {

// Replaces a null pointer with LeererText and returns other texts unchanged, so the result can be
// dereferenced.
TextBlock::Textzeiger OhneNull(VarnekObject&, const TextBlock::Textzeiger& t) {
  return t ? t : TextBlock::LeererText();
}

NotificationCard::NotificationCard() {
  // A local static is initialised once, even with several threads, so a second card doesn't
  // register the handlers again and get its callback called twice.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerEnteredEvent,
                                                         [](UIElement& s, PointerEventArgs&) {
                                                           // The cast holds because the handler is registered
                                                           // for this class's own type, which makes the sender
                                                           // a card or something derived from it.
                                                           auto& k = static_cast<NotificationCard&>(s);
                                                           if (k.ueber_) k.ueber_(true);
                                                         });
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerExitedEvent,
                                                         [](UIElement& s, PointerEventArgs&) {
                                                           auto& k = static_cast<NotificationCard&>(s);
                                                           if (k.ueber_) k.ueber_(false);
                                                         });
    return true;
  }();
  (void)handler;
  // Gives a new card the same setting that ArtRueckruf chooses for kinds other than Error.
  Automation().SetLiveSetting(AutomationLiveSetting::Polite);
}

void NotificationCard::TitelRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu) {
  static_cast<UIElement&>(o).Automation().Setze(AutomationFeld::Name, *neu);
}

void NotificationCard::MeldungRueckruf(VarnekObject& o, const TextBlock::Textzeiger&,
                                       const TextBlock::Textzeiger& neu) {
  static_cast<UIElement&>(o).Automation().Setze(AutomationFeld::HelpText, *neu);
}

// Sets both directions: a change to Error makes announcements assertive, and a change away from it
// makes them polite again.
void NotificationCard::ArtRueckruf(VarnekObject& o, const ui::NotificationType&, const ui::NotificationType& neu) {
  static_cast<UIElement&>(o).Automation().SetLiveSetting(
      neu == ui::NotificationType::Error ? AutomationLiveSetting::Assertive : AutomationLiveSetting::Polite);
}

Snackbar::Snackbar() {
  // Needs its own flag and its own type; the card's registration doesn't cover this class. Unlike
  // the card, no live setting is made here.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerEnteredEvent,
                                                         [](UIElement& s, PointerEventArgs&) {
                                                           auto& k = static_cast<Snackbar&>(s);
                                                           if (k.ueber_) k.ueber_(true);
                                                         });
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerExitedEvent,
                                                         [](UIElement& s, PointerEventArgs&) {
                                                           auto& k = static_cast<Snackbar&>(s);
                                                           if (k.ueber_) k.ueber_(false);
                                                         });
    return true;
  }();
  (void)handler;
}

// The message becomes the automation name here, whereas a card uses its title for that and puts
// the message into the help text.
void Snackbar::MeldungRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu) {
  static_cast<UIElement&>(o).Automation().Setze(AutomationFeld::Name, *neu);
}

}  // namespace varnek::ui
