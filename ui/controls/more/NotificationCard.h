#pragma once
// An in-page notification with a title, a message and a type. Its look, with a stripe in the
// type's colour, comes from the theme; the record names it after the title, helps with the
// message and announces errors assertively, the rest politely.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::ui {

enum class NotificationType : std::uint8_t { Information = 0, Success = 1, Warning = 2, Error = 3 };
inline std::span<const std::string_view> Namen(NotificationType) {
  static constexpr std::string_view namen[] = {"Information", "Success", "Warning", "Error"};
  return namen;
}

// Null texts become the empty text.
TextBlock::Textzeiger OhneNull(VarnekObject&, const TextBlock::Textzeiger& t);

class NotificationCard : public ButtonBase {
public:
  VARNEK_TYP(NotificationCard, ButtonBase)

  // Told true when the pointer enters the card and false when it leaves.
  using UeberRueckruf = std::function<void(bool)>;

private:
  static void TitelRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu);
  static void MeldungRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu);
  static void ArtRueckruf(VarnekObject& o, const ui::NotificationType&, const ui::NotificationType& neu);

public:
  static inline VarnekProperty<TextBlock::Textzeiger>* const TitleProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<NotificationCard>(
          "Title", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText())
                       .MitBegrenze(&OhneNull)
                       .MitGeaendert(&TitelRueckruf));
  static inline VarnekProperty<TextBlock::Textzeiger>* const MessageProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<NotificationCard>(
          "Message", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText())
                         .MitBegrenze(&OhneNull)
                         .MitGeaendert(&MeldungRueckruf));
  static inline VarnekProperty<ui::NotificationType>* const NotificationTypeProperty =
      VarnekProperty<ui::NotificationType>::Register<NotificationCard>(
          "NotificationType",
          PropertyMetadata<ui::NotificationType>(ui::NotificationType::Information)
              .MitPruefe([](const ui::NotificationType& t) { return static_cast<std::uint8_t>(t) < 4; })
              .MitGeaendert(&ArtRueckruf));

  NotificationCard();

  TextBlock::Textzeiger Title() const { return GetValue(TitleProperty); }
  void SetTitle(TextBlock::Textzeiger t) { SetValue(TitleProperty, std::move(t)); }
  TextBlock::Textzeiger Message() const { return GetValue(MessageProperty); }
  void SetMessage(TextBlock::Textzeiger t) { SetValue(MessageProperty, std::move(t)); }
  ui::NotificationType NotificationType() const { return GetValue(NotificationTypeProperty); }
  void SetNotificationType(ui::NotificationType t) { SetValue(NotificationTypeProperty, t); }
  void SetUeberRueckruf(UeberRueckruf r) { ueber_ = std::move(r); }

private:
  UeberRueckruf ueber_;
};

// A short message with an optional action text; its look comes from the theme.
class Snackbar : public Control {
public:
  VARNEK_TYP(Snackbar, Control)

  using UeberRueckruf = std::function<void(bool)>;

private:
  static void MeldungRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu);

public:
  static inline VarnekProperty<TextBlock::Textzeiger>* const MessageProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<Snackbar>(
          "Message", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText())
                         .MitBegrenze(&OhneNull)
                         .MitGeaendert(&MeldungRueckruf));
  // What a change does is left to the owner of the snackbar.
  static inline VarnekProperty<TextBlock::Textzeiger>* const ActionTextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<Snackbar>(
          "ActionText", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText()).MitBegrenze(&OhneNull));

  Snackbar();

  TextBlock::Textzeiger Message() const { return GetValue(MessageProperty); }
  void SetMessage(TextBlock::Textzeiger t) { SetValue(MessageProperty, std::move(t)); }
  TextBlock::Textzeiger ActionText() const { return GetValue(ActionTextProperty); }
  void SetActionText(TextBlock::Textzeiger t) { SetValue(ActionTextProperty, std::move(t)); }
  void SetUeberRueckruf(UeberRueckruf r) { ueber_ = std::move(r); }

private:
  UeberRueckruf ueber_;
};

}  // namespace varnek::ui
