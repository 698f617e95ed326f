// The three pickers: their registered values, checks and coercions, the class handlers, the
// default templates, the focus reports the templates read, and the drop-down builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/editing/DatePicker.h"
#include "ui/controls/editing/DateTimePicker.h"
#include "ui/controls/editing/Segmentfeld.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/editing/TimePicker.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

// Dereferences the optional unchecked, so it may be called with valid fields alone.
DatumZeit D(int j, int m, int t, int h = 0) { return *DatumZeit::Aus(j, m, t, h); }

// The picker beside a button in a window, so that the focus can leave it.
template <typename T>
struct Pickerfenster {
  std::shared_ptr<T> Picker = FrameworkElement::Neu<T>();
  std::shared_ptr<Button> Daneben = FrameworkElement::Neu<Button>();
  std::shared_ptr<StackPanel> Reihe = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Declared after Wurzel, whose raw pointer it receives: members are destroyed in reverse order,
  // so the input manager goes before the root it points to.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  Pickerfenster() {
    TextBlock::AlsTextanzeige();
    Picker->SetHeight(32);
    Daneben->SetHeight(20);
    Reihe->Children().Add(Picker);
    Reihe->Children().Add(Daneben);
    Wurzel = std::make_shared<Fensterwurzel>(Reihe);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    // Runs once the tree is complete. The arranged positions that the DateTimePicker template test
    // compares come from this pass, as no test starts another one.
    LayoutManager::Aktualisiere(Wurzel.get(), {300, 200});
  }
  template <typename E>
  E* Teil(const char16_t* name) {
    // The word template is required because the type of Picker depends on T. The raw pointer does
    // not own the part, so it must not be used beyond the life of the picker's template; the
    // callers assert that it is not null first.
    return Picker->template GetTemplateChild<E>(name, false).get();
  }
};

// Catches basis::Fehler and types derived from it; another exception passes through to the test
// framework. Without an exception the text "kein Fehler" is returned, so a comparison with an
// expected message fails with a readable difference.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const basis::Fehler& e) {
    return e.what();
  }
  return "kein Fehler";
}

// Relies on the templates adding the popup as the last child of their panel. Expects a panel with
// at least one child; if the last one is something else, the result is null.
Popup* LetzteKlappe(Panel* panel) {
  const auto& kinder = panel->Children();
  return dynamic_cast<Popup*>(kinder[kinder.Count() - 1]);
}

TEST(Datumspicker, StandardwerteUndFokus) {
  DatePicker d;
  DateTimePicker dt;
  TimePicker t;
  for (const Control* c :
       {static_cast<const Control*>(&d), static_cast<const Control*>(&dt), static_cast<const Control*>(&t)})
    EXPECT_FALSE(c->Focusable()) << c->ObjektTyp().Name();
  EXPECT_FALSE(d.SelectedDate());
  // The shown date starts as the default DatumZeit, zero ticks, whereas the selected date starts
  // as an empty optional.
  EXPECT_EQ(d.DisplayDate().Ticks(), 0);
  EXPECT_TRUE(d.GetValue(DatePicker::IsTodayHighlightedProperty));
  EXPECT_EQ(d.GetValue(DatePicker::SelectedDateFormatProperty), DatePickerFormat::Short);
  EXPECT_EQ(d.Text(), u"");
  // Value and MinDate share one default, so a fresh picker stands exactly on its lower limit.
  EXPECT_EQ(dt.Value(), D(1753, 1, 1));
  EXPECT_EQ(dt.GetValue(DateTimePicker::MinDateProperty), D(1753, 1, 1));
  EXPECT_EQ(dt.GetValue(DateTimePicker::MaxDateProperty), D(9998, 12, 31));
  EXPECT_EQ(dt.Format(), DateTimePickerFormat::Long);
  EXPECT_TRUE(dt.GetValue(DateTimePicker::CheckedProperty));
  EXPECT_TRUE(dt.GetValue(DateTimePicker::ErlaubeTagesendeProperty));
  EXPECT_EQ(t.GetValue(TimePicker::MinuteIncrementProperty), 1);
  EXPECT_EQ(DatePicker::SelectedDateChangedEvent->Text(), "DatePicker.SelectedDateChanged");
  EXPECT_EQ(DatePicker::SelectedDateChangedEvent->RoutingStrategy(), RoutingStrategy::Bubble);
}

