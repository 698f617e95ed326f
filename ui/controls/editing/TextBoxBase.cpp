#include "ui/controls/editing/TextBoxBase.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "basis/Fadeneigen.h"
#include "basis/Nullen.h"
#include "ui/accessibility/daten/AutomationRolle.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/controls/editing/Wortgrenzen.h"
#include "ui/core/Anwendung.h"
#include "ui/theme/TextBoxBase_Farben.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const TextBoxBase::TextChangedEvent =
    EventManager::Register<RoutedEventArgs, TextBoxBase>("TextChanged", RoutingStrategy::Bubble);
RoutedEventVon<RoutedEventArgs>* const TextBoxBase::SelectionChangedEvent =
    EventManager::Register<RoutedEventArgs, TextBoxBase>("SelectionChanged", RoutingStrategy::Bubble);

// Holds the box weakly: the input manager may keep the participant a tick longer than the box.
class TextBoxBase::Taktgeber final : public ITaktTeilnehmer {
public:
  explicit Taktgeber(TextBoxBase* box) : box_(box) {}
  bool Takt(std::int64_t zeit) override { return box_ != nullptr && box_->Schritt(zeit); }
  void Loese() noexcept { box_ = nullptr; }

private:
  TextBoxBase* box_;
};

namespace {

Textaenderungsart AusPufferart(Protokollart art) {
  switch (art) {
    case Protokollart::Tippen: return Textaenderungsart::Getippt;
    case Protokollart::Loeschen: return Textaenderungsart::LoeschenVorwaerts;
    case Protokollart::Komponiert: return Textaenderungsart::Komposition;
    default: return Textaenderungsart::Einfuegen;
  }
}

// Grows a hand-kept block to at least `bedarf` units; the old one is wiped before it goes.
void Sichere(std::unique_ptr<char16_t[]>& block, std::int32_t& kapazitaet, std::int32_t bedarf) {
  if (bedarf <= kapazitaet) return;
  auto neu = std::make_unique<char16_t[]>(static_cast<std::size_t>(bedarf));
  if (block) basis::Nullen(block.get(), static_cast<std::size_t>(kapazitaet) * sizeof(char16_t));
  block = std::move(neu);
  kapazitaet = bedarf;
}

// Composed text with unpaired halves could join the text around it, and the replaced text
// would then not come back whole: such halves become U+FFFD.
std::u16string Gepaart(std::u16string_view text) {
  std::u16string t(text);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool hoch = t[i] >= 0xD800 && t[i] <= 0xDBFF;
    if (hoch && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF)
      ++i;
    else if (hoch || (t[i] >= 0xDC00 && t[i] <= 0xDFFF))
      t[i] = 0xFFFD;
  }
  return t;
}

}  // namespace

const themeschluessel::Pinsel& TextBoxBase::AuswahlSchluessel() { return TextBoxBase_Farben::Auswahl; }
const themeschluessel::Pinsel& TextBoxBase::AuswahlTextSchluessel() { return TextBoxBase_Farben::AuswahlText; }
const themeschluessel::Pinsel& TextBoxBase::CaretSchluessel() { return TextBoxBase_Farben::Caret; }

TextBoxBase::TextBoxBase(std::int32_t undoGrenze, Pufferspeicher& speicher)
    : textArgs_(std::make_unique<RoutedEventArgs>(TextChangedEvent)),
      auswahlArgs_(std::make_unique<RoutedEventArgs>(SelectionChangedEvent)),
      puffer_(0, speicher) {
  RegistriereKlassenHandler();
  RegistriereEingabeHandler();
  puffer_.SetzeRueckgaengigGrenze(undoGrenze);
  ansicht_ = std::make_shared<TextAnsicht>(*this);
  taktgeber_ = std::make_shared<Taktgeber>(this);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Eingabefeld);
}

TextBoxBase::~TextBoxBase() {
  taktgeber_->Loese();
  if (ersetzt_) basis::Nullen(ersetzt_.get(), static_cast<std::size_t>(ersetztKapazitaet_) * sizeof(char16_t));
  if (kratz_) basis::Nullen(kratz_.get(), static_cast<std::size_t>(kratzKapazitaet_) * sizeof(char16_t));
}

