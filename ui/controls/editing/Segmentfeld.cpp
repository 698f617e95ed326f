/*
 * Shows a date as a row of cells, one per pattern part, and edits the active part by keys, typing,
 * wheel or peer calls. BaueTeile cuts the pattern and BaueZellen mirrors the parts into the
 * template's panel. Edits then pass through Segmente::Setze or Dreh into Aenderung, which limits
 * the date, redraws and reports it. Digits of an unfinished year stay in ziffern_ outside the
 * value, so code that changes the value or the active part calls SchliessePuffer first. The
 * callback can re-enter the field, which is why state is settled before it runs.
 */
#include "ui/controls/editing/Segmentfeld.h"

#include <algorithm>
#include <charconv>

#include "basis/Pfad.h"
#include "text/unicode/Zeicheneigenschaften.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/editing/Kalenderregeln.h"
#include "ui/controls/editing/SegmentfeldPeer.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

namespace {

char16_t Gross(char16_t c) {
  // Half of a surrogate pair has no case of its own. An uppercase form beyond 0xFFFF would not fit
  // one unit either, so in both cases the input comes back unchanged.
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const char32_t g = basis::Grossbuchstabe(c);
  return g <= 0xFFFF ? static_cast<char16_t>(g) : c;
}

bool GleichOhneFall(std::u16string_view a, std::u16string_view b) {
  // Case is folded unit by unit, so texts of different length can be rejected at once.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Gross(a[i]) != Gross(b[i])) return false;
  return true;
}

bool BeginntOhneFall(std::u16string_view text, std::u16string_view anfang) {
  return text.size() >= anfang.size() && GleichOhneFall(text.substr(0, anfang.size()), anfang);
}

bool IstLeerzeichen(char16_t c) { return Zelltext::IstLeerraum(c); }

}  // namespace

Segmentzelle::Segmentzelle(Segmentfeld* feld, std::int32_t index, Segmentart art, std::shared_ptr<Zelltext> text)
    : feld_(feld), index_(index), art_(art), text_(std::move(text)) {
  SetChild(text_);
  SetPadding(Thickness{2, 0, 2, 0});
  Automation().Setze(AutomationFeld::Rolle, art == Segmentart::Literal     ? AutomationRolle::Keine
                                            : art == Segmentart::Wochentag ? AutomationRolle::Text
                                                                           : AutomationRolle::Drehfeld);
}

// Parts are cut at the end of construction, so the field has an active part even before a template
// supplies a panel. The cells follow in OnApplyTemplate.
Segmentfeld::Segmentfeld() : wert_(Kalenderdienst::Heute()), maximum_(*DatumZeit::AusTicks(DatumZeit::HoechsteTicks)) {
  RegistriereKlassenHandler();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Gruppe);
  aktivAbo_ = Abonniere(IsEnabledProperty, [this] { Faerbe(); });
  // Cells that need more room than the field has are cut off, not drawn over its neighbours.
  SetClipToBounds(true);
  BaueTeile();
}

// A cell can be held elsewhere longer than the field lives, so its back pointer is cleared here.
Segmentfeld::~Segmentfeld() { LoeseZellen(); }

std::unique_ptr<AutomationPeer> Segmentzelle::OnCreateAutomationPeer() {
  return std::make_unique<SegmentzellePeer>(this);
}

std::unique_ptr<AutomationPeer> Segmentfeld::OnCreateAutomationPeer() {
  return std::make_unique<SegmentfeldPeer>(this);
}

std::shared_ptr<Segmentfeld> Segmentfeld::Neu() {
  auto feld = FrameworkElement::Neu<Segmentfeld>();
  Segmentfeld* roh = feld.get();
  // The subscription needs a weak reference to the finished shared object, which does not exist
  // inside the constructor. A field made without Neu therefore does not follow changes of the
  // current format.
  Kalenderformat::AbonniereAktuellGeaendert(std::weak_ptr<const void>(feld), [roh] { roh->FormatGeaendert(); });
  return feld;
}

