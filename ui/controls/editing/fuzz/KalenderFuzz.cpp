// Random property writes, blackout ranges, clicks on day and month cells, paging, keys, clock
// ticks and view and template changes on a calendar in a window. After every step: the
// selection fits its mode, holds no blackout day and no day twice, SelectedDate is its first
// day, the display date lies in the display range, every shown day cell agrees with the
// calendar, and only argument errors leave a setter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/Fuzzeingabe.h"
#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/CalendarZellen.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace {

using namespace varnek::ui;
using Leser = varnek::basis::test::Fuzzeingabe;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void Pruefe(bool gut) {
  if (!gut) std::abort();
}

constexpr const char* Pruefungsfehler = "Sperrprüfung gescheitert";

// Mostly days around the fake today, now and then the ends of the calendar.
DatumZeit Tag(Leser& l) {
  const std::uint8_t art = l.Byte();
  if (art == 0) return *DatumZeit::Aus(1, 1, 1);
  if (art == 1) return *DatumZeit::Aus(9999, 12, 31);
  const int jahr = art < 8 ? 1 + l.Byte() * 39 : 2024 + l.Byte() % 5;
  const int monat = 1 + l.Byte() % 12;
  const int tag = 1 + l.Byte() % 31;
  const auto d = DatumZeit::Aus(jahr, monat, tag, l.Byte() % 24);
  return d ? *d : *DatumZeit::Aus(jahr, monat, 28);
}

OptDatum VielleichtTag(Leser& l) {
  if (l.Byte() % 3 == 0) return std::nullopt;
  return Tag(l);
}

// One small library for every input: the system's would be searched and loaded again each time.
std::shared_ptr<varnek::text::Schriftbibliothek> Bibliothek() {
  static const auto b = [] {
    auto neu = std::make_shared<varnek::text::Schriftbibliothek>();
    if (std::filesystem::exists(kDejaVu)) neu->HinzufuegenDatei(kDejaVu, 1);
    return neu;
  }();
  return b;
}

std::int64_t Nummer(DatumZeit d) { return d.Ticks() / DatumZeit::TicksProTag; }

// The calendar's predicate: it blocks or throws on every n-th day. A day it throws on stays open,
// and it blocks only days a cell shows, so a range can hold predicate days it never saw.
struct Praedikat {
  int art = 0;  // 0 none, 1 blocks, 2 throws
  int teiler = 7;
  bool Wirft(DatumZeit d) const { return art == 2 && Nummer(d) % teiler == 0; }
  bool Sperrt(DatumZeit d) const { return art == 1 && Nummer(d) % teiler == 0; }
};

void PruefeZustand(Calendar& k, const Praedikat& praedikat) {
  const SelectedDatesCollection& auswahl = k.SelectedDates();
  std::vector<std::int64_t> tage;
  tage.reserve(static_cast<std::size_t>(auswahl.Count()));
  for (std::int32_t i = 0; i < auswahl.Count(); ++i) {
    const DatumZeit d = auswahl[i];
    Pruefe(d == d.Datum());
    Pruefe(!k.BlackoutDates().Enthaelt(d));
    tage.push_back(Nummer(d));
  }
  std::sort(tage.begin(), tage.end());
  Pruefe(std::adjacent_find(tage.begin(), tage.end()) == tage.end());
  // Range contents are the click test's model's business: a cleared blackout or a removed day
  // leaves gaps here on purpose.
  if (k.SelectionMode() == CalendarSelectionMode::SingleDate || k.SelectionMode() == CalendarSelectionMode::None)
    Pruefe(tage.size() <= 1);
  const OptDatum erstes = k.SelectedDate();
  Pruefe(erstes.has_value() == (auswahl.Count() > 0));
  if (erstes) Pruefe(*erstes == auswahl[0]);

  const OptDatum start = k.DisplayDateStart(), ende = k.DisplayDateEnd();
  const DatumZeit anzeige = k.DisplayDate();
  if (start && ende) Pruefe(*start <= *ende);
  // Tick 0 is never coerced.
  if (start && anzeige.Ticks() != 0) Pruefe(anzeige.Datum() >= *start);
  if (ende && anzeige.Ticks() != 0) Pruefe(anzeige.Datum() <= *ende);
  if (auswahl.Count() > 0 && start) Pruefe(*auswahl.Fruehestes() >= *start);
  if (auswahl.Count() > 0 && ende) Pruefe(*auswahl.Spaetestes() <= *ende);

  if (k.DisplayMode() != CalendarMode::Month) return;
  for (const Calendar::Monatsblock& b : k.Bloecke())
    for (const auto& z : b.tage) {
      if (!z->HatDatum()) continue;
      Pruefe(z->IsSelected() == auswahl.Enthaelt(z->Datum()));
      Pruefe(z->IsBlackedOut() == (k.BlackoutDates().Enthaelt(z->Datum()) || praedikat.Sperrt(z->Datum())));
    }
}

