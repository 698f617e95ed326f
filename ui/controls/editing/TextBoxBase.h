/*
 * Gives the concrete text boxes their shared settings, edit steps and state. Where a setting needs
 * a reaction, a static callback passes the change on to the box, which then refreshes its view,
 * scrolling, spelling or text input. An edit asks PruefeAenderung, calls Merke, changes puffer_
 * and ends with Melde, in that order, as Loesche shows. A derived box has to supply Anzeigetext
 * and can hook in before and after a change. The wanted column, the click and drag fields and the
 * composition fields carry state from one input event to the next, so a new handler has to honour
 * or reset them.
 */
#pragma once
// The editable text control: owns a text buffer and a text view and runs every edit through one
// change bracket (ask, remember, change, compare, announce). It keeps the caret blinking on
// frame ticks, reports the caret and the wanted keyboard to the host, shows a placeholder,
// talks to the clipboard, composes input-method text and marks misspelt words. The key, text
// and pointer handlers come with the concrete boxes.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextAbschnitt.h"
#include "text/unicode/Textpruefung.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/editing/EingabeaktionEventArgs.h"
#include "ui/controls/editing/TextAnsicht.h"
#include "ui/controls/editing/TextPuffer.h"
#include "ui/controls/fenster/ITextfeld.h"
#include "ui/controls/more/ITextmenueZiel.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/TexteingabeZustand.h"
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {

// What an edit is about to do, for the boxes that check edits.
enum class Textaenderungsart : std::uint8_t {
  Getippt = 0,
  LoeschenRueckwaerts = 1,
  LoeschenVorwaerts = 2,
  Ausschneiden = 3,
  Einfuegen = 4,
  Komposition = 5,
  Rueckgaengig = 6,
  Wiederholen = 7,
  VonAussen = 8,
};

// Describes one pending change to PruefeAenderung: the text from Anfang up to but not including
// Ende is to give way to Text. Backspace after the plain letters "abc" is passed as Anfang 2, Ende
// 3 and an empty Text; a pure insertion would have Anfang equal to Ende.
struct Textaenderung {
  Textaenderungsart Art = Textaenderungsart::Getippt;
  std::int32_t Anfang = 0;
  std::int32_t Ende = 0;
  // A view that owns nothing, so it is good only while the characters behind it live. A check that
  // wants to keep the text must copy it.
  std::u16string_view Text;
};

// Meant as a base only: the constructor is protected and Anzeigetext is pure virtual. Positions
// and lengths throughout are counted in UTF-16 units, so one visible character can take more than
// one.
class TextBoxBase : public Control, public ITextmenueZiel, public ITextfeld {
public:
  VARNEK_TYP(TextBoxBase, Control)

private:
  // A template because properties of different value types need the same reaction, while a
  // callback's signature names the value type. Old and new value are ignored. The cast is
  // unchecked, so hook these callbacks only to properties whose object is a TextBoxBase.
  template <typename T>
  static void Texteingabe(VarnekObject& o, const T&, const T&) {
    static_cast<TextBoxBase&>(o).MeldeTexteingabe();
  }
  // Shares its name with the getter Bildlauf() further down. Writing &Bildlauf<bool> with the
  // template argument picks this callback; the plain call without arguments picks the getter.
  template <typename T>
  static void Bildlauf(VarnekObject& o, const T&, const T&) {
    static_cast<TextBoxBase&>(o).BildlaufGeaendert();
  }
  // Asks for a repaint and no new layout, which is enough for the two brushes that use it, since a
  // brush does not move any text. It dereferences ansicht_ without a test, so the view must exist
  // before a brush can change.
  template <typename T>
  static void Ansicht(VarnekObject& o, const T&, const T&) {
    static_cast<TextBoxBase&>(o).ansicht_->InvalidateVisual();
  }
  template <typename T>
  static void Rechtschreibung(VarnekObject& o, const T&, const T&) {
    static_cast<TextBoxBase&>(o).RechtschreibungNeu();
  }
  // An unset value passes. A set one must lie between 0 and 3, so a number such as 4 cast to the
  // enum yields false.
  static bool IstSichtbarkeit(const std::optional<ScrollBarVisibility>& v) {
    return !v || static_cast<std::uint8_t>(*v) < 4;
  }
  static void SchreibschutzRueckruf(VarnekObject& o, const bool&, const bool&);
  static void HoechstRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu);
  static void GrenzeRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu);
  static void BlinkRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t&);
  static void AusrichtungRueckruf(VarnekObject& o, const text::TextAusrichtung&, const text::TextAusrichtung&);
  static void PlatzhalterRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger&);