void Segmentfeld::RegistriereKlassenHandler() {
  // The static initialiser runs once for the class, however many fields are built. A second
  // registration would make each key act twice.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &Taste);
    EventManager::RegisterClassHandler<TextInputEventArgs>(typ, UIElement::TextInputEvent, &Zeichen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &ZeigerGedrueckt);
    EventManager::RegisterClassHandler<PointerWheelEventArgs>(typ, UIElement::PointerWheelChangedEvent, &RadGedreht);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusGeaendert, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &FokusGeaendert, true);
    return true;
  }();
  (void)einmal;
}

std::shared_ptr<const Kalenderformat> Segmentfeld::WirksamesFormat() const {
  return format_ ? format_ : Kalenderformat::Aktuell();
}

Segmentzelle* Segmentfeld::Zelle(std::int32_t i) const {
  return i >= 0 && i < zellzahl_ ? zellen_[static_cast<std::size_t>(i)].get() : nullptr;
}

void Segmentfeld::SetzeMuster(std::optional<std::u16string> muster) {
  muster_ = std::move(muster);
  BaueTeile();
}

void Segmentfeld::SetzeFormat(std::shared_ptr<const Kalenderformat> format) {
  format_ = std::move(format);
  BaueTeile();
}

void Segmentfeld::SetzeLeer(bool leer) {
  if (leer_ == leer) return;
  leer_ = leer;
  Zeige();
  Faerbe();
}

void Segmentfeld::FormatGeaendert() {
  // A field with its own format is independent of the current one and keeps its parts and any
  // digits being typed.
  if (!format_) BaueTeile();
}

// --- parts and cells ----------------------------------------------------------------------

void Segmentfeld::BaueTeile() {
  // The kind is remembered, not the index, because the new pattern may order its parts
  // differently. With the day active, going from dd-MM to MM-dd moves aktiv_ from 0 to 2. If the
  // kind is gone, the first editable part takes over.
  const std::optional<Segmentart> gemerkt =
      aktiv_ >= 0 ? std::optional(teile_[static_cast<std::size_t>(aktiv_)].art) : std::nullopt;
  const auto format = WirksamesFormat();
  std::u16string_view muster = muster_ ? std::u16string_view(*muster_) : std::u16string_view(format->KurzesDatum());
  muster = muster.substr(0, std::min<std::size_t>(muster.size(), Kalenderformat::HoechstMuster));
  // The parts hold offsets into this copy, and Schreibe cuts its pieces from it later. It must
  // change only together with teile_.
  wirksam_.assign(muster);
  const Zerlegung z = Segmente::Zerlege(wirksam_, teile_);
  teilzahl_ = z.anzahl;
  aktiv_ = -1;
  if (gemerkt)
    for (std::int32_t i = 0; i < teilzahl_ && aktiv_ < 0; ++i)
      if (teile_[static_cast<std::size_t>(i)].art == *gemerkt) aktiv_ = i;
  if (aktiv_ < 0) aktiv_ = Naechster(-1, 1);
  // Pending input is dropped, not taken over, since it belonged to a part of the previous pattern.
  ziffern_ = 0;
  ziffernzahl_ = 0;
  buchstabenzahl_ = 0;
  BaueZellen();
  Zeige();
  Faerbe();
  if (z.ueberlauf) Kalenderregeln::MeldeUeberlauf("Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32.");
}

void Segmentfeld::LoeseZellen() {
  for (auto& z : zellen_) {
    // Pointer handling compares feld_ with the field, so a detached cell that still receives input
    // is ignored.
    if (z) z->feld_ = nullptr;
    z.reset();
  }
  zellzahl_ = 0;
}

void Segmentfeld::BaueZellen() {
  LoeseZellen();
  // Without a panel zellzahl_ stays 0, which makes Zeige and Faerbe do nothing while the parts
  // remain usable.
  if (!panel_) return;
  panel_->Children().Clear();
  for (std::int32_t i = 0; i < teilzahl_; ++i) {
    auto text = std::make_shared<Zelltext>();
    text->SetVerticalAlignment(VerticalAlignment::Center);
    auto zelle = std::make_shared<Segmentzelle>(this, i, teile_[static_cast<std::size_t>(i)].art, std::move(text));
    panel_->Children().Add(zelle);
    zellen_[static_cast<std::size_t>(i)] = std::move(zelle);
  }
  zellzahl_ = teilzahl_;
}