void TextBoxBase::RegistriereKlassenHandler() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &FokusVerloren);
    EventManager::RegisterClassHandler<TextCompositionEventArgs>(typ, UIElement::TextCompositionEvent,
                                                                 &KompositionHandler);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    return true;
  }();
  (void)einmal;
}

void TextBoxBase::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  if (e.Source() == &s) static_cast<TextBoxBase&>(s).FokusGeaendert(true);
}

void TextBoxBase::FokusVerloren(UIElement& s, RoutedEventArgs& e) {
  if (e.Source() == &s) static_cast<TextBoxBase&>(s).FokusGeaendert(false);
}

void TextBoxBase::KompositionHandler(UIElement& s, TextCompositionEventArgs& e) {
  static_cast<TextBoxBase&>(s).Komposition(e);
}

void TextBoxBase::FangVerloren(UIElement& s, PointerEventArgs&) { static_cast<TextBoxBase&>(s).ziehen_ = false; }

// --- property changes -------------------------------------------------------------------

void TextBoxBase::SchreibschutzRueckruf(VarnekObject& o, const bool&, const bool&) {
  static_cast<TextBoxBase&>(o).SchreibschutzGeaendert();
}

void TextBoxBase::HoechstRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu) {
  static_cast<TextBoxBase&>(o).puffer_.SetzeHoechstlaenge(neu);
}

void TextBoxBase::GrenzeRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu) {
  auto& box = static_cast<TextBoxBase&>(o);
  box.puffer_.SetzeRueckgaengigGrenze(box.IstKennwortfeld() ? 0 : neu);
}

void TextBoxBase::BlinkRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t&) {
  static_cast<TextBoxBase&>(o).BlinkzeitGeaendert();
}

void TextBoxBase::AusrichtungRueckruf(VarnekObject& o, const text::TextAusrichtung&, const text::TextAusrichtung&) {
  static_cast<TextBoxBase&>(o).ansicht_->InvalidateMeasure();
}

void TextBoxBase::PlatzhalterRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger&) {
  static_cast<TextBoxBase&>(o).ZeigePlatzhalter();
}

void TextBoxBase::SchreibschutzGeaendert() {
  UebernimmKomposition();
  puffer_.VerbieteVerschmelzen();
  MeldeTexteingabe();
  auto zustand = static_cast<std::uint16_t>(Automation().Zustand());
  const auto bit = static_cast<std::uint16_t>(AutomationZustand::Schreibgeschuetzt);
  zustand = static_cast<std::uint16_t>(IsReadOnly() ? (zustand | bit) : (zustand & ~bit));
  Automation().Setze(AutomationFeld::Zustand, static_cast<AutomationZustand>(zustand));
}

void TextBoxBase::BildlaufGeaendert() {
  ansicht_->InvalidateMeasure();
  if (!bildlauf_) return;
  const bool umbruch = TextWrapping() == ui::TextWrapping::Wrap;
  const auto h = HorizontalScrollBarVisibility();
  const auto v = VerticalScrollBarVisibility();
  bildlauf_->SetHorizontalScrollBarVisibility(
      h ? *h : (umbruch ? ScrollBarVisibility::Disabled : ScrollBarVisibility::Hidden));
  bildlauf_->SetVerticalScrollBarVisibility(
      v ? *v : (IstMehrzeilig() ? ScrollBarVisibility::Auto : ScrollBarVisibility::Disabled));
}

void TextBoxBase::BlinkzeitGeaendert() {
  blinkStart_ = -1;
  if (!HatTastaturfokus()) return;
  if (auto* v = EingabeVerwaltung::Von(this)) v->MeldeAnimation(taktgeber_);
}

// --- the change bracket -----------------------------------------------------------------

void TextBoxBase::Merke() noexcept { gemerkt_ = {puffer_.Version(), puffer_.Anker(), puffer_.Caret()}; }

void TextBoxBase::Melde() {
  const bool text = puffer_.Version() != gemerkt_.Version;
  const bool auswahl = puffer_.Anker() != gemerkt_.Anker || puffer_.Caret() != gemerkt_.Caret;
  NachAenderung(text, auswahl);
}

