// The text controls as a client sees them: which peer and patterns each gets, value, state and
// help text, the order of the refusals of a value write, the clamps of Select and of a long
// value, and typing against the value pattern.
#include "ui/controls/editing/TextBoxAutomationPeer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/SelectableTextBlock.h"
#include "ui/controls/editing/SelectableTextBlockAutomationPeer.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/editing/testhilfe/Textfenster.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Probefeld;
using test::Textfenster;

// With these two, start plus length leaves the 32-bit range, which Select has to survive.
constexpr std::int32_t kGroesste = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kKleinste = std::numeric_limits<std::int32_t>::min();

AutomationPeer* Peer(UIElement* e) { return UIElementAutomationPeer::CreatePeerForElement(e); }
// The result is null both for a missing pattern and for one of another type, so a check against
// null covers the two at once.
template <typename P>
P* Muster(UIElement* e, PatternInterface muster) {
  return dynamic_cast<P*>(Peer(e)->GetPattern(muster));
}
TextBlock::Textzeiger Text(std::u16string_view t) { return std::make_shared<const std::u16string>(t); }

// Boxes whose own change check can refuse a value from outside; they count what they were asked.
template <typename Box>
class Pruefend : public Box {
public:
  VARNEK_TYP(Pruefend, Box)
  bool Erlaubt = true;
  int Gefragt = 0;

protected:
  // Refuses and counts only changes from outside; the other kinds pass uncounted. The refusal test
  // relies on its own SetText and SetPassword leaving the counter at 0.
  bool PruefeAenderung(const Textaenderung& a) override {
    if (a.Art != Textaenderungsart::VonAussen) return true;
    ++Gefragt;
    return Erlaubt;
  }
};
using Pruefbox = Pruefend<TextBox>;
using Pruefkennwort = Pruefend<PasswordBox>;

TEST(TextBoxAutomationPeer, EachControlItsPeerAndPatterns) {
  auto box = FrameworkElement::Neu<TextBox>();
  auto abgeleitet = FrameworkElement::Neu<Pruefbox>();
  auto kennwort = FrameworkElement::Neu<PasswordBox>();
  auto block = FrameworkElement::Neu<SelectableTextBlock>();
  // The derived box declares no peer of its own, so this also shows that a subclass inherits the
  // peer of the text box.
  for (TextBox* b : {box.get(), static_cast<TextBox*>(abgeleitet.get())}) {
    EXPECT_NE(dynamic_cast<TextBoxAutomationPeer*>(Peer(b)), nullptr);
    EXPECT_NE(Muster<IValueProvider>(b, PatternInterface::Value), nullptr);
    EXPECT_NE(Muster<ITextProvider>(b, PatternInterface::Text), nullptr);
    EXPECT_FALSE(Peer(b)->IsPassword());
    EXPECT_EQ(Peer(b)->GetRolle(), AutomationRolle::Eingabefeld);
  }
  EXPECT_NE(dynamic_cast<PasswordBoxAutomationPeer*>(Peer(kennwort.get())), nullptr);
  EXPECT_NE(Muster<IValueProvider>(kennwort.get(), PatternInterface::Value), nullptr);
  // Asks GetPattern directly: through Muster a provider of the wrong type would look like none.
  EXPECT_EQ(Peer(kennwort.get())->GetPattern(PatternInterface::Text), nullptr);
  EXPECT_TRUE(Peer(kennwort.get())->IsPassword());
  EXPECT_EQ(Peer(kennwort.get())->GetRolle(), AutomationRolle::Kennwortfeld);
  EXPECT_NE(dynamic_cast<SelectableTextBlockAutomationPeer*>(Peer(block.get())), nullptr);
  EXPECT_NE(Muster<ITextProvider>(block.get(), PatternInterface::Text), nullptr);
  EXPECT_EQ(Peer(block.get())->GetPattern(PatternInterface::Value), nullptr);
  EXPECT_EQ(Peer(block.get())->GetPattern(PatternInterface::Invoke), nullptr);
}

