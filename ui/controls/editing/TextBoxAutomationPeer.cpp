/*
 * Answers assistive clients for the text box and the password box and carries out their writes.
 * Both peers send a new value through the same checks and then part ways: the text box writes its
 * Text property, whose change callback fills the buffer, while the password box takes the text
 * through SetPassword. Refusals for a missing text, an inactive box or a read-only one are
 * exceptions; a refusal by the box's own check is silent.
 */
#include "ui/controls/editing/TextBoxAutomationPeer.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/TextBox.h"

namespace varnek::ui {

namespace {

std::u16string Hilfetext(std::u16string eigener, const TextBoxBase& box) {
  if (!eigener.empty()) return eigener;
  const TextBlock::Textzeiger platzhalter = box.PlaceholderText();
  return platzhalter ? *platzhalter : std::u16string();
}

// Matches the write path, which refuses in both of these states.
bool NurLesen(const TextBoxBase& box) { return box.IsReadOnly() || !box.IsEnabled(); }

// The checks of a client's write, in their order. The text the box takes, cut to its length
// limit at whole grapheme clusters as typing would cut it, or none when its own check refuses.
std::optional<std::u16string_view> Zulaessig(TextBoxBase& box, std::u16string_view text) {
  // Comes before the read-only check, so a box that is both reports that it is inactive.
  ElementNotEnabledException::WennInaktiv(&box, Aktionsname::WertSetzen);
  if (box.IsReadOnly())
    throw ElementNotEnabledException("Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
  const std::int32_t grenze = box.MaxLength();
  // A limit of 0 means none. With limit 5, "abcd" plus an emoji has 6 units and is cut to "abcd",
  // not through the surrogate pair.
  if (grenze > 0 && text.size() > static_cast<std::size_t>(grenze))
    text = text.substr(0, static_cast<std::size_t>(TextPuffer::Gekuerzt(text, grenze)));
  // The box judges the text as cut, not as the client sent it.
  if (!box.PruefeWert(text)) return std::nullopt;
  // A view into the caller's string, which has to live until the text is copied.
  return text;
}

// Runs before the shared checks, so a missing text is reported even for an inactive box. The
// reference lives as long as the caller's pointer.
const std::u16string& Vorhanden(const TextBlock::Textzeiger& value) {
  if (!value) throw basis::ArgumentNullFehler("value");
  return *value;
}

}  // namespace

TextBoxAutomationPeer::TextBoxAutomationPeer(TextBox* owner) : UIElementAutomationPeer(owner), box_(*owner) {}

std::u16string TextBoxAutomationPeer::GetHelpText() { return Hilfetext(UIElementAutomationPeer::GetHelpText(), box_); }

AutomationZustand TextBoxAutomationPeer::GetZustand() {
  const AutomationZustand z = UIElementAutomationPeer::GetZustand();
  return box_.IstMehrzeilig() ? z | AutomationZustand::Mehrzeilig : z;
}

IAutomationProvider* TextBoxAutomationPeer::GetPattern(PatternInterface muster) {
  // The class has two provider bases; the cast picks the one whose pointer is handed out.
  if (muster == PatternInterface::Value) return static_cast<IValueProvider*>(this);
  if (muster == PatternInterface::Text) return static_cast<ITextProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

std::u16string TextBoxAutomationPeer::Value() const {
  const TextBlock::Textzeiger text = box_.Text();
  return text ? *text : std::u16string();
}

bool TextBoxAutomationPeer::IsReadOnly() const { return NurLesen(box_); }

void TextBoxAutomationPeer::SetValue(const std::u16string& value) {
  const std::optional<std::u16string_view> text = Zulaessig(box_, value);
  if (!text) return;
  box_.SetValue(TextBox::TextProperty, std::make_shared<const std::u16string>(*text), Vorrang::Lokal);
}

void TextBoxAutomationPeer::SetValue(const TextBlock::Textzeiger& value) { SetValue(Vorhanden(value)); }

std::int32_t TextBoxAutomationPeer::TextLength() const { return box_.Puffer().Laenge(); }

std::int32_t TextBoxAutomationPeer::SelectionStart() const { return box_.Puffer().AuswahlAnfang(); }

std::int32_t TextBoxAutomationPeer::SelectionLength() const { return box_.SelectionLength(); }

void TextBoxAutomationPeer::Select(std::int32_t start, std::int32_t length) {
  // Throws before the selection is touched, so a refused call keeps the old one.
  ElementNotEnabledException::WennInaktiv(&box_, Aktionsname::Auswaehlen);
  box_.Select(start, length);
}

PasswordBoxAutomationPeer::PasswordBoxAutomationPeer(PasswordBox* owner)
    : UIElementAutomationPeer(owner), box_(*owner) {}

std::u16string PasswordBoxAutomationPeer::GetHelpText() {
  return Hilfetext(UIElementAutomationPeer::GetHelpText(), box_);
}

// The text pattern gets no branch here, so a request for it goes to the base class.
IAutomationProvider* PasswordBoxAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::Value) return static_cast<IValueProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

bool PasswordBoxAutomationPeer::IsReadOnly() const { return NurLesen(box_); }

void PasswordBoxAutomationPeer::SetValue(const std::u16string& value) {
  const std::optional<std::u16string_view> text = Zulaessig(box_, value);
  if (text) box_.SetPassword(*text);
}

void PasswordBoxAutomationPeer::SetValue(const TextBlock::Textzeiger& value) { SetValue(Vorhanden(value)); }

}  // namespace varnek::ui