constexpr Key Tasten[] = {Key::Left,     Key::Right, Key::Up,  Key::Down,  Key::PageUp,
                          Key::PageDown, Key::Home,  Key::End, Key::Space, Key::Enter};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static std::string gemeldet;
  static varnek::basis::Abo abo = Anwendung::UnhandledException().Abonniere([](UnbehandelteAusnahmeEventArgs& e) {
    // A refused selection is handed on as a report, not thrown; so is the predicate's failure.
    try {
      std::rethrow_exception(e.Ausnahme);
    } catch (const varnek::basis::ArgumentFehler&) {
    } catch (const varnek::basis::OperationFehler&) {
    } catch (const std::exception& f) {
      gemeldet = f.what();
    }
    e.Behandelt = true;
  });
  Leser l{daten, laenge};
  auto uhr = std::make_shared<test::Testzeitquelle>();
  uhr->utc = DatumZeit::Aus(2026, 6, 15, 12)->Ticks();
  Ortszeitquelle::Setze(uhr);
  struct Ende {
    ~Ende() { Ortszeitquelle::Setze(nullptr); }
  } ende;

  Praedikat praedikat{l.Byte() % 3, 2 + l.Byte() % 9};
  auto k = FrameworkElement::Neu<Calendar>();
  k->SetValue(TextElement::SchriftbibliothekProperty, Bibliothek());
  k->SetKalenderformat(Kalenderformat::Vorlage(l.Byte() % 2 ? u"de-CH" : u"en-US"));
  k->SetzeMonatsraster(1 + l.Byte() % 2, 1 + l.Byte() % 2);
  if (praedikat.art != 0)
    k->SetIstGesperrt(std::make_shared<const std::function<bool(DatumZeit)>>([praedikat](DatumZeit d) {
      if (praedikat.Wirft(d)) throw std::runtime_error(Pruefungsfehler);
      return praedikat.Sperrt(d);
    }));
  auto wurzel = std::make_shared<Fensterwurzel>(k);
  EingabeVerwaltung eingabe(wurzel.get());
  const Size groesse{900, 700};
  LayoutManager::Aktualisiere(wurzel.get(), groesse);

  for (int schritt = 0; schritt < 64 && !l.Leer(); ++schritt) {
    gemeldet.clear();
    try {
      switch (l.Byte() % 18) {
        case 0: k->SetDisplayDate(Tag(l)); break;
        case 1: k->SetDisplayDateStart(VielleichtTag(l)); break;
        case 2: k->SetDisplayDateEnd(VielleichtTag(l)); break;
        case 3: k->SetDisplayMode(static_cast<CalendarMode>(l.Byte() % 4)); break;
        case 4: k->SetSelectionMode(static_cast<CalendarSelectionMode>(l.Byte() % 5)); break;
        case 5: k->SetSelectedDate(VielleichtTag(l)); break;
        case 6: {
          const DatumZeit von = Tag(l);
          const auto bis = von.PlusTage(l.Byte() % 10);
          k->BlackoutDates().Add(von, bis ? *bis : von);
          break;
        }
        case 7: k->BlackoutDates().Clear(); break;
        case 8: {
          const auto bloecke = k->Bloecke();
          if (bloecke.empty()) break;
          const Calendar::Monatsblock& b = bloecke[l.Byte() % bloecke.size()];
          if (b.tage.empty()) break;
          CalendarDayButton& z = *b.tage[l.Byte() % b.tage.size()];
          k->MerkeTasten(static_cast<std::uint8_t>((l.Byte() % 4) * 2));
          z.Betaetige();
          break;
        }
        case 9: k->Blaettere(static_cast<std::int32_t>(l.Byte() % 7) - 3); break;
        case 10: {
          if (CalendarDayButton* z = k->ZielKnopf()) z->Focus();
          const Key taste = Tasten[l.Byte() % std::size(Tasten)];
          const auto mod = static_cast<ModifierKeys>((l.Byte() % 4) * 2);
          eingabe.Verarbeite(EingabeEreignis::Taste(true, taste, mod, false, 1000, 0));
          eingabe.Verarbeite(EingabeEreignis::Taste(false, taste, mod, false, 1000, 0));
          break;
        }
        case 11: {
          const std::uint8_t t = l.Byte() % 9;
          k->SetFirstDayOfWeek(t == 8 ? std::nullopt : std::optional<std::int32_t>(t));
          break;
        }
        case 12:
          k->SetShowWeekNumbers(l.Byte() % 2 != 0);
          k->SetIsTodayHighlighted(l.Byte() % 2 != 0);
          break;
        case 13:
          // Up to six blocks keeps an input quick; 0 is refused.
          k->SetzeMonatsraster(static_cast<std::int32_t>(l.Byte() % 4), static_cast<std::int32_t>(l.Byte() % 3));
          break;
        case 14:
          // A template object of its own each time, so the calendar builds its parts anew.
          k->SetValue(Control::TemplateProperty,
                      l.Byte() % 2 ? nullptr : ControlTemplate::Fuer<Calendar>([](Calendar&, VorlagenKontext& v) {
                        return Calendar::Baue(&v);
                      }));
          break;
        case 15:
          uhr->utc = uhr->utc.load() + static_cast<std::int64_t>(l.Byte()) * DatumZeit::TicksProTag / 8;
          k->PruefeHeute();
          break;
        case 16:
          if (CalendarButton* m = k->Monatszelle(l.Byte() % 12)) m->Betaetige();
          break;
        case 17:
          if (!k->SelectedDates().Count()) break;
          k->SelectedDates().Entferne(k->SelectedDates()[l.Byte() % k->SelectedDates().Count()]);
          break;
      }
    } catch (const varnek::basis::ArgumentFehler&) {
      // Refused values leave the calendar as it was; the checks below hold either way.
    }
    LayoutManager::Aktualisiere(wurzel.get(), groesse);
    // Nothing else may reach the unhandled-error path.
    Pruefe(gemeldet.empty() || gemeldet == Pruefungsfehler);
    PruefeZustand(*k, praedikat);
  }
  return 0;
}
