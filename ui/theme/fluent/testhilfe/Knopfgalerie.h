/*
 * Supplies the parts of a gallery of button pictures. A table of factories makes the buttons; a
 * stage takes one button into its own headless window, brings it into one state through input
 * records or by disabling it, runs frames on a simulated clock and hands out the pixels; a last
 * function joins such pictures into one sheet. On a stage the order is construct, `Stelle`,
 * `Bild`. A stage is not reset between states, so each cell wants a fresh stage and a fresh
 * button.
 */
#pragma once
// Tests only: every Fluent button kind, made fresh for a gallery cell, and one cell drawn in a
// headless window after scripted pointer and key records put the button into its state.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DropDownButton.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/SplitButton.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/ToggleSplitButton.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui::test {

struct Knopfart {
  const char* Name;
  // Each call makes a new control, so no state is carried from one cell to the next.
  std::function<std::shared_ptr<Control>()> Mache;
};

inline std::vector<Knopfart> Knopfarten() {
  // Takes the pointer with its concrete type and returns it, so that calls can be nested and
  // setters such as `SetStyle` stay within reach.
  auto inhalt = [](auto k, const char16_t* text) {
    k->SetContent(text);
    return k;
  };
  auto umschalter = [](auto k, std::optional<bool> wert, bool drei = false) {
    // Three states are allowed before the value is set, so that `std::nullopt` meets a button that
    // already knows the undetermined state.
    k->SetIsThreeState(drei);
    k->SetIsChecked(wert);
    return k;
  };
  // The entries capture by copy because they outlive this function; a reference to `inhalt` or
  // `umschalter` would dangle after the return.
  return {
      {"Button", [=] { return inhalt(FrameworkElement::Neu<Button>(), u"Weiter"); }},
      {"Akzent",
       [=] {
         auto k = inhalt(FrameworkElement::Neu<Button>(), u"Installieren");
         k->SetStyle(FluentVorlagen::AkzentStil());
         return k;
       }},
      {"RepeatButton", [=] { return inhalt(FrameworkElement::Neu<RepeatButton>(), u"Mehr +"); }},
      {"ToggleButton", [=] { return inhalt(FrameworkElement::Neu<ToggleButton>(), u"Fett"); }},
      {"ToggleButton an", [=] { return umschalter(inhalt(FrameworkElement::Neu<ToggleButton>(), u"Fett"), true); }},
      {"DropDownButton", [=] { return inhalt(FrameworkElement::Neu<DropDownButton>(), u"Optionen"); }},
      {"SplitButton", [=] { return inhalt(FrameworkElement::Neu<SplitButton>(), u"Speichern"); }},
      {"ToggleSplitButton an",
       [=] {
         // Checked directly and not through `umschalter`, which would also call `SetIsThreeState`.
         auto k = inhalt(FrameworkElement::Neu<ToggleSplitButton>(), u"Liste");
         k->SetIsChecked(true);
         return k;
       }},
      {"Leistenknopf",
       [=] {
         auto k = inhalt(FrameworkElement::Neu<Button>(), u"Kopieren");
         k->SetStyle(FluentVorlagen::LeistenknopfStil());
         return k;
       }},
      {"CheckBox", [=] { return inhalt(FrameworkElement::Neu<CheckBox>(), u"Autostart"); }},
      {"CheckBox an", [=] { return umschalter(inhalt(FrameworkElement::Neu<CheckBox>(), u"Autostart"), true); }},
      {"CheckBox unbestimmt",
       [=] { return umschalter(inhalt(FrameworkElement::Neu<CheckBox>(), u"Alle Sprachen"), std::nullopt, true); }},
      {"RadioButton", [=] { return inhalt(FrameworkElement::Neu<RadioButton>(), u"Lokal"); }},
      {"RadioButton an",
       [=] { return umschalter(inhalt(FrameworkElement::Neu<RadioButton>(), u"In der Cloud"), true); }},
      {"HyperlinkButton", [=] { return inhalt(FrameworkElement::Neu<HyperlinkButton>(), u"Mehr erfahren"); }},
      {"ToggleSwitch", [=] { return inhalt(FrameworkElement::Neu<ToggleSwitch>(), u"WLAN"); }},
      {"ToggleSwitch an", [=] { return umschalter(inhalt(FrameworkElement::Neu<ToggleSwitch>(), u"WLAN"), true); }},
  };
}

