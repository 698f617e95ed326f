#pragma once
// Tests only: a page of date and time fields in the Fluent theme — a date-and-time field with a
// month-name pattern (de-CH), a time field with a day half (en-US) and a date field with its
// placeholder — for the same picture in a headless and in a real window. The pickers do not yet
// hand their value to the segmented field, so the page sets the field itself.
#include <memory>
#include <string>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/editing/DatePicker.h"
#include "ui/controls/editing/DateTimePicker.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/editing/Segmentfeld.h"
#include "ui/controls/editing/TimePicker.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

// The picker's segmented field, its template applied first; none for a date field.
inline std::shared_ptr<Segmentfeld> SegmenteVon(Control& picker) {
  picker.ApplyTemplate();
  return picker.GetTemplateChild<Segmentfeld>(u"PART_Segmente", false);
}

// Pattern, format and value of a picker's segmented field.
inline std::shared_ptr<Segmentfeld> RichteSegmenteEin(Control& picker, const char16_t* muster, const char16_t* sprache,
                                                      DatumZeit wert) {
  auto feld = SegmenteVon(picker);
  if (!feld) return feld;
  feld->SetzeFormat(Kalenderformat::Vorlage(sprache));
  feld->SetzeMuster(std::u16string(muster));
  feld->SetzeWert(wert);
  return feld;
}

struct Datumsseite {
  static DatumZeit Anfangswert() { return *DatumZeit::Aus(2025, 3, 14, 9, 30); }

  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<DateTimePicker> Termin = FrameworkElement::Neu<DateTimePicker>();
  std::shared_ptr<TimePicker> Uhrzeit = FrameworkElement::Neu<TimePicker>();
  std::shared_ptr<DatePicker> Tag = FrameworkElement::Neu<DatePicker>();
  std::shared_ptr<Segmentfeld> Termfeld;
  std::shared_ptr<Segmentfeld> Zeitfeld;

  explicit Datumsseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(12);
    Wurzel->SetChild(spalte);
    for (const auto& c : {std::static_pointer_cast<Control>(Termin), std::static_pointer_cast<Control>(Uhrzeit),
                          std::static_pointer_cast<Control>(Tag)}) {
      c->SetHorizontalAlignment(HorizontalAlignment::Left);
      spalte->FuegeHinzu(c);
    }
    Termin->SetWidth(300);
    Uhrzeit->SetWidth(160);
    Tag->SetWidth(220);
    Tag->SetValue(DatePicker::PlaceholderTextProperty, std::make_shared<const std::u16string>(u"Datum wählen"));
    Termfeld = RichteSegmenteEin(*Termin, u"dd. MMM yyyy HH:mm", u"de-CH", Anfangswert());
    Zeitfeld = RichteSegmenteEin(*Uhrzeit, u"h:mm tt", u"en-US", Anfangswert());
  }
};

}  // namespace varnek::ui::test
