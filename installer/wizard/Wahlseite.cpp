/*
 * Gives the set-up pages their common controls and one way to change the shared choice. Each
 * control takes its start value first and its handlers afterwards, so building a page calls no
 * action; later edits reach the caller's action through the control's events. The folder field
 * adds a button that asks WahlZustand for a folder and writes the answer into the text box, which
 * then reports it like typed text. Text from the caller is UTF-8 and is converted for display
 * here.
 */
#include "installer/wizard/Wahlseite.h"

#include <exception>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Zeichenwandel.h"
#include "ui/core/Anwendung.h"
#include "ui/core/RoutedEvent.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

// Checks before the constructor binds its reference member, since a null pointer must not be
// dereferenced for that.
WahlZustand& Pruefe(WahlZustand* z) {
  if (!z) throw basis::ArgumentNullFehler("z");
  return *z;
}

}  // namespace

Wahlseite::Wahlseite(WahlZustand* z) : zustand_(Pruefe(z)) {}

void Wahlseite::Setze(const Aenderung& aendern) {
  if (!aendern) throw basis::ArgumentNullFehler("aendern");
  // The new choice is complete before it is assigned. If aendern throws, the old one stays and
  // Melde is not called.
  zustand_.Wahl = aendern(zustand_.Wahl);
  Melde();
}

std::shared_ptr<ui::StackPanel> Wahlseite::Frage(std::string_view titel, std::string_view hinweis) {
  auto p = ui::FrameworkElement::Neu<ui::StackPanel>();
  p->SetSpacing(4);
  p->Children().Add(Bausteine::Titel(titel));
  p->Children().Add(Bausteine::Hinweis(hinweis));
  return p;
}

std::shared_ptr<ui::TextBox> Wahlseite::Feld(ui::StackPanel* p, std::string_view beschriftung,
                                             const std::optional<std::string>& anfang, Textaktion aktion) {
  if (!p) throw basis::ArgumentNullFehler("p");
  p->Children().Add(Bausteine::Ueberschrift(beschriftung));
  auto box = ui::FrameworkElement::Neu<ui::TextBox>();
  // Set before the handler is attached, so the start value doesn't come back as a change.
  box->SetText(Zeichenwandel::Utf16(anfang.value_or(std::string())));
  box->SetMinWidth(520);
  box->AddHandler(ui::TextBoxBase::TextChangedEvent,
                  ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu(
                      [aktion = std::move(aktion)](ui::UIElement& s, ui::RoutedEventArgs& e) {
                        // Reacts to the box's own event alone, not to one that bubbles up from an
                        // element inside it. An empty action is allowed and ignored.
                        if (!aktion || e.Source() != &s) return;
                        // A box without text is passed on as an empty string.
                        const auto text = static_cast<ui::TextBox&>(s).Text();
                        aktion(Zeichenwandel::Utf8(text ? std::u16string_view(*text) : std::u16string_view()));
                      }));
  p->Children().Add(box);
  return box;
}

std::shared_ptr<ui::TextBox> Wahlseite::Ordnerfeld(ui::StackPanel* p, std::string_view beschriftung,
                                                   const std::optional<std::string>& anfang,
                                                   std::string_view dialogtitel, Textaktion aktion) {
  if (!p) throw basis::ArgumentNullFehler("p");
  auto box = Feld(p, beschriftung, anfang, std::move(aktion));
  // Weak, because the dialog may stay open longer than the field exists; its answer is then
  // dropped.
  const std::weak_ptr<ui::TextBox> schwach = box;
  // Captures the shared state rather than this page, so the click doesn't depend on the page
  // object. The state has to outlive the button.
  WahlZustand* zustand = &zustand_;
  p->Children().Add(Bausteine::Knopf(
      "Ordner wählen …", [schwach, zustand, titel = basis::Utf16(dialogtitel, basis::Schlecht::Ersetzen)] {
        const auto feld = schwach.lock();
        if (!feld) return;
        const auto start = feld->Text();
        auto ergebnis = zustand->OrdnerAsync(titel, start ? std::u16string_view(*start) : std::u16string_view());
        ergebnis->Dann([schwach](const WahlZustand::Ordnerergebnis& a) {
          // Checked before the value is read; a failed picker goes to the application's error
          // report and the field keeps its text.
          if (a.Stand() == ui::Ausgang::Gescheitert) {
            ui::Anwendung::MeldeAusnahme(a.Fehler());
            return;
          }
          const auto wert = a.Wert();
          // Two levels: there may be no value at all, or a value without a path, as after a
          // cancelled dialog. Both leave the field alone.
          if (!wert || !*wert) return;
          // Setting the text raises TextChanged, and through it the handler from Feld passes the
          // chosen path to the action.
          if (const auto f = schwach.lock()) f->SetText(**wert);
        });
      }));
  return box;
}

std::shared_ptr<ui::RadioButton> Wahlseite::Option(const std::optional<std::string>& text, std::string_view gruppe,
                                                   bool an) {
  const std::u16string anzeige = basis::Utf16(text.value_or(std::string()), basis::Schlecht::Ersetzen);
  auto block = ui::FrameworkElement::Neu<ui::TextBlock>();
  block->SetText(anzeige);
  block->SetTextWrapping(ui::TextWrapping::Wrap);
  auto r = ui::FrameworkElement::Neu<ui::RadioButton>();
  r->SetContent(ui::Objekt(block));
  r->SetGroupName(basis::Utf16(gruppe, basis::Schlecht::Ersetzen));
  r->SetIsChecked(an);
  r->SetMargin({0, 6, 0, 2});
  // The content is a text block, not a plain string, so the name for assistive tools is set
  // explicitly from the same text.
  r->Automation().Setze(ui::AutomationFeld::Name, anzeige);
  return r;
}

std::shared_ptr<ui::CheckBox> Wahlseite::Haken(ui::StackPanel* p, std::string_view text, bool an, Hakenaktion aktion) {
  if (!p) throw basis::ArgumentNullFehler("p");
  auto box = ui::FrameworkElement::Neu<ui::CheckBox>();
  box->SetContent(ui::Objekt(basis::Utf16(text, basis::Schlecht::Ersetzen)));
  box->SetIsChecked(an);
  box->SetMargin({0, 4, 0, 4});
  // Both handlers below need the action, so they share one constant copy; it lives as long as
  // either handler.
  auto geteilt = std::make_shared<const Hakenaktion>(std::move(aktion));
  box->AddHandler(ui::ToggleButton::CheckedEvent,
                  ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([geteilt](ui::UIElement& s, ui::RoutedEventArgs& e) {
                    if (*geteilt && e.Source() == &s) (*geteilt)(true);
                  }));
  box->AddHandler(ui::ToggleButton::UncheckedEvent,
                  ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu([geteilt](ui::UIElement& s, ui::RoutedEventArgs& e) {
                    if (*geteilt && e.Source() == &s) (*geteilt)(false);
                  }));
  p->Children().Add(box);
  return box;
}

}  // namespace varnek::fristwerk::installer::wizard