enum class Spalte : std::uint8_t { Ruhe, Ueber, Gedrueckt, Aus, Fokus };
// The list is kept by hand: a new state needs an entry here as well as a case in
// `Knopfbuehne::Stelle`.
inline constexpr Spalte Spalten[] = {Spalte::Ruhe, Spalte::Ueber, Spalte::Gedrueckt, Spalte::Aus, Spalte::Fokus};

// One button in a headless window of its own, on the window background of the theme.
struct Knopfbuehne {
  // Members are destroyed from the last to the first: the binding goes before the root and the
  // window it joins, and the host goes last. Keep this order when adding members.
  HeadlessHost Host;
  std::shared_ptr<HeadlessFenster> Fenster;
  std::shared_ptr<Border> Wurzel;
  std::shared_ptr<Control> Knopf;
  std::unique_ptr<Fensterbindung> Bindung;
  // Simulated milliseconds, moved on only by `Takte` and stamped on each input record; the wall
  // clock plays no part.
  std::int64_t Zeit = 0;

  Knopfbuehne(std::shared_ptr<Control> knopf, const std::shared_ptr<Theme>& theme,
              const std::shared_ptr<text::Schriftbibliothek>& schriften, int breite, int hoehe)
      : Knopf(std::move(knopf)) {
    // Text content is shown by a text block once the application has said so at start-up.
    TextBlock::AlsTextanzeige();
    FensterOptionen o;
    o.Breite = breite;
    o.Hoehe = hoehe;
    Fenster = Host.ErzeugeHeadlessFenster(o);
    Wurzel = FrameworkElement::Neu<Border>();
    Wurzel->SetTheme(theme);
    Wurzel->SetPadding({10, 10, 10, 10});
    // `Pinsel` is asked with the root itself, so the theme has to be on the root by now.
    Wurzel->SetBackground(FluentVorlagen::Pinsel(*Wurzel, Fluent_Farben::FensterHintergrund));
    // Without a font library the property stays unset, while family and size are set all the same.
    if (schriften) Wurzel->SetValue(TextElement::SchriftbibliothekProperty, schriften);
    Wurzel->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    Wurzel->SetValue(TextElement::FontSizeProperty, 14.0);
    Wurzel->SetChild(Knopf);
    Bindung = std::make_unique<Fensterbindung>(Fenster, Wurzel);
    // Leaves `Zeit` at 32 before any input. `Mitte` reads the laid-out size, so it is of use only
    // once layout has run.
    Takte(2);
  }

  // Frames every 16 ms; true when one was drawn each time.
  int Takte(int n) {
    int bilder = 0;
    for (int i = 0; i < n; ++i) {
      Zeit += 16;
      // Counts the steps that report a picture, so the result lies between 0 and `n`.
      if (Fenster->Takte(std::chrono::milliseconds(Zeit))) ++bilder;
    }
    return bilder;
  }

