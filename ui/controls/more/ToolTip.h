#pragma once
// The short help bubble shown for the element under the pointer, and the per-window service
// that shows it after a delay and hides it after a while.
#include <cstdint>
#include <memory>

#include "ui/controls/base/ContentControl.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/OverlayEbene.h"

namespace varnek::ui {

class Fensterwurzel;

class ToolTip : public ContentControl {
public:
  VARNEK_TYP(ToolTip, ContentControl)
  ToolTip();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
};

class ToolTipService {
public:
  static const Typ& KlassenTyp() {
    static const Typ typ("ToolTipService", nullptr, &typeid(ToolTipService));
    return typ;
  }
  static constexpr std::int32_t HoechsteSchritte = 1024;
  static constexpr std::int32_t HoechsteDauer = 60'000;
  static constexpr std::int64_t LangeHer = -(std::int64_t{1} << 62);

  // The entry that holds a shown tooltip beside the pointer.
  class ToolTipEintrag final : public OverlayEintrag {
  public:
    VARNEK_TYP(ToolTipEintrag, OverlayEintrag)
    using OverlayEintrag::OverlayEintrag;
    Point Zeiger{};
    Point Platziere(Size viewport, Size groesse) override;
    void OnBesitzerVerloren() override {
      SetChild(nullptr);
      OverlayEintrag::OnBesitzerVerloren();
    }
  };

  // The service of one window.
  class Dienst final : public ITaktTeilnehmer {
  public:
    explicit Dienst(OverlayEbene* ebene);
    bool Takt(std::int64_t jetzt) override;
    void Bewegt(const PointerEventArgs& e);
    void Verberge();
    void Verlassen(UIElement* element);

    UIElement* Besitzer() const noexcept { return besitzer_; }
    ToolTip* Gezeigt() const noexcept { return gezeigt_.get(); }
    const std::shared_ptr<ToolTipEintrag>& Eintrag() const noexcept { return eintrag_; }
    bool Wartet() const noexcept { return wartet_; }
    const std::shared_ptr<ToolTip>& EigenerTip() const noexcept { return eigener_; }

    std::weak_ptr<Dienst> Selbst;

  private:
    void Zeige(UIElement& besitzer, std::int64_t jetzt);
    bool InEbene(const UIElement* e) const;

    OverlayEbene* ebene_;
    std::shared_ptr<ToolTip> eigener_;
    UIElement* besitzer_ = nullptr;
    std::shared_ptr<ToolTipEintrag> eintrag_;
    std::shared_ptr<ToolTip> gezeigt_;
    std::int64_t start_ = 0;
    std::int64_t jetzt_ = 0;
    std::int64_t zuletztVerborgen_ = LangeHer;
    bool wartet_ = false;
    bool taktet_ = false;
    Point zeiger_{};
  };

private:
  static void TipRueckruf(VarnekObject& o, const Objekt& alt, const Objekt& neu);
  static bool Pruefe(const std::int32_t& v) { return v >= 0 && v <= HoechsteDauer; }
  static VarnekProperty<std::int32_t>* Dauer(const char* name, std::int32_t standard) {
    return VarnekProperty<std::int32_t>::RegisterAttached<ToolTipService>(
        name, PropertyMetadata<std::int32_t>(standard).MitPruefe(&Pruefe));
  }

public:
  static inline VarnekProperty<Objekt>* const ToolTipProperty =
      VarnekProperty<Objekt>::RegisterAttached<ToolTipService>(
          "ToolTip", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&TipRueckruf));
  static inline VarnekProperty<std::int32_t>* const InitialShowDelayProperty = Dauer("InitialShowDelay", 400);
  static inline VarnekProperty<std::int32_t>* const ShowDurationProperty = Dauer("ShowDuration", 5000);
  static inline VarnekProperty<std::int32_t>* const BetweenShowDelayProperty = Dauer("BetweenShowDelay", 100);
  // On the window root: its service, made on first need.
  static inline VarnekProperty<std::shared_ptr<Dienst>>* const DienstProperty =
      VarnekProperty<std::shared_ptr<Dienst>>::RegisterAttached<ToolTipService>(
          "Dienst", PropertyMetadata<std::shared_ptr<Dienst>>(nullptr));

  static void SetToolTip(UIElement* element, Objekt wert);
  static Objekt GetToolTip(const UIElement* element);
  static std::int32_t Lies(const UIElement* element, const VarnekProperty<std::int32_t>* eigenschaft);
  // The service of a window root; none for anything else.
  static std::shared_ptr<Dienst> Von(UIElement* wurzel);
  static void Verlassen(UIElement* element);
  static void HilfetextNachfuehren(UIElement& element, const Objekt& alt, const Objekt& neu);
  static void Anmelden();

  ToolTipService() = delete;
};

}  // namespace varnek::ui
