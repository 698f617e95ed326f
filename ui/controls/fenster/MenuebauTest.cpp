/*
 * Checks how toolkit menus become plain host menu entries, and how windows and tray icons hand
 * those entries out. Menus are built from real items, converted with Menuebau::Aus and read back
 * by text, flags and id; choices go through NativesMenue::Finde and are counted by click handlers.
 * The tray test puts headless services in place of the real notification area. Its service and its
 * list of visible icons belong to the thread, so that test clears both before it ends.
 */
#include "ui/controls/fenster/Menuebau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/fenster/TrayIcon.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Separator.h"
#include "ui/hosts/headless/HeadlessTaskleiste.h"

namespace varnek::ui {
namespace {

// The click handler keeps the bare pointer klicks, so the counter must outlive each choice made
// through the item.
std::shared_ptr<MenuItem> Eintrag(Objekt kopf, int* klicks = nullptr) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(std::move(kopf));
  if (klicks)
    e->AddHandler(MenuItem::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>::Neu([klicks](UIElement&, RoutedEventArgs&) { ++*klicks; }));
  return e;
}

TEST(Menuebau, ZerlegeBeschriftungen) {
  // A taste of 0 stands for no access key; the loop derives the expected HatTaste from it.
  struct Fall {
    std::u16string ein, markiert, klar;
    char16_t taste;
  };
  // The key is expected in upper case, also beyond ASCII (ü gives Ü). In "_1 und _2" only the
  // first mark counts and the second vanishes. A trailing underscore is literal and therefore
  // comes out doubled in the marked text. Before "-", which is neither letter nor digit, the mark
  // is dropped.
  const std::vector<Fall> faelle = {
      {u"_Datei", u"_Datei", u"Datei", u'D'},
      {u"A__B", u"A__B", u"A_B", 0},
      {u"_1 und _2", u"_1 und 2", u"1 und 2", u'1'},
      {u"_über", u"_über", u"über", u'Ü'},
      {u"Ende_", u"Ende__", u"Ende_", 0},
      {u"_-x", u"-x", u"-x", 0},
      {u"", u"", u"", 0},
  };
  for (const Fall& f : faelle) {
    const Menuebau::Zerlegt z = Menuebau::Zerlege(f.ein);
    EXPECT_EQ(z.Markiert, f.markiert) << std::string(f.ein.begin(), f.ein.end());
    EXPECT_EQ(z.Klar, f.klar);
    EXPECT_EQ(z.HatTaste, f.taste != 0);
    EXPECT_EQ(z.Taste, f.taste);
  }
  // Long, hostile labels stop at 256 characters of plain text.
  const std::u16string grenzfaelle[] = {std::u16string(1 << 20, u'x'), std::u16string(1 << 20, u'_'),
                                        std::u16string(1 << 19, u'\xD800') + u"_a"};
  // The second label holds 1048576 underscores, that is 524288 literal ones, and is still cut to
  // 256. The third consists of unpaired surrogates, which must neither stop the conversion nor
  // change the count.
  for (const auto& text : grenzfaelle) EXPECT_EQ(Menuebau::Zerlege(text).Klar.size(), 256u);
}

TEST(Menuebau, AusEinemKontextmenue) {
  int klicks = 0, grau = 0;
  auto menue = FrameworkElement::Neu<ContextMenu>();
  auto datei = Eintrag(Objekt(u"_Datei"), &klicks);
  datei->SetInputGestureText(u"Strg+D");
  datei->SetIsCheckable(true);
  datei->SetIsChecked(true);
  auto weg = Eintrag(Objekt(u"_Weg"));
  // Collapsed items are left out, so six top-level items give five entries.
  weg->SetVisibility(Visibility::Collapsed);
  auto zahl = Eintrag(Objekt(3.5));
  auto mehr = Eintrag(Objekt(u"_Mehr"));
  auto unter = Eintrag(Objekt(u"_Unten"), &klicks);
  auto gesperrt = Eintrag(Objekt(u"_Grau"), &grau);
  gesperrt->SetIsEnabled(false);
  mehr->Items().Add(Objekt(unter));
  mehr->Items().Add(Objekt(gesperrt));
  menue->Items().Add(Objekt(datei));
  menue->Items().Add(Objekt(weg));
  menue->Items().Add(Objekt(FrameworkElement::Neu<Separator>()));
  menue->Items().Add(Objekt(zahl));
  menue->Items().Add(Objekt(u"roh_text"));
  menue->Items().Add(Objekt(mehr));

  const auto nativ = Menuebau::Aus(menue.get());
  const auto& e = nativ->Eintraege();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].Id, 1);
  EXPECT_EQ(e[0].Text, u"_Datei");
  EXPECT_EQ(e[0].KlarText, u"Datei");
  EXPECT_EQ(e[0].Kurztaste, u"Strg+D");
  EXPECT_TRUE(e[0].Ankreuzbar && e[0].Markiert && e[0].HatTaste && e[0].Aktiviert);
  // The collapsed item uses no id.
  EXPECT_TRUE(e[1].Trenner);
  // Ids run depth first from 1, and separators take one too: Datei 1, separator 2, 3.5 gets 3,
  // roh_text 4, Mehr 5, then its children 6 and 7.
  EXPECT_EQ(e[1].Id, 2);
  // A header that is no text shows its text form literally.
  EXPECT_EQ(e[2].KlarText, u"3.5");
  // Plain text in the list is no menu item: its underscore is doubled to stay literal, and the
  // entry is neither enabled nor given a key.
  EXPECT_EQ(e[3].Text, u"roh__text");
  EXPECT_EQ(e[3].KlarText, u"roh_text");
  EXPECT_FALSE(e[3].HatTaste || e[3].Aktiviert);
  EXPECT_EQ(e[4].Id, 5);
  ASSERT_EQ(e[4].Untereintraege.size(), 2u);
  EXPECT_EQ(e[4].Untereintraege[0].Id, 6);
  EXPECT_EQ(e[4].Untereintraege[1].Id, 7);

  // A choice runs the item; entries with children, disabled items and unknown ids do nothing.
  NativesMenue::Finde(nativ.get(), 1)->Waehle();
  NativesMenue::Finde(nativ.get(), 6)->Waehle();
  NativesMenue::Finde(nativ.get(), 5)->Waehle();
  NativesMenue::Finde(nativ.get(), 7)->Waehle();
  EXPECT_EQ(NativesMenue::Finde(nativ.get(), 99), nullptr);
  // Only ids 1 and 6 have counted; 5 has children and 7 is disabled.
  EXPECT_EQ(klicks, 2);
  EXPECT_EQ(grau, 0);
  // The entry holds its item weakly: a dead item does nothing.
  datei.reset();
  // The local pointer and the list held the item. The converted menu still has entry 1, but
  // choosing it no longer reaches anything.
  menue->Items().RemoveAt(0);
  NativesMenue::Finde(nativ.get(), 1)->Waehle();
  EXPECT_EQ(klicks, 2);

  // Compares pointers: no menu gives the one shared empty list, not a new one.
  EXPECT_EQ(Menuebau::Aus(nullptr), NativesMenue::Leeres());
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([] { NativesMenue::Finde(nullptr, 1); }),
            basis::ArgumentNullFehler("eintraege").what());
}