TEST(TextBoxAutomationPeer, ValueStateAndSelectionOfTheBox) {
  auto box = FrameworkElement::Neu<TextBox>();
  box->SetText(u"Grüße aus 😀");
  IValueProvider* w = Muster<IValueProvider>(box.get(), PatternInterface::Value);
  ITextProvider* t = Muster<ITextProvider>(box.get(), PatternInterface::Text);
  AutomationPeer* peer = Peer(box.get());
  EXPECT_EQ(w->Value(), u"Grüße aus 😀");
  // UTF-16 code units: the emoji counts twice.
  EXPECT_EQ(t->TextLength(), 12);
  // The selection runs from 9 back to 3; the start is the smaller end and the length 9 - 3 = 6.
  box->Waehle(9, 3);  // made backwards
  EXPECT_EQ(t->SelectionStart(), 3);
  EXPECT_EQ(t->SelectionLength(), 6);

  // The first four fields are set on the box, the last two are what the client should see.
  struct Fall {
    bool schreibgeschuetzt, aktiv, zeilen, umbruch;
    bool nurLesen, mehrzeilig;
  };
  // The first row is the plain box; each of the others flips one switch. Returns and wrapping each
  // make the box multi-line on their own.
  const Fall faelle[] = {
      {false, true, false, false, false, false}, {true, true, false, false, true, false},
      {false, false, false, false, true, false}, {false, true, true, false, false, true},
      {false, true, false, true, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.schreibgeschuetzt) + std::to_string(f.aktiv) + std::to_string(f.zeilen) +
                 std::to_string(f.umbruch));
    // One box serves all rows, so each row sets all four switches and inherits nothing from the
    // one before.
    box->SetIsReadOnly(f.schreibgeschuetzt);
    box->SetIsEnabled(f.aktiv);
    box->SetAcceptsReturn(f.zeilen);
    box->SetTextWrapping(f.umbruch ? TextWrapping::Wrap : TextWrapping::NoWrap);
    EXPECT_EQ(w->IsReadOnly(), f.nurLesen);
    const AutomationZustand z = peer->GetZustand();
    EXPECT_EQ(Hat(z, AutomationZustand::Mehrzeilig), f.mehrzeilig);
    // The state flag follows the box's own setting alone. In the row with the inactive box
    // IsReadOnly is true while this flag stays off.
    EXPECT_EQ(Hat(z, AutomationZustand::Schreibgeschuetzt), f.schreibgeschuetzt);
    EXPECT_EQ(Hat(z, AutomationZustand::Aktiv), f.aktiv);
  }

  // The password box: never its text, whatever it holds.
  auto kennwort = FrameworkElement::Neu<PasswordBox>();
  IValueProvider* k = Muster<IValueProvider>(kennwort.get(), PatternInterface::Value);
  // Empty, short and with an emoji: the same answer for each, so not even the length can be read
  // from it.
  for (std::u16string_view p : {u"", u"geheim", u"Grüße aus 😀"}) {
    kennwort->SetPassword(p);
    EXPECT_EQ(k->Value(), u"");
    EXPECT_TRUE(Peer(kennwort.get())->IsPassword());
  }
  EXPECT_FALSE(k->IsReadOnly());
  kennwort->SetIsReadOnly(true);
  EXPECT_TRUE(k->IsReadOnly());
  // Taken back first, so that the last expectation can be met only by the disabled state.
  kennwort->SetIsReadOnly(false);
  kennwort->SetIsEnabled(false);
  EXPECT_TRUE(k->IsReadOnly());
}

// Replaces the tooltip source for all peers with a map the test fills. The reader is static and
// its lambda holds this fixture, so TearDown has to remove it, or a later test would call into a
// destroyed object.
class Hilfetext : public ::testing::Test {
protected:
  void SetUp() override {
    auto leser = std::make_shared<QuickInfoLeser>();
    // An element without an entry gets an empty value, which stands for no tooltip.
    leser->ToolTipVon = [this](const UIElement& e) {
      auto it = tooltips.find(&e);
      return it == tooltips.end() ? QuickInfoWert{} : QuickInfoWert{QuickInfoArt::Text, it->second, nullptr};
    };
    // Supplies nothing, so no help text can come from an element's content.
    leser->InhaltVon = [](const UIElement&) { return QuickInfoWert{}; };
    AutomationPeer::SetzeQuickInfoLeser(leser);
  }
  void TearDown() override { AutomationPeer::SetzeQuickInfoLeser(nullptr); }
  std::map<const UIElement*, std::u16string> tooltips;
};

