#include "ui/controls/editing/TextBox.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ui/controls/editing/TextBoxAutomationPeer.h"

namespace varnek::ui {

namespace {

// Sets a flag for a scope and puts the old value back, on failure too.
struct Schalter {
  bool& flag;
  bool alt;
  explicit Schalter(bool& f) : flag(f), alt(f) { flag = true; }
  ~Schalter() { flag = alt; }
  Schalter(const Schalter&) = delete;
  Schalter& operator=(const Schalter&) = delete;
};

}  // namespace

std::unique_ptr<AutomationPeer> TextBox::OnCreateAutomationPeer() {
  return std::make_unique<TextBoxAutomationPeer>(this);
}

bool TextBox::PasstZumPuffer(const TextBlock::Textzeiger& text) const {
  const std::u16string_view t = text ? std::u16string_view(*text) : std::u16string_view();
  return t == Puffer().Text();
}

void TextBox::GleicheEigenschaftAb() {
  if (PasstZumPuffer(Text())) return;
  Schalter eigen(eigenesSchreiben_);
  SetValue(TextProperty, std::make_shared<const std::u16string>(Puffer().Text()));
}

void TextBox::TextGesetzt(const TextBlock::Textzeiger& neu) {
  if (PasstZumPuffer(neu)) return;
  if (tiefe_ >= kHoechstVerschachtelt) return;
  // A handler of the box's own write (a property handler or TextChanged while typing) keeps the
  // caret where the user left it; a write from outside starts at the beginning.
  const bool vonHandler = eigenesSchreiben_ || MeldetText();
  const std::int32_t caret = Puffer().Caret();
  {
    struct Tiefe {
      std::int32_t& n;
      ~Tiefe() { --n; }
    } tiefe{++tiefe_};
    SetzeTextVonAussen(neu ? std::u16string_view(*neu) : std::u16string_view());
    if (vonHandler) {
      const std::int32_t p = std::min(caret, Puffer().Laenge());
      Waehle(p, p);
    }
  }
  if (tiefe_ > 0 || zurueckSchreiben_) return;
  const auto jetzt = Text();
  if (PasstZumPuffer(jetzt)) return;
  Schalter zurueck(zurueckSchreiben_);
  SetValue(TextProperty, std::make_shared<const std::u16string>(Puffer().Text()));
}

}  // namespace varnek::ui
