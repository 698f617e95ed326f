#pragma once
// The root element of one window's tree: the content, and the overlay layer above it. It
// splits the host's insets into what it applies itself (a margin around the content) and what
// it passes down as the inherited Einzuege, moves the content up when an on-screen keyboard
// would cover the focused text field, closes the topmost overlay on Escape or Back and hands
// unhandled keys to the window element.
#include <memory>

#include "ui/core/FrameworkElement.h"
#include "ui/core/IBarrierebeobachter.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/SichererBereich.h"

namespace varnek::ui {

class Dispatcher;

// What the window root asks of a window element as its content.
class IFenster {
public:
  virtual ~IFenster() = default;
  // The usable area changed (the root passed down new insets).
  virtual void PasseAnFlaeche() = 0;
  // An unhandled key reached the root: the default button, then the system keys.
  virtual void StandardTaste(KeyEventArgs& e) = 0;
  virtual void SystemTaste(KeyEventArgs& e) = 0;
};

class Fensterwurzel : public FrameworkElement {
public:
  VARNEK_TYP(Fensterwurzel, FrameworkElement)

  struct Teilung {
    Thickness Angewandt;
    Thickness Weitergegeben;
    bool operator==(const Teilung&) const = default;
  };

  explicit Fensterwurzel(std::shared_ptr<UIElement> inhalt);
  ~Fensterwurzel() override;

  UIElement* Inhalt() const noexcept { return inhalt_.get(); }
  OverlayEbene* Ebene() const noexcept { return ebene_.get(); }
  Dispatcher* EigenerDispatcher() const noexcept { return dispatcher_; }
  // The window's accessibility tree while one is active.
  IBarrierebeobachter* Beobachter() const noexcept { return beobachter_; }
  void SetBeobachter(IBarrierebeobachter* baum) noexcept { beobachter_ = baum; }

  const Thickness& Systemeinzuege() const noexcept { return system_; }
  const Thickness& Tastatureinzuege() const noexcept { return tastatur_; }
  double Verschiebung() const noexcept { return verschiebung_; }
  const Thickness& Angewandt() const noexcept { return angewandt_; }
  const Size& LetzteGroesse() const noexcept { return letzteGroesse_; }
  bool TastaturGeaendert() const noexcept { return tastaturGeaendert_; }
  bool FokusPruefen() const noexcept { return fokusPruefen_; }
  // The next arrangement brings the focused element out from under the keyboard.
  void MarkiereTastatur() noexcept { tastaturGeaendert_ = true; }

  void LoeseInhalt();
  void SetzeEinzuege(const Thickness& system, const Thickness& tastatur);
  void EinzuegeGeaendert();
  Teilung Aufteilung() const;
  // The post-layout pass, run by the layout driver after each pass.
  void Nachlauf();
  void ZeigeFokusJetzt();
  bool IstImInhalt(const Visual* element) const;

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  bool HitTestCore(Point) override { return false; }

private:
  std::shared_ptr<UIElement> inhalt_;
  std::shared_ptr<OverlayEbene> ebene_;
  Dispatcher* dispatcher_ = nullptr;
  IBarrierebeobachter* beobachter_ = nullptr;
  Thickness system_{};
  Thickness tastatur_{};
  double verschiebung_ = 0;
  Thickness angewandt_{};
  Size letzteGroesse_{};
  bool tastaturGeaendert_ = false;
  bool fokusPruefen_ = false;
};

}  // namespace varnek::ui