void TextBoxBase::Erhebe(RoutedEventVon<RoutedEventArgs>* ereignis, std::unique_ptr<RoutedEventArgs>& vorrat,
                         bool& inGebrauch) {
  // A handler that changes the text again raises further up the stack: it gets its own object.
  std::unique_ptr<RoutedEventArgs> frisch;
  RoutedEventArgs* args = vorrat.get();
  if (inGebrauch) {
    frisch = std::make_unique<RoutedEventArgs>(ereignis);
    args = frisch.get();
  } else {
    inGebrauch = true;
  }
  struct Freigabe {
    bool* flag;
    ~Freigabe() {
      if (flag) *flag = false;
    }
  } freigabe{frisch ? nullptr : &inGebrauch};
  args->SetHandled(false);
  args->SetSource(nullptr);
  RaiseEvent(*args);
}

void TextBoxBase::NachAenderung(bool textGeaendert, bool auswahlGeaendert) {
  if (textGeaendert) {
    spalte_ = std::nan("");
    ansicht_->InvalidateMeasure();
    ZeigePlatzhalter();
    struct Tiefe {
      std::int32_t& n;
      ~Tiefe() { --n; }
    } tiefe{++meldeTiefe_};
    OnTextGeaendert();
    Erhebe(TextChangedEvent, textArgs_, textArgsInGebrauch_);
  }
  if (textGeaendert || auswahlGeaendert) {
    ansicht_->InvalidateArrange();
    ansicht_->InvalidateVisual();
    Belebe();
  }
  if (auswahlGeaendert) Erhebe(SelectionChangedEvent, auswahlArgs_, auswahlArgsInGebrauch_);
}

void TextBoxBase::Waehle(std::int32_t anker, std::int32_t caret) {
  UebernimmKomposition();
  Merke();
  puffer_.Waehle(anker, caret);
  Melde();
}

bool TextBoxBase::Ersetze(std::u16string_view text, Protokollart art) {
  UebernimmKomposition();
  if (!PruefeAenderung({AusPufferart(art), puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), text})) return false;
  Merke();
  const bool ergebnis = puffer_.Ersetze(text, art);
  Melde();
  return ergebnis;
}

void TextBoxBase::Select(std::int32_t start, std::int32_t laenge) {
  PruefeZugriff();
  spalte_ = std::nan("");
  const std::int64_t ende = std::min<std::int64_t>(static_cast<std::int64_t>(std::max(0, start)) + std::max(0, laenge),
                                                   std::numeric_limits<std::int32_t>::max());
  Waehle(start, static_cast<std::int32_t>(ende));
}

void TextBoxBase::SelectAll() {
  PruefeZugriff();
  spalte_ = std::nan("");
  Waehle(0, puffer_.Laenge());
}

bool TextBoxBase::Undo() {
  PruefeZugriff();
  if (IsReadOnly()) return false;
  UebernimmKomposition();
  if (!PruefeAenderung({Textaenderungsart::Rueckgaengig, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), {}}))
    return false;
  Merke();
  const bool ergebnis = puffer_.Rueckgaengig();
  Melde();
  return ergebnis;
}

bool TextBoxBase::Redo() {
  PruefeZugriff();
  if (IsReadOnly()) return false;
  UebernimmKomposition();
  if (!PruefeAenderung({Textaenderungsart::Wiederholen, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), {}}))
    return false;
  Merke();
  const bool ergebnis = puffer_.Wiederholen();
  Melde();
  return ergebnis;
}

IZwischenablage* TextBoxBase::Zwischenablage() const {
  auto* v = EingabeVerwaltung::Von(this);
  return v ? v->Zwischenablage().get() : nullptr;
}

bool TextBoxBase::KannEinfuegen() const { return !IsReadOnly() && Zwischenablage() != nullptr; }

bool TextBoxBase::Copy() {
  PruefeZugriff();
  if (IstKennwortfeld() || !puffer_.HatAuswahl()) return false;
  IZwischenablage* ablage = Zwischenablage();
  if (!ablage) return false;
  const std::int32_t anfang = puffer_.AuswahlAnfang();
  try {
    return ablage->SchreibeText(std::u16string(puffer_.Text().substr(anfang, puffer_.AuswahlEnde() - anfang)));
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception())) return false;
    throw;
  }
}