std::int32_t Segmentfeld::Schreibe(std::int32_t index, std::span<char16_t> ziel) const {
  if (index < 0 || index >= teilzahl_) return 0;
  const Segmentteil& t = teile_[static_cast<std::size_t>(index)];
  // Every part except literals shows the placeholder, the weekday included, so separators stay
  // visible in an empty field.
  if (t.art != Segmentart::Literal && leer_) {
    Kalenderformat::Schreiber s(ziel);
    s.Text(u"--");
    return s.Ueberlauf() ? 0 : s.Position();
  }
  // An unfinished year is not yet in wert_, so its digits are drawn from the typing buffer. Other
  // numeric parts are stored while typing and need no such case.
  if (index == aktiv_ && ziffernzahl_ > 0 && (t.art == Segmentart::JahrKurz || t.art == Segmentart::JahrVoll)) {
    const std::int32_t w = t.art == Segmentart::JahrKurz ? 2 : std::max(t.anzahl, 4);
    Kalenderformat::Schreiber s(ziel);
    s.Zahl(ziffern_, w);
    return s.Ueberlauf() ? 0 : s.Position();
  }
  const auto format = WirksamesFormat();
  const std::u16string_view stueck = std::u16string_view(wirksam_).substr(static_cast<std::size_t>(t.start),
                                                                          static_cast<std::size_t>(t.ende - t.start));
  // A negative result from the formatter counts as no text, because callers use the number as a
  // length.
  return std::max(0, format->Formatiere(wert_, stueck, ziel));
}

std::u16string Segmentfeld::TextVon(std::int32_t index) const {
  std::array<char16_t, Textpuffer> puffer;
  const std::int32_t n = Schreibe(index, puffer);
  return std::u16string(puffer.data(), static_cast<std::size_t>(n));
}

void Segmentfeld::Zeige() {
  std::array<char16_t, Textpuffer> puffer;
  for (std::int32_t i = 0; i < zellzahl_; ++i) {
    const std::int32_t n = Schreibe(i, puffer);
    zellen_[static_cast<std::size_t>(i)]->text_->SetzeText(
        std::u16string_view(puffer.data(), static_cast<std::size_t>(n)));
  }
}

void Segmentfeld::Faerbe() {
  const bool fokus = HatTastaturfokus();
  for (std::int32_t i = 0; i < zellzahl_; ++i) {
    Segmentzelle& z = *zellen_[static_cast<std::size_t>(i)];
    TextElement::Pinsel flaeche, text;
    // The order sets the precedence: active part with focus, then disabled, then placeholder. In
    // the remaining case both brushes stay null.
    if (i == aktiv_ && fokus) {
      TryFindResource(&ThemeFarben::SegmentAuswahlFlaeche, flaeche);
      TryFindResource(&ThemeFarben::SegmentAuswahlText, text);
    } else if (!IsEnabled()) {
      TryFindResource(&Fluent_Farben::TextAus, text);
    } else if (leer_ && z.art_ != Segmentart::Literal) {
      TryFindResource(&ThemeFarben::SegmentPlatzhalterText, text);
    }
    if (z.Background() != flaeche) z.SetBackground(flaeche);
    // The last brush is remembered so that an unchanged colour sets no property. A null brush
    // clears the local value, letting the ordinary foreground apply again.
    if (text != z.vordergrund_) {
      z.vordergrund_ = text;
      if (text)
        z.SetValue(TextElement::ForegroundProperty, text);
      else
        z.ClearValue(TextElement::ForegroundProperty, Vorrang::Lokal);
    }
  }
}

// --- the value ----------------------------------------------------------------------------

