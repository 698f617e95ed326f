#include "ui/controls/more/Textmenue.h"

#include <algorithm>
#include <exception>

#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {
std::u16string Text(Standardtext t) { return std::u16string(Standardtexte::Text(t)); }
}  // namespace

ITextmenueZiel::ITextmenueZiel() { ContextMenuService::Anmelden(); }

Textmenue::Textmenue(ITextmenueZiel& ziel) : ziel_(&ziel), menue_(FrameworkElement::Neu<ContextMenu>()) {
  abo_ = menue_->Opened().Abonniere([this](ContextMenu&) { Baue(); });
}

Textmenue& Textmenue::Von(ITextmenueZiel& ziel) {
  if (!ziel.textmenue_) ziel.textmenue_ = std::make_shared<Textmenue>(ziel);
  return *ziel.textmenue_;
}

std::u16string Textmenue::OhneZugriffstaste(const std::u16string& text) {
  std::u16string kopf;
  kopf.reserve(text.size());
  for (char16_t c : text) {
    kopf.push_back(c);
    if (c == u'_') kopf.push_back(c);
  }
  return kopf;
}

std::shared_ptr<MenuItem> Textmenue::Eintrag(const std::u16string& kopf, bool aktiv, std::function<void()> aktion) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->VarnekObject::SetValue(HeaderedItemsControl::HeaderProperty, Objekt(kopf), Vorrang::Lokal);
  e->VarnekObject::SetValue(UIElement::IsEnabledProperty, aktiv, Vorrang::Lokal);
  if (aktion)
    e->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                            [aktion = std::move(aktion)](UIElement&, RoutedEventArgs&) { aktion(); }));
  return e;
}

void Textmenue::Baue() {
  ItemCollection& items = menue_->Items();
  items.Clear();
  ITextmenueZiel& ziel = *ziel_;
  FehlerAmCaretErgebnis fehler;
  try {
    fehler = ziel.FehlerAmCaret();
  } catch (...) {
    // A failing checker costs the spelling entries, not the clipboard ones.
    Anwendung::MeldeAusnahme(std::current_exception());
  }
  if (fehler.Gefunden)
    if (const std::shared_ptr<text::IRechtschreibpruefer> pruefer = ziel.Rechtschreibpruefer()) {
      const text::Rechtschreibfehler f{fehler.Wort, fehler.Anfang, fehler.Laenge};
      std::vector<std::u16string> vorschlaege;
      try {
        vorschlaege = pruefer->Vorschlaege(fehler.Wort);
      } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
      }
      const std::size_t n = std::min(vorschlaege.size(), HoechsteVorschlaege);
      for (std::size_t i = 0; i < n; ++i) {
        const std::u16string ersatz = vorschlaege[i];
        items.Add(Objekt(
            Eintrag(OhneZugriffstaste(ersatz), true, [&ziel, f, ersatz] { ziel.CorrectSpellingError(f, &ersatz); })));
      }
      if (n == 0) items.Add(Objekt(Eintrag(Text(Standardtext::KeineVorschlaege), false, nullptr)));
      items.Add(Objekt(FrameworkElement::Neu<Separator>()));
      items.Add(Objekt(Eintrag(Text(Standardtext::AlleIgnorieren), true, [&ziel, pruefer, wort = fehler.Wort] {
        pruefer->IgnoriereUeberall(wort);
        ziel.RechtschreibungNeu();
      })));
      items.Add(Objekt(Eintrag(Text(Standardtext::ZumWoerterbuch), true, [&ziel, pruefer, wort = fehler.Wort] {
        pruefer->NimmAuf(wort);
        ziel.RechtschreibungNeu();
      })));
      items.Add(Objekt(FrameworkElement::Neu<Separator>()));
    }
  items.Add(Objekt(Eintrag(Text(Standardtext::Ausschneiden), ziel.KannAusschneiden(), [&ziel] { ziel.Cut(); })));
  items.Add(Objekt(Eintrag(Text(Standardtext::Kopieren), ziel.KannKopieren(), [&ziel] { ziel.Copy(); })));
  items.Add(Objekt(Eintrag(Text(Standardtext::Einfuegen), ziel.KannEinfuegen(), [&ziel] { ziel.Paste(); })));
  items.Add(Objekt(FrameworkElement::Neu<Separator>()));
  items.Add(Objekt(Eintrag(Text(Standardtext::AllesAuswaehlen), true, [&ziel] { ziel.SelectAll(); })));
}

}  // namespace varnek::ui