bool TextBoxBase::Cut() {
  if (IsReadOnly() || !Copy()) return false;
  UebernimmKomposition();
  if (!PruefeAenderung({Textaenderungsart::Ausschneiden, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), {}}))
    return false;
  Merke();
  const bool ergebnis = puffer_.Ersetze({}, Protokollart::Ersetzen);
  Melde();
  return ergebnis;
}

bool TextBoxBase::Paste() {
  PruefeZugriff();
  if (IsReadOnly()) return false;
  IZwischenablage* ablage = Zwischenablage();
  if (!ablage) return false;
  std::optional<std::u16string> gelesen;
  try {
    gelesen = ablage->LeseText();
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception())) return false;
    throw;
  }
  if (!gelesen) return false;
  // The clipboard's copy may be a password: it does not outlive the paste.
  struct Wischer {
    std::u16string& s;
    ~Wischer() { basis::Nullen(s.data(), s.size() * sizeof(char16_t)); }
  } wischer{*gelesen};
  std::u16string_view text = *gelesen;
  if (!AcceptsReturn()) text = text.substr(0, std::min(text.find(u'\r'), text.find(u'\n')));
  UebernimmKomposition();
  if (!PruefeAenderung({Textaenderungsart::Einfuegen, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), text}))
    return false;
  Merke();
  const bool ergebnis = puffer_.Ersetze(text, Protokollart::Ersetzen);
  Melde();
  return ergebnis;
}

bool TextBoxBase::PruefeWert(std::u16string_view text) {
  return PruefeAenderung({Textaenderungsart::VonAussen, 0, puffer_.Laenge(), text});
}

void TextBoxBase::SetzeTextVonAussen(std::u16string_view text) {
  VerwerfeKomposition();
  Merke();
  puffer_.SetzeText(text);
  Melde();
}