void Segmentfeld::Aenderung(DatumZeit datum) {
  // The lower bound wins when the bounds cross.
  if (maximum_ < datum) datum = maximum_;
  if (datum < minimum_) datum = minimum_;
  // An empty field goes on even when the ticks are equal, because choosing the hidden date still
  // turns it from empty to filled.
  if (datum.Ticks() == wert_.Ticks() && !leer_) return;
  const bool warLeer = leer_;
  leer_ = false;
  wert_ = datum;
  Zeige();
  if (warLeer) Faerbe();
  MeldeWert();
}

void Segmentfeld::MeldeWert() {
  // A callback that sets the value again comes back here. At the limit only the report is dropped;
  // the new value is already stored and shown.
  if (meldetiefe_ >= HoechstVerschachtelung) {
    Kalenderregeln::MeldeUeberlauf(
        "WertGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen.");
    return;
  }
  if (!wertGeaendert_) return;
  ++meldetiefe_;
  // The destructor lowers the depth on every way out, including an exception from the callback.
  struct Zurueck {
    std::int32_t& t;
    ~Zurueck() { --t; }
  } zurueck{meldetiefe_};
  try {
    auto rueckruf = wertGeaendert_;  // the callback may replace itself
    rueckruf(*this);
  } catch (...) {
    // The report of the exception may throw as well. Swallowing that keeps exceptions from
    // reaching the input handlers.
    try {
      Anwendung::MeldeAusnahme(std::current_exception());
    } catch (...) {
    }
  }
}

// --- operations of the peers --------------------------------------------------------------

std::pair<std::int32_t, std::int32_t> Segmentfeld::Position(std::int32_t index) const {
  // Counts from 1 and skips parts that cannot be edited. In dd-MM-yyyy, index 2 gives {2, 3} and
  // the hyphen at index 1 gives {0, 3}.
  std::int32_t position = 0, anzahl = 0;
  for (std::int32_t i = 0; i < teilzahl_; ++i) {
    if (!Segmente::IstBearbeitbar(teile_[static_cast<std::size_t>(i)].art)) continue;
    ++anzahl;
    if (i == index) position = anzahl;
  }
  return {position, anzahl};
}

std::int32_t Segmentfeld::Zahl(std::int32_t index) const {
  if (index < 0 || index >= teilzahl_) return 0;
  return Segmente::Lies(teile_[static_cast<std::size_t>(index)].art, wert_);
}

std::pair<std::int32_t, std::int32_t> Segmentfeld::Bereich(std::int32_t index) const {
  if (index < 0 || index >= teilzahl_) return {0, 0};
  const Segmentart art = teile_[static_cast<std::size_t>(index)].art;
  auto b = Segmente::Bereich(art, wert_);
  // Only years can be narrowed without looking at the rest of the date. For the other parts
  // Aenderung applies the bounds to the complete date.
  if (art == Segmentart::JahrKurz || art == Segmentart::JahrVoll) {
    b.first = std::max(b.first, minimum_.Jahr());
    b.second = std::min(b.second, maximum_.Jahr());
  }
  return b;
}

void Segmentfeld::SetzeSegment(std::int32_t index, std::int64_t zahl) {
  if (index < 0 || index >= teilzahl_) return;
  const Segmentart art = teile_[static_cast<std::size_t>(index)].art;
  if (!Segmente::IstBearbeitbar(art)) return;
  // A pending year must reach wert_ before the next line reads it, or the new date would be built
  // on the old year.
  SchliessePuffer();
  Aenderung(Segmente::Setze(art, wert_, zahl));
}

bool Segmentfeld::Aktiviere(std::int32_t index) {
  if (index >= 0 && index < teilzahl_ && Segmente::IstBearbeitbar(teile_[static_cast<std::size_t>(index)].art)) {
    SchliessePuffer();
    SetzeAktiv(index);
  }
  // Focus is requested even when the index names no editable part; the selection then stays where
  // it was.
  return Focus();
}

