#pragma once
// Tests only: the smallest text box over TextBoxBase. Its display text is a copy of the buffer
// made after every change; it records the changes it was asked about and can refuse them.
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/editing/TextBoxBase.h"

namespace varnek::ui::test {

class Probebox : public TextBoxBase {
public:
  VARNEK_TYP(Probebox, TextBoxBase)

  TextBlock::Textzeiger Anzeigetext() const override { return text_; }
  std::vector<Textaenderungsart> Gefragt;
  bool Erlaubt = true;
  int TextGeaendert = 0;

protected:
  bool PruefeAenderung(const Textaenderung& a) override {
    Gefragt.push_back(a.Art);
    return Erlaubt;
  }
  void OnTextGeaendert() override {
    ++TextGeaendert;
    text_ = std::make_shared<const std::u16string>(Puffer().Text());
  }

private:
  TextBlock::Textzeiger text_ = TextBlock::LeererText();
};

// A checker that knows the words of its list; everything else is wrong.
class Wortliste : public text::IRechtschreibpruefer {
public:
  explicit Wortliste(std::vector<std::u16string> woerter) : woerter_(std::move(woerter)) {}
  bool IstRichtig(std::u16string_view wort) override {
    ++Gefragt;
    for (const auto& w : woerter_)
      if (w == wort) return true;
    return false;
  }
  std::int32_t Aenderungen() const override { return aenderungen_; }
  std::vector<std::u16string> Vorschlaege(std::u16string_view) override { return {}; }
  void IgnoriereUeberall(std::u16string_view wort) override { NimmAuf(wort); }
  void NimmAuf(std::u16string_view wort) override {
    woerter_.emplace_back(wort);
    ++aenderungen_;
  }
  int Gefragt = 0;

private:
  std::vector<std::u16string> woerter_;
  std::int32_t aenderungen_ = 0;
};

}  // namespace varnek::ui::test
