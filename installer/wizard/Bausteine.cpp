/*
 * Builds the text blocks, buttons and rows that the installer screens share, turning UTF-8 into
 * UTF-16 on the way in. The functions keep no state of their own, so a caller that wants to change
 * an element later has to hold on to it. An error line is filled by ZeigeFehler both when it is
 * made and when it changes, and the forward button is a Knopf with one more key handler, so a
 * change to the simpler function reaches the other too.
 */
#include "installer/wizard/Bausteine.h"

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/RoutedEvent.h"
#include "ui/graphics/Brush.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

// Display only: the engine's texts are well-formed, and a broken one shows as U+FFFD.
std::shared_ptr<ui::TextBlock> Block(std::string_view text) {
  auto t = ui::FrameworkElement::Neu<ui::TextBlock>();
  t->SetText(basis::Utf16(text, basis::Schlecht::Ersetzen));
  return t;
}

}  // namespace

std::shared_ptr<ui::TextBlock> Bausteine::Titel(std::string_view text) {
  auto t = Block(text);
  t->SetFontSize(22);
  t->SetMargin({0, 0, 0, 12});
  return t;
}

std::shared_ptr<ui::TextBlock> Bausteine::Ueberschrift(std::string_view text) {
  auto t = Block(text);
  t->SetFontSize(15);
  t->SetFontWeight(600);
  t->SetMargin({0, 10, 0, 4});
  return t;
}

std::shared_ptr<ui::TextBlock> Bausteine::Hinweis(std::string_view text) {
  auto t = Block(text);
  t->SetOpacity(0.75);
  t->SetTextWrapping(ui::TextWrapping::Wrap);
  return t;
}

std::shared_ptr<ui::TextBlock> Bausteine::Fehlertext(const std::optional<std::string>& text) {
  auto t = ui::FrameworkElement::Neu<ui::TextBlock>();
  t->SetForeground(std::make_shared<const ui::SolidColorBrush>(ui::Color{0xFF, FehlerRot, FehlerGruen, FehlerBlau}));
  t->SetTextWrapping(ui::TextWrapping::Wrap);
  ZeigeFehler(t.get(), text);
  return t;
}

void Bausteine::ZeigeFehler(ui::TextBlock* t, const std::optional<std::string>& text) {
  if (!t) throw basis::ArgumentNullFehler("t");
  // Replaced even when there is no text, so a collapsed line never keeps the previous message.
  t->SetText(basis::Utf16(text.value_or(std::string()), basis::Schlecht::Ersetzen));
  // None and "" both collapse the block, which then takes no room. A wizard page differs here: its
  // Fehler returning "" still holds the page, only without a visible line.
  t->SetVisibility(text && !text->empty() ? ui::Visibility::Visible : ui::Visibility::Collapsed);
}

std::shared_ptr<ui::Button> Bausteine::Knopf(std::string_view text, std::function<void()> aktion) {
  auto b = ui::FrameworkElement::Neu<ui::Button>();
  b->SetContent(ui::Objekt(basis::Utf16(text, basis::Schlecht::Ersetzen)));
  b->SetMinWidth(110);
  b->SetPadding({14, 6, 14, 6});
  // The handler owns the action for as long as the button keeps it, so anything the action
  // captures by reference must live that long.
  b->AddHandler(ui::ButtonBase::ClickEvent, ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu(
                                                [aktion = std::move(aktion)](ui::UIElement&, ui::RoutedEventArgs&) {
                                                  // Calling an empty std::function would throw
                                                  // std::bad_function_call.
                                                  if (aktion) aktion();
                                                }));
  return b;
}

std::shared_ptr<ui::Button> Bausteine::Vorwaertsknopf(std::string_view text, std::function<void()> aktion) {
  auto b = Knopf(text, std::move(aktion));
  // The tunnelling pass shares its arguments with the key-down the button clicks on: marked
  // here, the button's own handler leaves a repeat alone.
  b->AddHandler(ui::UIElement::PreviewKeyDownEvent,
                ui::RoutedEventHandler<ui::KeyEventArgs>::Neu([](ui::UIElement&, ui::KeyEventArgs& e) {
                  // The first Enter must pass, or the button could not be clicked by Enter at all.
                  // Repeats of other keys stay unmarked for whoever handles them.
                  if (e.Wiederholung() && e.Key() == ui::Key::Enter) e.SetHandled(true);
                }));
  return b;
}

std::shared_ptr<ui::StackPanel> Bausteine::Reihe(const std::vector<std::shared_ptr<ui::UIElement>>& elemente) {
  auto r = ui::FrameworkElement::Neu<ui::StackPanel>();
  r->SetOrientation(ui::Orientation::Horizontal);
  r->SetSpacing(8);
  // Skipping null lets a caller leave an optional element in the list: {k, nullptr, v} gives two
  // children.
  for (const auto& e : elemente)
    if (e) r->Children().Add(e);
  return r;
}

}  // namespace varnek::fristwerk::installer::wizard
