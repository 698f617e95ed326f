/*
 * Turns the rows of the design tables into dictionary entries for one theme. TrageFamilien bundles
 * the theme's settings into a Lage and walks the families; Zelle chooses the colour cell that
 * applies, Schreibe carries it out, and measures go through SchreibeMasse. Many cells copy a brush
 * from another key of the same dictionary, so the order of families and rows decides what they
 * find. The base colours, above all the primary text brush, must be stored before TrageFamilien
 * runs. The change marks come last because they copy colours that the families may have written.
 */
#include "ui/theme/Gestalt.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "basis/Textform.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/FluentRegistrierung.h"
#include "ui/theme/GestaltTabellen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

namespace {

using namespace gestalt;

// What one filling pass knows.
struct Lage {
  // Read as well as written: copying cells look up their source here in the middle of the pass.
  ResourceDictionary& W;
  std::uint8_t Profil;
  bool Dunkel;
  bool Kanten;
  // Null without a palette; otherwise it points into the caller's optional, so a Lage must not
  // outlive that.
  const Gestaltfarben* Palette;
};

Color FarbeAus(std::uint32_t argb) {
  return Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
               static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
}

std::shared_ptr<const Brush> Hole(const ResourceDictionary& w, const Pinsel& schluessel) {
  std::shared_ptr<const Brush> pinsel;
  w.TryGet(&schluessel, pinsel);
  return pinsel;
}

std::shared_ptr<const SolidColorBrush> Neu(Color farbe) { return std::make_shared<const SolidColorBrush>(farbe); }

// Profile 0 and those from 8 up have no column and take Ohne, as does a column left at Erbt.
const Farbwert& OhnePalette(const Farbreihe& r, std::uint8_t profil) {
  const Farbwert* eigen = nullptr;
  switch (profil) {
    case 1: eigen = &r.P1; break;
    case 2: eigen = &r.P2; break;
    case 3: eigen = &r.P3; break;
    case 4: eigen = &r.P4; break;
    case 5: eigen = &r.P5; break;
    case 6: eigen = &r.P6; break;
    case 7: eigen = &r.P7; break;
    default: break;
  }
  return eigen && eigen->Art != Quelle::Erbt ? *eigen : r.Ohne;
}

// WieOhne falls back to the profile's own column, not straight to Ohne.
// TextBoxBase_Farben::Auswahl under profile 1 shows the chain: MitP1 is not given, Mit is WieOhne,
// P1 is Nicht, so the key stays untouched even with a palette.
const Farbwert& Zelle(const Farbreihe& r, const Lage& l) {
  if (l.Palette) {
    const Farbwert& mit = l.Profil == 1 && r.MitP1.Art != Quelle::Erbt ? r.MitP1 : r.Mit;
    if (mit.Art != Quelle::WieOhne && mit.Art != Quelle::Erbt) return mit;
  }
  return OhnePalette(r, l.Profil);
}

void Schreibe(const Lage& l, const Pinsel& ziel, const Farbwert& w) {
  switch (w.Art) {
    case Quelle::Erbt:
    case Quelle::WieOhne:
    case Quelle::Nicht: return;
    case Quelle::Null: l.W.Setze(&ziel, nullptr); return;
    case Quelle::Konstante: l.W.Setze(&ziel, Gestalt::Pinsel(l.Dunkel ? w.Dunkel : w.Hell)); return;
    // Unlike KopieFalls, this writes a null when the source holds no brush, replacing whatever the
    // target held.
    case Quelle::Kopie: l.W.Setze(&ziel, Hole(l.W, *w.Von)); return;
    case Quelle::KopieFalls:
      if (auto pinsel = Hole(l.W, *w.Von)) l.W.Setze(&ziel, pinsel);
      return;
    case Quelle::KopieSonst: {
      auto pinsel = Hole(l.W, *w.Von);
      l.W.Setze(&ziel, pinsel ? pinsel : Gestalt::Pinsel(l.Dunkel ? w.Dunkel : w.Hell));
      return;
    }
    // A source that is missing or not a solid colour yields null here, and that null is stored.
    case Quelle::Anteil: l.W.Setze(&ziel, Gestalt::Akzentanteil(Hole(l.W, *w.Von), w.Alpha)); return;
    // Palette cells belong in the Mit columns only: Zelle reads those just when l.Palette is set,
    // while one in Ohne or P1 to P7 would dereference null here.
    case Quelle::Palette: l.W.Setze(&ziel, Neu(l.Palette->Farben[w.Eintrag])); return;
    case Quelle::PaletteAnteil: {
      Color c = l.Palette->Farben[w.Eintrag];
      c.A = w.Alpha;
      l.W.Setze(&ziel, Neu(c));
      return;
    }
    // With edges switched on, the primary text brush replaces the source named in the row.
    case Quelle::Kante: l.W.Setze(&ziel, Hole(l.W, l.Kanten ? Fluent_Farben::TextPrimaer : *w.Von)); return;
  }
}

void SchreibeFarben(const Lage& l, std::span<const Farbreihe> reihen) {
  for (const Farbreihe& r : reihen) Schreibe(l, *r.Schluessel, Zelle(r, l));
}

void SchreibeMasse(ResourceDictionary& w, std::uint8_t profil, std::span<const Massreihe> reihen) {
  const std::uint8_t spalte = Gestalt::Spalte(profil);
  for (const Massreihe& r : reihen) {
    const Masswert& m = r.Spalten[spalte];
    std::visit(
        [&](const auto* schluessel) {
          using S = std::remove_cvref_t<decltype(*schluessel)>;
          const auto& v = m.W;
          if constexpr (std::is_same_v<S, themeschluessel::Zahl>) {
            double wert = v[0];
            // The row's own number is only the fallback. BereichsreglerGriffGroesse finds the
            // GriffGroesse of 20 that the Eingabe family stored earlier, so a change there carries
            // over.
            if (m.Von) {
              double gefunden = 0;
              if (w.TryGet(m.Von, gefunden)) wert = gefunden;
            }
            w.Setze(schluessel, wert);
          } else if constexpr (std::is_same_v<S, themeschluessel::Ganzzahl>) {
            w.Setze(schluessel, static_cast<std::int32_t>(v[0]));
          } else if constexpr (std::is_same_v<S, themeschluessel::Schalter>) {
            w.Setze(schluessel, v[0] != 0);
          } else if constexpr (std::is_same_v<S, themeschluessel::Dicke>) {
            w.Setze(schluessel, Thickness{v[0], v[1], v[2], v[3]});
          } else if constexpr (std::is_same_v<S, themeschluessel::Ecken>) {
            w.Setze(schluessel, CornerRadius{v[0], v[1], v[2], v[3]});
          } else if constexpr (std::is_same_v<S, themeschluessel::Form>) {
            w.Setze(schluessel, v[0] == 0 ? Gestalt::Kalendersymbol() : Gestalt::Uhrsymbol());
          } else {
            // Brushes and texts are no measures; the tables hold none.
            static_assert(std::is_same_v<S, themeschluessel::Pinsel> || std::is_same_v<S, themeschluessel::Text>);
          }
        },
        r.Schluessel);
  }
}

// The dark code colours go with a light primary text, whatever the theme's dark flag says.
bool HelleSchrift(const ResourceDictionary& w) {
  const auto text = Hole(w, Fluent_Farben::TextPrimaer);
  const auto* voll = dynamic_cast<const SolidColorBrush*>(text.get());
  // Without a solid text brush there is no brightness to judge, and the light code colours are
  // used.
  if (!voll) return false;
  const Color c = voll->Color();
  // Weighted brightness from 0 to 255 with alpha left out: white gives 255 and counts as light,
  // black gives 0.
  return 0.2126 * c.R + 0.7152 * c.G + 0.0722 * c.B > 128;
}

// The code palettes have six rows but Spalte reaches 6, so profiles 6 and 7 (columns 5 and 6)
// share row 5.
std::uint8_t Codezeile(std::uint8_t profil) { return std::min<std::uint8_t>(Gestalt::Spalte(profil), 5); }

void TrageCodeGrund(const Lage& l) {
  const auto& schluessel = CodeGrundschluessel();
  if (l.Palette) {
    for (std::size_t i = 0; i < schluessel.size(); ++i)
      l.W.Setze(schluessel[i], Neu(l.Palette->Farben[CodeGrundPalette()[i]]));
    l.W.Setze(&ThemeFarben::CodeBezeichner, Neu(l.Palette->Farben[1]));
    return;
  }
  const bool dunkel = HelleSchrift(l.W);
  const auto& zeile = Codepaletten()[Codezeile(l.Profil)];
  for (std::size_t i = 0; i < schluessel.size(); ++i)
    l.W.Setze(schluessel[i], Gestalt::Pinsel(dunkel ? zeile[i].Dunkel : zeile[i].Hell));
  // Shares the text brush object itself; without one the key keeps what it held.
  if (auto text = Hole(l.W, Fluent_Farben::TextPrimaer)) l.W.Setze(&ThemeFarben::CodeBezeichner, text);
}

void TrageSemantisch(const Lage& l) {
  const auto& schluessel = CodeSemantischSchluessel();
  if (l.Palette) {
    for (const Pinsel* s : schluessel) l.W.Setze(s, Neu(l.Palette->Farben[1]));
    return;
  }
  const bool dunkel = HelleSchrift(l.W);
  const std::uint8_t r = Codezeile(l.Profil);
  if (r == 0) {
    for (std::size_t i = 0; i < schluessel.size(); ++i) {
      const Codefarbe& c = CodeSemantischStandard()[i];
      l.W.Setze(schluessel[i], Gestalt::Pinsel(dunkel ? c.Dunkel : c.Hell));
    }
    return;
  }
  const auto text = Hole(l.W, Fluent_Farben::TextPrimaer);
  const bool textVoll = dynamic_cast<const SolidColorBrush*>(text.get()) != nullptr;
  const auto& zeile = Codepaletten()[r];
  for (std::size_t i = 0; i < schluessel.size(); ++i) {
    const std::int8_t m = CodeSemantischKarte()[i];
    if (m == -1 && textVoll) {
      l.W.Setze(schluessel[i], text);
    } else {
      // A -1 arrives here when the primary text is no solid colour; max turns it into 0, the
      // keyword colour, and keeps the index from going negative.
      const Codefarbe& c = zeile[static_cast<std::size_t>(std::max<std::int8_t>(m, 0))];
      l.W.Setze(schluessel[i], Gestalt::Pinsel(dunkel ? c.Dunkel : c.Hell));
    }
  }
}

}  // namespace