TEST_F(Hilfetext, DeclaredThenTooltipThenPlaceholder) {
  struct Fall {
    const char* name;
    std::u16string erklaert, tooltip;
    TextBlock::Textzeiger platzhalter;
    std::u16string erwartet;
  };
  // Row by row the leading source falls away and the next one has to step in. The spaces around "
  // Name  " must survive, and a null placeholder ends in an empty text, not in an error.
  const std::vector<Fall> faelle = {
      {"erklaert zuerst", u"Ihr Name", u"Tooltip", Text(u"Name eingeben"), u"Ihr Name"},
      {"dann der Tooltip", u"", u"Tooltip", Text(u"Name eingeben"), u"Tooltip"},
      {"dann der Platzhalter", u"", u"", Text(u"Name eingeben"), u"Name eingeben"},
      {"Platzhalter unverändert", u"", u"", Text(u"  Name  "), u"  Name  "},
      {"kein Platzhalter", u"", u"", nullptr, u""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new box may take a freed one's address.
    tooltips.clear();
    auto box = FrameworkElement::Neu<TextBox>();
    auto kennwort = FrameworkElement::Neu<PasswordBox>();
    for (TextBoxBase* b : {static_cast<TextBoxBase*>(box.get()), static_cast<TextBoxBase*>(kennwort.get())}) {
      b->Automation().Setze(AutomationFeld::HelpText, f.erklaert);
      // An empty tooltip is left out of the map, so the row tests a missing tooltip and not an
      // empty one.
      if (!f.tooltip.empty()) tooltips[b] = f.tooltip;
      b->SetPlaceholderText(f.platzhalter);
      // The type name tells which of the two boxes failed.
      EXPECT_EQ(Peer(b)->GetHelpText(), f.erwartet) << b->ObjektTyp().Name();
    }
  }
}

// Argument, enabled, read-only, the box's own check; nothing is written on any refusal.
TEST(TextBoxAutomationPeer, SetValueRefusesInItsOrder) {
  // The messages are compared word for word, so a change of wording in the code has to be made
  // here too.
  const std::string inaktiv = "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.";
  const std::string geschuetzt = "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.";
  const std::string fehlt = "Der Wert darf nicht fehlen. (Parameter „value“)";
  // The first four fields set the scene; gefragt says whether the box's own check was reached,
  // geschrieben whether the value arrived.
  struct Fall {
    bool ohneText, aktiv, schreibgeschuetzt, erlaubt;
    std::string fehler;
    bool gefragt, geschrieben;
  };
  // The early rows carry several reasons for refusal at once, and the message shows which one
  // wins: the first row lacks a text and is also inactive, read-only and not allowed, yet reports
  // the missing text. In the fifth only the box's own check refuses, which raises no error.
  const Fall faelle[] = {
      {true, false, true, false, fehlt, false, false},         {false, false, true, false, inaktiv, false, false},
      {false, false, false, true, inaktiv, false, false},      {false, true, true, false, geschuetzt, false, false},
      {false, true, false, false, "kein Fehler", true, false}, {false, true, false, true, "kein Fehler", true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.ohneText) + std::to_string(f.aktiv) + std::to_string(f.schreibgeschuetzt) +
                 std::to_string(f.erlaubt));
    auto box = FrameworkElement::Neu<Pruefbox>();
    auto kennwort = FrameworkElement::Neu<Pruefkennwort>();
    box->SetText(u"alt");
    kennwort->SetPassword(u"alt");
    // The handlers are added after the first texts are set, so those do not count.
    int textGeaendert = 0, kennwortGeaendert = 0;
    box->AddHandler(TextBoxBase::TextChangedEvent,
                    RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++textGeaendert; }));
    kennwort->AddHandler(
        PasswordBox::PasswordChangedEvent,
        RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++kennwortGeaendert; }));
    for (TextBoxBase* b : {static_cast<TextBoxBase*>(box.get()), static_cast<TextBoxBase*>(kennwort.get())}) {
      b->SetIsEnabled(f.aktiv);
      b->SetIsReadOnly(f.schreibgeschuetzt);
    }
    // Set only after the first texts, so that these cannot be refused.
    box->Erlaubt = kennwort->Erlaubt = f.erlaubt;
    const TextBlock::Textzeiger neu = f.ohneText ? nullptr : Text(u"neu");
    // Needs the concrete peer: the SetValue that accepts a null pointer is not part of the
    // provider interface.
    auto* textPeer = dynamic_cast<TextBoxAutomationPeer*>(Peer(box.get()));
    auto* kennwortPeer = dynamic_cast<PasswordBoxAutomationPeer*>(Peer(kennwort.get()));
    // Looked at only when something is thrown; the last two rows never use it.
    const auto art = f.ohneText ? std::string("ArgumentNullFehler") : std::string("ElementNotEnabledException");
    try {
      textPeer->SetValue(neu);
      // Reached only when nothing was thrown, so a row that expects an error fails here.
      EXPECT_EQ("kein Fehler", f.fehler);
    } catch (const basis::Fehler& e) {
      EXPECT_EQ(e.what(), f.fehler);
      EXPECT_EQ(basis::Fehlerkurzname(e), art);
      // Only the argument error names a parameter; for the other kind the cast gives null and the
      // check is skipped.
      if (const auto* a = dynamic_cast<const basis::ArgumentFehler*>(&e)) {
        EXPECT_EQ(a->Parameter(), "value");
      }
    }
    EXPECT_EQ(ErwarteFehler<basis::Fehler>([&] { kennwortPeer->SetValue(neu); }), f.fehler);
    EXPECT_EQ(box->Gefragt > 0, f.gefragt);
    EXPECT_EQ(kennwort->Gefragt > 0, f.gefragt);
    // Property and buffer are two stores that follow each other, so both are checked.
    EXPECT_EQ(*box->Text(), f.geschrieben ? u"neu" : u"alt");
    EXPECT_EQ(box->Puffer().Text(), f.geschrieben ? u"neu" : u"alt");
    EXPECT_EQ(kennwort->Puffer().Text(), f.geschrieben ? u"neu" : u"alt");
    // Exactly one event for a write, although property and buffer each react to the other.
    EXPECT_EQ(textGeaendert, f.geschrieben ? 1 : 0);
    EXPECT_EQ(kennwortGeaendert, f.geschrieben ? 1 : 0);
  }
}

