/*
 * Turns the items of a menu control into a tree of native menu entries that hold copied text and
 * state. Aus starts the walk, and Ebene calls itself for submenus with one shared id counter.
 * Labels pass through Zerlege, which separates the access key from the readable text. Only the
 * stored action reaches back to the live item.
 */
#include "ui/controls/fenster/Menuebau.h"

#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/fenster/Lebenszeichen.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/Zeichenklassen.h"

namespace varnek::ui::Menuebau {

namespace {

// Makes underscores literal for Zerlege: "a_b" becomes "a__b" and comes out as plain "a_b" with no
// access key. Twice the text limit is enough, since a plain character needs at most two here.
std::u16string Verdopple(std::u16string_view text) {
  std::u16string aus;
  aus.reserve(text.size());
  for (const char16_t c : text) {
    if (aus.size() >= 2 * HoechsteTextlaenge) break;
    aus += c;
    if (c == u'_') aus += u'_';
  }
  return aus;
}

std::u16string Kuerze(std::u16string text) {
  if (text.size() > HoechsteTextlaenge) text.resize(HoechsteTextlaenge);
  return text;
}

void Fuelle(NativerMenueeintrag& e, std::u16string_view beschriftung) {
  Zerlegt z = Zerlege(beschriftung);
  e.Text = std::move(z.Markiert);
  e.KlarText = std::move(z.Klar);
  e.HatTaste = z.HatTaste;
  e.Taste = z.Taste;
}

}  // namespace

// "_Datei_neu" gives the marked text "_Dateineu", the plain text "Dateineu" and the key from D:
// only the first valid marker counts, later ones are dropped. The limit applies to the plain text,
// so the marked one can be longer.
Zerlegt Zerlege(std::u16string_view s) {
  Zerlegt z;
  for (std::size_t i = 0; i < s.size() && z.Klar.size() < HoechsteTextlaenge; ++i) {
    const char16_t c = s[i];
    if (c != u'_') {
      z.Markiert += c;
      z.Klar += c;
      continue;
    }
    // An underscore at the very end has nothing to mark and is kept as a literal one.
    if (i + 1 == s.size()) {
      z.Markiert += u"__";
      z.Klar += u'_';
      break;
    }
    const char16_t n = s[++i];
    if (n == u'_') {
      z.Markiert += u"__";
      z.Klar += u'_';
    } else if (!z.HatTaste && (IstBuchstabe(n) || IstDezimalziffer(n))) {
      z.Markiert += u'_';
      z.Markiert += n;
      z.Klar += n;
      z.HatTaste = true;
      z.Taste = MenuItem::Gross(n);
    } else {
      z.Markiert += n;
      z.Klar += n;
    }
  }
  return z;
}

// Ids run depth first: an entry takes its number before its children do. Hidden items use none.
std::vector<NativerMenueeintrag> Ebene(ItemsControl& menue, std::int32_t tiefe, std::int32_t& zaehler) {
  std::vector<NativerMenueeintrag> aus;
  const std::int32_t n = menue.Items().Count();
  for (std::int32_t i = 0; i < n && zaehler <= HoechsteIds; ++i) {
    const Objekt element = menue.Items()[i];
    // Without a generated container the item itself is used if it is an element; otherwise the
    // pointer stays null and the last branch shows its text.
    UIElement* container = menue.Generator().ContainerFromIndex(i);
    if (!container) container = element.Element();
    if (container && container->Visibility() != Visibility::Visible) continue;
    NativerMenueeintrag e;
    e.Id = zaehler++;
    if (dynamic_cast<Separator*>(container)) {
      e.Trenner = true;
      e.Aktiviert = false;
    } else if (auto* eintrag = dynamic_cast<MenuItem*>(container)) {
      const Objekt kopf = eintrag->Header();
      if (const std::u16string* text = kopf.Text())
        Fuelle(e, *text);
      else
        Fuelle(e, kopf.IstNull() ? std::u16string() : Verdopple(kopf.Textform()));
      // At the depth limit the entry remains, but without its children.
      if (tiefe < HoechsteTiefe && eintrag->HasItems()) e.Untereintraege = Ebene(*eintrag, tiefe + 1, zaehler);
      e.Kurztaste = Kuerze(eintrag->InputGestureText());
      e.Aktiviert = eintrag->IsEnabled();
      e.Ankreuzbar = eintrag->IsCheckable();
      e.Markiert = eintrag->IsChecked();
      // The menu may outlive the item, so the token is checked before the raw pointer is touched.
      // Submenu and enabled state are read again because they may have changed since the copy.
      e.Ausfuehren = [eintrag, leben = Lebenszeichen::Von(*eintrag)] {
        if (leben.expired() || eintrag->HasItems() || !eintrag->IsEnabled()) return;
        MenuItem::Betaetige(*eintrag, false);
      };
    } else {
      Fuelle(e, Verdopple(element.IstNull() ? std::u16string() : element.Textform()));
      e.Aktiviert = false;
    }
    aus.push_back(std::move(e));
  }
  return aus;
}

std::shared_ptr<const NativesMenue> Aus(ItemsControl* menue) {
  if (!menue) return NativesMenue::Leeres();
  std::int32_t zaehler = 1;
  return std::make_shared<const NativesMenue>(Ebene(*menue, 1, zaehler));
}

}  // namespace varnek::ui::Menuebau