Rect TextBoxBase::InBox(const Rect& r) const {
  Point a{r.X, r.Y};
  Point b{r.X + r.Width, r.Y + r.Height};
  const Visual* v = ansicht_.get();
  for (std::int32_t schritt = 0; v != nullptr && v != this && schritt < kHoechstSchritteHoch; ++schritt) {
    const Matrix m = v->LokalZuEltern();
    a = m.Transform(a);
    b = m.Transform(b);
    v = v->VisualParent();
  }
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

Rect TextBoxBase::ZeichenRechteck(std::int32_t index) {
  const std::int32_t n = puffer_.Laenge();
  if (n == 0) return {};
  const std::int32_t i = std::clamp(index, 0, n - 1);
  const Rect vor = ansicht_->CaretBei(i);
  const Rect nach = ansicht_->CaretBei(Wortgrenzen::NaechsteGrenze(puffer_.Text(), i));
  if (!(vor.Width > 0) || !(vor.Height > 0)) return {};
  Rect r = vor;
  if (nach.Y == vor.Y && std::isfinite(nach.X) && std::isfinite(vor.X)) {
    const double links = std::min(vor.X, nach.X);
    r = {links, vor.Y, std::max(1.0, std::max(vor.X, nach.X) - links), vor.Height};
  }
  return InBox(r);
}

// --- caret, host, placeholder -------------------------------------------------------------

void TextBoxBase::Belebe() {
  blinkStart_ = -1;
  caretZeigen_ = true;
  InvalidateArrange();
  const bool fokus = HatTastaturfokus();
  ansicht_->Caret().SetVisibility(fokus && !puffer_.HatAuswahl() ? ui::Visibility::Visible : ui::Visibility::Hidden);
  if (!fokus) return;
  if (auto* v = EingabeVerwaltung::Von(this)) v->MeldeAnimation(taktgeber_);
}

bool TextBoxBase::Schritt(std::int64_t jetzt) {
  auto& strich = ansicht_->Caret();
  if (!HatTastaturfokus()) {
    strich.SetVisibility(ui::Visibility::Hidden);
    return false;
  }
  // A clock that went back starts the cycle again rather than counting negative phases.
  if (blinkStart_ < 0 || jetzt < blinkStart_) blinkStart_ = jetzt;
  const std::int32_t phase = CaretBlinkzeit();
  const bool auswahl = puffer_.HatAuswahl();
  const bool ruhig = phase == 0 || jetzt - blinkStart_ >= kRuhigNach || auswahl;
  const bool sichtbar = !auswahl && (ruhig || ((jetzt - blinkStart_) / phase) % 2 == 0);
  strich.SetVisibility(sichtbar ? ui::Visibility::Visible : ui::Visibility::Hidden);
  return !ruhig;
}

void TextBoxBase::MeldeTexteingabe() {
  if (!HatTastaturfokus()) return;
  auto* v = EingabeVerwaltung::Von(this);
  if (!v) return;
  const Rect caret = InBox(ansicht_->CaretBei(puffer_.Caret()));
  v->MeldeTexteingabe(this, !IstKennwortfeld() && !IsReadOnly(), caret, IsReadOnly() ? Tastaturart::Keine : Tastatur(),
                      Eingabeaktion(), AcceptsReturn(), IstKennwortfeld());
}

void TextBoxBase::ZeigePlatzhalter() {
  const auto platzhalter = PlaceholderText();
  const bool zeigen = platzhalter && !platzhalter->empty() && puffer_.Laenge() == 0 && !komponiert_;
  if (zeigen != PlatzhalterSichtbar()) SetValue(PlatzhalterSichtbarPropertyKey, zeigen);
}

void TextBoxBase::FokusGeaendert(bool erhalten) {
  if (erhalten) {
    MeldeTexteingabe();
  } else {
    ziehen_ = false;
    UebernimmKomposition();
    caretZeigen_ = false;
  }
  ansicht_->InvalidateVisual();
  Belebe();
}

// --- template and layout ----------------------------------------------------------------

void TextBoxBase::OnApplyTemplate() {
  if (bildlauf_ && bildlauf_->Content() == ansicht_.get()) bildlauf_->SetContent(nullptr);
  bildlauf_ = GetTemplateChild<ScrollViewer>(u"PART_ContentHost", true);
  if (!bildlauf_) return;
  bildlauf_->SetContent(ansicht_);
  BildlaufGeaendert();
}

Size TextBoxBase::ArrangeOverride(Size endgroesse) {
  const Size groesse = Control::ArrangeOverride(endgroesse);
  if (caretZeigen_ && bildlauf_ && ansicht_->Layout()) {
    caretZeigen_ = false;
    bildlauf_->ScrollIntoView(ansicht_->CaretBei(puffer_.Caret()));
  }
  MeldeTexteingabe();
  return groesse;
}

const std::shared_ptr<ControlTemplate>& TextBoxBase::Vorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<TextBoxBase>([](TextBoxBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = std::make_shared<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        auto bildlauf = k.Teil(u"PART_ContentHost", std::make_shared<ScrollViewer>());
        k.Binde(bildlauf.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
        rand->SetChild(bildlauf);
        return rand;
      });
  return vorlage;
}

const std::shared_ptr<ControlTemplate>& TextBoxBase::PlatzhalterVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<TextBoxBase>([](TextBoxBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto raster = std::make_shared<Grid>();
        auto platzhalter = k.Teil(u"PART_Platzhalter", std::make_shared<TextBlock>());
        platzhalter->SetIsHitTestVisible(false);
        platzhalter->SetTextTrimming(TextTrimming::CharacterEllipsis);
        platzhalter->SetVerticalAlignment(ui::VerticalAlignment::Center);
        k.Binde<TextBlock::Textzeiger>(platzhalter.get(), TextBlock::TextProperty,
                                       [](Control& c) {
                                         auto text = static_cast<TextBoxBase&>(c).PlaceholderText();
                                         return text ? text : TextBlock::LeererText();
                                       },
                                       {PlaceholderTextProperty});
        k.Binde<TextElement::Pinsel>(platzhalter.get(), TextElement::ForegroundProperty, [](Control& c) {
          TextElement::Pinsel pinsel;
          c.TryFindResource(&ThemeFarben::PlatzhalterText, pinsel);
          return pinsel;
        });
        k.Binde<ui::Visibility>(platzhalter.get(), Visual::VisibilityProperty,
                                [](Control& c) {
                                  return static_cast<TextBoxBase&>(c).PlatzhalterSichtbar() ? ui::Visibility::Visible
                                                                                            : ui::Visibility::Collapsed;
                                },
                                {PlatzhalterSichtbarProperty});
        auto bildlauf = k.Teil(u"PART_ContentHost", std::make_shared<ScrollViewer>());
        bildlauf->SetVerticalAlignment(ui::VerticalAlignment::Center);
        raster->Children().Add(platzhalter);
        raster->Children().Add(bildlauf);
        return raster;
      });
  return vorlage;
}