TEST(TextBoxAutomationPeer, SetValueReplacesTheWholePassword) {
  auto kennwort = FrameworkElement::Neu<PasswordBox>();
  kennwort->SetPassword(u"ein langes altes Kennwort");
  // Gives the write a selection and a caret away from 0 to clear, so the checks below prove
  // something.
  kennwort->Select(4, 6);
  IValueProvider* w = Muster<IValueProvider>(kennwort.get(), PatternInterface::Value);
  w->SetValue(u"neu");
  EXPECT_EQ(kennwort->Puffer().Text(), u"neu");
  EXPECT_EQ(kennwort->Puffer().Caret(), 0);
  EXPECT_FALSE(kennwort->Puffer().HatAuswahl());
  // Even the value the client has just written is not given back.
  EXPECT_EQ(w->Value(), u"");
  // An empty text is a value like others and clears the password; only a missing one is an error.
  w->SetValue(u"");
  EXPECT_EQ(kennwort->Puffer().Laenge(), 0);
}

// A client's long value meets the length limit as typing does: cut, never between the parts
// of a character.
TEST(TextBoxAutomationPeer, LongValueIsCutToTheLimit) {
  const std::u16string lang(100000, u'x');
  struct Fall {
    const char* name;
    std::int32_t grenze;
    std::u16string wert;
    std::u16string erwartet;
  };
  // Limit 0 lets all 100000 units through, and 5 units at limit 5 are not cut. "abcd" plus an
  // emoji has 6 units and a cut at 5 would split the pair; in "abcde" plus a combining accent it
  // would part the e from its accent. In both the whole character goes and "abcd" is left.
  const std::vector<Fall> faelle = {
      {"100000 Einheiten, Grenze 10", 10, lang, std::u16string(10, u'x')},
      {"ohne Grenze alles", 0, lang, lang},
      {"genau die Grenze", 5, u"abcde", u"abcde"},
      {"kein halbes Ersatzpaar", 5, u"abcd😀", u"abcd"},
      {"kein halber Buchstabe", 5, u"abcde\u0301", u"abcd"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto box = FrameworkElement::Neu<TextBox>();
    auto kennwort = FrameworkElement::Neu<PasswordBox>();
    // The limit has to be there before the write, since it is applied while the value is checked.
    box->SetMaxLength(f.grenze);
    kennwort->SetMaxLength(f.grenze);
    Muster<IValueProvider>(box.get(), PatternInterface::Value)->SetValue(f.wert);
    Muster<IValueProvider>(kennwort.get(), PatternInterface::Value)->SetValue(f.wert);
    EXPECT_EQ(*box->Text(), f.erwartet);
    EXPECT_EQ(box->Puffer().Text(), f.erwartet);
    EXPECT_EQ(kennwort->Puffer().Text(), f.erwartet);
  }
}

// Start and length as the box and the block take them; one table for both, the expectations
// beside each other. The text box counts a negative start as 0 before it adds the length; the
// block only a negative length.
TEST(TextBoxAutomationPeer, SelectClamps) {
  struct Fall {
    std::int32_t start, laenge;
    std::int32_t boxAnfang, boxLaenge;
    std::int32_t blockAnfang, blockLaenge;
  };
  // The row {-4, 2} shows the difference: the box starts at 0 and selects 2, the block ends at -4
  // + 2 = -2, which clamps to an empty selection at 0. {8, kGroesste} stops at the text's 10 units
  // and leaves 2. The last row selects everything, and the checks on the inactive box below build
  // on it.
  const Fall faelle[] = {
      {2, 3, 2, 3, 2, 3},         {5, -3, 5, 0, 5, 0}, {kGroesste, kGroesste, 10, 0, 10, 0},
      {8, kGroesste, 8, 2, 8, 2}, {-4, 2, 0, 2, 0, 0}, {kKleinste, kKleinste, 0, 0, 0, 0},
      {0, 10, 0, 10, 0, 10},
  };
  // Both keep their selection from row to row, so each call has to replace the last one
  // completely.
  auto box = FrameworkElement::Neu<TextBox>();
  box->SetText(u"Hallo Welt");
  auto block = FrameworkElement::Neu<SelectableTextBlock>();
  block->SetText(u"Hallo Welt");
  ITextProvider* b = Muster<ITextProvider>(box.get(), PatternInterface::Text);
  ITextProvider* s = Muster<ITextProvider>(block.get(), PatternInterface::Text);
  EXPECT_EQ(s->TextLength(), 10);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.start) + ", " + std::to_string(f.laenge));
    b->Select(f.start, f.laenge);
    s->Select(f.start, f.laenge);
    EXPECT_EQ(b->SelectionStart(), f.boxAnfang);
    EXPECT_EQ(b->SelectionLength(), f.boxLaenge);
    EXPECT_EQ(s->SelectionStart(), f.blockAnfang);
    EXPECT_EQ(s->SelectionLength(), f.blockLaenge);
  }
  // A selection made backwards reads like the forward one.
  block->SetSelectionStart(10);
  // Start 10 and end 6 read as start 6 and length 10 - 6 = 4.
  block->SetSelectionEnd(6);
  EXPECT_EQ(s->SelectionStart(), 6);
  EXPECT_EQ(s->SelectionLength(), 4);

  // Inactive: refused, the selection kept.
  box->SetIsEnabled(false);
  block->SetIsEnabled(false);
  const std::string inaktiv = "Auswählen ist nicht möglich: Das Element ist nicht aktiv.";
  // Asks for a range other than the present one, so a selection changed in spite of the refusal
  // would show up below.
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { b->Select(1, 1); }), inaktiv);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { s->Select(1, 1); }), inaktiv);
  // Still the range from the table's last row.
  EXPECT_EQ(b->SelectionStart(), 0);
  EXPECT_EQ(b->SelectionLength(), 10);
  EXPECT_EQ(s->SelectionStart(), 6);
  EXPECT_EQ(s->SelectionLength(), 4);
}

