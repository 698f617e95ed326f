/*
 * Turns dates into text by pattern and into week numbers by rule, using names and rules that are
 * checked once at construction and never change afterwards. A pattern is split into fields and
 * literals, each field goes through Teil, and a bounded Schreiber collects the result. Ten
 * templates are built on first use and shared from then on. Beside them stands a process-wide
 * registry of handlers, guarded by a mutex; it hooks itself to the language change of the built-in
 * texts when first touched, so both Aktuell and subscribing go through DasRegister.
 */
#include "ui/controls/editing/Kalenderformat.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "basis/Fehler.h"
#include "text/unicode/Zeicheneigenschaften.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/editing/Musterzerleger.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {

std::string Zahltext(std::int64_t n) { return std::to_string(n); }

// Takes the expected length N from the target array, so the same check serves months and weekdays.
// Names are counted from 1 in messages: an empty entry at index 2 is reported as "Name 3". A throw
// may leave the array half filled, which nobody sees because the constructor then yields no
// object.
template <std::size_t N>
void Kopiere(const Kalenderformat::Namen& liste, const char* name, std::array<std::u16string, N>& ziel) {
  if (!liste) throw basis::ArgumentNullFehler(name);
  if (liste->size() != N)
    throw basis::ArgumentFehler(
        "Erwartet werden genau " + Zahltext(N) + " Namen, übergeben wurden " + Zahltext(liste->size()) + ".", name);
  for (std::size_t i = 0; i < N; ++i) {
    const Kalenderformat::Text& t = (*liste)[i];
    const std::string nummer = Zahltext(static_cast<std::int64_t>(i) + 1);
    if (!t) throw basis::ArgumentFehler("Name " + nummer + " fehlt (null).", name);
    if (t->empty()) throw basis::ArgumentFehler("Name " + nummer + " ist leer.", name);
    if (t->size() > static_cast<std::size_t>(Kalenderformat::HoechstName))
      throw basis::ArgumentFehler(
          "Name " + nummer + " ist länger als " + Zahltext(Kalenderformat::HoechstName) + " Zeichen.", name);
    ziel[i] = *t;
  }
}

// Checks null, empty and length only; the pattern's syntax is not parsed here. The limit is the
// one at which Formatiere cuts patterns, so a format's own patterns are never shortened.
std::u16string PruefeMuster(const Kalenderformat::Text& muster, const char* name) {
  if (!muster) throw basis::ArgumentNullFehler(name);
  if (muster->empty()) throw basis::ArgumentFehler("Das Muster darf nicht leer sein.", name);
  if (muster->size() > static_cast<std::size_t>(Kalenderformat::HoechstMuster))
    throw basis::ArgumentFehler(
        "Das Muster darf höchstens " + Zahltext(Kalenderformat::HoechstMuster) + " Zeichen haben.", name);
  return *muster;
}

// Wraps plain strings as optionals, so that the templates pass through the same checking
// constructor as formats built by callers.
template <std::size_t N>
std::vector<Kalenderformat::Text> Liste(const std::array<std::u16string, N>& namen) {
  return {namen.begin(), namen.end()};
}

std::shared_ptr<const Kalenderformat> Baue(const char16_t* name, const Kalendertextsatz& satz,
                                           const char16_t* kurzesDatum, const char16_t* langesDatum,
                                           const char16_t* kurzeZeit, const char16_t* langeZeit, std::int32_t ersterTag,
                                           Wochenzaehlung regel) {
  // German gets two empty designators, so a t field writes nothing there.
  const bool deutsch = satz.sprache == u"de";
  return std::make_shared<const Kalenderformat>(
      std::u16string(name), satz.sprache, Liste(satz.monate), Liste(satz.monateKurz), Liste(satz.wochentage),
      Liste(satz.wochentageKurz), Liste(satz.wochentageKnapp), Liste(satz.wochentageBuchstabe), ersterTag,
      static_cast<std::int32_t>(regel), std::u16string(kurzesDatum), std::u16string(langesDatum),
      std::u16string(u"MMMM yyyy"), std::u16string(kurzeZeit), std::u16string(langeZeit),
      std::u16string(deutsch ? u"" : u"AM"), std::u16string(deutsch ? u"" : u"PM"));
}