public:
  using Pinsel = std::shared_ptr<const Brush>;
  using Pruefer = std::shared_ptr<text::IRechtschreibpruefer>;

  static constexpr std::int32_t kStandardBlinkzeit = 530;
  static constexpr std::int64_t kRuhigNach = 5000;
  // These ceilings are signed 32-bit values like the buffer's indexes, so they can be compared
  // with lengths and counters without a signed/unsigned mix.
  static constexpr std::int32_t kHoechstPruefung = 200000;
  static constexpr std::int32_t kHoechstFehler = 10000;
  static constexpr std::int32_t kHoechstElemente = 10000;
  static constexpr std::int32_t kHoechstSchritteHoch = 1024;
  static constexpr std::int32_t kErsetztBehalten = 4096;

  // The check accepts the numeric values 0 to 8. A further enumerator with the value 9 would fail
  // it until the bound is raised as well, and the same holds for the other enum properties below.
  static inline VarnekProperty<Tastaturart>* const TastaturProperty =
      VarnekProperty<Tastaturart>::Register<TextBoxBase>(
          "Tastatur", PropertyMetadata<Tastaturart>(Tastaturart::Text)
                          .MitPruefe([](const Tastaturart& v) { return static_cast<std::uint8_t>(v) < 9; })
                          .MitGeaendert(&Texteingabe<Tastaturart>));
  static inline VarnekProperty<ui::Eingabeaktion>* const EingabeaktionProperty =
      VarnekProperty<ui::Eingabeaktion>::Register<TextBoxBase>(
          "Eingabeaktion", PropertyMetadata<ui::Eingabeaktion>(ui::Eingabeaktion::Standard)
                               .MitPruefe([](const ui::Eingabeaktion& v) { return static_cast<std::uint8_t>(v) < 6; })
                               .MitGeaendert(&Texteingabe<ui::Eingabeaktion>));
  static inline VarnekProperty<bool>* const IsReadOnlyProperty = VarnekProperty<bool>::Register<TextBoxBase>(
      "IsReadOnly", PropertyMetadata<bool>(false).MitGeaendert(&SchreibschutzRueckruf));
  static inline VarnekProperty<std::int32_t>* const MaxLengthProperty =
      VarnekProperty<std::int32_t>::Register<TextBoxBase>(
          "MaxLength", PropertyMetadata<std::int32_t>(0)
                           .MitPruefe([](const std::int32_t& v) { return v >= 0 && v <= TextPuffer::kHoechstlaenge; })
                           .MitGeaendert(&HoechstRueckruf));
  // Both ends of the range are allowed: 0 and 10000 pass, -1 and 10001 do not.
  static inline VarnekProperty<std::int32_t>* const CaretBlinkzeitProperty =
      VarnekProperty<std::int32_t>::Register<TextBoxBase>(
          "CaretBlinkzeit", PropertyMetadata<std::int32_t>(kStandardBlinkzeit)
                                .MitPruefe([](const std::int32_t& v) { return v >= 0 && v <= 10000; })
                                .MitGeaendert(&BlinkRueckruf));
  static inline VarnekProperty<std::int32_t>* const UndoLimitProperty =
      VarnekProperty<std::int32_t>::Register<TextBoxBase>(
          "UndoLimit", PropertyMetadata<std::int32_t>(TextPuffer::kStandardSchritte)
                           .MitPruefe([](const std::int32_t& v) { return v >= 0 && v <= TextPuffer::kHoechstSchritte; })
                           .MitGeaendert(&GrenzeRueckruf));
  // Uses the scrolling callback although it is about the Enter key, because AcceptsReturn together
  // with TextWrapping decides whether the box counts as multi-line.
  static inline VarnekProperty<bool>* const AcceptsReturnProperty = VarnekProperty<bool>::Register<TextBoxBase>(
      "AcceptsReturn", PropertyMetadata<bool>(false).MitGeaendert(&Bildlauf<bool>));
  // Needs no callback: Taste reads the value afresh at each Tab press, so nothing derived from it
  // has to be renewed.
  static inline VarnekProperty<bool>* const AcceptsTabProperty =
      VarnekProperty<bool>::Register<TextBoxBase>("AcceptsTab", PropertyMetadata<bool>(false));
  static inline VarnekProperty<ui::TextWrapping>* const TextWrappingProperty =
      VarnekProperty<ui::TextWrapping>::Register<TextBoxBase>(
          "TextWrapping", PropertyMetadata<ui::TextWrapping>(ui::TextWrapping::NoWrap)
                              .MitPruefe([](const ui::TextWrapping& v) { return static_cast<std::uint8_t>(v) < 2; })
                              .MitGeaendert(&Bildlauf<ui::TextWrapping>));
  // Optional so that "nobody chose a value" stays distinct from each of the four real settings.
  // Code that reads it has to handle the empty case before it takes the value out.
  static inline VarnekProperty<std::optional<ScrollBarVisibility>>* const HorizontalScrollBarVisibilityProperty =
      VarnekProperty<std::optional<ScrollBarVisibility>>::Register<TextBoxBase>(
          "HorizontalScrollBarVisibility", PropertyMetadata<std::optional<ScrollBarVisibility>>(std::nullopt)
                                               .MitPruefe(&IstSichtbarkeit)
                                               .MitGeaendert(&Bildlauf<std::optional<ScrollBarVisibility>>));
  static inline VarnekProperty<std::optional<ScrollBarVisibility>>* const VerticalScrollBarVisibilityProperty =
      VarnekProperty<std::optional<ScrollBarVisibility>>::Register<TextBoxBase>(
          "VerticalScrollBarVisibility", PropertyMetadata<std::optional<ScrollBarVisibility>>(std::nullopt)
                                             .MitPruefe(&IstSichtbarkeit)
                                             .MitGeaendert(&Bildlauf<std::optional<ScrollBarVisibility>>));
  static inline VarnekProperty<text::TextAusrichtung>* const TextAlignmentProperty =
      VarnekProperty<text::TextAusrichtung>::Register<TextBoxBase>(
          "TextAlignment", PropertyMetadata<text::TextAusrichtung>(text::TextAusrichtung::Anfang)
                               .MitPruefe([](const text::TextAusrichtung& v) {
                                 // The cast here goes to a signed type, so both ends must be
                                 // tested: -1 stays -1 and fails the first half. The uint8_t
                                 // checks above manage with one comparison because -1 becomes 255
                                 // there.
                                 return static_cast<std::int32_t>(v) >= 0 && static_cast<std::int32_t>(v) < 5;
                               })
                               .MitGeaendert(&AusrichtungRueckruf));
  static inline VarnekProperty<Pinsel>* const SelectionBrushProperty = VarnekProperty<Pinsel>::Register<TextBoxBase>(
      "SelectionBrush", PropertyMetadata<Pinsel>(nullptr).MitGeaendert(&Ansicht<Pinsel>));
  static inline VarnekProperty<Pinsel>* const CaretBrushProperty = VarnekProperty<Pinsel>::Register<TextBoxBase>(
      "CaretBrush", PropertyMetadata<Pinsel>(nullptr).MitGeaendert(&Ansicht<Pinsel>));
  static inline VarnekProperty<TextBlock::Textzeiger>* const PlaceholderTextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<TextBoxBase>(
          "PlaceholderText", PropertyMetadata<TextBlock::Textzeiger>(nullptr).MitGeaendert(&PlatzhalterRueckruf));
  // Registered read-only: writing takes this key, which is why the accessors below offer a getter
  // for the property and no setter.
  static inline const VarnekPropertyKey<bool> PlatzhalterSichtbarPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<TextBoxBase>("PlatzhalterSichtbar", PropertyMetadata<bool>(false));
  // Reads the key defined just above. Static members are initialised in the order in which they
  // stand here, so this line must stay below the key.
  static inline VarnekProperty<bool>* const PlatzhalterSichtbarProperty = PlatzhalterSichtbarPropertyKey.Eigenschaft();
  // Switching the check on or off and exchanging the dictionary both end in RechtschreibungNeu,
  // since either one can make earlier findings wrong.
  static inline VarnekProperty<bool>* const IsSpellCheckEnabledProperty = VarnekProperty<bool>::Register<TextBoxBase>(
      "IsSpellCheckEnabled", PropertyMetadata<bool>(false).MitGeaendert(&Rechtschreibung<bool>));
  static inline VarnekProperty<Pruefer>* const SpellCheckDictionaryProperty =
      VarnekProperty<Pruefer>::Register<TextBoxBase>(
          "SpellCheckDictionary", PropertyMetadata<Pruefer>(nullptr).MitGeaendert(&Rechtschreibung<Pruefer>));

  static RoutedEventVon<RoutedEventArgs>* const TextChangedEvent;
  static RoutedEventVon<RoutedEventArgs>* const SelectionChangedEvent;

  // The theme's brush keys of the text boxes.
  static const themeschluessel::Pinsel& AuswahlSchluessel();
  static const themeschluessel::Pinsel& AuswahlTextSchluessel();
  static const themeschluessel::Pinsel& CaretSchluessel();

  ~TextBoxBase() override;

  // --- properties ---------------------------------------------------------------------
  Tastaturart Tastatur() const { return GetValue(TastaturProperty); }
  // The setters forward to SetValue and do nothing else. Reactions belong in the property
  // callbacks, because a value set directly through the property would bypass any work added here.
  void SetTastatur(Tastaturart v) { SetValue(TastaturProperty, v); }
  // The enum is written with ui:: because inside the class the bare name Eingabeaktion means this
  // method. TextWrapping below needs the same prefix.
  ui::Eingabeaktion Eingabeaktion() const { return GetValue(EingabeaktionProperty); }
  void SetEingabeaktion(ui::Eingabeaktion v) { SetValue(EingabeaktionProperty, v); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool v) { SetValue(IsReadOnlyProperty, v); }
  std::int32_t MaxLength() const { return GetValue(MaxLengthProperty); }
  void SetMaxLength(std::int32_t v) { SetValue(MaxLengthProperty, v); }
  std::int32_t CaretBlinkzeit() const { return GetValue(CaretBlinkzeitProperty); }
  void SetCaretBlinkzeit(std::int32_t v) { SetValue(CaretBlinkzeitProperty, v); }
  std::int32_t UndoLimit() const { return GetValue(UndoLimitProperty); }
  void SetUndoLimit(std::int32_t v) { SetValue(UndoLimitProperty, v); }
  bool AcceptsReturn() const { return GetValue(AcceptsReturnProperty); }
  void SetAcceptsReturn(bool v) { SetValue(AcceptsReturnProperty, v); }
  bool AcceptsTab() const { return GetValue(AcceptsTabProperty); }
  void SetAcceptsTab(bool v) { SetValue(AcceptsTabProperty, v); }
  ui::TextWrapping TextWrapping() const { return GetValue(TextWrappingProperty); }
  void SetTextWrapping(ui::TextWrapping v) { SetValue(TextWrappingProperty, v); }
  std::optional<ScrollBarVisibility> HorizontalScrollBarVisibility() const {
    return GetValue(HorizontalScrollBarVisibilityProperty);
  }
  void SetHorizontalScrollBarVisibility(std::optional<ScrollBarVisibility> v) {
    SetValue(HorizontalScrollBarVisibilityProperty, v);
  }
  std::optional<ScrollBarVisibility> VerticalScrollBarVisibility() const {
    return GetValue(VerticalScrollBarVisibilityProperty);
  }
  void SetVerticalScrollBarVisibility(std::optional<ScrollBarVisibility> v) {
    SetValue(VerticalScrollBarVisibilityProperty, v);
  }
  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung v) { SetValue(TextAlignmentProperty, v); }
  Pinsel SelectionBrush() const { return GetValue(SelectionBrushProperty); }
  void SetSelectionBrush(Pinsel p) { SetValue(SelectionBrushProperty, std::move(p)); }
  Pinsel CaretBrush() const { return GetValue(CaretBrushProperty); }
  void SetCaretBrush(Pinsel p) { SetValue(CaretBrushProperty, std::move(p)); }
  TextBlock::Textzeiger PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(TextBlock::Textzeiger t) { SetValue(PlaceholderTextProperty, std::move(t)); }
  bool PlatzhalterSichtbar() const { return GetValue(PlatzhalterSichtbarProperty); }
  bool IsSpellCheckEnabled() const { return GetValue(IsSpellCheckEnabledProperty); }
  void SetIsSpellCheckEnabled(bool v) { SetValue(IsSpellCheckEnabledProperty, v); }
  Pruefer SpellCheckDictionary() const { return GetValue(SpellCheckDictionaryProperty); }
  void SetSpellCheckDictionary(Pruefer p) { SetValue(SpellCheckDictionaryProperty, std::move(p)); }

  // --- the parts ----------------------------------------------------------------------
  TextPuffer& Puffer() noexcept { return puffer_; }
  const TextPuffer& Puffer() const noexcept { return puffer_; }
  // Hands out a changeable view even from a const box, because const covers the pointer and not
  // the object it points to.
  TextAnsicht& Ansicht() const noexcept { return *ansicht_; }
  // Can be null, so test the result; Seitenwechsel does so before it asks for the viewport.
  ScrollViewer* Bildlauf() const noexcept { return bildlauf_.get(); }
  // The text the view lays out: the text box's Text, the password box's display text. A new
  // object after every change, so that the view knows to lay out again.
  virtual TextBlock::Textzeiger Anzeigetext() const = 0;
  // Besides blocking cut and copy in the text menu, a true answer makes word moves and word
  // deletion run to the end of the text and makes WortBei and ZeileBei return everything.
  // Otherwise the jumps would show where words begin and end in a hidden text.
  virtual bool IstKennwortfeld() const { return false; }

  // --- editing ------------------------------------------------------------------------
  std::int32_t SelectionStart() const noexcept { return puffer_.AuswahlAnfang(); }
  std::int32_t SelectionLength() const noexcept { return puffer_.AuswahlEnde() - puffer_.AuswahlAnfang(); }
  // Decides whether Up, Down, PageUp and PageDown belong to the box. Wrapping alone is enough: a
  // box that refuses Enter but wraps its text still has several lines to move through.
  bool IstMehrzeilig() const { return AcceptsReturn() || TextWrapping() == ui::TextWrapping::Wrap; }
  void Select(std::int32_t start, std::int32_t laenge);
  void SelectAll() override;
  bool NimmtEnterSelbst() const override { return AcceptsReturn(); }
  bool Undo();
  bool Redo();
  bool Copy() override;
  bool Cut() override;
  bool Paste() override;
  bool PruefeWert(std::u16string_view text);
  Rect ZeichenRechteck(std::int32_t index);
  void SetzeTextVonAussen(std::u16string_view text);
  // Beside the picture choice every element makes, not instead of it.
  using Visual::Waehle;
  // The selection change bracket and the replacement bracket (buffer kind → change kind).
  void Waehle(std::int32_t anker, std::int32_t caret);
  bool Ersetze(std::u16string_view text, Protokollart art);

  // --- text menu ----------------------------------------------------------------------
  bool KannAusschneiden() const override { return !IsReadOnly() && !IstKennwortfeld() && puffer_.HatAuswahl(); }
  // Does not ask for IsReadOnly, unlike cutting: copying leaves the text as it is, so a read-only
  // box allows it.
  bool KannKopieren() const override { return !IstKennwortfeld() && puffer_.HatAuswahl(); }
  bool KannEinfuegen() const override;
  // The box's own checker, else the thread's default.
  std::shared_ptr<text::IRechtschreibpruefer> Rechtschreibpruefer() const override {
    auto eigener = SpellCheckDictionary();
    return eigener ? eigener : StandardPruefer();
  }

  // --- caret and host -----------------------------------------------------------------
  void Belebe();
  // One frame tick of the caret; true while it still blinks.
  bool Schritt(std::int64_t jetzt);
  void MeldeTexteingabe();
  void ZeigePlatzhalter();
  double GewuenschteSpalte() const noexcept { return spalte_; }
  // Pass NaN to forget the column; the next vertical move then starts from the caret's own
  // position.
  void SetzeGewuenschteSpalte(double x) noexcept { spalte_ = x; }

  // --- composition --------------------------------------------------------------------
  bool Komponiert() const noexcept { return komponiert_; }
  // (start, length) while composing, else (0, 0).
  std::pair<std::int32_t, std::int32_t> KompositionsBereich() const noexcept;
  void Komposition(TextCompositionEventArgs& e);
  // Call this before reading the caret, the selection or the text for an edit. Committing can
  // change the buffer, and values read earlier would then describe the old text.
  void UebernimmKomposition();
  void VerwerfeKomposition();

  // --- spelling -----------------------------------------------------------------------
  const std::vector<text::Rechtschreibfehler>& PruefeAlles();
  FehlerAmCaretErgebnis FehlerAmCaret() override;
  bool CorrectSpellingError(const text::Rechtschreibfehler& fehler, const std::u16string* ersatz) override;
  void RechtschreibungNeu() override;
  // The thread's default checker, used when the box has none; empty at first.
  static Pruefer& StandardPruefer();

  // --- keyboard and pointer (TextBoxBaseEingabe.cpp) ---------------------------------
  static constexpr std::int64_t kKlickZeit = 500;
  // Applies to each axis on its own and includes the limit: a press 4 to the right and 4 below the
  // last one still continues the click series, one that is 4.5 off on either axis starts a new
  // one.
  static constexpr double kKlickAbstand = 4;
  static RoutedEventVon<EingabeaktionEventArgs>* const EingabeaktionAusgeloestEvent;
  void Taste(KeyEventArgs& e);
  void Zeichen(TextInputEventArgs& e);
  bool Loesche(bool rueckwaerts, bool wortweise);
  std::int32_t ZeilenRand(std::int32_t position, bool ende);
  void Zeilenwechsel(std::int32_t delta, bool erweitern);
  void Seitenwechsel(std::int32_t delta, bool erweitern);
  bool LoeseEingabeaktionAus();
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  // (start, end) of the hard line with its break; of the word; the whole text in a password box.
  std::pair<std::int32_t, std::int32_t> ZeileBei(std::int32_t index) const;
  std::pair<std::int32_t, std::int32_t> WortBei(std::int32_t index) const;
  bool ZeileVonRechts();
  std::int32_t IndexBei(const PointerEventArgs& e);
  // Starts at 0; a left press sets it to 1, 2 or 3.
  std::int32_t Klickzahl() const noexcept { return klicks_; }
  // True while the box announces a change of its text (its own change handlers and TextChanged).
  bool MeldetText() const noexcept { return meldeTiefe_ > 0; }

  // --- templates ----------------------------------------------------------------------
  static const std::shared_ptr<ControlTemplate>& Vorlage();
  static const std::shared_ptr<ControlTemplate>& PlatzhalterVorlage();

