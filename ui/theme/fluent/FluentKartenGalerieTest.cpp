// The card family drawn by the rasteriser in headless windows, light and dark: expanders in four
// directions and both states (the card template and the default one), a group box, cards at
// each elevation, badges, notification cards of each type, a snackbar, task and message cards
// floating or not under each button-row switch. Expanded states come from scripted presses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/more/Aufgabenkarte.h"
#include "ui/controls/more/Badge.h"
#include "ui/controls/more/Card.h"
#include "ui/controls/more/Expander.h"
#include "ui/controls/more/Meldungskarte.h"
#include "ui/controls/more/NotificationCard.h"
#include "ui/core/OverlayEbene.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;

constexpr int Zellbreite = 360, Zellhoehe = 240;

TextBlock::Textzeiger T(const char16_t* t) { return std::make_shared<const std::u16string>(t); }

struct Zelle {
  Zelle(std::function<std::shared_ptr<Control>()> mache, std::function<void(Knopfbuehne&)> stelle = {},
        const RessourcenSchluessel<bool>* schalter = nullptr)
      : Mache(std::move(mache)), Stelle(std::move(stelle)), Schalter(schalter) {}
  std::function<std::shared_ptr<Control>()> Mache;
  // Scripted input after the first frames; may be empty.
  std::function<void(Knopfbuehne&)> Stelle;
  // A theme switch set before the cell is made.
  const RessourcenSchluessel<bool>* Schalter;
};

std::shared_ptr<Control> Aufklapper(ExpandDirection richtung, bool eigen) {
  auto e = FrameworkElement::Neu<Expander>();
  e->SetHeader(u"Protokoll");
  e->SetContent(u"Dateien werden kopiert …");
  e->SetExpandDirection(richtung);
  if (eigen) e->SetTemplate(nullptr);
  return e;
}

// A press on the header row, as the user opens it.
void KlickeKopf(Knopfbuehne& b) {
  auto kopf = b.Knopf->GetTemplateChild<FrameworkElement>(u"PART_Kopfzeile", true);
  const Point p = kopf->LokalZuWurzel().Transform({kopf->Lage().Width / 2, kopf->Lage().Height / 2});
  b.Bewege(p);
  b.Druecke(p);
  b.Loslassen(p);
  b.Takte(4);
}

std::shared_ptr<Control> Halter(std::shared_ptr<UIElement> inhalt) {
  auto h = FrameworkElement::Neu<ContentControl>();
  h->SetContent(std::move(inhalt));
  return h;
}

std::shared_ptr<Control> Karten() {
  auto reihe = FrameworkElement::Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(10);
  for (int stufe = 0; stufe <= 5; ++stufe) {
    auto karte = FrameworkElement::Neu<Card>();
    karte->SetElevation(stufe);
    karte->SetPadding({8, 8, 8, 8});
    karte->SetContent(std::u16string(1, char16_t(u'0' + stufe)));
    if (stufe == 5) karte->SetHeader(u"K");
    reihe->FuegeHinzu(karte);
  }
  return Halter(reihe);
}

std::shared_ptr<UIElement> Punkt(const char16_t* zahl, Theme& theme) {
  auto rand = FrameworkElement::Neu<Border>();
  rand->SetCornerRadius({9, 9, 9, 9});
  rand->SetMinWidth(18);
  rand->SetHeight(18);
  rand->SetPadding({5, 0, 5, 0});
  std::shared_ptr<const Brush> kritisch;
  theme.Ressourcen().TryGet(&Fluent_Farben::Kritisch, kritisch);
  rand->SetBackground(kritisch);
  auto text = FrameworkElement::Neu<TextBlock>();
  text->SetText(zahl);
  text->SetValue(TextElement::FontSizeProperty, 11.0);
  text->SetValue(TextElement::ForegroundProperty, std::shared_ptr<const Brush>(Fluent::Pinsel(0xFFFFFFFF)));
  text->SetVerticalAlignment(VerticalAlignment::Center);
  rand->SetChild(text);
  return rand;
}

std::shared_ptr<Control> Badges(const std::shared_ptr<Theme>& theme) {
  auto reihe = FrameworkElement::Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(40);
  reihe->SetMargin({0, 20, 0, 0});
  int n = 0;
  for (const char16_t* zahl : {u"3", u"12", u"99+"}) {
    auto knopf = FrameworkElement::Neu<Button>();
    knopf->SetContent(n == 0 ? u"Updates" : n == 1 ? u"Post" : u"Meldungen");
    Badge::SetInhalt(*knopf, Punkt(zahl, *theme));
    reihe->FuegeHinzu(knopf);
    ++n;
  }
  return Halter(reihe);
}

std::shared_ptr<Control> Benachrichtigung(NotificationType art) {
  static const char16_t* const titel[] = {u"Hinweis", u"Fertig", u"Achtung", u"Fehler"};
  auto n = FrameworkElement::Neu<NotificationCard>();
  n->SetNotificationType(art);
  n->SetTitle(T(titel[static_cast<int>(art)]));
  if (art != NotificationType::Success) n->SetMessage(T(u"Die Installation braucht 2,4 GB freien Platz."));
  n->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  return n;
}