// Which class handlers each picker has and whether they also see handled events.
TEST(Datumspicker, Klassenhandler) {
  // Nothing below reads these three; creating them guarantees that the constructors of all three
  // pickers have run before the handler lists are looked up.
  DatePicker d;
  DateTimePicker dt;
  TimePicker t;
  struct Fall {
    const RoutedEvent* ereignis;
    const Typ* typ;
    bool auchBehandelte;
  };
  // The key handlers leave out events that are already handled, while the focus and text handlers
  // run regardless, so a part that marks a focus event as handled can't keep it from the picker.
  const Fall faelle[] = {
      {UIElement::PreviewKeyDownEvent, &DatePicker::KlassenTyp(), false},
      {UIElement::GotFocusEvent, &DatePicker::KlassenTyp(), true},
      {UIElement::LostFocusEvent, &DatePicker::KlassenTyp(), true},
      {TextBoxBase::TextChangedEvent, &DatePicker::KlassenTyp(), true},
      {UIElement::PreviewKeyDownEvent, &DateTimePicker::KlassenTyp(), false},
      {UIElement::GotFocusEvent, &DateTimePicker::KlassenTyp(), true},
      {UIElement::LostFocusEvent, &DateTimePicker::KlassenTyp(), true},
      {UIElement::PreviewKeyDownEvent, &TimePicker::KlassenTyp(), false},
      {UIElement::GotFocusEvent, &TimePicker::KlassenTyp(), true},
      {UIElement::LostFocusEvent, &TimePicker::KlassenTyp(), true},
  };
  for (const Fall& f : faelle) {
    // The list for an event may hold handlers of other classes, so entries are filtered by class
    // and counted. The count must be 1: 0 means a missing registration, 2 means that the handler
    // would run twice per event.
    int gefunden = 0;
    for (const KlassenHandler& h : *EventManager::KlassenHandlerVon(f.ereignis))
      if (h.Klasse == f.typ) {
        ++gefunden;
        EXPECT_EQ(h.AuchBehandelte, f.auchBehandelte) << f.ereignis->Text() << " " << f.typ->Name();
      }
    EXPECT_EQ(gefunden, 1) << f.ereignis->Text() << " " << f.typ->Name();
  }
  // The counterpart to the table: DatePicker alone among the three listens for text changes, since
  // it edits in a TextBox while the other two use a Segmentfeld.
  for (const Typ* typ : {&DateTimePicker::KlassenTyp(), &TimePicker::KlassenTyp()})
    for (const KlassenHandler& h : *EventManager::KlassenHandlerVon(TextBoxBase::TextChangedEvent))
      EXPECT_NE(h.Klasse, typ);
}

