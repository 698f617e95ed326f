#pragma once
// Taps, double taps, swipes and two-finger manipulations (pan, zoom, rotate) with inertia,
// recognised from the pointer events of a window. One tracker lives on each window root; it
// watches every press, move and release through class handlers on the root that also see
// handled events.
#include <array>
#include <cstdint>
#include <memory>

#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

class Gesten {
public:
  Gesten() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("Gesten", nullptr, &typeid(Gesten));
    return typ;
  }

  class Verfolgung;
  static inline VarnekProperty<std::shared_ptr<Verfolgung>>* const GestenverfolgungProperty =
      VarnekProperty<std::shared_ptr<Verfolgung>>::RegisterAttached<Gesten>(
          "Gestenverfolgung", PropertyMetadata<std::shared_ptr<Verfolgung>>(nullptr));

  // Registers the class handlers once; the window root does it before its first instance.
  static void Registriere();
  // The tracker of a window root, created on first use.
  static std::shared_ptr<Verfolgung> Hole(UIElement* wurzel);
  // Whether that finger is held by a running manipulation of the element.
  static bool Manipuliert(const UIElement* element, std::uint32_t zeigerId);

  class Verfolgung : public ITaktTeilnehmer, public std::enable_shared_from_this<Verfolgung> {
  public:
    static constexpr std::int32_t Fingerzahl = 16;

    explicit Verfolgung(UIElement* wurzel) : wurzel_(wurzel) {}

    UIElement* Wurzel() const noexcept { return wurzel_; }
    UIElement* Manipuliertes() const noexcept { return element_; }
    bool Gestartet() const noexcept { return gestartet_; }
    bool Traege() const noexcept { return traege_; }
    bool HaeltFinger(const UIElement* element, std::uint32_t zeigerId) const;

    void Gedrueckt(PointerEventArgs& e);
    void Bewegt(PointerEventArgs& e);
    void Losgelassen(PointerEventArgs& e);
    void Abgeschlossen(PointerEventArgs& e);
    void FangVerloren(UIElement& element, PointerEventArgs& e);
    // A subtree left the window: forget what points into it.
    void TeilbaumEntfernt(const Visual& entfernt);
    bool Takt(std::int64_t zeit) override;

  private:
    struct Finger {
      UIElement* Element = nullptr;
      std::int64_t Druckzeit = 0;
      std::int64_t Zeit = 0;
      double MaxAbstand2 = 0;
      std::uint32_t ZeigerId = 0;
      bool Belegt = false;
      ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
      bool Vergeben = false;
      Point Start{};
      Point Letzte{};
      Point Geschwindigkeit{};
    };
    struct Stand {
      double Abstand = 0;
      double Winkel = 0;
      Point Zentrum{};
    };

    Finger* FingerVon(std::uint32_t id);
    Stand Lage();
    void Bezug(bool mitStart);
    bool Hat(ManipulationModes m) const noexcept { return (modus_ & static_cast<std::uint16_t>(m)) != 0; }
    bool Gueltig() const;
    bool Anspruch(const Stand& s) const;
    bool Starte(std::int64_t zeit);
    bool SchieberUebernimmt(const PointerEventArgs& e) const;
    void Schritt(const Stand& s, std::int64_t zeit, bool traege);
    void Abschluss(bool traege);
    void Vergiss();
    void Maskiere(double& vx, double& vy, double& vw, double& ve) const;
    void Tippen(const Finger& f, std::int64_t zeit);
    template <typename TArgs>
    void LoeseAus(UIElement& ziel, std::shared_ptr<TArgs>& platz, const RoutedEvent* ereignis);

    UIElement* wurzel_;
    std::array<Finger, Fingerzahl> finger_{};
    UIElement* tippElement_ = nullptr;
    Point tippPunkt_{};
    std::int64_t tippZeit_ = 0;
    std::shared_ptr<TappedEventArgs> tippArgs_;
    std::shared_ptr<GewischtEventArgs> wischArgs_;
    std::shared_ptr<ManipulationDeltaEventArgs> deltaArgs_;

    UIElement* element_ = nullptr;
    EingabeVerwaltung* verwaltung_ = nullptr;
    std::uint16_t modus_ = 0;
    ui::ZeigerArt art_ = ui::ZeigerArt::Maus;
    std::int32_t fingerzahl_ = 0;
    std::uint32_t id1_ = 0, id2_ = 0;
    bool gestartet_ = false;
    bool traege_ = false;
    std::uint64_t nummer_ = 0;

    Point startZentrum_{};
    double bezugAbstand_ = 0, bezugWinkel_ = 0;
    Point zentrum_{};
    double letzterAbstand_ = 0, letzterWinkel_ = 0;
    double transX_ = 0, transY_ = 0, skala_ = 1, rotation_ = 0;
    double vx_ = 0, vy_ = 0, vWinkel_ = 0, vExp_ = 0;
    std::int64_t probeZeit_ = 0;
    double verzoegerung_ = 4;
    bool uhrLaeuft_ = false;
    std::int64_t letzterTakt_ = 0;
    std::int32_t ohneZeit_ = 0;
  };
};

}  // namespace varnek::ui
