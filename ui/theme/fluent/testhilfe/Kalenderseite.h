#pragma once
// Tests only: a page with the Fluent calendar (en-US, several ranges, June 2026 shown, a
// blackout day) for the same picture in a headless and in a real window. "Today" comes from the
// clock the caller installs (`Kalenderseite::Heute`), so that the page does not follow the day
// the test runs.
#include <memory>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Kalenderseite {
  static DatumZeit Tag(int j, int m, int t) { return *DatumZeit::Aus(j, m, t); }
  // Noon of the fixed today (UTC, no offset).
  static DatumZeit Heute() { return *DatumZeit::Aus(2026, 6, 15, 12); }

  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Calendar> Kalender = FrameworkElement::Neu<Calendar>();

  explicit Kalenderseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    Kalender->SetHorizontalAlignment(HorizontalAlignment::Left);
    Kalender->SetVerticalAlignment(VerticalAlignment::Top);
    Kalender->SetKalenderformat(Kalenderformat::Vorlage(u"en-US"));
    Kalender->SetSelectionMode(CalendarSelectionMode::MultipleRange);
    Kalender->SetDisplayDate(Tag(2026, 6, 1));
    Kalender->BlackoutDates().Add(Tag(2026, 6, 25));
    Wurzel->SetChild(Kalender);
  }
};

}  // namespace varnek::ui::test