// One road of the gesture: a focused box in its window, its text events recorded.
struct Tippweg {
  // Has to stay declared before the window, which takes it in its initializer; members are built
  // in the order of their declaration.
  std::shared_ptr<TextBox> Box = Probefeld<TextBox>();
  Textfenster Fenster{{Box}};
  std::vector<std::string> Ereignisse;

  // The handler keeps this object's address, so a Tippweg must stay where it was built.
  Tippweg() {
    // A fixed width on the left gives both roads the same box, and its 220 units fit the picture's
    // 240 pixels.
    Box->SetWidth(220);
    Box->SetHorizontalAlignment(HorizontalAlignment::Left);
    Box->AddHandler(TextBoxBase::TextChangedEvent,
                    RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement& s, RoutedEventArgs& e) {
                      Ereignisse.push_back(e.RoutedEvent()->Name() + " @ " + s.ObjektTyp().Name());
                    }),
                    true);
    // The keys of the typing road go to the focused box. The other road takes the focus too, so
    // that what depends on it is drawn alike.
    Fenster.Verwaltung->Fokussiere(Box.get());
    Fenster.Layout();
  }
  std::vector<std::uint32_t> Bild(const char* datei) {
    // Brings the layout up to date first, so the picture shows the last change.
    Fenster.Layout();
    PixelFlaeche flaeche(240, 60);
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    dc.Open(liste);
    Fenster.Wurzel->Zeichne(&dc);
    dc.Close();
    Rasterisierer().Zeichne(liste.get(), &flaeche, 1, flaeche.Gesamt());
    // The file is for looking at; the comparison uses the pixels in memory.
    test::SchreibePng(flaeche, basis::test::Ausgabepfad(datei));
    return flaeche.Pixel();
  }
};

