#pragma once
// Tests only: a page of the range controls in the light Fluent theme — a slider with ticks, a
// range slider, a determinate progress bar and one under reduced motion, and two grids split by
// a grid splitter, live and with preview — for the same picture in a headless and a real window.
#include <initializer_list>
#include <memory>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Bewegung.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/controls/more/RangeSlider.h"
#include "ui/controls/more/Slider.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui::test {

struct Reglerseite {
  // Two panels of 100 and the rest beside a splitter 5 wide in a column of its own.
  struct Teilung {
    std::shared_ptr<Grid> Raster = FrameworkElement::Neu<Grid>();
    std::shared_ptr<ColumnDefinition> Links = std::make_shared<ColumnDefinition>(GridLength::Pixel(100));
    std::shared_ptr<GridSplitter> Teiler = FrameworkElement::Neu<GridSplitter>();

    explicit Teilung(bool vorschau) {
      Raster->SetHeight(60);
      Raster->SetMargin({0, 8, 0, 0});
      Raster->ColumnDefinitions().Add(Links);
      Raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));
      Raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
      const Color farben[] = {{255, 0xC8, 0xDC, 0xF0}, {255, 0xF0, 0xDC, 0xC8}};
      for (int i = 0; i < 2; ++i) {
        auto feld = FrameworkElement::Neu<Border>();
        feld->SetBackground(std::make_shared<SolidColorBrush>(farben[i]));
        Grid::SetColumn(feld.get(), i * 2);
        Raster->Children().Add(feld);
      }
      Teiler->SetWidth(5);
      // Stretched in a column of its own: it resizes the columns before and after it.
      Teiler->SetHorizontalAlignment(HorizontalAlignment::Stretch);
      Teiler->SetShowsPreview(vorschau);
      Grid::SetColumn(Teiler.get(), 1);
      Raster->Children().Add(Teiler);
    }
  };

  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Slider> Regler = FrameworkElement::Neu<Slider>();
  std::shared_ptr<RangeSlider> Bereich = FrameworkElement::Neu<RangeSlider>();
  std::shared_ptr<ProgressBar> Anteil = FrameworkElement::Neu<ProgressBar>();
  std::shared_ptr<ProgressBar> Ruhig = FrameworkElement::Neu<ProgressBar>();
  Teilung Live{false};
  Teilung Vorschau{true};

  explicit Reglerseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    RichteSeitenwurzelEin(*Wurzel, schriften);
    auto stapel = FrameworkElement::Neu<StackPanel>();
    Wurzel->SetChild(stapel);
    Regler->SetTickPlacement(TickPlacement::BottomRight);
    Regler->SetValue(3.0);
    Bereich->SetLowerValue(20);
    Bereich->SetUpperValue(70);
    Bereich->SetMargin({0, 12, 0, 0});
    Anteil->SetValue(60.0);
    Anteil->SetMargin({0, 16, 0, 0});
    Bewegung::SetReduziert(Ruhig.get(), true);
    Ruhig->SetIsIndeterminate(true);
    Ruhig->SetMargin({0, 16, 0, 0});
    for (const std::shared_ptr<FrameworkElement>& e : std::initializer_list<std::shared_ptr<FrameworkElement>>{
             Regler, Bereich, Anteil, Ruhig, Live.Raster, Vorschau.Raster}) {
      e->SetWidth(320);
      e->SetHorizontalAlignment(HorizontalAlignment::Left);
      stapel->FuegeHinzu(e);
    }
  }
};

}  // namespace varnek::ui::test
