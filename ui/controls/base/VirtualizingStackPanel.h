#pragma once
// The items host of list-like controls: a vertical stack that realises containers only for the
// rows in view plus a buffer and scrolls itself. Row heights are learned as rows come into
// view; the rest are estimated (Zeilenhoehen).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/controls/base/VirtualizingPanel.h"
#include "ui/controls/base/Zeilenhoehen.h"
#include "ui/core/IVerschiebendeKinder.h"

namespace varnek::ui {

class VirtualizingStackPanel : public VirtualizingPanel, public IVerschiebendeKinder {
public:
  VARNEK_TYP(VirtualizingStackPanel, VirtualizingPanel)

  struct Eintrag {
    std::int32_t Index;
    UIElement* Container;
    friend bool operator==(const Eintrag&, const Eintrag&) = default;
  };

  static constexpr std::int32_t HoechsterPuffer = 1000;
  // Rows in view per pass besides the buffers.
  static constexpr std::int32_t HoechsteSichtbare = 1000;

private:
  template <typename T>
  static void NeuMessen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
  }

public:
  static bool IstZeilenhoehe(const double& v) { return std::isnan(v) || (std::isfinite(v) && v > 0); }
  static bool IstPuffer(const std::int32_t& v) { return v >= 0 && v <= HoechsterPuffer; }

  static inline VarnekProperty<double>* const ZeilenhoeheProperty =
      VarnekProperty<double>::Register<VirtualizingStackPanel>(
          "Zeilenhoehe", PropertyMetadata<double>(std::numeric_limits<double>::quiet_NaN())
                             .MitPruefe(&IstZeilenhoehe)
                             .MitGeaendert(&NeuMessen<double>));
  static inline VarnekProperty<std::int32_t>* const PufferProperty =
      VarnekProperty<std::int32_t>::Register<VirtualizingStackPanel>(
          "Puffer", PropertyMetadata<std::int32_t>(2).MitPruefe(&IstPuffer).MitGeaendert(&NeuMessen<std::int32_t>));

  VirtualizingStackPanel();

  double Zeilenhoehe() const { return GetValue(ZeilenhoeheProperty); }
  void SetZeilenhoehe(double v) { SetValue(ZeilenhoeheProperty, v); }
  std::int32_t Puffer() const { return GetValue(PufferProperty); }
  void SetPuffer(std::int32_t v) { SetValue(PufferProperty, v); }

  Point Offset() const noexcept { return {0, versatz_}; }
  // X is ignored; a Y that is not a number keeps the offset; the rest is clamped.
  void SetOffset(Point versatz);
  double WirksameZeilenhoehe() const;
  Size Extent() const noexcept { return ausdehnung_; }
  double Sichthoehe() const noexcept { return sicht_; }

  void BringIndexIntoView(std::int32_t index);
  UIElement* ContainerFuerIndex(std::int32_t index) const noexcept;
  std::int32_t IndexVonContainer(const UIElement* container) const noexcept;
  // After any change of the owner's items; a reset without a fixed row height re-learns it.
  void OnItemsChanged(bool zurueckgesetzt);
  void HostVerloren() noexcept;
  const std::vector<Eintrag>& Aktive() const noexcept { return aktive_; }
  Zeilenhoehen& Hoehen() noexcept { return hoehen_; }

  IVerschiebendeKinder* VerschiebendeKinder() noexcept override { return this; }
  Point KinderVersatz() const override;
  bool EbeneMoeglich() const override;
  bool OrdnetKinderAn() const override { return ordnet_; }
  Point Rollschritt() const override { return schritt_; }
  void KindVerschoben() override { verschoben_ = true; }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void KindEntfernt(Visual& kind) override;

private:
  struct Spanne {
    std::int32_t Anfang;
    std::int32_t Ende;
    friend bool operator==(const Spanne&, const Spanne&) = default;
  };

  std::int32_t Anzahl() const;
  void Karte();
  double Gesamthoehe();
  double HoechsterVersatz();
  void MissErsteZeile(double breite);
  Spanne Bereich(std::int32_t n, std::int32_t erste);
  void Stapele(Spanne bereich, Size vorgabe, bool variabel);
  void Zeige(std::int32_t index);
  void ErneuereAktive(std::int32_t n);

  std::vector<Eintrag> aktive_;
  std::vector<Eintrag> ersatz_;
  Zeilenhoehen hoehen_;
  double versatz_ = 0;
  double sicht_ = 0;
  double gelernt_ = std::numeric_limits<double>::quiet_NaN();
  std::int32_t anstehend_ = -1;
  bool elementeGeaendert_ = false;
  bool misst_ = false;
  double breitesteZeile_ = 0;
  Size ausdehnung_{};
  double letzterVersatz_ = 0;
  bool ordnet_ = false;
  Point schritt_{};
  bool verschoben_ = false;
};

std::string Textform(const VirtualizingStackPanel::Eintrag& eintrag);

}  // namespace varnek::ui
