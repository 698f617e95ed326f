/*
 * Supplies the calendar's month names, weekday names and week abbreviation by language. One
 * shared, constant collection is built on first use, and both lookups return references into it,
 * so callers get no copy. Lookup by language falls back to English and never fails; the Austrian
 * variant has its own function.
 */
#include "ui/controls/editing/Kalendertexte.h"

namespace varnek::ui::Kalendertexte {

namespace {

struct Saetze {
  // Weekday lists begin with Sunday, so the weekday number, Sunday being 0, is the index. The
  // values are matched to fields by position, so the order of the lists matters in each set.
  Kalendertextsatz deutsch{
      u"de",
      {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September", u"Oktober",
       u"November", u"Dezember"},
      {u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"},
      {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
      {u"So.", u"Mo.", u"Di.", u"Mi.", u"Do.", u"Fr.", u"Sa."},
      {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"},
      {u"S", u"M", u"D", u"M", u"D", u"F", u"S"},
      u"KW"};
  // Copies the German set and changes only January. Members are initialized in declaration order,
  // so this one must stay below deutsch; above it, the lambda would read a set not yet built.
  Kalendertextsatz oesterreich = [this] {
    Kalendertextsatz s = deutsch;
    s.monate[0] = u"Jänner";
    s.monateKurz[0] = u"Jän";
    return s;
  }();
  Kalendertextsatz englisch{
      u"en",
      {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September", u"October",
       u"November", u"December"},
      {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
      {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
      {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
      {u"Su", u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa"},
      {u"S", u"M", u"T", u"W", u"T", u"F", u"S"},
      u"Wk"};
  Kalendertextsatz franzoesisch{
      u"fr",
      {u"janvier", u"février", u"mars", u"avril", u"mai", u"juin", u"juillet", u"août", u"septembre", u"octobre",
       u"novembre", u"décembre"},
      {u"janv.", u"févr.", u"mars", u"avr.", u"mai", u"juin", u"juil.", u"août", u"sept.", u"oct.", u"nov.", u"déc."},
      {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"},
      {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."},
      {u"di", u"lu", u"ma", u"me", u"je", u"ve", u"sa"},
      {u"D", u"L", u"M", u"M", u"J", u"V", u"S"},
      u"Sem"};
  Kalendertextsatz italienisch{
      u"it",
      {u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno", u"luglio", u"agosto", u"settembre",
       u"ottobre", u"novembre", u"dicembre"},
      {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu", u"lug", u"ago", u"set", u"ott", u"nov", u"dic"},
      {u"domenica", u"lunedì", u"martedì", u"mercoledì", u"giovedì", u"venerdì", u"sabato"},
      {u"dom", u"lun", u"mar", u"mer", u"gio", u"ven", u"sab"},
      {u"do", u"lu", u"ma", u"me", u"gi", u"ve", u"sa"},
      {u"D", u"L", u"M", u"M", u"G", u"V", u"S"},
      u"Sett"};
};

// A local static is initialized once, even when several threads make the first call.
const Saetze& Alle() noexcept {
  static const Saetze saetze;
  return saetze;
}

}  // namespace

// The comparison is exact and case-sensitive: de matches, DE or de-CH gets English.
const Kalendertextsatz& Fuer(std::u16string_view sprache) noexcept {
  const Saetze& s = Alle();
  if (sprache == u"de") return s.deutsch;
  if (sprache == u"fr") return s.franzoesisch;
  if (sprache == u"it") return s.italienisch;
  return s.englisch;
}

// This set also carries the language de, so Fuer cannot tell it apart and returns the German one.
const Kalendertextsatz& Oesterreich() noexcept { return Alle().oesterreich; }

}  // namespace varnek::ui::Kalendertexte