void Segmentfeld::SetzeSegmentText(std::int32_t index, std::optional<std::u16string_view> text) {
  if (index < 0 || index >= teilzahl_ || !text) return;
  const Segmentart art = teile_[static_cast<std::size_t>(index)].art;
  if (!Segmente::IstBearbeitbar(art)) return;
  std::u16string_view t = *text;
  while (!t.empty() && IstLeerzeichen(t.front())) t.remove_prefix(1);
  while (!t.empty() && IstLeerzeichen(t.back())) t.remove_suffix(1);
  if (!t.empty() && std::all_of(t.begin(), t.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    std::int64_t n = 0;
    for (char16_t c : t) {
      n = n * 10 + (c - u'0');
      // Checking after each digit keeps the sum far from 64-bit overflow. A larger number is
      // refused outright, while one that passes is clamped later, so 45 for a month becomes 12.
      if (n > 2147483647) return;  // over 32 bits
    }
    SetzeSegment(index, n);
    return;
  }
  const auto format = WirksamesFormat();
  if (art == Segmentart::MonatZahl || art == Segmentart::MonatName) {
    for (std::int32_t m = 0; m < 12; ++m) {
      // Long and short names are both accepted whatever the cell displays, but only in full: a
      // prefix matches nothing here, unlike in SucheMonat.
      if (GleichOhneFall(format->Monate()[static_cast<std::size_t>(m)], t) ||
          GleichOhneFall(format->MonateKurz()[static_cast<std::size_t>(m)], t)) {
        SetzeSegment(index, m + 1);
        return;
      }
    }
  } else if (art == Segmentart::Tageshaelfte) {
    if (t == format->Vormittag())
      SetzeSegment(index, 0);
    else if (t == format->Nachmittag())
      SetzeSegment(index, 1);
  }
}

// --- typing -------------------------------------------------------------------------------

void Segmentfeld::Ziffer(std::int32_t ziffer) {
  if (aktiv_ < 0) return;
  const std::int32_t index = aktiv_;
  const Segmentteil& t = teile_[static_cast<std::size_t>(index)];
  if (!Segmente::IstZahl(t.art)) return;
  const bool jahr = t.art == Segmentart::JahrKurz || t.art == Segmentart::JahrVoll;
  const auto [min, max] = Segmente::Bereich(t.art, wert_);
  const std::int32_t fuellt = t.art == Segmentart::JahrVoll ? 4 : 2;
  std::int64_t n = ziffernzahl_ == 0 ? ziffer : ziffern_ * 10 + ziffer;
  std::int32_t c = ziffernzahl_ + 1;
  // A digit that no longer fits starts a new number. For a day in a 31-day month, 3 then 5 would
  // be 35, so the buffer restarts with 5.
  if (c > fuellt || (!jahr && n > max)) {
    n = ziffer;
    c = 1;
  }
  ziffern_ = n;
  ziffernzahl_ = c;
  if (jahr) {
    // A year is held back until it is complete, otherwise typing 2024 would pass through the years
    // 2, 20 and 202 and report each.
    if (c < fuellt) {
      Zeige();
      return;
    }
    // Cleared before the value is taken over, because Aenderung redraws and may call back, and
    // both must find no unfinished input.
    ziffern_ = 0;
    ziffernzahl_ = 0;
    if (t.art == Segmentart::JahrKurz)
      n = Datumsleser::ZweistelligesJahr(static_cast<int>(n), wert_.Tag(), wert_.Monat(), Kalenderdienst::Heute());
    Uebernimm(n);
    WeiterNach(index, t.art);
    return;
  }
  if (n >= min) Aenderung(Segmente::Setze(t.art, wert_, n));
  // Waits only while another digit could fit. In a month, 1 waits since 10 is within 12, but 2
  // moves on since 20 is not.
  if (c < fuellt && n * 10 <= max) return;
  ziffern_ = 0;
  ziffernzahl_ = 0;
  // Typing 00 for a day or month changes nothing and stays on the part, ready for a new number.
  if (n < min) return;
  Zeige();
  WeiterNach(index, t.art);
}

void Segmentfeld::Uebernimm(std::int64_t jahr) {
  // Year 0 does not exist and is discarded. The redraw below is needed even then, because the
  // typed digits are still on screen.
  if (jahr > 0 && aktiv_ >= 0)
    Aenderung(Segmente::Setze(teile_[static_cast<std::size_t>(aktiv_)].art, wert_, std::min<std::int64_t>(jahr, 9999)));
  Zeige();
}

void Segmentfeld::WeiterNach(std::int32_t index, Segmentart art) {
  // The callback run by the change may already have selected another part, and that choice is
  // kept. After the last editable part nothing follows and the selection stays.
  if (aktiv_ == index && index < teilzahl_ && teile_[static_cast<std::size_t>(index)].art == art) {
    const std::int32_t naechster = Naechster(index, 1);
    if (naechster >= 0) SetzeAktiv(naechster);
  }
  Zeige();
}

void Segmentfeld::SchliessePuffer() {
  buchstabenzahl_ = 0;
  if (ziffernzahl_ == 0) return;
  const std::int64_t n = ziffern_;
  const std::int32_t c = ziffernzahl_;
  // Emptied first, so a callback that ends up here again finds nothing left to take over.
  ziffern_ = 0;
  ziffernzahl_ = 0;
  if (aktiv_ < 0) return;
  const Segmentart art = teile_[static_cast<std::size_t>(aktiv_)].art;
  if (art == Segmentart::JahrKurz || art == Segmentart::JahrVoll) {
    // One or two digits are read as a short year even in a four-digit part; three digits such as
    // 199 are taken literally.
    const std::int64_t jahr = c <= 2 ? Datumsleser::ZweistelligesJahr(static_cast<int>(n), wert_.Tag(), wert_.Monat(),
                                                                      Kalenderdienst::Heute())
                                     : n;
    Uebernimm(jahr);
  } else {
    Zeige();
  }
}

bool Segmentfeld::Buchstabe(char16_t c) {
  if (aktiv_ < 0) return false;
  const Segmentart art = teile_[static_cast<std::size_t>(aktiv_)].art;
  if (art == Segmentart::MonatName) {
    // Counts as consumed even when no month matches, so the letter is not offered to other
    // handlers.
    SucheMonat(c);
    return true;
  }
  if (art == Segmentart::Tageshaelfte) {
    WaehleTageszeit(c);
    return true;
  }
  return false;
}

void Segmentfeld::SucheMonat(char16_t c) {
  const auto format = WirksamesFormat();
  // Searches the names the cell displays: three letters mean the short names, four or more the
  // full ones.
  const bool kurz = teile_[static_cast<std::size_t>(aktiv_)].anzahl < 4;
  const auto suche = [&](std::u16string_view anfang) {
    for (std::int32_t m = 0; m < 12; ++m) {
      const auto& name =
          kurz ? format->MonateKurz()[static_cast<std::size_t>(m)] : format->Monate()[static_cast<std::size_t>(m)];
      if (BeginntOhneFall(name, anfang)) return m + 1;
    }
    return 0;
  };
  if (buchstabenzahl_ >= static_cast<std::int32_t>(buchstaben_.size())) buchstabenzahl_ = 0;
  buchstaben_[static_cast<std::size_t>(buchstabenzahl_++)] = c;
  std::int32_t monat = suche(std::u16string_view(buchstaben_.data(), static_cast<std::size_t>(buchstabenzahl_)));
  // When the longer prefix fails, the last letter starts a new search. With English names, J, U, L
  // arrives at July, and a following M finds nothing as JULM but March as M.
  if (monat == 0) {
    buchstaben_[0] = c;
    buchstabenzahl_ = 1;
    monat = suche(std::u16string_view(buchstaben_.data(), 1));
    if (monat == 0) buchstabenzahl_ = 0;
  }
  if (monat > 0) Aenderung(Segmente::Setze(Segmentart::MonatName, wert_, monat));
}

void Segmentfeld::WaehleTageszeit(char16_t c) {
  const auto format = WirksamesFormat();
  const char16_t g = Gross(c);
  const bool a = !format->Vormittag().empty() && Gross(format->Vormittag().front()) == g;
  const bool p = !format->Nachmittag().empty() && Gross(format->Nachmittag().front()) == g;
  std::int32_t wahl = -1;
  // A letter that fits just one designator decides. If it fits both or neither, A and P still work
  // as a fallback, and other letters change nothing.
  if (a && !p)
    wahl = 0;
  else if (p && !a)
    wahl = 1;
  else if (g == u'A')
    wahl = 0;
  else if (g == u'P')
    wahl = 1;
  if (wahl >= 0) Aenderung(Segmente::Setze(Segmentart::Tageshaelfte, wert_, wahl));
}

// --- keys, pointer, focus -----------------------------------------------------------------

void Segmentfeld::Drehe(std::int32_t schritt) {
  if (aktiv_ < 0 || schreibgeschuetzt_) return;
  // Takes over a half-typed year, so that the step starts from the year just entered.
  SchliessePuffer();
  Aenderung(Segmente::Dreh(teile_[static_cast<std::size_t>(aktiv_)].art, wert_, schritt));
}

void Segmentfeld::Rand(bool maximum) {
  if (aktiv_ < 0 || schreibgeschuetzt_) return;
  SchliessePuffer();
  const Segmentart art = teile_[static_cast<std::size_t>(aktiv_)].art;
  // The limits belong to the current date: End on a day in February gives 28 or 29. The field's
  // own bounds are applied afterwards in Aenderung.
  const auto [min, max] = Segmente::Bereich(art, wert_);
  Aenderung(Segmente::Setze(art, wert_, maximum ? max : min));
}

void Segmentfeld::SetzeAktiv(std::int32_t index) {
  // Does not close the digit buffer itself. Callers do so beforehand, while aktiv_ still names the
  // part the digits belong to.
  if (index == aktiv_ || index < 0 || index >= teilzahl_) return;
  aktiv_ = index;
  buchstabenzahl_ = 0;
  Faerbe();
}

std::int32_t Segmentfeld::Naechster(std::int32_t von, std::int32_t schritt) const {
  // Starting at -1 with step 1 finds the first editable part. The step must not be 0, or the loop
  // could stay on one index.
  for (std::int64_t i = static_cast<std::int64_t>(von) + schritt; i >= 0 && i < teilzahl_; i += schritt)
    if (Segmente::IstBearbeitbar(teile_[static_cast<std::size_t>(i)].art)) return static_cast<std::int32_t>(i);
  return -1;
}

void Segmentfeld::Taste(UIElement& s, KeyEventArgs& e) {
  auto& f = static_cast<Segmentfeld&>(s);
  if (e.Handled()) return;
  const ModifierKeys m = e.Modifikatoren();
  // Combinations with these modifiers are left unhandled for shortcuts; Shift alone does not stop
  // the key.
  if (Hat(m, ModifierKeys::Alt) || Hat(m, ModifierKeys::Control) || Hat(m, ModifierKeys::Windows)) return;
  Key k = e.Key();
  // Swapped so that the arrow moves in the direction seen on screen when the cells run from right
  // to left.
  if (f.FlowDirection() == ui::FlowDirection::RightToLeft) {
    if (k == Key::Left)
      k = Key::Right;
    else if (k == Key::Right)
      k = Key::Left;
  }
  switch (k) {
    // Completes a pending year but leaves the event unhandled, so Enter can still act further up.
    case Key::Enter: f.SchliessePuffer(); return;
    case Key::Left:
    case Key::Right: {
      const std::int32_t ziel = k == Key::Left ? (f.aktiv_ < 0 ? -1 : f.Naechster(f.aktiv_, -1))
                                               : f.Naechster(f.aktiv_ < 0 ? -1 : f.aktiv_, 1);
      if (ziel >= 0) {
        f.SchliessePuffer();
        f.SetzeAktiv(ziel);
      }
      // Marked handled even at the first or last part, so the arrow key does not act elsewhere.
      e.SetHandled(true);
      return;
    }
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End:
      // A read-only field lets these keys pass on, although left and right still move the
      // selection.
      if (f.schreibgeschuetzt_) return;
      if (k == Key::Up || k == Key::Down)
        f.Drehe(k == Key::Up ? 1 : -1);
      else
        f.Rand(k == Key::End);
      e.SetHandled(true);
      return;
    default: return;
  }
}

void Segmentfeld::Zeichen(UIElement& s, TextInputEventArgs& e) {
  auto& f = static_cast<Segmentfeld&>(s);
  if (e.Handled() || f.schreibgeschuetzt_ || f.aktiv_ < 0) return;
  const ModifierKeys m = e.Modifikatoren();
  if (Hat(m, ModifierKeys::Alt) || Hat(m, ModifierKeys::Control) || Hat(m, ModifierKeys::Windows)) return;
  const std::int32_t z = e.Zeichen();
  if (z >= u'0' && z <= u'9') {
    f.Ziffer(z - u'0');
    e.SetHandled(true);
    return;
  }
  // Letters of a single UTF-16 unit only.
  if (z <= 0 || z > 0xFFFF || (z >= 0xD800 && z <= 0xDFFF)) return;
  const auto c = static_cast<char16_t>(z);
  // Handled only if the active part takes letters; on a numeric part the letter passes on.
  if (text::Zeicheneigenschaften::IstBuchstabe(c) && f.Buchstabe(c)) e.SetHandled(true);
}

void Segmentfeld::ZeigerGedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& f = static_cast<Segmentfeld&>(s);
  if (e.Handled()) return;
  f.Focus();
  Visual* knoten = e.Source();
  // The source may be the text inside a cell, so the search climbs the visual parents, at most
  // eight steps, until it meets a cell or the field.
  for (std::int32_t n = 0; knoten && n < 8 && knoten != &f; ++n, knoten = knoten->VisualParent()) {
    auto* zelle = dynamic_cast<Segmentzelle*>(knoten);
    if (!zelle) continue;
    if (zelle->feld_ == &f && Segmente::IstBearbeitbar(zelle->art_)) {
      f.SchliessePuffer();
      f.SetzeAktiv(zelle->index_);
    }
    break;
  }
  e.SetHandled(true);
}