using Vorlagenliste = std::array<std::shared_ptr<const Kalenderformat>, 10>;

// The static is initialised on the first call, by one thread even if several arrive together.
// Later calls return the same objects.
const Vorlagenliste& AlleVorlagen() {
  static const Vorlagenliste liste = [] {
    const auto& de = Kalendertexte::Fuer(u"de");
    const auto& at = Kalendertexte::Oesterreich();
    const auto& fr = Kalendertexte::Fuer(u"fr");
    const auto& it = Kalendertexte::Fuer(u"it");
    const auto& en = Kalendertexte::Fuer(u"en");
    constexpr auto iso = Wochenzaehlung::Iso;
    // StandardFuer picks from this list by index (0, 3, 5 and 7), so reordering or inserting
    // entries changes the defaults. en-US alone starts its week on Sunday (0) and counts from the
    // week of 1 January.
    return Vorlagenliste{Baue(u"de-CH", de, u"dd.MM.yyyy", u"dddd, d. MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"de-DE", de, u"dd.MM.yyyy", u"dddd, d. MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"de-AT", at, u"dd.MM.yyyy", u"dddd, d. MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"fr-CH", fr, u"dd.MM.yyyy", u"dddd d MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"fr-FR", fr, u"dd/MM/yyyy", u"dddd d MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"it-CH", it, u"dd.MM.yyyy", u"dddd d MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"it-IT", it, u"dd/MM/yyyy", u"dddd d MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"en-CH", en, u"dd.MM.yyyy", u"dddd, d MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"en-GB", en, u"dd/MM/yyyy", u"dddd, d MMMM yyyy", u"HH:mm", u"HH:mm:ss", 1, iso),
                         Baue(u"en-US", en, u"M/d/yyyy", u"dddd, MMMM d, yyyy", u"h:mm tt", u"h:mm:ss tt", 0,
                              Wochenzaehlung::ErsterTag)};
  }();
  return liste;
}

// The subscribers of the current-format event.
struct Zielabos {
  // Weak, so a subscription does not keep its target alive.
  std::weak_ptr<const void> ziel;
  std::vector<std::function<void()>> handler;
};

// The mutex guards both lists. Raeume does not lock by itself; its callers must already hold the
// mutex.
struct Register {
  std::mutex sperre;
  std::vector<std::function<void()>> ohneZiel;
  std::vector<Zielabos> ziele;

  // Drops entries whose target is gone; rebuilds only when something died.
  void Raeume() {
    if (std::none_of(ziele.begin(), ziele.end(), [](const Zielabos& z) { return z.ziel.expired(); })) return;
    std::vector<Zielabos> neu;
    neu.reserve(ziele.size());
    for (auto& z : ziele)
      if (!z.ziel.expired()) neu.push_back(std::move(z));
    ziele = std::move(neu);
  }
};

Register& DasRegister() {
  static Register* r = [] {
    auto* neu = new Register();  // lives for the process: handlers may run during shutdown
    // Runs once, inside the static's initialisation. From then on a language change reaches
    // SpracheHatGewechselt, which fetches this same registry again.
    Standardtexte::SpracheGeaendert([] { Kalenderformat::SpracheHatGewechselt(); });
    return neu;
  }();
  return *r;
}

// Expects a whole code point, so callers must join surrogate pairs first. Of the numeric
// categories only decimal digits (Nd) count.
bool IstBuchstabeOderZiffer(char32_t c) {
  return text::Zeicheneigenschaften::IstBuchstabe(c) ||
         text::Zeicheneigenschaften::Kategorie(c) == text::Allgemeinkategorie::Nd;
}

}  // namespace

