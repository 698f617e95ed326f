#pragma once
// Parts side by side at the bottom of a window; when they do not fit, the parts are squeezed
// from the left: the first keep their width while room is left, the rest get what remains.
#include <memory>
#include <vector>

#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/theme/ImpliziteRessourcen.h"

namespace varnek::ui {

class StatusBar : public ItemsControl {
public:
  VARNEK_TYP(StatusBar, ItemsControl)

  // The style the theme gives separators inside a status bar.
  static const ImpliziteRessourcen::StilSchluessel SeparatorStyleKey;

  StatusBar();

  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
  static const std::shared_ptr<ItemsPanelTemplate>& Panelvorlage();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  // Separators take the theme's style under SeparatorStyleKey, below a style of their own.
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void ClearContainerForItemOverride(UIElement& container, const Objekt& element) override;
};

class StatusBarPanel : public Panel {
public:
  VARNEK_TYP(StatusBarPanel, Panel)

  static void Kuerze(UIElement& element, double breite, double hoehe) { element.Measure({breite, hoehe}); }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  // A part's size at unlimited width, kept while it stays squeezed and its measure valid: a
  // squeezed part would otherwise be measured twice in every pass, even at an unchanged width.
  struct Naturmass {
    const UIElement* Teil = nullptr;
    double Hoehe = 0;
    Size Groesse;
    bool Gekuerzt = false;
  };
  std::vector<Naturmass> natur_;
};

}  // namespace varnek::ui