protected:
  explicit TextBoxBase(std::int32_t undoGrenze = TextPuffer::kStandardSchritte,
                       Pufferspeicher& speicher = Pufferspeicher::Standard());

  Size ArrangeOverride(Size endgroesse) override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override { return Vorlage(); }
  void OnApplyTemplate() override;
  // Asked before every change that comes from editing.
  virtual bool PruefeAenderung(const Textaenderung&) { return true; }
  // After every change of the text.
  virtual void OnTextGeaendert() {}

  // Opens the change bracket. Call it after PruefeAenderung has agreed and before the first touch
  // of the buffer, since a later call would record a state that is already changed.
  void Merke() noexcept;
  // Closes the bracket that Merke opened. It has to be called even when the buffer reports that it
  // deleted nothing, because the selection may have moved in between.
  void Melde();
  // Takes text and selection as separate facts because they change independently: an arrow key
  // moves the caret and leaves the text alone.
  void NachAenderung(bool textGeaendert, bool auswahlGeaendert);

private:
  // Only declared here. The shared pointer to it further down works with an incomplete type, so
  // the definition can stay out of this header.
  class Taktgeber;
  // The state before a change, as a version number and both ends of the selection. Comparing
  // numbers spares a copy of the whole text for every edit.
  struct Stand {
    std::uint64_t Version = 0;
    std::int32_t Anker = 0;
    std::int32_t Caret = 0;
  };

  static void RegistriereKlassenHandler();
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);
  static void FokusVerloren(UIElement& s, RoutedEventArgs& e);
  static void KompositionHandler(UIElement& s, TextCompositionEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  static void RegistriereEingabeHandler();
  void SetzeCaret(std::int32_t ziel, bool erweitern);

  void FokusGeaendert(bool erhalten);
  void SchreibschutzGeaendert();
  void BildlaufGeaendert();
  void BlinkzeitGeaendert();
  // The argument object and its in-use flag belong together: textArgs_ goes with
  // textArgsInGebrauch_, auswahlArgs_ with auswahlArgsInGebrauch_. Both are passed by reference so
  // that the members themselves are updated.
  void Erhebe(RoutedEventVon<RoutedEventArgs>* ereignis, std::unique_ptr<RoutedEventArgs>& vorrat, bool& inGebrauch);
  Rect InBox(const Rect& r) const;
  IZwischenablage* Zwischenablage() const;
  bool PruefeKomposition();
  void BeginneKomposition();
  void StelleErsetztesHer();
  void LeereErsetzt() noexcept;

  std::unique_ptr<RoutedEventArgs> textArgs_;
  std::unique_ptr<RoutedEventArgs> auswahlArgs_;
  bool textArgsInGebrauch_ = false;
  bool auswahlArgsInGebrauch_ = false;
  // The x position that vertical moves aim for, NaN when there is none; 0 would not do as a marker
  // because it is a real column. The first move takes it from the caret and later ones keep it:
  // starting at x 120, passing a line that ends at 40 and going on to a long line brings the caret
  // back to about 120. Left, Right, Home, End, clicks and drags reset it.
  double spalte_ = std::nan("");
  std::int64_t blinkStart_ = -1;
  // Stands before ansicht_, so it is built first and is destroyed only after the box has let go of
  // its view.
  TextPuffer puffer_;
  std::shared_ptr<TextAnsicht> ansicht_;
  std::shared_ptr<ScrollViewer> bildlauf_;
  std::shared_ptr<Taktgeber> taktgeber_;
  bool caretZeigen_ = false;
  // True from a left press that won the pointer capture until its release. ziehZeiger_ has a
  // meaning only while this is set.
  bool ziehen_ = false;
  Stand gemerkt_;
  // A depth and not a flag: if a change handler edits the text again, the inner announcement ends
  // at 1, not 0, and MeldetText stays true until the outer one is done.
  std::int32_t meldeTiefe_ = 0;

  // Clicks and drags.
  bool klickGemerkt_ = false;
  // Time and place of the latest left press, not of the first in the series. Presses at 0, 450 and
  // 900 therefore count as 1, 2 and 3, since each gap is at most 500. klickGemerkt_ tells the
  // initial zeros from a real press at time 0.
  std::int64_t klickZeit_ = 0;
  Point klickPunkt_{};
  std::int32_t klicks_ = 0;
  // At most one of these two is true, as they stand for a click count of 2 and of 3. With both
  // false a drag selects by character.
  bool wortModus_ = false;
  bool zeilenModus_ = false;
  // The start alone is enough for a drag: Bewegt works out the whole first word or line from it
  // again.
  std::int32_t einheitAnfang_ = 0;
  std::uint32_t ziehZeiger_ = 0;

  // Composition.
  bool komponiert_ = false;
  // Kept as start and length, whereas ZeileBei and WortBei return start and end. Add the two
  // before comparing with those pairs.
  std::int32_t kompAnfang_ = 0;
  std::int32_t kompLaenge_ = 0;
  // Wiped before they are dropped or replaced.
  std::unique_ptr<char16_t[]> ersetzt_;
  // A raw array does not know its size. The capacity tells how much memory there is to wipe, the
  // length how much of it is in use, so the length must not exceed the capacity.
  std::int32_t ersetztKapazitaet_ = 0;
  std::int32_t ersetztLaenge_ = 0;
  std::unique_ptr<char16_t[]> kratz_;
  std::int32_t kratzKapazitaet_ = 0;
  std::uint64_t kompVersion_ = 0;

  // Spelling.
  TextBlock::Textzeiger geprueftText_;
  // Owning pointers keep the checked text and its checker alive, so a new object cannot turn up at
  // the same address and be mistaken for the old one.
  Pruefer geprueftMit_;
  std::int32_t geprueftZaehler_ = 0;
  std::vector<text::Rechtschreibfehler> fehler_;
};

}  // namespace varnek::ui