// The order of the checks decides which error a caller sees when several arguments are bad.
// Members filled before a throw vanish with the unfinished object.
Kalenderformat::Kalenderformat(const Text& name, const Text& sprache, const Namen& monate, const Namen& monateKurz,
                               const Namen& wochentage, const Namen& wochentageKurz, const Namen& wochentageKnapp,
                               const Namen& wochentageBuchstabe, std::int32_t ersterWochentag,
                               std::int32_t wochenzaehlung, const Text& kurzesDatum, const Text& langesDatum,
                               const Text& monatJahr, const Text& kurzeZeit, const Text& langeZeit,
                               const Text& vormittag, const Text& nachmittag) {
  if (!name) throw basis::ArgumentNullFehler("name");
  if (!sprache) throw basis::ArgumentNullFehler("sprache");
  if (name->size() > static_cast<std::size_t>(HoechstName))
    throw basis::ArgumentFehler("Der Name darf höchstens " + Zahltext(HoechstName) + " Zeichen haben.", "name");
  if (sprache->size() != 2) throw basis::ArgumentFehler("Die Sprache ist ein Kürzel aus zwei Buchstaben.", "sprache");
  if (ersterWochentag < 0 || ersterWochentag > 6)
    throw basis::BereichFehler("Kein gültiger Wochentag.", "ersterWochentag");
  // Must precede the cast to Wochenzaehlung below: 0 to 3 are exactly the enum's values.
  if (wochenzaehlung < 0 || wochenzaehlung > 3)
    throw basis::BereichFehler("Keine gültige Wochenzählung.", "wochenzaehlung");
  Kopiere(monate, "monate", monate_);
  Kopiere(monateKurz, "monateKurz", monateKurz_);
  Kopiere(wochentage, "wochentage", wochentage_);
  Kopiere(wochentageKurz, "wochentageKurz", wochentageKurz_);
  Kopiere(wochentageKnapp, "wochentageKnapp", wochentageKnapp_);
  Kopiere(wochentageBuchstabe, "wochentageBuchstabe", wochentageBuchstabe_);
  kurzesDatum_ = PruefeMuster(kurzesDatum, "kurzesDatum");
  langesDatum_ = PruefeMuster(langesDatum, "langesDatum");
  monatJahr_ = PruefeMuster(monatJahr, "monatJahr");
  kurzeZeit_ = PruefeMuster(kurzeZeit, "kurzeZeit");
  langeZeit_ = PruefeMuster(langeZeit, "langeZeit");
  // Unlike the names, designators may be empty, but they may not be absent.
  if (!vormittag) throw basis::ArgumentNullFehler("vormittag");
  if (!nachmittag) throw basis::ArgumentNullFehler("nachmittag");
  if (vormittag->size() > static_cast<std::size_t>(HoechstName) ||
      nachmittag->size() > static_cast<std::size_t>(HoechstName))
    throw basis::ArgumentFehler(
        "Vormittag und Nachmittag dürfen höchstens " + Zahltext(HoechstName) + " Zeichen haben.", "");
  name_ = *name;
  sprache_ = *sprache;
  ersterWochentag_ = ersterWochentag;
  wochenzaehlung_ = static_cast<Wochenzaehlung>(wochenzaehlung);
  vormittag_ = *vormittag;
  nachmittag_ = *nachmittag;
  // Both derived values read the stored patterns, so they must come after those assignments.
  // "dd/MM/yyyy" gives the separator "/", and "h:mm tt" sets the twelve-hour flag.
  trenner_ = FindeTrenner(kurzesDatum_);
  zwoelfStunden_ = EnthaeltStundeZwoelf(kurzeZeit_);
}

// Looked up by language on each call; the returned reference belongs to the calendar texts, not to
// this format.
const std::u16string& Kalenderformat::WocheKurz() const noexcept { return Kalendertexte::Fuer(sprache_).woche; }

// The overflow flag is never reset, so one lost character marks the whole output.
void Kalenderformat::Schreiber::Zeichen(char16_t c) noexcept {
  if (position_ >= ziel_.size()) {
    ueberlauf_ = true;
    return;
  }
  ziel_[position_++] = c;
}