// --- composition ------------------------------------------------------------------------

std::pair<std::int32_t, std::int32_t> TextBoxBase::KompositionsBereich() const noexcept {
  if (!komponiert_) return {0, 0};
  return {kompAnfang_, kompLaenge_};
}

void TextBoxBase::BeginneKomposition() {
  const std::int32_t anfang = puffer_.AuswahlAnfang();
  const std::int32_t laenge = puffer_.AuswahlEnde() - anfang;
  Sichere(ersetzt_, ersetztKapazitaet_, laenge);
  if (laenge > 0)
    std::memcpy(ersetzt_.get(), puffer_.Text().data() + anfang, static_cast<std::size_t>(laenge) * sizeof(char16_t));
  komponiert_ = true;
  kompAnfang_ = anfang;
  kompLaenge_ = ersetztLaenge_ = laenge;
  kompVersion_ = puffer_.Version();
}

bool TextBoxBase::PruefeKomposition() {
  if (!komponiert_) return false;
  const bool gueltig = puffer_.Version() == kompVersion_ && kompAnfang_ >= 0 && kompLaenge_ >= 0 &&
                       static_cast<std::int64_t>(kompAnfang_) + kompLaenge_ <= puffer_.Laenge() &&
                       ersetztKapazitaet_ >= ersetztLaenge_;
  if (!gueltig) VerwerfeKomposition();
  return gueltig;
}

void TextBoxBase::StelleErsetztesHer() {
  const std::int32_t hoechst = puffer_.Hoechstlaenge();
  puffer_.SetzeHoechstlaenge(0);
  try {
    puffer_.ErsetzeOhneProtokoll(kompAnfang_, kompAnfang_ + kompLaenge_,
                                 {ersetzt_.get(), static_cast<std::size_t>(ersetztLaenge_)});
    puffer_.Waehle(kompAnfang_, kompAnfang_ + ersetztLaenge_);
  } catch (...) {
    puffer_.SetzeHoechstlaenge(hoechst);
    throw;
  }
  puffer_.SetzeHoechstlaenge(hoechst);
}

void TextBoxBase::LeereErsetzt() noexcept {
  if (ersetzt_) basis::Nullen(ersetzt_.get(), static_cast<std::size_t>(ersetztLaenge_) * sizeof(char16_t));
  ersetztLaenge_ = 0;
  if (ersetztKapazitaet_ > kErsetztBehalten) {
    ersetzt_.reset();
    ersetztKapazitaet_ = 0;
  }
}

void TextBoxBase::VerwerfeKomposition() {
  if (!komponiert_) return;
  komponiert_ = false;
  LeereErsetzt();
  ZeigePlatzhalter();
  ansicht_->InvalidateVisual();
}

void TextBoxBase::UebernimmKomposition() {
  if (!PruefeKomposition()) return;
  Merke();
  komponiert_ = false;
  const std::int32_t laenge = kompLaenge_;
  Sichere(kratz_, kratzKapazitaet_, laenge);
  struct Wischer {
    char16_t* p;
    std::int32_t n;
    ~Wischer() {
      if (p) basis::Nullen(p, static_cast<std::size_t>(n) * sizeof(char16_t));
    }
  } wischer{kratz_.get(), laenge};
  if (laenge > 0)
    std::memcpy(kratz_.get(), puffer_.Text().data() + kompAnfang_, static_cast<std::size_t>(laenge) * sizeof(char16_t));
  StelleErsetztesHer();
  const std::u16string_view gezeigt{kratz_.get(), static_cast<std::size_t>(laenge)};
  if (laenge > 0 &&
      PruefeAenderung({Textaenderungsart::Komposition, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), gezeigt}))
    puffer_.Ersetze(gezeigt, Protokollart::Komponiert);
  LeereErsetzt();
  Melde();
  ZeigePlatzhalter();
  ansicht_->InvalidateVisual();
}

