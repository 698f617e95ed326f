#include "installer/wizard/seiten/GruppenSeite.h"

#include <string_view>
#include <utility>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "installer/wahl/Wahlpruefung.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Zeichenwandel.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/core/Anwendung.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

std::string Verbunden(const std::vector<std::string>& ordner) {
  std::string t;
  for (std::size_t i = 0; i < ordner.size(); ++i) {
    if (i > 0) t += "; ";
    t += ordner[i];
  }
  return t;
}

std::vector<std::string> Zerlegt(std::string_view text) {
  std::vector<std::string> ordner;
  while (true) {
    const std::size_t ende = text.find(';');
    const std::string_view stueck = basis::Getrimmt(text.substr(0, ende));
    if (!stueck.empty()) ordner.emplace_back(stueck);
    if (ende == std::string_view::npos) break;
    text.remove_prefix(ende + 1);
  }
  return ordner;
}

std::shared_ptr<ui::TextBox> Box(const std::string& text, double breite) {
  auto b = ui::FrameworkElement::Neu<ui::TextBox>();
  b->SetText(Zeichenwandel::Utf16(text));
  b->SetMinWidth(breite);
  return b;
}

}  // namespace

GruppenSeite::GruppenSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Wie wollen Sie Ihre Fälle ordnen?",
                 "Gruppen ordnen die Fälle (etwa „Steuern“, „Gerichtsfälle“). Ein Eingangsordner einer Gruppe wird "
                 "laufend angesehen: was dort neu liegt, liest Fristwerk in diese Gruppe ein. Mehrere Ordner mit ; "
                 "trennen. Die Vorgabe passt für den Anfang.");
  reihen_ = ui::FrameworkElement::Neu<ui::StackPanel>();
  reihen_->SetSpacing(8);
  p->Children().Add(reihen_);
  p->Children().Add(Bausteine::Knopf("Gruppe hinzufügen", [this] {
    Setze([](const Installationswahl& w) {
      Installationswahl neu = w;
      neu.Gruppen.push_back({});
      return neu;
    });
    Zeilen();
  }));
  auto rolle = ui::FrameworkElement::Neu<ui::ScrollViewer>();
  rolle->SetContent(p);
  SetContent(rolle);
  Zeilen();
}

// Handlers that outlive the page find their count moved on.
GruppenSeite::~GruppenSeite() { ++*bau_; }

std::optional<std::string> GruppenSeite::Fehler() const { return Wahlpruefung::Gruppen(Zustand().Wahl); }

void GruppenSeite::Aendere(std::int32_t i, const std::function<Gruppe(const Gruppe&)>& f) {
  if (!f) throw basis::ArgumentNullFehler("f");
  if (i < 0 || static_cast<std::size_t>(i) >= Zustand().Wahl.Gruppen.size()) throw basis::BereichFehler("i");
  Setze([&](const Installationswahl& w) {
    Installationswahl neu = w;
    neu.Gruppen[static_cast<std::size_t>(i)] = f(w.Gruppen[static_cast<std::size_t>(i)]);
    return neu;
  });
}

void GruppenSeite::Zeilen() {
  frueher_ = std::move(zeilen_);
  zeilen_.clear();
  reihen_->Children().Clear();
  const std::uint64_t bau = ++*bau_;
  const std::shared_ptr<const std::uint64_t> stand = bau_;
  const auto gilt = [stand, bau] { return *stand == bau; };
  const auto& gruppen = Zustand().Wahl.Gruppen;
  for (std::size_t n = 0; n < gruppen.size(); ++n) {
    const auto i = static_cast<std::int32_t>(n);
    auto name = Box(gruppen[n].Name, 180);
    auto ordner = Box(Verbunden(gruppen[n].Ordner), 360);
    const std::weak_ptr<ui::TextBox> nameSchwach = name, ordnerSchwach = ordner;
    name->AddHandler(ui::TextBoxBase::TextChangedEvent,
                     ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu(
                         [this, i, gilt, nameSchwach](ui::UIElement&, ui::RoutedEventArgs&) {
                           const auto box = nameSchwach.lock();
                           if (!box || !gilt()) return;
                           // As typed: the check names the group the way the user sees it.
                           std::string text = Zeichenwandel::Utf8(box->Puffer().Text());
                           Aendere(i, [&](const Gruppe& g) {
                             Gruppe neu = g;
                             neu.Name = std::move(text);
                             return neu;
                           });
                         }));
    ordner->AddHandler(ui::TextBoxBase::TextChangedEvent,
                       ui::RoutedEventHandler<ui::RoutedEventArgs>::Neu(
                           [this, i, gilt, ordnerSchwach](ui::UIElement&, ui::RoutedEventArgs&) {
                             const auto box = ordnerSchwach.lock();
                             if (!box || !gilt()) return;
                             std::vector<std::string> liste = Zerlegt(Zeichenwandel::Utf8(box->Puffer().Text()));
                             Aendere(i, [&](const Gruppe& g) {
                               Gruppe neu = g;
                               neu.Ordner = std::move(liste);
                               return neu;
                             });
                           }));
    WahlZustand* zustand = &Zustand();
    auto waehlen = Bausteine::Knopf("Ordner …", [zustand, gilt, nameSchwach, ordnerSchwach] {
      const auto nameBox = nameSchwach.lock();
      if (!nameBox || !gilt()) return;
      const std::u16string titel = u"Eingangsordner für „" + std::u16string(nameBox->Puffer().Text()) + u"“";
      zustand->OrdnerAsync(titel, {})->Dann([gilt, ordnerSchwach](const WahlZustand::Ordnerergebnis& a) {
        if (a.Stand() == ui::Ausgang::Gescheitert) {
          ui::Anwendung::MeldeAusnahme(a.Fehler());
          return;
        }
        const auto wert = a.Wert();
        const auto box = ordnerSchwach.lock();
        if (!wert || !*wert || !box || !gilt()) return;
        // Through the box, so that its handler splits the text as if typed.
        const std::u16string_view bisher = box->Puffer().Text();
        box->SetText(bisher.empty() ? **wert : std::u16string(bisher) + u"; " + **wert);
      });
    });
    auto entfernen = Bausteine::Knopf("Entfernen", [this, i, gilt] {
      if (!gilt()) return;
      Setze([i](const Installationswahl& w) {
        Installationswahl neu = w;
        neu.Gruppen.erase(neu.Gruppen.begin() + i);
        return neu;
      });
      Zeilen();
    });
    auto reihe = Bausteine::Reihe({name, ordner, waehlen, entfernen});
    reihen_->Children().Add(reihe);
    zeilen_.push_back(std::move(reihe));
  }
}

}  // namespace varnek::fristwerk::installer::wizard