// All or nothing: with 5 units free, "Montag" (6) writes nothing and sets the flag. position_
// never exceeds the size, so the subtraction cannot wrap.
void Kalenderformat::Schreiber::Text(std::u16string_view text) noexcept {
  if (text.size() > ziel_.size() - position_) {
    ueberlauf_ = true;
    return;
  }
  std::copy(text.begin(), text.end(), ziel_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ += text.size();
}

// Collects the digits from the last to the first, then writes padding zeros and the digits in
// reverse. For 7 with at least 2 places, n is 1 and stellen 2, which gives "07".
void Kalenderformat::Schreiber::Zahl(std::int64_t wert, std::int32_t mindestStellen) noexcept {
  if (wert < 0) wert = 0;
  // Enough for every std::int64_t, whose largest value has 19 digits.
  char16_t ziffern[20];
  std::size_t n = 0;
  do {
    ziffern[n++] = static_cast<char16_t>(u'0' + wert % 10);
    wert /= 10;
  } while (wert > 0);
  const std::size_t stellen =
      std::max<std::size_t>(n, static_cast<std::size_t>(std::clamp<std::int32_t>(mindestStellen, 0, 64)));
  // The full width is tested once, before the first zero, so a number is never written in part.
  if (stellen > ziel_.size() - position_) {
    ueberlauf_ = true;
    return;
  }
  for (std::size_t i = n; i < stellen; ++i) ziel_[position_++] = u'0';
  while (n > 0) ziel_[position_++] = ziffern[--n];
}

// The count picks the form: for d and M, one or two letters give the number, three the short name,
// four or more the full name. Weekdays index from 0 (Sunday), while months start at 1 and need the
// shift. Unknown letters write nothing.
void Kalenderformat::Teil(DatumZeit datum, char16_t buchstabe, std::int32_t anzahl, Schreiber& s) const noexcept {
  switch (buchstabe) {
    case u'd':
      if (anzahl >= 4)
        s.Text(wochentage_[static_cast<std::size_t>(datum.Wochentag())]);
      else if (anzahl == 3)
        s.Text(wochentageKurz_[static_cast<std::size_t>(datum.Wochentag())]);
      else
        s.Zahl(datum.Tag(), anzahl);
      return;
    case u'M':
      if (anzahl >= 4)
        s.Text(monate_[static_cast<std::size_t>(datum.Monat() - 1)]);
      else if (anzahl == 3)
        s.Text(monateKurz_[static_cast<std::size_t>(datum.Monat() - 1)]);
      else
        s.Zahl(datum.Monat(), anzahl);
      return;
    case u'y':
      // 2005 becomes "5" for y, "05" for yy, "2005" for yyyy and "02005" for yyyyy.
      if (anzahl <= 2)
        s.Zahl(datum.Jahr() % 100, anzahl);
      else
        s.Zahl(datum.Jahr(), anzahl);
      return;
    case u'H': s.Zahl(datum.Stunde(), anzahl); return;
    case u'h': {
      // Midnight and noon both leave 0 and are shown as 12; 13 becomes 1.
      const int h = datum.Stunde() % 12;
      s.Zahl(h == 0 ? 12 : h, anzahl);
      return;
    }
    case u'm': s.Zahl(datum.Minute(), anzahl); return;
    case u's': s.Zahl(datum.Sekunde(), anzahl); return;
    // Hours 0 to 11 take the first designator. A single t writes only its first UTF-16 unit, and
    // the empty test must come first because front() needs a character.
    case u't': {
      const std::u16string& d = datum.Stunde() < 12 ? vormittag_ : nachmittag_;
      if (anzahl >= 2)
        s.Text(d);
      else if (!d.empty())
        s.Zeichen(d.front());
      return;
    }
    default: return;
  }
}

std::int32_t Kalenderformat::Formatiere(DatumZeit datum, std::u16string_view muster,
                                        std::span<char16_t> ziel) const noexcept {
  // Bounds the work for patterns handed in by callers; anything past 128 units is ignored.
  muster = muster.substr(0, std::min<std::size_t>(muster.size(), HoechstMuster));
  Schreiber s(ziel);
  bool ueberlauf = false;
  std::int32_t position = 0;
  // Each token reports where it ends, and the next search starts there, until no token is left.
  while (auto t = Musterzerleger::Naechster(muster, position)) {
    position = t->ende;
    if (t->feld) {
      Teil(datum, t->buchstabe, t->anzahl, s);
    } else {
      for (std::int32_t i = t->literalStart; i < t->literalEnde; ++i) s.Zeichen(muster[static_cast<std::size_t>(i)]);
    }
    ueberlauf = ueberlauf || s.Ueberlauf();
  }
  // The pattern is walked to its end even after an overflow, so on -1 the destination may hold
  // part of the text. No terminating zero is written on success.
  return ueberlauf ? -1 : s.Position();
}

// Tries a stack buffer first and allocates only if that overflows. Names may have 32 units, so 21
// pairs of ddd and MMM (126 letters) can need 1344. If the larger buffer overflows as well, the
// result is empty.
std::u16string Kalenderformat::Formatiere(DatumZeit datum, std::u16string_view muster) const {
  if (muster.empty()) return {};
  char16_t puffer[1024];
  const std::int32_t n = Formatiere(datum, muster, puffer);
  if (n >= 0) return std::u16string(puffer, static_cast<std::size_t>(n));
  std::vector<char16_t> gross(4096);
  const std::int32_t m = Formatiere(datum, muster, gross);
  if (m < 0) return {};
  return std::u16string(gross.data(), static_cast<std::size_t>(m));
}

// Works on whole day numbers, so the time of day has no influence. Under the ISO rule the
// ersterTag argument is not used, since those weeks start on Monday by definition.
std::int32_t Kalenderformat::Woche(DatumZeit datum, std::int32_t ersterTag) const noexcept {
  const std::int64_t tag = datum.Ticks() / DatumZeit::TicksProTag;
  if (wochenzaehlung_ == Wochenzaehlung::Iso) {
    // The week belongs to the year of its Thursday.
    const int montagsIndex = (DatumZeit::WochentagDer(tag) + 6) % 7;
    // Example: 31 December 2024 is a Tuesday, so montagsIndex is 1 and the Thursday is 2 January
    // 2025. That is one day after the start of its year, and 1 / 7 + 1 gives week 1.
    const std::int64_t donnerstag = tag - montagsIndex + 3;
    const DatumZeit d = *DatumZeit::AusTicks(std::clamp<std::int64_t>(donnerstag, 0, DatumZeit::TageBis10000 - 1) *
                                             DatumZeit::TicksProTag);
    // Thursdays outside years 1 to 9999 never occur for dates inside them but at the very edge
    // (1 January of year 1 is a Monday, 31 December 9999 a Friday): the clamp is exact there.
    const std::int64_t jahresanfang = DatumZeit::Tagnummer(d.Jahr(), 1, 1);
    return static_cast<std::int32_t>((donnerstag - jahresanfang) / 7 + 1);
  }
  const std::int32_t f = ersterTag >= 0 && ersterTag <= 6 ? ersterTag : ersterWochentag_;
  // Weeks run on to the year's end; days before week 1 belong to the previous year's last week.
  const auto woche = [&](std::int64_t jahr) {
    const std::int64_t anfang = DatumZeit::Tagnummer(jahr, 1, 1);
    // Counts the days of the first row that still belong to the old year. With Monday first, 1
    // January 2023 (a Sunday, 0) gives (0 - 1 + 7) % 7 = 6.
    const std::int64_t versatz = (DatumZeit::WochentagDer(anfang) - f + 7) % 7;
    bool ersteWoche = true;
    // At most 3 old days leave at least 4 new ones in the row. The full-week rule accepts no old
    // day at all, and ErsterTag always counts the first row.
    if (wochenzaehlung_ == Wochenzaehlung::ViertageWoche)
      ersteWoche = versatz <= 3;
    else if (wochenzaehlung_ == Wochenzaehlung::VolleWoche)
      ersteWoche = versatz == 0;
    // The maximum of 54 needs a leap year: 31 December 2000 with Sunday first and ErsterTag has
    // versatz 6, so (365 + 6) / 7 + 1 = 54.
    return (tag - anfang + versatz) / 7 + (ersteWoche ? 1 : 0);
  };
  const std::int64_t jahr = datum.Jahr();
  std::int64_t w = woche(jahr);
  // Zero means the day lies before week 1. Under ViertageWoche with Monday first, 1 January 2023
  // gives 6 / 7 = 0 and is counted again from 2022, where (365 + 5) / 7 = 52.
  if (w == 0) w = woche(jahr - 1);
  return static_cast<std::int32_t>(w);
}

// Gives the column, counted from 0, whose date decides the week number of a whole calendar row.
// Under ErsterTag the last day is in the new year as soon as any day is; under ViertageWoche the
// fourth is, exactly when four days are; under VolleWoche the first must be.
std::int32_t Kalenderformat::ZeugenSpalte(Wochenzaehlung regel, std::int32_t ersterTag) noexcept {
  switch (regel) {
    case Wochenzaehlung::Iso:
      // Finds Thursday's column: 11 is Thursday (4) plus 7. Monday first gives 10 % 7 = 3, Sunday
      // first 11 % 7 = 4. The wide type and the second modulo keep the result in 0 to 6 for any
      // argument.
      return static_cast<std::int32_t>(((11 - static_cast<std::int64_t>(ersterTag)) % 7 + 7) % 7);
    case Wochenzaehlung::ErsterTag: return 6;
    case Wochenzaehlung::ViertageWoche: return 3;
    default: return 0;
  }
}

// Returns the first character that is neither letter, digit nor quoting mark: "dd.MM.yyyy" gives
// ".".
std::u16string Kalenderformat::FindeTrenner(std::u16string_view kurzesDatum) {
  for (std::size_t i = 0; i < kurzesDatum.size(); ++i) {
    const char16_t c = kurzesDatum[i];
    // Only the marks themselves are skipped; quoted characters are examined like the others, so
    // d'-'M gives "-".
    if (c == u'\\' || c == u'\'') continue;
    char32_t z = c;
    std::size_t laenge = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < kurzesDatum.size() && kurzesDatum[i + 1] >= 0xDC00 &&
        kurzesDatum[i + 1] <= 0xDFFF) {
      // Joins the two halves into one code point: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. Both units are then returned together as the separator.
      z = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (kurzesDatum[i + 1] - 0xDC00);
      laenge = 2;
    }
    if (!IstBuchstabeOderZiffer(z)) return std::u16string(kurzesDatum.substr(i, laenge));
    // The loop adds one itself, so only the second unit of a pair is skipped here.
    i += laenge - 1;
  }
  // Reached when nothing separates the fields, as in "yyyyMMdd".
  return u".";
}