std::shared_ptr<Control> Aufgabe(bool schwebend, std::uint8_t band) {
  auto k = FrameworkElement::Neu<Aufgabenkarte>();
  k->SetSchwebend(schwebend);
  k->SetKopfband(band);
  k->SetSymbolart(band ? 4 : 2);
  k->SetUeberschrift(u"Neu starten?");
  k->SetInhaltstext(u"Einige Dateien sind in Gebrauch.");
  k->SetKnoepfe({u"Jetzt", u"Später"});
  k->SetStandardknopf(0);
  k->SetFusszeile(u"Ohne Neustart fehlen Teile.");
  return k;
}

std::shared_ptr<Control> Meldung(bool schwebend, int knoepfe) {
  auto k = FrameworkElement::Neu<Meldungskarte>();
  k->SetSchwebend(schwebend);
  k->SetSymbolart(3);
  k->SetTitel(u"Fehler");
  k->SetInhaltstext(u"Das Paket ist nicht signiert.");
  std::vector<MessageBoxResult> arten{MessageBoxResult::Retry, MessageBoxResult::Cancel};
  if (knoepfe == 3) arten.insert(arten.begin() + 1, MessageBoxResult::Ignore);
  k->SetKnoepfe(arten);
  k->SetStandardknopf(MessageBoxResult::Retry);
  k->SetAbbruchart(MessageBoxResult::Cancel);
  return k;
}

std::vector<std::vector<Zelle>> Zeilen(const std::shared_ptr<Theme>& theme) {
  std::vector<std::vector<Zelle>> z;
  std::vector<Zelle> aufklapper;
  for (bool eigen : {false, true})
    for (ExpandDirection r :
         {ExpandDirection::Down, ExpandDirection::Up, ExpandDirection::Left, ExpandDirection::Right})
      for (bool offen : {false, true})
        if (!eigen || r == ExpandDirection::Down || offen)
          aufklapper.emplace_back([r, eigen] { return Aufklapper(r, eigen); },
                                  offen ? std::function<void(Knopfbuehne&)>(&KlickeKopf) : nullptr);
  z.push_back(std::vector<Zelle>(aufklapper.begin(), aufklapper.begin() + 6));
  z.push_back(std::vector<Zelle>(aufklapper.begin() + 6, aufklapper.end()));
  z.push_back({
      {[] {
        auto g = FrameworkElement::Neu<GroupBox>();
        g->SetHeader(u"Komponenten");
        g->SetContent(u"Programmdateien, Hilfe");
        return g;
      }},
      {&Karten},
      {[theme] { return Badges(theme); }},
      {[] { return Benachrichtigung(NotificationType::Information); }},
      {[] { return Benachrichtigung(NotificationType::Success); }},
      {[] { return Benachrichtigung(NotificationType::Warning); }},
  });
  z.push_back({
      {[] { return Benachrichtigung(NotificationType::Error); }},
      {[] {
        auto s = FrameworkElement::Neu<Snackbar>();
        s->SetMessage(T(u"Einstellungen gespeichert"));
        s->SetActionText(T(u"Rückgängig"));
        return s;
      }},
      {[] { return Aufgabe(false, 0); }},
      {[] { return Aufgabe(true, 7); }},
      {[] { return Meldung(false, 2); }},
      {[] { return Meldung(true, 2); }},
  });
  z.push_back({
      {[] { return Meldung(true, 3); }, nullptr, &ThemeMasse::DialogTextknoepfe},
      {[] { return Meldung(true, 3); }, nullptr, &ThemeMasse::DialogKnoepfeGestapelt},
      {[] { return Meldung(true, 3); }, nullptr, &ThemeMasse::DialogBestaetigenZuletzt},
      {[] { return Meldung(true, 3); }, nullptr, &ThemeMasse::DialogTextMittig},
      {[] { return Aufgabe(true, 9); }, nullptr, &ThemeMasse::DialogTextknoepfe},
      {[] { return Aufgabe(true, 6); }, nullptr, &ThemeMasse::DialogTextMittig},
  });
  return z;
}

TEST(FluentKartenGalerie, KartenBadgesUndMeldungen) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (bool dunkel : {false, true}) {
    std::vector<std::vector<std::vector<std::uint8_t>>> bilder;
    for (const auto& zeile : Zeilen(Fluent::Standardtheme(dunkel))) {
      std::vector<std::vector<std::uint8_t>> reihe;
      for (const Zelle& z : zeile) {
        auto theme = Fluent::Standardtheme(dunkel);
        auto knopf = z.Mache();
        if (z.Schalter) {
          auto eigen = ResourceDictionary::Neu();
          eigen->Setze(z.Schalter, true);
          knopf->SetResources(eigen);
        }
        Knopfbuehne b(knopf, theme, schriften, Zellbreite, Zellhoehe);
        if (z.Stelle) z.Stelle(b);
        b.Takte(4);
        ASSERT_TRUE(b.Fenster->LetzteFlaeche());
        if (auto* e = dynamic_cast<Expander*>(knopf.get())) {
          EXPECT_EQ(e->IsExpanded(), static_cast<bool>(z.Stelle)) << "the press on the header toggled";
        }
        reihe.push_back(b.Bild());
      }
      bilder.push_back(std::move(reihe));
    }
    int w = 0, h = 0;
    const auto bild = test::Zusammensetzen(bilder, Zellbreite, Zellhoehe, 2, 128, w, h);
    basis::test::SchreibePng(basis::test::Ausgabepfad(dunkel ? "karten_dunkel.png" : "karten_hell.png"), bild, w, h);
  }
}

}  // namespace
}  // namespace varnek::ui
