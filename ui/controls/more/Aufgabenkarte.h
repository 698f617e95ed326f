#pragma once
// The task card: a dialog card whose theme template shows a symbol, a heading, a text, details,
// options, buttons, a check box and a footer. Here: its type defaults and the symbol rule.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basis/Ereignis.h"

#include "ui/controls/base/Standardtext.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Dialogkarte.h"
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {

class Aufgabenkarte : public Dialogkarte {
public:
  VARNEK_TYP(Aufgabenkarte, Dialogkarte)

  // A built-in icon (or none), the theme colour it is drawn in and the built-in text naming it.
  struct Kartensymbol {
    Symbole::Symbol Icon;
    const themeschluessel::Pinsel* Farbe;
    Standardtext Text;
  };

  using Textzeiger = TextBlock::Textzeiger;
  using Textliste = std::shared_ptr<const std::vector<std::u16string>>;

private:
  static VarnekProperty<Textzeiger>* Text(const char* name) {
    return VarnekProperty<Textzeiger>::Register<Aufgabenkarte>(
        name, PropertyMetadata<Textzeiger>(TextBlock::LeererText()).MitBegrenze(&OhneNullText));
  }
  static Textzeiger OhneNullText(VarnekObject&, const Textzeiger& t) { return t ? t : TextBlock::LeererText(); }

public:
  // What the card shows; every part is absent by default. The lists are read when the template
  // is applied.
  static inline VarnekProperty<std::uint8_t>* const KopfbandProperty =
      VarnekProperty<std::uint8_t>::Register<Aufgabenkarte>("Kopfband", PropertyMetadata<std::uint8_t>(0));
  static inline VarnekProperty<std::uint8_t>* const SymbolartProperty =
      VarnekProperty<std::uint8_t>::Register<Aufgabenkarte>("Symbolart", PropertyMetadata<std::uint8_t>(0));
  static inline VarnekProperty<Textzeiger>* const UeberschriftProperty = Text("Ueberschrift");
  static inline VarnekProperty<Textzeiger>* const TextProperty = Text("Text");
  static inline VarnekProperty<Textzeiger>* const DetailsProperty = Text("Details");
  static inline VarnekProperty<Textzeiger>* const KaestchenProperty = Text("Kaestchen");
  static inline VarnekProperty<Textzeiger>* const FusszeileProperty = Text("Fusszeile");
  static inline VarnekProperty<Textliste>* const OptionenProperty =
      VarnekProperty<Textliste>::Register<Aufgabenkarte>("Optionen", PropertyMetadata<Textliste>(nullptr));
  static inline VarnekProperty<Textliste>* const KnoepfeProperty =
      VarnekProperty<Textliste>::Register<Aufgabenkarte>("Knoepfe", PropertyMetadata<Textliste>(nullptr));
  static inline VarnekProperty<std::int32_t>* const StandardknopfProperty =
      VarnekProperty<std::int32_t>::Register<Aufgabenkarte>("Standardknopf", PropertyMetadata<std::int32_t>(-1));
  // Not a number: no progress bar.
  static inline VarnekProperty<double>* const FortschrittProperty =
      VarnekProperty<double>::Register<Aufgabenkarte>("Fortschritt", PropertyMetadata<double>(std::nan("")));

  Aufgabenkarte();

  // 0 none, 1 information, 2 warning, 3 error, 4 shield; from 5 on the shield in the band's
  // text colour.
  static Kartensymbol Symbol(std::uint8_t art);

  // 0: no header band; 6 grey, 7 yellow, 8 red, 9 green, every other kind blue.
  std::uint8_t Kopfband() const { return GetValue(KopfbandProperty); }
  void SetKopfband(std::uint8_t art) { SetValue(KopfbandProperty, art); }
  std::uint8_t Symbolart() const { return GetValue(SymbolartProperty); }
  void SetSymbolart(std::uint8_t art) { SetValue(SymbolartProperty, art); }
  const std::u16string& Ueberschrift() const { return *GetValue(UeberschriftProperty); }
  void SetUeberschrift(std::u16string_view t) { SetValue(UeberschriftProperty, Textwert(t)); }
  const std::u16string& Inhaltstext() const { return *GetValue(TextProperty); }
  void SetInhaltstext(std::u16string_view t) { SetValue(TextProperty, Textwert(t)); }
  const std::u16string& Details() const { return *GetValue(DetailsProperty); }
  void SetDetails(std::u16string_view t) { SetValue(DetailsProperty, Textwert(t)); }
  const std::u16string& Kaestchen() const { return *GetValue(KaestchenProperty); }
  void SetKaestchen(std::u16string_view t) { SetValue(KaestchenProperty, Textwert(t)); }
  const std::u16string& Fusszeile() const { return *GetValue(FusszeileProperty); }
  void SetFusszeile(std::u16string_view t) { SetValue(FusszeileProperty, Textwert(t)); }
  void SetOptionen(std::vector<std::u16string> o) {
    SetValue(OptionenProperty, std::make_shared<const std::vector<std::u16string>>(std::move(o)));
  }
  void SetKnoepfe(std::vector<std::u16string> k) {
    SetValue(KnoepfeProperty, std::make_shared<const std::vector<std::u16string>>(std::move(k)));
  }
  std::int32_t Standardknopf() const { return GetValue(StandardknopfProperty); }
  void SetStandardknopf(std::int32_t i) { SetValue(StandardknopfProperty, i); }
  void SetFortschritt(double wert) { SetValue(FortschrittProperty, wert); }

  // What the template reports: a button's entry, details open or closed, an option or the check
  // box switched.
  basis::Ereignis<std::int32_t>& Gewaehlt() noexcept { return gewaehlt_; }
  basis::Ereignis<bool>& DetailsGewechselt() noexcept { return details_; }
  basis::Ereignis<std::int32_t, bool>& OptionGewechselt() noexcept { return option_; }
  basis::Ereignis<bool>& KaestchenGewechselt() noexcept { return kaestchen_; }
  // The picture choice of the element stays reachable beside the result.
  using Visual::Waehle;
  void Waehle(std::int32_t eintrag) { gewaehlt_.Ausloesen(eintrag); }
  void MeldeDetails(bool offen) { details_.Ausloesen(offen); }
  void MeldeOption(std::int32_t option, bool an) { option_.Ausloesen(option, an); }
  void MeldeKaestchen(bool an) { kaestchen_.Ausloesen(an); }

  // The buttons the template made for the entries, and the default one; held weakly.
  void NimmKnoepfe(std::vector<std::weak_ptr<Control>> knoepfe, std::weak_ptr<Control> standard) {
    knoepfe_ = std::move(knoepfe);
    standardknopf_ = std::move(standard);
  }
  std::shared_ptr<Control> Knopf(std::int32_t eintrag) const {
    return eintrag >= 0 && static_cast<std::size_t>(eintrag) < knoepfe_.size()
               ? knoepfe_[static_cast<std::size_t>(eintrag)].lock()
               : nullptr;
  }
  std::shared_ptr<Control> StandardknopfElement() const { return standardknopf_.lock(); }

  static Textzeiger Textwert(std::u16string_view t) { return std::make_shared<const std::u16string>(t); }

private:
  basis::Ereignis<std::int32_t> gewaehlt_;
  basis::Ereignis<bool> details_;
  basis::Ereignis<std::int32_t, bool> option_;
  basis::Ereignis<bool> kaestchen_;
  std::vector<std::weak_ptr<Control>> knoepfe_;
  std::weak_ptr<Control> standardknopf_;
};

}  // namespace varnek::ui