// Looks for a lower-case h that is a field, not text: "h:mm tt" is true, "HH 'h' mm" is false.
// Inside quotes a backslash has no special meaning; only the next quote ends them.
bool Kalenderformat::EnthaeltStundeZwoelf(std::u16string_view kurzeZeit) noexcept {
  bool zitat = false;
  for (std::size_t i = 0; i < kurzeZeit.size(); ++i) {
    const char16_t c = kurzeZeit[i];
    if (zitat) {
      if (c == u'\'') zitat = false;
      continue;
    }
    if (c == u'\\') {
      // Skips the escaped character. After a trailing backslash the index passes the end and the
      // loop stops.
      ++i;
    } else if (c == u'\'') {
      zitat = true;
    } else if (c == u'h') {
      return true;
    }
  }
  return false;
}

std::span<const std::shared_ptr<const Kalenderformat>> Kalenderformat::Vorlagen() { return AlleVorlagen(); }

// Compares exactly, so "de-ch" finds nothing.
std::shared_ptr<const Kalenderformat> Kalenderformat::Vorlage(std::u16string_view name) {
  for (const auto& v : AlleVorlagen())
    if (v->Name() == name) return v;
  return nullptr;
}

std::shared_ptr<const Kalenderformat> Kalenderformat::StandardFuer(std::optional<std::u16string_view> sprache) {
  const Vorlagenliste& v = AlleVorlagen();
  // An absent language compares unequal to each literal and falls through to the last return.
  if (sprache == u"de") return v[0];
  if (sprache == u"fr") return v[3];
  if (sprache == u"it") return v[5];
  return v[7];
}