// Refused values throw the property system's error and leave the store as it was.
TEST(Datumspicker, AbgewieseneWerte) {
  DatePicker d;
  DateTimePicker dt;
  // Writes accepted values first, so that the checks at the end can tell a kept value from one
  // that fell back to its default. Long and Right both differ from the defaults Short and Left.
  d.SetValue(DatePicker::FirstDayOfWeekProperty, std::optional<std::int32_t>(6));
  d.SetValue(DatePicker::SelectedDateFormatProperty, DatePickerFormat::Long);
  dt.SetValue(DateTimePicker::DropDownAlignProperty, LeftRightAlignment::Right);
  // The write is stored as a function because it must run inside the try block of Meldung, not
  // while the table is being built.
  struct Fall {
    std::function<void()> schreibe;
    std::string meldung;
  };
  // The numbers lie just outside the accepted ones, for instance 7 and -1 around a weekday range
  // of 0 to 6. Enum values appear in the message as their number.
  const Fall faelle[] = {
      {[&] { d.SetValue(DatePicker::FirstDayOfWeekProperty, std::optional<std::int32_t>(7)); },
       "Der Wert „7“ ist für DatePicker.FirstDayOfWeek ungültig. (Parameter „wert“)"},
      {[&] { d.SetValue(DatePicker::FirstDayOfWeekProperty, std::optional<std::int32_t>(-1)); },
       "Der Wert „-1“ ist für DatePicker.FirstDayOfWeek ungültig. (Parameter „wert“)"},
      {[&] { d.SetValue(DatePicker::SelectedDateFormatProperty, static_cast<DatePickerFormat>(3)); },
       "Der Wert „3“ ist für DatePicker.SelectedDateFormat ungültig. (Parameter „wert“)"},
      {[&] { dt.SetValue(DateTimePicker::DropDownAlignProperty, static_cast<LeftRightAlignment>(2)); },
       "Der Wert „2“ ist für DateTimePicker.DropDownAlign ungültig. (Parameter „wert“)"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Meldung(f.schreibe), f.meldung);
  EXPECT_EQ(d.GetValue(DatePicker::FirstDayOfWeekProperty), std::optional<std::int32_t>(6));
  EXPECT_EQ(d.GetValue(DatePicker::SelectedDateFormatProperty), DatePickerFormat::Long);
  EXPECT_EQ(dt.GetValue(DateTimePicker::DropDownAlignProperty), LeftRightAlignment::Right);
  // An empty optional is a valid value of its own and not a refused one: it passes the check and
  // replaces the 6.
  d.SetValue(DatePicker::FirstDayOfWeekProperty, std::optional<std::int32_t>{});
  EXPECT_FALSE(d.GetValue(DatePicker::FirstDayOfWeekProperty));
}

TEST(TimePicker, GiltUndErsetzteWerte) {
  const Zeitspanne tag{DatumZeit::TicksProTag};
  // The accepted range is half-open: 0 and one tick less than a day pass, a full day and -1 don't.
  const std::pair<Zeitspanne, bool> gilt[] = {
      {Zeitspanne(0), true}, {tag - Zeitspanne(1), true}, {tag, false}, {Zeitspanne(-1), false}};
  TimePicker t;
  for (auto [wert, ja] : gilt) {
    // Gilt and the property must agree. A time that Gilt rejects is stored as no time at all; the
    // setter neither throws nor moves it to the nearest limit.
    EXPECT_EQ(TimePicker::Gilt(wert), ja) << wert.count();
    t.SetSelectedTime(wert);
    EXPECT_EQ(t.SelectedTime(), ja ? TimePicker::OptZeit(wert) : std::nullopt) << wert.count();
  }
  // The identifier is compared exactly, so a lower-case letter, a trailing space or an empty text
  // each make the property read back as null.
  const std::pair<const char16_t*, bool> uhren[] = {
      {u"12HourClock", true}, {u"24HourClock", true}, {u"12hourclock", false}, {u"12HourClock ", false}, {u"", false}};
  for (auto [text, bleibt] : uhren) {
    t.SetValue(TimePicker::ClockIdentifierProperty, std::make_shared<const std::u16string>(text));
    const auto gelesen = t.GetValue(TimePicker::ClockIdentifierProperty);
    if (bleibt) {
      // Must be an ASSERT, since the next line dereferences the pointer.
      ASSERT_TRUE(gelesen);
      EXPECT_EQ(*gelesen, text);
    } else {
      EXPECT_FALSE(gelesen);
    }
  }
  // Increments from 1 to 59 stay as they are. Others fall back to 1 instead of the nearest limit,
  // which is why 60 gives 1 and not 59.
  const std::pair<std::int32_t, std::int32_t> schritte[] = {{0, 1}, {1, 1}, {59, 59}, {60, 1}, {-5, 1}, {15, 15}};
  for (auto [ein, aus] : schritte) {
    t.SetValue(TimePicker::MinuteIncrementProperty, ein);
    EXPECT_EQ(t.GetValue(TimePicker::MinuteIncrementProperty), aus) << ein;
  }
}

TEST(DateTimePicker, ErsetzteWerte) {
  DateTimePicker dt;
  // Valid and invalid numbers alternate, so an invalid one always meets a stored format other than
  // Long. After 8 has set Custom, 3 must give Long; a property that merely ignored the write would
  // still read Custom.
  const std::pair<std::uint8_t, DateTimePickerFormat> formate[] = {
      {8, DateTimePickerFormat::Custom}, {3, DateTimePickerFormat::Long},  {4, DateTimePickerFormat::Time},
      {0, DateTimePickerFormat::Long},   {2, DateTimePickerFormat::Short}, {255, DateTimePickerFormat::Long}};
  for (auto [ein, aus] : formate) {
    dt.SetFormat(static_cast<DateTimePickerFormat>(ein));
    // The cast to int matters for the failure text: a std::uint8_t would be streamed as a
    // character.
    EXPECT_EQ(dt.Format(), aus) << int(ein);
  }
  // Covers the empty pattern and both sides of the limit, 128 and 129.
  for (std::size_t laenge : {std::size_t{0}, std::size_t{128}, std::size_t{129}}) {
    dt.SetValue(DateTimePicker::CustomFormatProperty, std::make_shared<const std::u16string>(laenge, u'd'));
    const auto muster = dt.GetValue(DateTimePicker::CustomFormatProperty);
    // Null is mapped to -1, so that a removed pattern differs from an empty one, whose size is 0.
    EXPECT_EQ(muster ? static_cast<std::int64_t>(muster->size()) : -1, laenge <= 128 ? std::int64_t(laenge) : -1);
  }
}

TEST(DatePicker, TextAnzeigeUndBereich) {
  DatePicker d;
  // A null text is replaced by an empty string, so readers of the property get a string they can
  // dereference.
  d.SetValue(DatePicker::TextProperty, TextBlock::Textzeiger{});
  ASSERT_TRUE(d.GetValue(DatePicker::TextProperty));
  EXPECT_EQ(d.Text(), u"");

  d.SetDisplayDateStart(D(2025, 3, 1));
  d.SetDisplayDateEnd(D(2025, 3, 31));
  // Zero ticks are exempt from the range: the value stays 0 although it lies far before 1 March
  // 2025.
  d.SetDisplayDate(DatumZeit{});
  EXPECT_EQ(d.DisplayDate().Ticks(), 0);
  // One case for each side of the range and one within it. A date before the start becomes the
  // start, a date after the end becomes the end, and 15 March at 13:00 stays in place but loses
  // its time.
  const std::pair<DatumZeit, DatumZeit> anzeige[] = {
      {D(2024, 12, 24), D(2025, 3, 1)}, {D(2025, 3, 15, 13), D(2025, 3, 15)}, {D(2026, 1, 1), D(2025, 3, 31)}};
  for (auto [ein, aus] : anzeige) {
    d.SetDisplayDate(ein);
    EXPECT_EQ(d.DisplayDate(), aus);
  }
  // A narrower range moves the shown date with it.
  d.SetDisplayDateEnd(D(2025, 3, 10));
  EXPECT_EQ(d.DisplayDate(), D(2025, 3, 10));
  // The last date written was 1 January 2026, which the range had held back. Once the end is gone
  // it shows again, so the property must keep the requested date and not overwrite it with the
  // limited one.
  d.SetDisplayDateEnd(std::nullopt);
  EXPECT_EQ(d.DisplayDate(), D(2026, 1, 1).Datum());
  // The range takes in the selected date.
  d.SetSelectedDate(D(2025, 1, 15));
  // The expectation is computed with the same rule function, so this line checks that the picker
  // applies it to the stored start and the selected date, not which date the rule returns.
  EXPECT_EQ(d.DisplayDateStart(), Kalenderregeln::KoerziereStart(D(2025, 3, 1), D(2025, 1, 15)));
}

TEST(Datumspicker, KlappeNurBeiGesperrtemPicker) {
  Pickerfenster<DatePicker> d;
  Pickerfenster<TimePicker> t;
  d.Picker->SetIsDropDownOpen(true);
  EXPECT_TRUE(d.Picker->IsDropDownOpen());
  // Disabling must close a drop-down that is already open; the TimePicker below takes the opposite
  // order and is disabled before the write.
  d.Picker->SetIsEnabled(false);
  EXPECT_FALSE(d.Picker->IsDropDownOpen());
  // Withdraws the earlier request to open before the picker is enabled again, so the next check
  // doesn't depend on whether an old true would come back.
  d.Picker->SetIsDropDownOpen(false);
  d.Picker->SetIsEnabled(true);
  EXPECT_FALSE(d.Picker->IsDropDownOpen());
  t.Picker->SetIsEnabled(false);
  t.Picker->SetIsDropDownOpen(true);
  EXPECT_FALSE(t.Picker->IsDropDownOpen());
  // Disabled from above: the picker inherits it.
  d.Reihe->SetIsEnabled(false);
  d.Picker->SetIsDropDownOpen(true);
  EXPECT_FALSE(d.Picker->IsDropDownOpen());
}

TEST(Datumspicker, KlappeFehler) {
  auto fremd = FrameworkElement::Neu<TextBox>();
  auto zeit = FrameworkElement::Neu<TimePicker>();
  // The context refers to its control, and the builder takes the placement target from it, so both
  // controls are held in locals that outlive the contexts.
  VorlagenKontext kFremd(*fremd);
  VorlagenKontext kZeit(*zeit);
  struct Fall {
    std::function<void()> baue;
    std::string meldung;
  };
  // Two kinds of wrong owner are tried: a control that is no picker, and a picker of another type.
  // The second shows that the builders ask for their own class and not just for any picker.
  const Fall faelle[] = {
      {[&] { DatePicker::Klappe(&kFremd, nullptr); }, "Die Klappe baut sich nur in der Vorlage eines DatePicker."},
      {[&] { DatePicker::Klappe(&kZeit, nullptr); }, "Die Klappe baut sich nur in der Vorlage eines DatePicker."},
      {[&] { DateTimePicker::Klappe(&kZeit, nullptr); },
       "Die Klappe baut sich nur in der Vorlage eines DateTimePicker."},
      {[&] { TimePicker::Klappe(&kFremd, nullptr); }, "Die Klappe baut sich nur in der Vorlage eines TimePicker."},
  };
  // Each builder runs twice, once for the exception type and once for the message, because Meldung
  // reduces the exception to its text.
  for (const Fall& f : faelle) {
    EXPECT_THROW(f.baue(), basis::OperationFehler);
    EXPECT_EQ(Meldung(f.baue), f.meldung);
  }
  // The list compiles because the three builders share one signature, so auto deduces a single
  // function pointer type.
  for (auto baue : {&DatePicker::Klappe, &DateTimePicker::Klappe, &TimePicker::Klappe}) {
    try {
      // Both arguments are null, yet the error must name k: a missing surface is allowed and gets
      // a plain Border, a missing context is not. The exception is caught here directly because
      // Meldung doesn't pass on Parameter().
      baue(nullptr, nullptr);
      ADD_FAILURE() << "kein Fehler";
    } catch (const basis::ArgumentNullFehler& e) {
      EXPECT_EQ(e.Parameter(), "k");
    }
  }
  // The builder takes the given surface, closed, below the picker.
  VorlagenKontext kEigen(*zeit);
  // The popup's child is later compared by address, so a copy or a wrapper around this Border
  // would fail.
  auto flaeche = FrameworkElement::Neu<Border>();
  auto popup = TimePicker::Klappe(&kEigen, flaeche);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(popup->Kind().get(), flaeche.get());
  EXPECT_EQ(popup->PlacementTarget(), zeit.get());
}

TEST(DatePicker, VorlageUndPlatzhalter) {
  Pickerfenster<DatePicker> f;
  auto* text = f.Teil<TextBox>(u"PART_Text");
  auto* platzhalter = f.Teil<TextBlock>(u"PART_Platzhalter");
  auto* knopf = f.Teil<Button>(u"PART_Knopf");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(platzhalter, nullptr);
  ASSERT_NE(knopf, nullptr);
  // The placeholder shares the Grid with the text field, so it must let clicks through to the
  // field.
  EXPECT_FALSE(platzhalter->IsHitTestVisible());
  EXPECT_EQ(platzhalter->VerticalAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(platzhalter->Margin(), (Thickness{6, 0, 6, 0}));
  EXPECT_FALSE(knopf->Focusable());
  EXPECT_DOUBLE_EQ(knopf->Width(), 28);
  EXPECT_EQ(knopf->GetValue(DockPanel::DockProperty), Dock::Right);
  auto* symbol = dynamic_cast<PathIcon*>(knopf->Content().Element());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Data(), Symbole::Kalender());
  EXPECT_DOUBLE_EQ(symbol->Width(), 16);
  EXPECT_DOUBLE_EQ(symbol->Height(), 16);
  // The structure is checked upwards from the named parts: the button and the Grid sit in one
  // DockPanel, and the Grid holds the text field and, as its last child, the popup.
  auto* wurzel = dynamic_cast<DockPanel*>(knopf->VisualParent());
  ASSERT_NE(wurzel, nullptr);
  auto* raster = dynamic_cast<Grid*>(text->VisualParent());
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->VisualParent(), wurzel);
  Popup* klappe = LetzteKlappe(raster);
  ASSERT_NE(klappe, nullptr);
  EXPECT_FALSE(klappe->IsOpen());
  EXPECT_NE(dynamic_cast<Border*>(klappe->Kind().get()), nullptr);

  // Set after the template was applied, so the checks show that the text field follows later
  // changes. Brushes are compared as pointers: it must be this very object.
  const auto rot = std::make_shared<SolidColorBrush>(Color{255, 200, 0, 0});
  f.Picker->SetValue(Control::BackgroundProperty, TextElement::Pinsel(rot));
  f.Picker->SetValue(Control::PaddingProperty, Thickness{1, 2, 3, 4});
  EXPECT_EQ(text->Background(), rot);
  EXPECT_EQ(text->Padding(), (Thickness{1, 2, 3, 4}));

  // The placeholder shows while the text is empty and the text field has no focus.
  EXPECT_EQ(platzhalter->Visibility(), Visibility::Hidden);
  // Text and focus already allowed the placeholder, yet it was hidden, because there was nothing
  // to show before this line.
  f.Picker->SetValue(DatePicker::PlaceholderTextProperty, std::make_shared<const std::u16string>(u"Datum"));
  ASSERT_TRUE(f.Picker->PlatzhalterAnzeige());
  EXPECT_EQ(platzhalter->Text(), u"Datum");
  EXPECT_EQ(platzhalter->Visibility(), Visibility::Visible);
  ASSERT_TRUE(f.Verwaltung->Fokussiere(text));
  EXPECT_TRUE(f.Picker->TextfeldFokus());
  EXPECT_EQ(platzhalter->Visibility(), Visibility::Hidden);
  // Focus has to move to another element for the picker to lose it, which is what the neighbouring
  // button is for.
  ASSERT_TRUE(f.Verwaltung->Fokussiere(f.Daneben.get()));
  EXPECT_FALSE(f.Picker->TextfeldFokus());
  EXPECT_EQ(platzhalter->Visibility(), Visibility::Visible);
  // The text field has no focus at this point, so the text alone must hide the placeholder.
  f.Picker->SetValue(DatePicker::TextProperty, std::make_shared<const std::u16string>(u"1.2.2025"));
  EXPECT_EQ(platzhalter->Visibility(), Visibility::Hidden);
}

