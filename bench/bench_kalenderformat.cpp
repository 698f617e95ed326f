// vergleich: ui_controls -licui18n -licuuc
// Kalenderformat::Formatiere into a reused buffer beside ICU's SimpleDateFormat::format into a
// reused UnicodeString, for a short date, a long date with weekday and month names, a 24-hour
// time and a 12-hour time with its designator, over the same 1,024 dates (UTC, no time-zone
// work on either side). ICU takes its names from its own locale data; the outputs are compared
// once before timing. Goal: at most ICU's time, no allocations.
#include <benchmark/benchmark.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "bench/Vergleich.h"
#include "ui/controls/editing/Kalenderformat.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using varnek::ui::DatumZeit;
using varnek::ui::Kalenderformat;

constexpr std::int64_t UnixTicks = 621'355'968'000'000'000;

struct Fall {
  const char* name;
  const char16_t* vorlage;  // our template
  const char16_t* muster;   // our pattern
  const char* locale;       // ICU's locale
  const char16_t* icu;      // the same pattern in ICU's letters
};

const Fall Faelle[] = {
    {"kurzes Datum dd.MM.yyyy", u"de-CH", u"dd.MM.yyyy", "de_CH", u"dd.MM.yyyy"},
    {"dddd, d. MMMM yyyy", u"de-CH", u"dddd, d. MMMM yyyy", "de_CH", u"EEEE, d. MMMM yyyy"},
    {"Zeit HH:mm:ss", u"de-CH", u"HH:mm:ss", "de_CH", u"HH:mm:ss"},
    {"Zeit h:mm:ss tt (en-US)", u"en-US", u"h:mm:ss tt", "en_US", u"h:mm:ss a"},
};

struct Daten {
  std::vector<DatumZeit> unsere;
  std::vector<UDate> icu;
  Daten() {
    std::mt19937 zufall(151);
    for (int i = 0; i < 1024; ++i) {
      const auto d = *DatumZeit::Aus(1900 + static_cast<int>(zufall() % 200), 1 + static_cast<int>(zufall() % 12),
                                     1 + static_cast<int>(zufall() % 28), static_cast<int>(zufall() % 24),
                                     static_cast<int>(zufall() % 60), static_cast<int>(zufall() % 60));
      unsere.push_back(d);
      icu.push_back(static_cast<UDate>((d.Ticks() - UnixTicks) / 10'000));
    }
  }
};

const Daten& DieDaten() {
  static const Daten d;
  return d;
}

struct Unsere {
  std::shared_ptr<const Kalenderformat> format;
  std::u16string_view muster;
  std::array<char16_t, 128> puffer{};
  explicit Unsere(const Fall& f) : format(Kalenderformat::Vorlage(f.vorlage)), muster(f.muster) {}
  std::int32_t Alle() {
    std::int32_t summe = 0;
    for (const DatumZeit d : DieDaten().unsere) summe += format->Formatiere(d, muster, puffer);
    return summe;
  }
  std::u16string Eins(DatumZeit d) {
    const std::int32_t n = format->Formatiere(d, muster, puffer);
    return n < 0 ? u"" : std::u16string(puffer.data(), static_cast<std::size_t>(n));
  }
};

struct Icu {
  std::unique_ptr<icu::SimpleDateFormat> format;
  icu::UnicodeString aus;
  icu::FieldPosition stelle{icu::FieldPosition::DONT_CARE};
  explicit Icu(const Fall& f) {
    UErrorCode fehler = U_ZERO_ERROR;
    format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(f.icu), icu::Locale(f.locale), fehler);
    // Ours counts a proleptic Gregorian calendar in UTC: so shall ICU.
    auto kalender = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), icu::Locale(f.locale), fehler);
    kalender->setGregorianChange(U_DATE_MIN, fehler);
    format->adoptCalendar(kalender.release());
    if (U_FAILURE(fehler)) {
      std::printf("ICU: %s\n", u_errorName(fehler));
      std::exit(1);
    }
    aus.getBuffer(256);  // room once: every later call reuses it
    aus.releaseBuffer(0);
  }
  std::int32_t Alle() {
    std::int32_t summe = 0;
    for (const UDate d : DieDaten().icu) {
      aus.truncate(0);
      format->format(d, aus, stelle);
      summe += aus.length();
    }
    return summe;
  }
  std::u16string Eins(UDate d) {
    aus.truncate(0);
    format->format(d, aus, stelle);
    return std::u16string(aus.getBuffer(), static_cast<std::size_t>(aus.length()));
  }
};

// Both sides write the same text, or the figures compare different jobs.
bool Gleich(const Fall& f) {
  Unsere wir(f);
  Icu sie(f);
  for (std::size_t i = 0; i < DieDaten().unsere.size(); ++i) {
    const std::u16string a = wir.Eins(DieDaten().unsere[i]), b = sie.Eins(DieDaten().icu[i]);
    if (a != b) {
      std::printf("%s: unsere \"%s\", ICU \"%s\"\n", f.name,
                  varnek::basis::Utf8(a, varnek::basis::Schlecht::Ersetzen).c_str(),
                  varnek::basis::Utf8(b, varnek::basis::Schlecht::Ersetzen).c_str());
      return false;
    }
  }
  return true;
}

void Zaehle(benchmark::State& state, long vorher) {
  state.counters["allok/iter"] =
      benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}

template <typename T>
void BM_Formatiere(benchmark::State& state) {
  T t(Faelle[state.range(0)]);
  benchmark::DoNotOptimize(t.Alle());  // ICU builds lazily what it needs on the first call
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(t.Alle());
  Zaehle(state, vorher);
}
BENCHMARK(BM_Formatiere<Unsere>)->Name("BM_Kalenderformat1024")->DenseRange(0, 3);
BENCHMARK(BM_Formatiere<Icu>)->Name("BM_IcuSimpleDateFormat1024")->DenseRange(0, 3);

void Paare() {
  for (const Fall& f : Faelle) {
    if (!Gleich(f)) continue;
    Unsere wir(f);
    Icu sie(f);
    vergleich::Paar(
        std::string("Kalenderformat ") + f.name + ", 1.024 Daten", "ICU SimpleDateFormat",
        [&] { benchmark::DoNotOptimize(wir.Alle()); }, [&] { benchmark::DoNotOptimize(sie.Alle()); }, 20);
  }
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
