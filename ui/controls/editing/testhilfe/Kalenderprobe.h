#pragma once
// Tests only: a calendar in a window root with an input manager, a fixed format (de-CH unless
// given), a settable clock and a record of the failures it reported.
#include <memory>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "basis/Utf.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/controls/editing/testhilfe/Textfenster.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui::test {

inline DatumZeit Tag(int j, int m, int t, int h = 0) { return *DatumZeit::Aus(j, m, t, h); }

struct Kalenderprobe {
  std::shared_ptr<Testzeitquelle> quelle = std::make_shared<Testzeitquelle>();
  std::shared_ptr<Calendar> k;
  std::unique_ptr<Textfenster> fenster;
  std::vector<std::string> meldungen;
  basis::Abo abo;

  explicit Kalenderprobe(DatumZeit anzeige, std::int32_t spalten = 1, std::int32_t zeilen = 1,
                         const char16_t* format = u"de-CH", DatumZeit heute = Tag(2026, 6, 15, 12)) {
    quelle->utc = heute.Ticks();
    Ortszeitquelle::Setze(quelle);
    abo = Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
      try {
        std::rethrow_exception(e.Ausnahme);
      } catch (const std::exception& f) {
        meldungen.push_back(f.what());
      }
      e.Behandelt = true;
    });
    k = FrameworkElement::Neu<Calendar>();
    k->SetKalenderformat(Kalenderformat::Vorlage(format));
    k->SetzeMonatsraster(spalten, zeilen);
    k->SetDisplayDate(anzeige);
    fenster = std::make_unique<Textfenster>(std::initializer_list<std::shared_ptr<UIElement>>{k}, Size{900, 700});
  }
  ~Kalenderprobe() { Ortszeitquelle::Setze(nullptr); }

  CalendarDayButton& Zelle(std::int32_t block, std::int32_t i) const {
    return *k->Bloecke()[static_cast<std::size_t>(block)].tage.at(static_cast<std::size_t>(i));
  }
  // The cell that shows a date inside its own month in block 0 (or the given block).
  CalendarDayButton* ZelleVon(DatumZeit d, std::int32_t block = 0) const {
    for (const auto& z : k->Bloecke()[static_cast<std::size_t>(block)].tage)
      if (z->HatDatum() && z->Datum() == d.Datum()) return z.get();
    return nullptr;
  }
  // A click as the input would make it: modifier bits 2 Control, 4 Shift.
  void Klick(DatumZeit d, std::uint8_t tasten = 0, std::int32_t block = 0) {
    CalendarDayButton* z = ZelleVon(d, block);
    if (!z) throw std::runtime_error("Tag nicht gezeigt");
    k->MerkeTasten(tasten);
    z->Betaetige();
  }
  std::vector<DatumZeit> Auswahl() const {
    std::vector<DatumZeit> v;
    for (std::int32_t i = 0; i < k->SelectedDates().Count(); ++i) v.push_back(k->SelectedDates()[i]);
    return v;
  }
  static std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }
  std::string Titel(std::int32_t block = 0) const {
    return U8(k->Bloecke()[static_cast<std::size_t>(block)].titeltext->Text());
  }
};

}  // namespace varnek::ui::test
