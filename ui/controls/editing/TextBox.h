#pragma once
// The editable text box: its Text property and its buffer follow each other both ways. Editing
// writes the property; a write of the property replaces the buffer's content.
#include <cstdint>
#include <memory>

#include "ui/controls/editing/TextBoxBase.h"

namespace varnek::ui {

class TextBox : public TextBoxBase {
public:
  VARNEK_TYP(TextBox, TextBoxBase)

private:
  static TextBlock::Textzeiger BegrenzeText(VarnekObject&, const TextBlock::Textzeiger& t) {
    return t ? t : TextBlock::LeererText();
  }
  static void TextRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu) {
    static_cast<TextBox&>(o).TextGesetzt(neu);
  }

public:
  static constexpr std::int32_t kHoechstVerschachtelt = 16;

  static inline VarnekProperty<TextBlock::Textzeiger>* const TextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<TextBox>(
          "Text", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText())
                      .MitBegrenze(&BegrenzeText)
                      .MitGeaendert(&TextRueckruf));

  explicit TextBox(Pufferspeicher& speicher = Pufferspeicher::Standard())
      : TextBoxBase(TextPuffer::kStandardSchritte, speicher) {}

  TextBlock::Textzeiger Text() const { return GetValue(TextProperty); }
  void SetText(TextBlock::Textzeiger text) { SetValue(TextProperty, std::move(text)); }
  void SetText(std::u16string_view text) { SetText(std::make_shared<const std::u16string>(text)); }

  // True when the text (null counts as empty) has the buffer's code units.
  bool PasstZumPuffer(const TextBlock::Textzeiger& text) const;
  void GleicheEigenschaftAb();
  void TextGesetzt(const TextBlock::Textzeiger& neu);

  TextBlock::Textzeiger Anzeigetext() const override { return Text(); }

protected:
  void OnTextGeaendert() override { GleicheEigenschaftAb(); }
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  std::int32_t tiefe_ = 0;
  bool eigenesSchreiben_ = false;
  bool zurueckSchreiben_ = false;
};

}  // namespace varnek::ui