void Segmentfeld::RadGedreht(UIElement& s, PointerWheelEventArgs& e) {
  auto& f = static_cast<Segmentfeld&>(s);
  if (e.Handled() || f.schreibgeschuetzt_ || f.aktiv_ < 0) return;
  if (e.RadY() == 0) return;
  // Only the sign counts: one wheel event is one step, however large its delta.
  f.Drehe(e.RadY() > 0 ? 1 : -1);
  e.SetHandled(true);
}

void Segmentfeld::FokusGeaendert(UIElement& s, RoutedEventArgs&) {
  auto& f = static_cast<Segmentfeld&>(s);
  // Leaving the field completes a half-typed year. Colouring follows in both directions, because
  // the selection shows only with focus.
  if (!f.HatTastaturfokus()) f.SchliessePuffer();
  f.Faerbe();
}

// --- template -----------------------------------------------------------------------------

std::shared_ptr<ControlTemplate> Segmentfeld::StandardVorlage() const {
  // One template serves all fields, so the builder must not capture or store anything belonging to
  // a single field.
  static const auto vorlage = ControlTemplate::Fuer<Segmentfeld>([](Segmentfeld&, VorlagenKontext& k) {
    auto panel = std::make_shared<StackPanel>();
    panel->SetOrientation(Orientation::Horizontal);
    return k.Teil(u"PART_Segmente", panel);
  });
  return vorlage;
}

void Segmentfeld::OnApplyTemplate() {
  panel_ = GetTemplateChild<Panel>(u"PART_Segmente", true);
  // The old cells sit in the previous panel and have to be made anew. The parts stay, and with
  // them the active index and digits being typed.
  BaueZellen();
  Zeige();
  Faerbe();
}

void Segmentfeld::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
  Control::OnThemeChanged(alt, neu);
  Markiere(true);
  InvalidateVisual();
  // Brushes are looked up again because the cells hold the ones found under the previous theme.
  Faerbe();
}

}  // namespace varnek::ui
