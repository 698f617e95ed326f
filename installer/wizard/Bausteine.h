#pragma once
// The building blocks every installer screen is made of, so that all screens look alike:
// titles, headings, hints, error lines, buttons and button rows. Texts are the engine's UTF-8;
// each call returns a new element.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/core/UIElement.h"

namespace varnek::fristwerk::installer::wizard {

namespace Bausteine {

inline constexpr std::uint8_t FehlerRot = 0xC4, FehlerGruen = 0x2B, FehlerBlau = 0x1C;

// Size 22, margin (0, 0, 0, 12).
std::shared_ptr<ui::TextBlock> Titel(std::string_view text);
// Size 15, weight 600, margin (0, 10, 0, 4).
std::shared_ptr<ui::TextBlock> Ueberschrift(std::string_view text);
// Opacity 0.75, wrapped.
std::shared_ptr<ui::TextBlock> Hinweis(std::string_view text);
// Red #C42B1C, wrapped, shown through ZeigeFehler.
std::shared_ptr<ui::TextBlock> Fehlertext(const std::optional<std::string>& text);
// Shows the text (none as empty); visible only for a non-empty text. A null block is an
// argument-null error naming "t".
void ZeigeFehler(ui::TextBlock* t, const std::optional<std::string>& text);
// At least 110 wide, padding (14, 6, 14, 6); Click calls the action (none: nothing).
std::shared_ptr<ui::Button> Knopf(std::string_view text, std::function<void()> aktion);
// A Knopf for a button that moves the user forward (the next page, the start of a run): a
// key-down that is an auto-repeat does not click it, so a key held since the previous screen
// never walks on or starts a run. Space repeats never click any button; this drops repeated
// Enter on the button itself. As a window's default button, the window's own Enter path must
// drop repeats as well (KeyEventArgs::Wiederholung).
std::shared_ptr<ui::Button> Vorwaertsknopf(std::string_view text, std::function<void()> aktion);
// A horizontal row with spacing 8 holding the elements in order (null entries are skipped).
std::shared_ptr<ui::StackPanel> Reihe(const std::vector<std::shared_ptr<ui::UIElement>>& elemente);

}  // namespace Bausteine

}  // namespace varnek::fristwerk::installer::wizard