std::string Gestaltfarben::Text() const { return basis::Textform("Gestaltfarben").Feld("Farben", Farben).Ende(); }

std::uint8_t Gestalt::Spalte(std::uint8_t profil) noexcept {
  return profil >= 2 && profil <= 7 ? static_cast<std::uint8_t>(profil - 1) : 0;
}

std::shared_ptr<const SolidColorBrush> Gestalt::Pinsel(std::uint32_t argb) { return Neu(FarbeAus(argb)); }

std::shared_ptr<const SolidColorBrush> Gestalt::Akzentanteil(const std::shared_ptr<const Brush>& pinsel,
                                                             std::uint8_t alpha) {
  const auto* voll = dynamic_cast<const SolidColorBrush*>(pinsel.get());
  if (!voll) return nullptr;
  Color c = voll->Color();
  c.A = alpha;
  return Neu(c);
}

// 0x11223344 becomes 0x44332211; a second call restores it.
std::uint32_t Gestalt::Argb(std::uint32_t wert) noexcept {
  return (wert >> 24) | ((wert >> 8) & 0x0000FF00u) | ((wert << 8) & 0x00FF0000u) | (wert << 24);
}

const std::shared_ptr<const PathGeometry>& Gestalt::Kalendersymbol() {
  // A sheet with a header band, two binder tabs above it and five day squares.
  static const std::shared_ptr<const PathGeometry> symbol = PathGeometry::Parse(
      u"M1.5 3H14.5V14.5H1.5Z M3 6.5V13H13V6.5Z M4 1.5H5.5V4.5H4Z M10.5 1.5H12V4.5H10.5Z "
      u"M4 8H5.5V9.5H4Z M7.25 8H8.75V9.5H7.25Z M10.5 8H12V9.5H10.5Z M4 10.5H5.5V12H4Z M7.25 10.5H8.75V12H7.25Z");
  return symbol;
}

