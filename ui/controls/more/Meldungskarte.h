#pragma once
// The in-window message box: a symbol, a text and a row of buttons. The card carries its type
// defaults and the captions of the message-box results; the theme's template lays it out with
// the button row and the content panel.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/TextBlock.h"

#include "ui/controls/more/Dialogkarte.h"

namespace varnek::ui {

// Numbered as the system's message-box results.
enum class MessageBoxResult : std::uint8_t {
  None = 0,
  OK = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
  TryAgain = 10,
  Continue = 11,
};

class Meldungskarte : public Dialogkarte {
public:
  VARNEK_TYP(Meldungskarte, Dialogkarte)

  using Textzeiger = TextBlock::Textzeiger;
  using Ergebnisliste = std::shared_ptr<const std::vector<MessageBoxResult>>;

private:
  static VarnekProperty<Textzeiger>* Text(const char* name) {
    return VarnekProperty<Textzeiger>::Register<Meldungskarte>(
        name, PropertyMetadata<Textzeiger>(TextBlock::LeererText()).MitBegrenze(&OhneNullText));
  }
  static Textzeiger OhneNullText(VarnekObject&, const Textzeiger& t) { return t ? t : TextBlock::LeererText(); }

public:
  // What the card shows; every part is absent by default. The buttons are read when the
  // template is applied.
  static inline VarnekProperty<Textzeiger>* const TitelProperty = Text("Titel");
  static inline VarnekProperty<Textzeiger>* const TextProperty = Text("Text");
  // The symbol kind of the task card's rule; 0 shows none.
  static inline VarnekProperty<std::uint8_t>* const SymbolartProperty =
      VarnekProperty<std::uint8_t>::Register<Meldungskarte>("Symbolart", PropertyMetadata<std::uint8_t>(0));
  static inline VarnekProperty<Ergebnisliste>* const KnoepfeProperty =
      VarnekProperty<Ergebnisliste>::Register<Meldungskarte>("Knoepfe", PropertyMetadata<Ergebnisliste>(nullptr));
  static inline VarnekProperty<MessageBoxResult>* const StandardknopfProperty =
      VarnekProperty<MessageBoxResult>::Register<Meldungskarte>(
          "Standardknopf", PropertyMetadata<MessageBoxResult>(MessageBoxResult::None));
  static inline VarnekProperty<MessageBoxResult>* const AbbruchartProperty =
      VarnekProperty<MessageBoxResult>::Register<Meldungskarte>(
          "Abbruchart", PropertyMetadata<MessageBoxResult>(MessageBoxResult::None));

  Meldungskarte();

  // The button caption in the current UI language; every unnamed value reads "Weiter".
  static std::u16string_view Beschriftung(MessageBoxResult ergebnis) noexcept;

  const std::u16string& Titel() const { return *GetValue(TitelProperty); }
  void SetTitel(std::u16string_view t) { SetValue(TitelProperty, std::make_shared<const std::u16string>(t)); }
  const std::u16string& Inhaltstext() const { return *GetValue(TextProperty); }
  void SetInhaltstext(std::u16string_view t) { SetValue(TextProperty, std::make_shared<const std::u16string>(t)); }
  std::uint8_t Symbolart() const { return GetValue(SymbolartProperty); }
  void SetSymbolart(std::uint8_t art) { SetValue(SymbolartProperty, art); }
  void SetKnoepfe(std::vector<MessageBoxResult> k) {
    SetValue(KnoepfeProperty, std::make_shared<const std::vector<MessageBoxResult>>(std::move(k)));
  }
  MessageBoxResult Standardknopf() const { return GetValue(StandardknopfProperty); }
  void SetStandardknopf(MessageBoxResult r) { SetValue(StandardknopfProperty, r); }
  // The kind whose button Escape presses; None: no such button.
  MessageBoxResult Abbruchart() const { return GetValue(AbbruchartProperty); }
  void SetAbbruchart(MessageBoxResult r) { SetValue(AbbruchartProperty, r); }

  // The kind of the button pressed.
  basis::Ereignis<MessageBoxResult>& Gewaehlt() noexcept { return gewaehlt_; }
  // The picture choice of the element stays reachable beside the result.
  using Visual::Waehle;
  void Waehle(MessageBoxResult ergebnis) { gewaehlt_.Ausloesen(ergebnis); }
  // The default button the template made; held weakly.
  void NimmStandardknopf(std::weak_ptr<Control> knopf) { standardknopf_ = std::move(knopf); }
  std::shared_ptr<Control> StandardknopfElement() const { return standardknopf_.lock(); }

private:
  basis::Ereignis<MessageBoxResult> gewaehlt_;
  std::weak_ptr<Control> standardknopf_;
};

}  // namespace varnek::ui