TEST(DateTimePicker, VorlageUndSegmentfokus) {
  Pickerfenster<DateTimePicker> f;
  auto* haken = f.Teil<CheckBox>(u"PART_Haken");
  auto* knopf = f.Teil<Button>(u"PART_Knopf");
  auto* hoch = f.Teil<RepeatButton>(u"PART_Hoch");
  auto* runter = f.Teil<RepeatButton>(u"PART_Runter");
  auto* segmente = f.Teil<Segmentfeld>(u"PART_Segmente");
  // Every part is dereferenced below, so the test stops here if one of them is missing.
  ASSERT_TRUE(haken && knopf && hoch && runter && segmente);
  EXPECT_EQ(haken->Automation().Rolle(), AutomationRolle::Kontrollkaestchen);
  EXPECT_EQ(haken->Margin(), (Thickness{4, 0, 0, 0}));
  EXPECT_EQ(haken->VerticalAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(haken->GetValue(DockPanel::DockProperty), Dock::Left);
  EXPECT_EQ(segmente->Margin(), (Thickness{6, 0, 6, 0}));
  EXPECT_EQ(segmente->VerticalAlignment(), VerticalAlignment::Center);
  for (auto [teil, zeichen] : {std::pair{hoch, u"\u25B2"}, std::pair{runter, u"\u25BC"}}) {
    EXPECT_FALSE(teil->Focusable());
    EXPECT_DOUBLE_EQ(teil->Width(), 22);
    EXPECT_EQ(teil->GetValue(DockPanel::DockProperty), Dock::Right);
    ASSERT_TRUE(teil->Content().Text());
    EXPECT_EQ(*teil->Content().Text(), zeichen);
  }
  auto* symbol = dynamic_cast<PathIcon*>(knopf->Content().Element());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Data(), Symbole::Kalender());
  // From right to left: drop-down, down, up; the field fills the rest.
  auto* leiste = dynamic_cast<DockPanel*>(segmente->VisualParent());
  ASSERT_NE(leiste, nullptr);
  // The order matters because a DockPanel places its children in sequence: the first one docked
  // right gets the outer edge, and the last child takes what is left. Hence knopf comes before
  // runter and hoch, and the field comes last.
  const UIElement* reihe[] = {haken, knopf, runter, hoch, segmente};
  ASSERT_EQ(leiste->Children().Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(leiste->Children()[i], reihe[i]) << i;
  // Compares the arranged positions as well, since the child order alone would not reveal a wrong
  // dock side.
  EXPECT_GT(knopf->LetzteAnordnung().X, runter->LetzteAnordnung().X);
  EXPECT_GT(runter->LetzteAnordnung().X, hoch->LetzteAnordnung().X);
  auto* rahmen = dynamic_cast<Border*>(leiste->VisualParent());
  ASSERT_NE(rahmen, nullptr);
  // The popup lies next to the frame, in the panel around it, and not among the five children
  // counted above.
  Popup* klappe = LetzteKlappe(dynamic_cast<Panel*>(rahmen->VisualParent()));
  ASSERT_NE(klappe, nullptr);
  EXPECT_FALSE(klappe->IsOpen());

  EXPECT_FALSE(f.Picker->SegmentFokus());
  ASSERT_TRUE(f.Verwaltung->Fokussiere(segmente));
  EXPECT_TRUE(f.Picker->SegmentFokus());
  // The check box is not the field.
  ASSERT_TRUE(f.Verwaltung->Fokussiere(haken));
  // Focus is still inside the picker here, so SegmentFokus has to follow the field and not the
  // control as a whole.
  EXPECT_FALSE(f.Picker->SegmentFokus());
}

TEST(TimePicker, VorlageUndSegmentfokus) {
  Pickerfenster<TimePicker> f;
  auto* knopf = f.Teil<Button>(u"PART_Knopf");
  auto* segmente = f.Teil<Segmentfeld>(u"PART_Segmente");
  ASSERT_TRUE(knopf && segmente);
  EXPECT_FALSE(knopf->Focusable());
  EXPECT_DOUBLE_EQ(knopf->Width(), 28);
  EXPECT_EQ(knopf->GetValue(DockPanel::DockProperty), Dock::Right);
  auto* symbol = dynamic_cast<PathIcon*>(knopf->Content().Element());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Data(), Symbole::Uhr());
  EXPECT_EQ(segmente->Margin(), (Thickness{6, 0, 6, 0}));
  auto* leiste = dynamic_cast<DockPanel*>(segmente->VisualParent());
  ASSERT_NE(leiste, nullptr);
  // The count of 2 also rules out a check box and up/down buttons in this bar; with the button
  // docked first, the field gets the remaining width.
  ASSERT_EQ(leiste->Children().Count(), 2);
  EXPECT_EQ(leiste->Children()[0], knopf);
  ASSERT_TRUE(f.Verwaltung->Fokussiere(segmente));
  EXPECT_TRUE(f.Picker->SegmentFokus());
  // The bar offers no second focus target, as the button isn't focusable, so focus leaves for the
  // neighbour outside the picker.
  ASSERT_TRUE(f.Verwaltung->Fokussiere(f.Daneben.get()));
  EXPECT_FALSE(f.Picker->SegmentFokus());
}

}  // namespace
}  // namespace varnek::ui