void TextBoxBase::Komposition(TextCompositionEventArgs& e) {
  if (e.Handled() || IstKennwortfeld() || IsReadOnly()) return;
  e.SetHandled(true);
  PruefeKomposition();
  Merke();
  const std::u16string text = Gepaart(e.Text());
  switch (e.Phase()) {
    case 0:
      UebernimmKomposition();
      Merke();
      BeginneKomposition();
      break;
    case 1: {
      if (!komponiert_) BeginneKomposition();
      const std::int32_t n = puffer_.ErsetzeOhneProtokoll(kompAnfang_, kompAnfang_ + kompLaenge_, text);
      kompLaenge_ = n;
      const std::int32_t caret = kompAnfang_ + std::clamp(e.Cursor(), 0, n);
      puffer_.Waehle(caret, caret);
      kompVersion_ = puffer_.Version();
      break;
    }
    case 2:
      if (!komponiert_) BeginneKomposition();
      komponiert_ = false;
      StelleErsetztesHer();
      if (!text.empty() &&
          PruefeAenderung({Textaenderungsart::Komposition, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), text}))
        puffer_.Ersetze(text, Protokollart::Komponiert);
      LeereErsetzt();
      break;
    default: break;
  }
  Melde();
  ZeigePlatzhalter();
  ansicht_->InvalidateVisual();
}

// --- spelling ---------------------------------------------------------------------------

TextBoxBase::Pruefer& TextBoxBase::StandardPruefer() { return basis::Fadeneigen<Pruefer>(); }

const std::vector<text::Rechtschreibfehler>& TextBoxBase::PruefeAlles() {
  static const std::vector<text::Rechtschreibfehler> keine;
  const auto text = Anzeigetext();
  Pruefer pruefer = SpellCheckDictionary();
  if (!pruefer) pruefer = StandardPruefer();
  if (!pruefer || !text || text->size() > static_cast<std::size_t>(kHoechstPruefung) || IstKennwortfeld()) return keine;
  const std::int32_t zaehler = pruefer->Aenderungen();
  if (text == geprueftText_ && pruefer == geprueftMit_ && zaehler == geprueftZaehler_) return fehler_;
  fehler_ = text::Textpruefung::PruefeText(pruefer.get(), *text, kHoechstFehler);
  geprueftText_ = text;
  geprueftMit_ = std::move(pruefer);
  geprueftZaehler_ = zaehler;
  return fehler_;
}

FehlerAmCaretErgebnis TextBoxBase::FehlerAmCaret() {
  if (!IsSpellCheckEnabled() || IsReadOnly()) return {};
  const std::int32_t anfang = puffer_.AuswahlAnfang();
  const std::int32_t ende = puffer_.AuswahlEnde();
  for (const auto& f : PruefeAlles())
    if (f.Start <= anfang && static_cast<std::int64_t>(f.Start) + f.Laenge >= ende)
      return {true, f.Wort, f.Start, f.Laenge};
  return {};
}

bool TextBoxBase::CorrectSpellingError(const text::Rechtschreibfehler& fehler, const std::u16string* ersatz) {
  if (!ersatz || fehler.Start < 0 || fehler.Laenge < 0 ||
      static_cast<std::int64_t>(fehler.Start) + fehler.Laenge > puffer_.Laenge())
    return false;
  if (puffer_.Text().substr(static_cast<std::size_t>(fehler.Start), static_cast<std::size_t>(fehler.Laenge)) !=
      fehler.Wort)
    return false;
  Select(fehler.Start, fehler.Laenge);
  UebernimmKomposition();
  if (!PruefeAenderung({Textaenderungsart::Einfuegen, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), *ersatz}))
    return false;
  Merke();
  const bool ergebnis = puffer_.Ersetze(*ersatz, Protokollart::Ersetzen);
  Melde();
  return ergebnis;
}

void TextBoxBase::RechtschreibungNeu() {
  geprueftText_ = nullptr;
  InvalidateVisual();
  std::vector<Visual*> offen{this};
  for (std::int32_t besucht = 0; !offen.empty() && besucht < kHoechstElemente; ++besucht) {
    Visual* v = offen.back();
    offen.pop_back();
    if (auto* ansicht = dynamic_cast<TextAnsicht*>(v)) ansicht->Neuzeichnen();
    for (std::int32_t i = v->KinderZahl(); i-- > 0;)
      if (Visual* kind = v->GetVisualChild(i)) offen.push_back(kind);
  }
}

}  // namespace varnek::ui