// Typing a word letter by letter and writing each longer prefix through the value pattern
// leave the same text, the same text events in order and the same picture. A write from
// outside starts at the beginning, so the typing road ends with Home (its selection events
// differ by that and are not compared).
TEST(TextBoxAutomationPeer, TypingAndSetValueAgree) {
  VARNEK_PROBEBIBLIOTHEK(bib);
  const std::u16string wort = u"Kirsche";
  // Each road has a box, a window and an event list of its own, so neither can colour the other's
  // record.
  Tippweg geste, peer;
  geste.Fenster.Tippe(wort);
  geste.Fenster.Taste(Key::Home);
  IValueProvider* w = Muster<IValueProvider>(peer.Box.get(), PatternInterface::Value);
  // Writes "K", "Ki" and so on up to the whole word: 7 writes against 7 keystrokes, each of which
  // should raise one event.
  for (std::size_t n = 1; n <= wort.size(); ++n) w->SetValue(wort.substr(0, n));
  peer.Fenster.Layout();

  EXPECT_EQ(*geste.Box->Text(), wort);
  EXPECT_EQ(*peer.Box->Text(), wort);
  // Both should stand at 0, one through Home, the other through the write from outside.
  EXPECT_EQ(geste.Box->Puffer().Caret(), peer.Box->Puffer().Caret());
  // Ends the test on a mismatch, so front() below is never called on an empty list.
  ASSERT_EQ(geste.Ereignisse.size(), wort.size());
  EXPECT_EQ(geste.Ereignisse, peer.Ereignisse);
  EXPECT_EQ(geste.Ereignisse.front(), "TextChanged @ TextBox");
  const std::vector<std::uint32_t> a = geste.Bild("textbox_tippen_geste.png");
  const std::vector<std::uint32_t> b = peer.Bild("textbox_tippen_peer.png");
  // Compared as a plain truth value, so a failure does not print two lists of 240 x 60 = 14400
  // pixels.
  EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace varnek::ui
