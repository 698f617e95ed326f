#pragma once
// Tests only: column headers in the light and the dark Fluent theme, one row per sort state, one
// column per interaction state, the same tree for the headless pictures and the window under
// Wine. Without the states only the disabled columns differ from rest, so that a real pointer
// can put a header into its state.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/DataGridColumnHeader.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui::test {

enum class Kopfspalte : std::uint8_t { Ruhe, Ueber, Gedrueckt, Aus, AusGedrueckt };
inline constexpr int Kopfspalten = 5, Kopfzeilen = 3;
inline constexpr double Kopfbreite = 150, Kopfhoehe = 32;

struct Kopfgalerie {
  std::shared_ptr<StackPanel> Seite;
  // [dark][sort row: none, ascending, descending][column]
  std::array<std::array<std::array<std::shared_ptr<DataGridColumnHeader>, Kopfspalten>, Kopfzeilen>, 2> Koepfe;

  DataGridColumnHeader& Kopf(bool dunkel, int zeile, Kopfspalte s) const {
    return *Koepfe[dunkel ? 1 : 0][static_cast<std::size_t>(zeile)][static_cast<std::size_t>(s)];
  }
};

// Puts a header into a state as the input would, before or after layout.
inline void Stelle(DataGridColumnHeader& k, Kopfspalte s) {
  k.SetValue(UIElement::IsPointerOverKey, s == Kopfspalte::Ueber || s == Kopfspalte::Gedrueckt);
  k.SetValue(ButtonBase::IsPressedPropertyKey, s == Kopfspalte::Gedrueckt || s == Kopfspalte::AusGedrueckt);
  k.SetIsEnabled(s != Kopfspalte::Aus && s != Kopfspalte::AusGedrueckt);
}

inline Kopfgalerie BaueKopfgalerie(const std::shared_ptr<text::Schriftbibliothek>& schriften, bool mitZustaenden) {
  FluentStile::Verbinde();
  TextBlock::AlsTextanzeige();
  Kopfgalerie g;
  g.Seite = FrameworkElement::Neu<StackPanel>();
  if (schriften) g.Seite->SetValue(TextElement::SchriftbibliothekProperty, schriften);
  g.Seite->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  g.Seite->SetValue(TextElement::FontSizeProperty, 14.0);
  const char16_t* texte[Kopfzeilen] = {u"Name", u"Größe", u"Geändert am"};
  const std::optional<ListSortDirection> richtungen[Kopfzeilen] = {std::nullopt, ListSortDirection::Ascending,
                                                                   ListSortDirection::Descending};
  for (bool dunkel : {false, true}) {
    auto block = FrameworkElement::Neu<Border>();
    block->SetTheme(Fluent::Standardtheme(dunkel));
    block->SetBackground(FluentVorlagen::Pinsel(*block, Fluent_Farben::FensterHintergrund));
    block->SetPadding({8, 8, 8, 8});
    auto gitter = FrameworkElement::Neu<Grid>();
    gitter->SetBackground(FluentVorlagen::Pinsel(*block, ThemeFarben::GitterFlaeche));
    for (int s = 0; s < Kopfspalten; ++s)
      gitter->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Pixel(Kopfbreite)));
    for (int z = 0; z < Kopfzeilen; ++z) {
      gitter->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Pixel(Kopfhoehe + 8)));
      for (int s = 0; s < Kopfspalten; ++s) {
        auto zelle = FrameworkElement::Neu<Border>();
        zelle->SetBackground(FluentVorlagen::Pinsel(*block, ThemeFarben::GitterKopf));
        zelle->SetMargin({0, 4, 0, 4});
        Grid::SetRow(zelle.get(), z);
        Grid::SetColumn(zelle.get(), s);
        auto k = FrameworkElement::Neu<DataGridColumnHeader>();
        k->SetContent(texte[z]);
        k->SetPadding({12, 0, 12, 0});
        k->SetValue(DataGridColumnHeader::SortDirectionPropertyKey, richtungen[z]);
        const auto spalte = static_cast<Kopfspalte>(s);
        if (mitZustaenden || spalte == Kopfspalte::Aus || spalte == Kopfspalte::AusGedrueckt) Stelle(*k, spalte);
        zelle->SetChild(k);
        gitter->Children().Add(zelle);
        g.Koepfe[dunkel ? 1 : 0][static_cast<std::size_t>(z)][static_cast<std::size_t>(s)] = k;
      }
    }
    block->SetChild(gitter);
    g.Seite->Children().Add(block);
  }
  return g;
}

// The page's size in its own units.
inline Size Kopfseitengroesse() { return {Kopfspalten * Kopfbreite + 16, 2 * (Kopfzeilen * (Kopfhoehe + 8) + 16)}; }

}  // namespace varnek::ui::test