std::shared_ptr<const Kalenderformat> Kalenderformat::Aktuell() {
  DasRegister();  // the language-change subscription exists before anyone can miss a change
  return StandardFuer(Standardtexte::Sprache());
}

// Without a target there is nothing to tell when the handler is no longer wanted, so it and
// whatever it captures stay registered.
void Kalenderformat::AbonniereAktuellGeaendert(std::function<void()> handler) {
  if (!handler) throw basis::ArgumentNullFehler("handler");
  Register& r = DasRegister();
  std::lock_guard sperre(r.sperre);
  r.ohneZiel.push_back(std::move(handler));
}

void Kalenderformat::AbonniereAktuellGeaendert(std::weak_ptr<const void> ziel, std::function<void()> handler) {
  if (!handler) throw basis::ArgumentNullFehler("handler");
  if (ziel.expired()) return;  // a dead target would never be called
  Register& r = DasRegister();
  std::lock_guard sperre(r.sperre);
  for (auto& z : r.ziele) {
    // Neither side ordering before the other means both share one control block, which identifies
    // the target without locking it. The stored weak pointer keeps that block allocated, so a
    // later object cannot be mistaken for a dead target.
    if (!z.ziel.owner_before(ziel) && !ziel.owner_before(z.ziel) && !z.ziel.expired()) {
      z.handler.push_back(std::move(handler));
      return;
    }
  }
  // Dead entries are dropped whenever a new target arrives, so the list does not grow with targets
  // long gone.
  r.Raeume();
  r.ziele.push_back(Zielabos{std::move(ziel), {std::move(handler)}});
}