  Point Mitte() const {
    // Half the size in the button's own coordinates, carried into those of the root: a button of
    // 100 by 32 placed at (10, 10) gives (60, 26).
    const Matrix m = Knopf->LokalZuWurzel();
    return m.Transform({Knopf->Lage().Width / 2, Knopf->Lage().Height / 2});
  }
  // `tasten` are the buttons held after the event, `geaendert` the one that changed: a press has
  // the left button in both, a release only in `geaendert`, a move in neither.
  void Zeiger(EingabeArt art, Point p, ZeigerTasten tasten, ZeigerTasten geaendert) {
    Fenster->Eingabe().Ausloesen(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, tasten, geaendert, ModifierKeys::None, Zeit, 0.5f));
  }
  void Bewege(Point p) { Zeiger(EingabeArt::ZeigerBewegt, p, ZeigerTasten::None, ZeigerTasten::None); }
  void Druecke(Point p) { Zeiger(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Links, ZeigerTasten::Links); }
  void Loslassen(Point p) { Zeiger(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::None, ZeigerTasten::Links); }
  // Press and release carry the same time, with no frame between them.
  void Taste(Key k) {
    Fenster->Eingabe().Ausloesen(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, Zeit, 0));
    Fenster->Eingabe().Ausloesen(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, Zeit, 0));
  }

  void Stelle(Spalte s) {
    switch (s) {
      case Spalte::Ruhe: break;
      case Spalte::Ueber: Bewege(Mitte()); break;
      case Spalte::Gedrueckt:
        // The pointer is moved onto the button before the press, and no release follows, so the
        // button is still held when the picture is taken.
        Bewege(Mitte());
        Druecke(Mitte());
        break;
      case Spalte::Aus: Knopf->SetIsEnabled(false); break;
      case Spalte::Fokus: Taste(Key::Tab); break;
    }
    // 20 frames of 16 ms give transitions 320 ms. The state at rest waits as well, so on a fresh
    // stage each picture is taken at 32 + 320 = 352 ms.
    Takte(20);
  }
  // Needs a drawn frame, since the last surface is dereferenced.
  std::vector<std::uint8_t> Bild() const { return AlsRgba(*Fenster->LetzteFlaeche()); }
};

// Pictures of equal size side by side and in rows, a gap of `luecke` pixels in `grund`.
inline std::vector<std::uint8_t> Zusammensetzen(const std::vector<std::vector<std::vector<std::uint8_t>>>& zeilen,
                                                int breite, int hoehe, int luecke, std::uint8_t grund,
                                                int& gesamtBreite, int& gesamtHoehe) {
  // The first row sets the number of columns, so no later row may be longer; a shorter one leaves
  // its missing cells in `grund`. Each picture must hold `breite * hoehe * 4` bytes.
  const int spalten = zeilen.empty() ? 0 : static_cast<int>(zeilen[0].size());
  // The gap also runs around the outside: three columns of 100 with a gap of 10 give 3 * 110 + 10
  // = 340. Without rows both totals are just `luecke`.
  gesamtBreite = spalten * (breite + luecke) + luecke;
  gesamtHoehe = static_cast<int>(zeilen.size()) * (hoehe + luecke) + luecke;
  // `grund` fills all four bytes of a pixel, alpha included; 255 gives opaque white.
  std::vector<std::uint8_t> bild(static_cast<std::size_t>(gesamtBreite) * static_cast<std::size_t>(gesamtHoehe) * 4,
                                 grund);
  for (std::size_t z = 0; z < zeilen.size(); ++z)
    for (std::size_t s = 0; s < zeilen[z].size(); ++s) {
      // With the same numbers the second column starts at 10 + 110 = 120.
      const std::size_t x0 = luecke + s * static_cast<std::size_t>(breite + luecke);
      const std::size_t y0 = luecke + z * static_cast<std::size_t>(hoehe + luecke);
      // `y` counts pixel rows but `x` counts bytes, hence the bound `breite * 4`; the target
      // offset is worked out in pixels and then multiplied by 4.
      for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite * 4; ++x)
          bild[((y0 + static_cast<std::size_t>(y)) * static_cast<std::size_t>(gesamtBreite) + x0) * 4 +
               static_cast<std::size_t>(x)] =
              zeilen[z][s]
                    [static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) * 4 + static_cast<std::size_t>(x)];
    }
  return bild;
}

}  // namespace varnek::ui::test
