#pragma once
// The base of every set-up page: the one way to change the shared choice (Setze) and the
// building blocks of the pages' bodies (question, text field, folder field, radio option and
// check box). Field actions receive the engine's UTF-8 text made by Zeichenwandel::Utf8, so a
// lone surrogate reaches the engine's checks as ill-formed UTF-8, never as another text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "installer/wizard/AssistentSeite.h"
#include "installer/wizard/WahlZustand.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/editing/TextBox.h"

namespace varnek::fristwerk::installer::wizard {

class Wahlseite : public AssistentSeite {
public:
  VARNEK_TYP(Wahlseite, AssistentSeite)

  // Called with the box's whole text (UTF-8) on every change, typed or set.
  using Textaktion = std::function<void(const std::string&)>;
  using Hakenaktion = std::function<void(bool)>;
  using Aenderung = std::function<Installationswahl(const Installationswahl&)>;

  // The state is not owned; it outlives the page (both belong to the main window). None is an
  // argument-null error naming "z".
  explicit Wahlseite(WahlZustand* z);

  WahlZustand& Zustand() const noexcept { return zustand_; }

  // Stores aendern(Wahl) as the new Wahl, then Melde(). A missing function is an argument-null
  // error naming "aendern".
  void Setze(const Aenderung& aendern);

  // Vertical, spacing 4: Bausteine::Titel and Bausteine::Hinweis; the page's body.
  static std::shared_ptr<ui::StackPanel> Frage(std::string_view titel, std::string_view hinweis);
  // A heading and a text box (min width 520, the initial text or empty) appended to the panel.
  // A null panel is an argument-null error naming "p".
  static std::shared_ptr<ui::TextBox> Feld(ui::StackPanel* p, std::string_view beschriftung,
                                           const std::optional<std::string>& anfang, Textaktion aktion);
  // Feld and below it the button "Ordner wählen …": a chosen folder is written into the box
  // (and so reaches the action); a cancel changes nothing. A null panel is an argument-null
  // error naming "p".
  std::shared_ptr<ui::TextBox> Ordnerfeld(ui::StackPanel* p, std::string_view beschriftung,
                                          const std::optional<std::string>& anfang, std::string_view dialogtitel,
                                          Textaktion aktion);
  // A radio button with a wrapped text block as content, the group, the state, margin
  // (0, 6, 0, 2) and the text (none: "") as accessible name; the caller subscribes to Checked.
  static std::shared_ptr<ui::RadioButton> Option(const std::optional<std::string>& text, std::string_view gruppe,
                                                 bool an);
  // A check box appended to the panel, margin (0, 4, 0, 4); Checked calls the action with true,
  // Unchecked with false. A null panel is an argument-null error naming "p".
  static std::shared_ptr<ui::CheckBox> Haken(ui::StackPanel* p, std::string_view text, bool an, Hakenaktion aktion);

private:
  WahlZustand& zustand_;
};

}  // namespace varnek::fristwerk::installer::wizard
