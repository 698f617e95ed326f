/*
 * Builds one fixed element tree and rasterises it at a requested pixel size. Small factories make
 * the brushes, blocks and ellipses, and the page's constructor hangs them into a root grid of
 * three star columns and two rows. Male then lays that tree out, records it into a drawing list
 * and turns the list into pixels. The tree is kept between calls, so drawing at another size only
 * repeats layout and drawing.
 */
#pragma once
// Tests only: a page of nested stack, dock, uniform-grid and star-grid panels with backgrounds
// and ellipses, the same tree for the picture of the linux build and the window under Wine.
#include <cstdint>
#include <memory>
#include <utility>

#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Ellipse.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/UniformGrid.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::ui::test {

// Hands the bytes on from the top down: 0xFF2B3A55 becomes 0xFF, 0x2B, 0x3A, 0x55.
inline std::shared_ptr<const Brush> Farbe(std::uint32_t argb) {
  return std::make_shared<SolidColorBrush>(
      Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

inline std::shared_ptr<Knoten> Block(double b, double h, std::uint32_t argb) {
  auto k = Fest(b, h);
  auto pinsel = Farbe(argb);
  // The callback is stored in the element it draws, so it captures a raw pointer; a shared one
  // would form a cycle and the element would not be freed. The size is read at drawing time, so
  // the block fills its arranged area and not just b by h.
  k->Malen = [k = k.get(), pinsel](DrawingContext& dc) {
    dc.DrawRectangle(pinsel, nullptr, {0, 0, k->Lage().Width, k->Lage().Height});
  };
  return k;
}

inline std::shared_ptr<Ellipse> Kreis(std::uint32_t fuellung, std::uint32_t strich, double dicke,
                                      Stretch art = Stretch::Fill) {
  auto e = std::make_shared<Ellipse>();
  // Zero stands for no brush here, so the setter is skipped and the ellipse keeps its default.
  if (fuellung) e->SetFill(Farbe(fuellung));
  if (strich) e->SetStroke(Farbe(strich));
  e->SetStrokeThickness(dicke);
  e->SetStretch(art);
  return e;
}

struct Panelseite {
  std::shared_ptr<Grid> Wurzel = std::make_shared<Grid>();
  std::shared_ptr<Ellipse> Ring;

  Panelseite() {
    Grid& g = *Wurzel;
    g.SetBackground(Farbe(0xFFF4F4F6));
    for (double w : {1.0, 2.0, 1.0}) g.ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(w)));
    g.RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Auto()));
    g.RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Star(1)));

    auto kopf = std::make_shared<StackPanel>();
    kopf->SetOrientation(Orientation::Horizontal);
    kopf->SetSpacing(8);
    kopf->SetBackground(Farbe(0xFF2B3A55));
    kopf->SetMargin({0, 0, 0, 8});
    for (int i = 0; i < 6; ++i) {
      // The third byte steps by 0x30: 0xFF3080C0 first, 0xFFF080C0 fifth. For the sixth, 0x30 * 6
      // is 0x120, whose top bit lands on one already set in 0xFF, which leaves 0xFF2080C0.
      auto e = Kreis(0xFF000000u | (0x30u * static_cast<std::uint32_t>(i + 1) << 16) | 0x80C0u, 0xFFFFFFFF, 2);
      e->SetWidth(40);
      e->SetHeight(40);
      kopf->Children().Add(e);
    }
    Grid::SetColumnSpan(kopf.get(), 3);
    g.Children().Add(kopf);

    auto dock = std::make_shared<DockPanel>();
    dock->SetBackground(Farbe(0xFFFFFFFF));
    dock->SetMargin({8, 0, 8, 8});
    // Order matters: a docked child takes its edge from what the earlier ones left, so the top
    // block spans the full width and the bottom one fits between left and right.
    const std::pair<Dock, std::uint32_t> seiten[] = {
        {Dock::Top, 0xFFE07A5F}, {Dock::Left, 0xFF3D405B}, {Dock::Right, 0xFF81B29A}, {Dock::Bottom, 0xFFF2CC8F}};
    for (auto [s, c] : seiten) {
      auto b = Block(24, 24, c);
      DockPanel::SetDock(b.get(), s);
      dock->Children().Add(b);
    }
    dock->Children().Add(Kreis(0xFFB5838D, 0xFF6D6875, 6));
    Grid::SetRow(dock.get(), 1);
    g.Children().Add(dock);

    auto raster = std::make_shared<UniformGrid>();
    raster->SetBackground(Farbe(0xFFE9EEF4));
    raster->SetColumns(3);
    raster->SetMargin({0, 0, 0, 8});
    const Stretch arten[] = {Stretch::Fill, Stretch::Uniform, Stretch::UniformToFill};
    for (int i = 0; i < 8; ++i) {
      // For i = 4 this gives no fill, a stroke of 4 and Uniform; for i = 3 a fill, a stroke of 1
      // and Fill.
      auto e = Kreis(i % 2 ? 0xFF457B9D : 0, 0xFF1D3557, i % 3 == 0 ? 1 : 4, arten[i % 3]);
      e->SetMargin({6, 6, 6, 6});
      raster->Children().Add(e);
    }
    Ring = Kreis(0, 0xFFE63946, 8);
    Ring->SetMargin({6, 6, 6, 6});
    raster->Children().Add(Ring);
    Grid::SetRow(raster.get(), 1);
    Grid::SetColumn(raster.get(), 1);
    g.Children().Add(raster);

    auto liste = std::make_shared<StackPanel>();
    liste->SetSpacing(6);
    liste->SetBackground(Farbe(0xFFFFFFFF));
    liste->SetMargin({8, 0, 8, 8});
    // Heights run 18, 22, 26, 30, 34, and the colour falls from 0xFF6A994E to 0xFF2A994E.
    for (int i = 0; i < 5; ++i)
      liste->Children().Add(Block(10, 18 + 4 * i, 0xFF6A994E - 0x00100000u * static_cast<std::uint32_t>(i)));
    auto weg = Block(10, 30, 0xFFFF0000);
    weg->SetVisibility(Visibility::Collapsed);
    liste->Children().Add(weg);
    Grid::SetRow(liste.get(), 1);
    Grid::SetColumn(liste.get(), 2);
    g.Children().Add(liste);
  }

  PixelFlaeche Male(int breite, int hoehe) {
    // Layout has to precede recording, since the blocks read their arranged size while they draw.
    LayoutManager::Aktualisiere(Wurzel.get(), {double(breite), double(hoehe)});
    PixelFlaeche flaeche(breite, hoehe);
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    dc.Open(liste);
    Wurzel->Zeichne(&dc);
    dc.Close();
    Rasterisierer().Zeichne(*liste, flaeche, 1, flaeche.Gesamt());
    return flaeche;
  }
};

}  // namespace varnek::ui::test
