// Notification cards and snackbars: coerced texts, the record (name, help text, live setting
// by type) and the hover calls; the task card's symbol rule.
#include "ui/controls/more/NotificationCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/controls/more/Aufgabenkarte.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {
namespace {

// Walks one card through its record: each setter must show up at once in name, help text or live
// setting, also when a text is cleared or the type goes back to a milder one.
TEST(NotificationCard, CoercedTextsRecordAndType) {
  NotificationCard k;
  EXPECT_EQ(*k.Title(), u"");
  EXPECT_EQ(k.Automation().LiveSetting(), AutomationLiveSetting::Polite);
  k.SetTitle(std::make_shared<const std::u16string>(u"Fertig"));
  k.SetMessage(std::make_shared<const std::u16string>(u"Alles installiert."));
  EXPECT_EQ(k.Automation().Name(), u"Fertig");
  EXPECT_EQ(k.Automation().HelpText(), u"Alles installiert.");
  k.SetTitle(nullptr);
  k.SetMessage(nullptr);
  // Ends the test here if a null got past the coercion, since the next checks dereference the
  // texts.
  ASSERT_TRUE(k.Title() && k.Message());
  EXPECT_EQ(*k.Title(), u"");
  // Clearing must reach the record too: the earlier "Fertig" may not stay behind as the name.
  EXPECT_EQ(k.Automation().Name(), u"");
  EXPECT_EQ(k.Automation().HelpText(), u"");
  k.SetNotificationType(NotificationType::Error);
  EXPECT_EQ(k.Automation().LiveSetting(), AutomationLiveSetting::Assertive);
  k.SetNotificationType(NotificationType::Warning);
  EXPECT_EQ(k.Automation().LiveSetting(), AutomationLiveSetting::Polite);
  // 4 is the first value past Error = 3, so the property's check refuses it and the Warning set
  // before stays.
  EXPECT_ANY_THROW(k.SetNotificationType(static_cast<NotificationType>(4)));
  EXPECT_EQ(k.NotificationType(), NotificationType::Warning);

  Snackbar s;
  s.SetMessage(std::make_shared<const std::u16string>(u"Gespeichert"));
  EXPECT_EQ(s.Automation().Name(), u"Gespeichert");
  s.SetMessage(nullptr);
  s.SetActionText(nullptr);
  EXPECT_EQ(*s.Message(), u"");
  EXPECT_EQ(*s.ActionText(), u"");
  EXPECT_EQ(s.Automation().Name(), u"");
}

TEST(NotificationCard, HoverCallbacks) {
  // The snackbar in a window, moved over by the pointer.
  auto flaeche = FrameworkElement::Neu<test::Leinwand>();
  auto bar = FrameworkElement::Neu<Snackbar>();
  flaeche->Setze(bar, {200, 0, 100, 100});
  test::Fensterprobe f(flaeche);
  // Moves the pointer in window coordinates. The bar covers x from 200 to 300, so {250, 50} is on
  // it and {150, 50} is beside it.
  auto bewege = [&](Point p) { f.Zeiger(EingabeArt::ZeigerBewegt, p); };
  // Without a callback nothing happens.
  bewege({250, 50});
  bewege({150, 50});
  std::vector<int> gesehen;
  // The bar writes 11 and 10, the card below 1 and 0, so one shared list shows both the sender and
  // the order.
  bar->SetUeberRueckruf([&](bool ueber) { gesehen.push_back(ueber ? 11 : 10); });
  bewege({250, 50});
  bewege({150, 50});
  EXPECT_EQ(gesehen, (std::vector<int>{11, 10}));
  // The card's handlers, given the two events directly.
  auto karte = FrameworkElement::Neu<NotificationCard>();
  // The cast fits only events that carry PointerEventArgs.
  auto sende = [&](const RoutedEvent* ereignis) {
    PointerEventArgs e(static_cast<const RoutedEventVon<PointerEventArgs>*>(ereignis));
    karte->RaiseEvent(e);
  };
  // Raised before a callback is set: calling an empty std::function would throw, so the handler
  // has to test for it.
  sende(UIElement::PointerEnteredEvent);
  karte->SetUeberRueckruf([&](bool ueber) { gesehen.push_back(ueber ? 1 : 0); });
  sende(UIElement::PointerEnteredEvent);
  sende(UIElement::PointerExitedEvent);
  EXPECT_EQ(gesehen, (std::vector<int>{11, 10, 1, 0}));
}

TEST(Aufgabenkarte, SymbolRule) {
  struct Fall {
    // An int, so that a failing row prints its number; a std::uint8_t would be streamed as a
    // character.
    int art;
    Symbole::Symbol icon;
    const themeschluessel::Pinsel* farbe;
    Standardtext text;
  };
  // 0 has no icon but keeps the information colour and text. 4 and 5 share the shield and differ
  // only in colour; 7 and 255 must come out like 5.
  const Fall faelle[] = {
      {0, nullptr, &ThemeFarben::SymbolInfo, Standardtext::Information},
      {1, Symbole::Info(), &ThemeFarben::SymbolInfo, Standardtext::Information},
      {2, Symbole::Warnung(), &ThemeFarben::SymbolWarnung, Standardtext::Warnung},
      {3, Symbole::Fehler(), &ThemeFarben::SymbolFehler, Standardtext::Fehler},
      {4, Symbole::Schild(), &ThemeFarben::SymbolInfo, Standardtext::Schild},
      {5, Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild},
      {7, Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild},
      {255, Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild},
  };
  for (const Fall& f : faelle) {
    const auto s = Aufgabenkarte::Symbol(static_cast<std::uint8_t>(f.art));
    EXPECT_EQ(s.Icon, f.icon) << f.art;
    // Compares the addresses of theme keys, not colour values, so no theme has to be loaded.
    EXPECT_EQ(s.Farbe, f.farbe) << f.art;
    EXPECT_EQ(s.Text, f.text) << f.art;
  }
  Aufgabenkarte k;
  EXPECT_FALSE(k.Focusable());
  EXPECT_FALSE(k.IsTabStop());
}

}  // namespace
}  // namespace varnek::ui