// Collects the calls under the lock and makes them after releasing it. A handler may therefore
// subscribe again without deadlocking on the non-recursive mutex; its new entry is first called at
// the next change. Handlers without a target run first.
void Kalenderformat::SpracheHatGewechselt() {
  Register& r = DasRegister();
  struct Aufruf {
    std::shared_ptr<const void> halt;
    std::function<void()> handler;
  };
  // Declared outside the locked block, so the held targets are released, and perhaps destroyed,
  // only after the mutex is free.
  std::vector<Aufruf> aufrufe;
  {
    std::lock_guard sperre(r.sperre);
    for (const auto& h : r.ohneZiel) aufrufe.push_back({nullptr, h});
    r.Raeume();
    for (const auto& z : r.ziele) {
      // Can still fail right after Raeume, because another thread may drop the last reference in
      // between. On success the pointer travels with each call and keeps the target alive until
      // the round is over.
      auto halt = z.ziel.lock();
      if (!halt) continue;
      for (const auto& h : z.handler) aufrufe.push_back({halt, h});
    }
  }
  for (auto& a : aufrufe) {
    // An exception from one handler is reported and the remaining handlers still run.
    try {
      a.handler();
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
}

// Counts without removing; expired entries stay until the next cleanup.
std::size_t Kalenderformat::LebendeZiele() {
  Register& r = DasRegister();
  std::lock_guard sperre(r.sperre);
  return static_cast<std::size_t>(
      std::count_if(r.ziele.begin(), r.ziele.end(), [](const Zielabos& z) { return !z.ziel.expired(); }));
}

}  // namespace varnek::ui
