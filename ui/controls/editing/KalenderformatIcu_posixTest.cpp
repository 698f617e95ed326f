// Oracles of the date formats: ICU's pattern formatter fed with our names, its week of year
// under each rule, the locale data our templates copy, and python3's ISO weeks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "basis/Utf.h"
#include "ui/controls/editing/Kalenderformat.h"

#ifdef VARNEK_ICU
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#endif

namespace varnek::ui {
namespace {

#ifdef VARNEK_ICU

// 719162 days lie between 1 January of year 1 and 1 January 1970, at 864'000'000'000 ticks each.
// UDate counts from that later day.
constexpr std::int64_t UnixTicks = 621'355'968'000'000'000;

icu::UnicodeString Icu(std::u16string_view t) { return icu::UnicodeString(t.data(), static_cast<int32_t>(t.size())); }
std::u16string Unser(const icu::UnicodeString& t) {
  return std::u16string(t.getBuffer(), static_cast<std::size_t>(t.length()));
}
std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }
// A tick is 100 nanoseconds, so 10'000 make a millisecond. The integer division happens before the
// conversion to floating point and drops smaller parts.
UDate Millis(DatumZeit d) { return static_cast<UDate>((d.Ticks() - UnixTicks) / 10'000); }

// Our pattern in ICU letters: weekdays are E, the designator is a.
std::u16string NachIcu(std::u16string_view m) {
  std::u16string r;
  // Only t needs another letter here; d is settled below, where the length of the run is known.
  for (char16_t c : m) r += c == u'd' ? u'd' : c == u't' ? u'a' : c;
  std::u16string aus;
  for (std::size_t i = 0; i < r.size();) {
    std::size_t j = i;
    while (j < r.size() && r[j] == r[i]) ++j;
    const std::size_t n = j - i;
    // "dddd, d. MMMM yyyy" becomes "EEEE, d. MMMM yyyy": a run of three or more d is a weekday
    // name, a shorter one the day number. Quotes are not recognised, so quoted text in the test
    // patterns must contain neither d nor t.
    if (r[i] == u'd' && n >= 3)
      aus += std::u16string(n, u'E');
    else if (r[i] == u'a')
      aus += u"a";
    else
      aus += r.substr(i, n);
    i = j;
  }
  return aus;
}

// By default ICU switches to the Julian calendar before October 1582, while DatumZeit is compared
// as purely Gregorian. Moving the change to the earliest date removes that difference, and GMT
// avoids any zone shift.
std::unique_ptr<icu::GregorianCalendar> Kalender(UErrorCode& fehler) {
  auto k = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), fehler);
  k->setGregorianChange(U_DATE_MIN, fehler);
  return k;
}

// Feeds ICU the template's own names, so that only the handling of patterns is compared and not
// the language data. The fixed seed makes a failure repeatable.
TEST(KalenderformatIcu, MusterWieIcusFormatiererMitUnserenNamen) {
  const char16_t* muster[] = {u"dd.MM.yyyy",      u"dddd, d. MMMM yyyy",    u"M/d/yyyy h:mm:ss tt",
                              u"ddd MMM d HH:mm", u"yy-MM-dd hh 'Uhr' m:s", u"yyyyy"};
  std::mt19937 zufall(67);
  for (const auto& f : Kalenderformat::Vorlagen()) {
    UErrorCode fehler = U_ZERO_ERROR;
    icu::DateFormatSymbols namen(icu::Locale::getRoot(), fehler);
    // ICU numbers weekdays from 1 (Sunday) and leaves index 0 unused, hence arrays of 8 and the
    // shift by one below.
    icu::UnicodeString m[12], mk[12], w[8], wk[8], ap[2];
    for (int i = 0; i < 12; ++i) {
      m[i] = Icu(f->Monate()[static_cast<std::size_t>(i)]);
      mk[i] = Icu(f->MonateKurz()[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 7; ++i) {
      w[i + 1] = Icu(f->Wochentage()[static_cast<std::size_t>(i)]);
      wk[i + 1] = Icu(f->WochentageKurz()[static_cast<std::size_t>(i)]);
    }
    ap[0] = Icu(f->Vormittag().empty() ? u"AM" : f->Vormittag());
    ap[1] = Icu(f->Nachmittag().empty() ? u"PM" : f->Nachmittag());
    if (f->Vormittag().empty()) continue;  // ICU cannot show an empty designator
    namen.setMonths(m, 12);
    namen.setShortMonths(mk, 12);
    namen.setWeekdays(w, 8);
    namen.setShortWeekdays(wk, 8);
    namen.setAmPmStrings(ap, 2);
    for (const char16_t* p : muster) {
      icu::SimpleDateFormat icu(Icu(NachIcu(p)), namen, fehler);
      // A new calendar reloads the locale's names: set ours after it.
      icu.adoptCalendar(Kalender(fehler).release());
      icu.setDateFormatSymbols(namen);
      ASSERT_TRUE(U_SUCCESS(fehler)) << u_errorName(fehler);
      for (int i = 0; i < 300; ++i) {
        // Days stop at 28, which exists in every month, so the optional always holds a value.
        // Years run from 1000 to 9999.
        const auto d = *DatumZeit::Aus(1000 + static_cast<int>(zufall() % 9000), 1 + static_cast<int>(zufall() % 12),
                                       1 + static_cast<int>(zufall() % 28), static_cast<int>(zufall() % 24),
                                       static_cast<int>(zufall() % 60), static_cast<int>(zufall() % 60));
        icu::UnicodeString aus;
        icu.format(Millis(d), aus);
        ASSERT_EQ(U8(f->Formatiere(d, p)), U8(Unser(aus))) << U8(f->Name()) << " " << U8(p);
      }
    }
  }
}

// Expresses each rule as ICU's minimal number of days in the first week, and tries it with all
// seven first days on every date from 1996 to 2029.
TEST(KalenderformatIcu, WochenDerDreiRegelnWieIcu) {
  // ICU counts late December as week 1 of the next year where we number on; compare the rest.
  const std::pair<std::int32_t, Wochenzaehlung> regeln[] = {
      {1, Wochenzaehlung::ErsterTag}, {4, Wochenzaehlung::ViertageWoche}, {7, Wochenzaehlung::VolleWoche}};
  for (const auto& [mindest, regel] : regeln) {
    for (int erster = 0; erster < 7; ++erster) {
      // The names merely satisfy the constructor; week numbers depend on the rule and the first
      // day alone.
      const auto basis = Kalenderformat::Vorlage(u"de-CH");
      std::vector<Kalenderformat::Text> monate(basis->Monate().begin(), basis->Monate().end());
      std::vector<Kalenderformat::Text> tage(basis->Wochentage().begin(), basis->Wochentage().end());
      const Kalenderformat f(u"t", u"de", monate, monate, tage, tage, tage, tage, erster,
                             static_cast<std::int32_t>(regel), u"d", u"d", u"d", u"H", u"H", u"", u"");
      UErrorCode fehler = U_ZERO_ERROR;
      auto k = Kalender(fehler);
      // ICU's Sunday is 1, ours is 0.
      k->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(erster + 1));
      k->setMinimalDaysInFirstWeek(static_cast<uint8_t>(mindest));
      int verglichen = 0;
      for (auto d = *DatumZeit::Aus(1996, 1, 1); d.Jahr() < 2030; d = *d.PlusTage(1)) {
        k->setTime(Millis(d), fehler);
        const int icuWoche = k->get(UCAL_WEEK_OF_YEAR, fehler);
        const int unsere = f.Woche(d, erster);
        // Here the two count differently by design: ICU already says 1, ours must still be in the
        // last weeks of the old year.
        if (d.Monat() == 12 && icuWoche == 1) {
          EXPECT_GE(unsere, 52);
          continue;
        }
        ASSERT_EQ(unsere, icuWoche) << mindest << " " << erster << " " << d.Jahr() << "-" << d.Monat() << "-"
                                    << d.Tag();
        ++verglichen;
      }
      // Guards against the exception above swallowing the test. The range has 12419 days, and at
      // most 6 per December are skipped, which leaves at least 12215.
      EXPECT_GT(verglichen, 12000);
    }
  }
}

// Compares the built-in names and week settings with the locale data of the installed ICU, so a
// different ICU release can change the expected values.
TEST(KalenderformatIcu, NamenErsterTagUndMindesttageDerVorlagen) {
  for (const auto& f : Kalenderformat::Vorlagen()) {
    const std::string name = U8(f->Name());
    const icu::Locale ort(name.c_str());
    UErrorCode fehler = U_ZERO_ERROR;
    icu::DateFormatSymbols namen(ort, fehler);
    int32_t n = 0;
    const icu::UnicodeString* monate = namen.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(U8(f->Monate()[static_cast<std::size_t>(i)]), U8(Unser(monate[i]))) << name;
    // ICU keeps separate names for use within a date and for standing alone. Short months are
    // compared with the stand-alone set, full months with the other.
    const icu::UnicodeString* kurz =
        namen.getMonths(n, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    for (int i = 0; i < 12; ++i) {
      std::string erwartet = U8(Unser(kurz[i]));
      // The two English templates outside the US use the three-letter form, so the locale's
      // four-letter one is mapped before comparing.
      if ((name == "en-GB" || name == "en-CH") && erwartet == "Sept") erwartet = "Sep";
      EXPECT_EQ(U8(f->MonateKurz()[static_cast<std::size_t>(i)]), erwartet) << name;
    }
    const icu::UnicodeString* tage = namen.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    const icu::UnicodeString* tageKurz =
        namen.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    const icu::UnicodeString* tageKnapp =
        namen.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::SHORT);
    for (int i = 0; i < 7; ++i) {
      const auto k = static_cast<std::size_t>(i);
      EXPECT_EQ(U8(f->Wochentage()[k]), U8(Unser(tage[i + 1]))) << name;
      EXPECT_EQ(U8(f->WochentageKurz()[k]), U8(Unser(tageKurz[i + 1]))) << name;
      // CLDR's two-letter German and Italian weekdays keep the dot or the third letter.
      if (name.rfind("de-", 0) != 0 && name.rfind("it-", 0) != 0) {
        EXPECT_EQ(U8(f->WochentageKnapp()[k]), U8(Unser(tageKnapp[i + 1]))) << name;
      }
    }
    auto k = std::unique_ptr<icu::Calendar>(icu::Calendar::createInstance(ort, fehler));
    ASSERT_TRUE(U_SUCCESS(fehler));
    // Shifts ICU's Sunday = 1 to our Sunday = 0.
    EXPECT_EQ(k->getFirstDayOfWeek(fehler) - 1, f->ErsterWochentag()) << name;
    // Four minimal days correspond to the ISO rule, one to the rule that the week of 1 January is
    // week 1.
    EXPECT_EQ(k->getMinimalDaysInFirstWeek(), f->WochenzaehlungDesFormats() == Wochenzaehlung::Iso ? 4 : 1) << name;
  }
}

TEST(KalenderformatIcu, MusterDerVorlagenAusDenSkelettenDerSprachdaten) {
  // ICU's y is our yyyy, EEEE our dddd, a our tt.
  auto unser = [](const icu::UnicodeString& icu) {
    std::u16string r;
    const std::u16string t = Unser(icu);
    for (std::size_t i = 0; i < t.size();) {
      std::size_t j = i;
      while (j < t.size() && t[j] == t[i]) ++j;
      const std::size_t n = j - i;
      // Only a lone y is widened; a run such as yy is copied unchanged by the last branch.
      if (t[i] == u'y' && n == 1)
        r += u"yyyy";
      else if (t[i] == u'E')
        r += std::u16string(n, u'd');
      else if (t[i] == u'a')
        r += u"tt";
      else
        r += t.substr(i, n);
      i = j;
    }
    return U8(r);
  };
  for (const auto& f : Kalenderformat::Vorlagen()) {
    const std::string name = U8(f->Name());
    UErrorCode fehler = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> g(
        icu::DateTimePatternGenerator::createInstance(icu::Locale(name.c_str()), fehler));
    ASSERT_TRUE(U_SUCCESS(fehler));
    const bool us = name == "en-US";
    // A skeleton names the wanted fields without order or punctuation; ICU arranges them for the
    // locale, and the result is translated back into our letters.
    auto muster = [&](const char16_t* skelett) { return unser(g->getBestPattern(Icu(skelett), fehler)); };
    // The US short date has no leading zeros, so its skeleton asks for single letters; the others
    // ask for two-digit month and day.
    EXPECT_EQ(U8(f->KurzesDatum()), muster(us ? u"yMd" : u"yMMdd")) << name;
    std::string lang = muster(u"yMMMMEEEEd");
    // CLDR 42 puts a comma after the weekday of the Swiss French and Italian long dates.
    if (name == "it-CH" || name == "fr-CH") lang.erase(lang.find(','), 1);
    EXPECT_EQ(U8(f->LangesDatum()), lang) << name;
    EXPECT_EQ(U8(f->MonatJahr()), muster(u"yMMMM")) << name;
    // CLDR 42 puts a narrow no-break space before the designator.
    std::string zeit = muster(us ? u"jm" : u"Hm");
    // U+202F takes three bytes in UTF-8, which is why three are replaced by one plain space.
    if (const auto p = zeit.find("\u202F"); p != std::string::npos) zeit.replace(p, 3, " ");
    EXPECT_EQ(U8(f->KurzeZeit()), zeit) << name;
  }
}

// Compares ISO weeks with Python's isocalendar over 146097 days from 1800, a full 400-year
// Gregorian cycle. Year 1 and year 9999 are added because there the search for the Thursday comes
// closest to the ends of the date range.
TEST(KalenderformatIcu, IsoWochenWiePython) {
  FILE* p = popen(
      "/usr/bin/python3 -c \"import datetime as d\n"
      "t=d.date(1800,1,1)\n"
      "ds=[t+d.timedelta(n) for n in range(146097)]+[d.date(1,1,1)+d.timedelta(n) for n in "
      "range(366)]+[d.date(9999,1,1)+d.timedelta(n) for n in range(365)]\n"
      "print('\\n'.join('%d %d %d %d'%(x.year,x.month,x.day,x.isocalendar()[1]) for x in ds))\"",
      "r");
  if (!p) GTEST_SKIP() << "python3 fehlt";
  const auto f = Kalenderformat::Vorlage(u"de-CH");
  int j, m, t, w, n = 0;
  while (std::fscanf(p, "%d %d %d %d", &j, &m, &t, &w) == 4) {
    ASSERT_EQ(f->Woche(*DatumZeit::Aus(j, m, t), 1), w) << j << "-" << m << "-" << t;
    ++n;
  }
  // popen starts a shell and can succeed even without python3. A failing exit with no line read
  // therefore means a skip, while a failure after some output falls through to the count below.
  if (pclose(p) != 0 && n == 0) GTEST_SKIP() << "python3 fehlt";
  // The reading loop ends quietly at the first line it cannot parse, so only the total proves that
  // every date was compared.
  EXPECT_EQ(n, 146097 + 366 + 365);
}

#else

// Shows up as a skipped test in builds without ICU, in place of all the tests above, the Python
// comparison included.
TEST(KalenderformatIcu, OhneIcu) { GTEST_SKIP() << "ICU ist nicht installiert"; }

#endif

}  // namespace
}  // namespace varnek::ui