TEST(Menuebau, TiefeUndIdGrenzen) {
  auto wurzel = FrameworkElement::Neu<ContextMenu>();
  ItemsControl* ebene = wurzel.get();
  std::vector<std::shared_ptr<MenuItem>> kette;
  // Forty nested items, each the only child of the one before, go past the depth limit of 32.
  for (int i = 0; i < 40; ++i) {
    kette.push_back(Eintrag(Objekt(u"Stufe")));
    ebene->Items().Add(Objekt(kette.back()));
    ebene = kette.back().get();
  }
  const auto nativ = Menuebau::Aus(wurzel.get());
  int tiefe = 0;
  // Counts the non-empty levels by following the first entry down; the entry on level 32 has an
  // empty child list.
  for (const auto* e = &nativ->Eintraege(); !e->empty(); e = &(*e)[0].Untereintraege) ++tiefe;
  EXPECT_EQ(tiefe, 32);

  auto breit = FrameworkElement::Neu<ContextMenu>();
  // With 5000 items the ids run out at 4096, and the remaining 904 items get no entry.
  for (int i = 0; i < 5000; ++i) breit->Items().Add(Objekt(u"x"));
  const auto viele = Menuebau::Aus(breit.get());
  EXPECT_EQ(viele->Eintraege().size(), 4096u);
  EXPECT_EQ(viele->Eintraege().back().Id, 4096);
}