const std::shared_ptr<const PathGeometry>& Gestalt::Uhrsymbol() {
  static const std::shared_ptr<const PathGeometry> symbol = PathGeometry::Parse(
      u"M8 1.5A6.5 6.5 0 1 1 7.99 1.5Z M8 2.75A5.25 5.25 0 1 0 8.01 2.75Z M7.4 4H8.6V7.7L11.1 9.6L10.4 10.6L7.4 8.3Z");
  return symbol;
}

void Gestalt::TrageMasse(ResourceDictionary& woerterbuch, std::uint8_t profil) {
  SchreibeMasse(woerterbuch, profil, AllgemeineMasse());
}

void Gestalt::TrageFamilien(Theme& theme, const std::optional<Gestaltfarben>& palette) {
  const Lage l{theme.Ressourcen(), theme.Gestaltart, theme.Dunkel, theme.KantenInTextfarbe,
               palette ? &*palette : nullptr};
  for (const Familie& f : Familien()) {
    if (f.FarbenZuerst) SchreibeFarben(l, f.Farben);
    SchreibeMasse(l.W, l.Profil, f.Masse);
    // Profiles other than 1 register the text-input styles before the input colours.
    if (l.Profil != 1 && std::string_view(f.Name) == "Eingabe") FluentRegistrierung::TrageEingabe(theme);
    if (!f.FarbenZuerst) SchreibeFarben(l, f.Farben);
    // Runs after the family's colours, or its own row would overwrite the edge. Later families
    // copy the replaced brush: TeilerFlaeche without a palette then takes the text colour from
    // Trennlinie.
    if (f.KanteAmEnde && l.Kanten) l.W.Setze(f.KanteAmEnde, Hole(l.W, Fluent_Farben::TextPrimaer));
  }
  TrageCodeGrund(l);
  TrageSemantisch(l);
  SchreibeFarben(l, Diagramm());
  l.W.Setze(&ThemeFarben::AssistentKreise, l.Profil == 5);
  // Keys that already hold a brush are kept, so a theme can store its own change marks beforehand.
  for (const Farbreihe& r : Aenderungen())
    if (!Hole(l.W, *r.Schluessel)) Schreibe(l, *r.Schluessel, Zelle(r, l));
}

}  // namespace varnek::ui