TEST(Window, SystemmenueeintraegeFuerDenHost) {
  test::Hostfenster f;
  EXPECT_EQ(f.Fenster->NativesSystemmenue(), NativesMenue::Leeres());
  int klicks = 0;
  f.Fenster->SystemMenuItems()->Add(Objekt(Eintrag(Objekt(u"_Info"), &klicks)));
  const auto nativ = f.Fenster->NativesSystemmenue();
  ASSERT_EQ(nativ->Eintraege().size(), 1u);
  EXPECT_EQ(nativ->Eintraege()[0].KlarText, u"Info");
  NativesMenue::Finde(nativ.get(), nativ->Eintraege()[0].Id)->Waehle();
  EXPECT_EQ(klicks, 1);
  const NativerMenueeintrag& trenner = NativerMenueeintrag::GemeinsamerTrenner();
  EXPECT_TRUE(trenner.Trenner);
  // The shared separator carries id 0, unlike a converted one, which takes a number from the
  // counter.
  EXPECT_EQ(trenner.Id, 0);
  EXPECT_EQ(&trenner, &NativerMenueeintrag::GemeinsamerTrenner());
}

TEST(TrayIcon, DienstwechselNimmtSichtbareMit) {
  HeadlessTaskleiste alt, neu;
  TrayIcon::SetzeDienst(&alt);
  auto eins = TrayIcon::Neu(), zwei = TrayIcon::Neu(), unsichtbar = TrayIcon::Neu();
  eins->SetzeTooltip(u"Einrichtung");
  eins->SetzeSichtbar(true);
  zwei->SetzeSichtbar(true);
  // Showing an icon that is already visible must not register it twice, hence two symbols and not
  // three.
  zwei->SetzeSichtbar(true);
  EXPECT_EQ(alt.Symbole().size(), 2u);
  EXPECT_EQ(TrayIcon::Sichtbare().size(), 2u);

  TrayIcon::SetzeDienst(&neu);
  EXPECT_TRUE(alt.Symbole().empty());
  EXPECT_EQ(alt.EntferneAufrufe(), 2);
  EXPECT_EQ(neu.Symbole().size(), 2u);
  EXPECT_EQ(neu.ZeigeAufrufe(), 2);
  // The same service again moves none.
  TrayIcon::SetzeDienst(&neu);
  EXPECT_EQ(neu.ZeigeAufrufe(), 2);
  EXPECT_EQ(neu.EntferneAufrufe(), 0);

  zwei->SetzeSichtbar(false);
  EXPECT_EQ(neu.Symbole().size(), 1u);
  EXPECT_EQ(TrayIcon::Sichtbare().size(), 1u);
  // Without a service the symbol disappears from the old one, yet the icon still counts as visible
  // until it is hidden itself. This also detaches the thread from the two local services before
  // they are destroyed.
  TrayIcon::SetzeDienst(nullptr);
  EXPECT_TRUE(neu.Symbole().empty());
  EXPECT_EQ(TrayIcon::Sichtbare().size(), 1u);
  eins->SetzeSichtbar(false);
  EXPECT_TRUE(TrayIcon::Sichtbare().empty());

  // The menu goes out converted.
  auto menue = FrameworkElement::Neu<ContextMenu>();
  menue->Items().Add(Objekt(Eintrag(Objekt(u"_Beenden"))));
  eins->SetzeMenue(menue);
  EXPECT_EQ(eins->Kontextmenue()->Eintraege().at(0).KlarText, u"Beenden");
  EXPECT_EQ(unsichtbar->Kontextmenue(), NativesMenue::Leeres());
}

}  // namespace
}  // namespace varnek::ui
