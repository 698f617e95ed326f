/*
 * Declares a window whose state lives in statically registered properties, each checked by its
 * validator before a change callback can act on it. A connection object exists only while the
 * window is shown; program changes go out through it, and host reports come back through the
 * VomHost functions. Closing runs in two steps: a question that handlers and owned windows can
 * refuse, then the actual end, after which the window cannot be shown again. A dialog adds a
 * pending result that completes when the window closes.
 */
#pragma once
// The top-level element: a content control shown on a host window through a window link. It
// turns its properties into host requests, takes the host's reports back without echoing them,
// asks before it closes, finds the default and cancel buttons and keeps the dialog bookkeeping.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Elementquelle.h"
#include "ui/controls/base/IKnopffenster.h"
#include "ui/core/Ausstehend.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/IFensterelement.h"
#include "ui/hosts/IHauptfenster.h"

namespace varnek::ui {

class Button;
class ContextMenu;
class FensterVerbindung;
class IDateiauswahl;
class IVarnekHost;
struct SchliessenAngefragtArgs;

// The values must stay contiguous from 0, because the validator of WindowState accepts exactly the
// numbers below 4.
enum class WindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2, FullScreen = 3 };
// The host side receives the style as a plain number, so renumbering changes what WindowStyle()
// hands over.
enum class WindowStyle : std::uint8_t { SingleBorderWindow = 0, None = 1 };

// Passed to the handlers by non-const reference, so a Cancel set by a handler is visible to the
// code that asked.
struct FensterSchliessenArgs {
  bool Cancel = false;
};

// Showing needs an existing shared_ptr owner, which enable_shared_from_this relies on; a window
// that was not made with FrameworkElement::Neu is refused with GeteiltText.
class Window : public ContentControl,
               public IFensterelement,
               public IHauptfenster,
               public IFenster,
               public IKnopffenster,
               public std::enable_shared_from_this<Window> {
public:
  VARNEK_TYP(Window, ContentControl)

  static constexpr double StandardBreite = 800;
  // Used where Height is unset, as StandardBreite is for Width. A larger minimum still wins:
  // MinWidth 1000 with nothing else set opens at 1000 × 600.
  static constexpr double StandardHoehe = 600;
  // The bound holds in both directions and is inclusive. A program value beyond it is refused,
  // while a host report beyond it is clamped, so a reported 2,000,000 becomes 1,000,000.
  static constexpr double HoechsteLage = 1'000'000;
  static constexpr std::int32_t HoechsteTiefe = 1024;
  static constexpr std::int64_t HoechsteKinder = 1'000'000;

  static constexpr const char* GeschlossenText = "Ein geschlossenes Fenster lässt sich nicht wieder zeigen.";
  static constexpr const char* WurzelText = "Ein Fenster ist immer eine Wurzel; es darf keinen Elternteil haben.";
  static constexpr const char* DialogText =
      "DialogResult gilt nur für ein Fenster, das mit ZeigeDialogAsync gezeigt wird.";
  static constexpr const char* GeteiltText =
      "Ein Fenster lässt sich nur zeigen, wenn es mit FrameworkElement::Neu erzeugt wurde.";
  static constexpr const char* SchonGezeigtText =
      "Ein Fenster, das schon gezeigt wird, lässt sich nicht als Dialog zeigen.";

  // NaN, or finite with an absolute value of at most 1,000,000.
  static bool GueltigeLage(const double& wert);

private:
  // These declarations must stand ahead of the properties, since the initializer of a static
  // member inside the class sees only names declared before it.
  static void TitelRueckruf(VarnekObject& o, const std::optional<std::u16string>&,
                            const std::optional<std::u16string>& neu);
  static void ZustandRueckruf(VarnekObject& o, const ui::WindowState&, const ui::WindowState& neu);
  static void LageRueckruf(VarnekObject& o, const double&, const double&);

public:
  // The type admits a missing title but the validator refuses it, so the default is an empty
  // string and not none.
  static inline VarnekProperty<std::optional<std::u16string>>* const TitleProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<Window>(
          "Title", PropertyMetadata<std::optional<std::u16string>>(std::u16string())
                       .MitPruefe([](const std::optional<std::u16string>& t) { return t.has_value(); })
                       .MitGeaendert(&TitelRueckruf));
  // An enum can carry any number after a cast, so the check looks at the underlying value; 4 is
  // the first one refused.
  static inline VarnekProperty<ui::WindowState>* const WindowStateProperty =
      VarnekProperty<ui::WindowState>::Register<Window>(
          "WindowState", PropertyMetadata<ui::WindowState>(ui::WindowState::Normal)
                             .MitPruefe([](const ui::WindowState& z) { return static_cast<std::uint8_t>(z) < 4; })
                             .MitGeaendert(&ZustandRueckruf));
  static inline const VarnekPropertyKey<bool> IsActivePropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<Window>("IsActive", PropertyMetadata<bool>(false));
  // Taken from the key above, which therefore has to be initialised first.
  static inline VarnekProperty<bool>* const IsActiveProperty = IsActivePropertyKey.Eigenschaft();
  // NaN means that no position was chosen. Left and Top share one callback, which ignores the old
  // and new value it is given.
  static inline VarnekProperty<double>* const LeftProperty = VarnekProperty<double>::Register<Window>(
      "Left", PropertyMetadata<double>(std::numeric_limits<double>::quiet_NaN())
                  .MitPruefe(&GueltigeLage)
                  .MitGeaendert(&LageRueckruf));
  static inline VarnekProperty<double>* const TopProperty =
      VarnekProperty<double>::Register<Window>("Top", PropertyMetadata<double>(std::numeric_limits<double>::quiet_NaN())
                                                          .MitPruefe(&GueltigeLage)
                                                          .MitGeaendert(&LageRueckruf));
  // Registered without a change callback, like Topmost, WindowStyle and ShowActivated; the
  // registration itself forwards no later change.
  static inline VarnekProperty<bool>* const ShowInTaskbarProperty =
      VarnekProperty<bool>::Register<Window>("ShowInTaskbar", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const TopmostProperty =
      VarnekProperty<bool>::Register<Window>("Topmost", PropertyMetadata<bool>(false));
  static inline VarnekProperty<ui::WindowStyle>* const WindowStyleProperty =
      VarnekProperty<ui::WindowStyle>::Register<Window>(
          "WindowStyle", PropertyMetadata<ui::WindowStyle>(ui::WindowStyle::SingleBorderWindow)
                             .MitPruefe([](const ui::WindowStyle& s) { return static_cast<std::uint8_t>(s) < 2; }));
  static inline VarnekProperty<bool>* const ShowActivatedProperty =
      VarnekProperty<bool>::Register<Window>("ShowActivated", PropertyMetadata<bool>(true));

  Window();
  ~Window() override;

  std::u16string TitleText() const { return GetValue(TitleProperty).value_or(std::u16string()); }
  void SetTitle(std::optional<std::u16string> t) { SetValue(TitleProperty, std::move(t)); }
  // Inside the class this function hides the enum of the same name, so the type has to be written
  // as ui::WindowState here.
  ui::WindowState WindowState() const { return GetValue(WindowStateProperty); }
  void SetWindowState(ui::WindowState z) { SetValue(WindowStateProperty, z); }
  bool IsActive() const { return GetValue(IsActiveProperty); }
  double Left() const { return GetValue(LeftProperty); }
  void SetLeft(double v) { SetValue(LeftProperty, v); }
  double Top() const { return GetValue(TopProperty); }
  void SetTop(double v) { SetValue(TopProperty, v); }
  void SetShowInTaskbar(bool v) { SetValue(ShowInTaskbarProperty, v); }
  void SetTopmost(bool v) { SetValue(TopmostProperty, v); }
  // Typed counterpart of WindowStyle(), whose name and numeric return type are fixed by
  // IFensterelement.
  ui::WindowStyle Stil() const { return GetValue(WindowStyleProperty); }
  void SetWindowStyle(ui::WindowStyle s) { SetValue(WindowStyleProperty, s); }
  void SetShowActivated(bool v) { SetValue(ShowActivatedProperty, v); }

  // IFensterelement
  std::optional<std::u16string> Title() const override { return GetValue(TitleProperty); }
  Size Wunschgroesse() const override;
  bool ShowInTaskbar() const override { return GetValue(ShowInTaskbarProperty); }
  bool Topmost() const override { return GetValue(TopmostProperty); }
  std::int32_t WindowStyle() const override { return static_cast<std::int32_t>(Stil()); }
  bool ShowActivated() const override { return GetValue(ShowActivatedProperty); }
  // The converted window menu; the shared empty list while it has no entries.
  std::shared_ptr<const NativesMenue> NativesSystemmenue() const override;

  // Shows the window; a shown one is only activated. A missing host is an argument-null error.
  void Show(IVarnekHost& host) override;
  // A reference cannot express a missing host, so this overload is the one that can report it.
  void Show(IVarnekHost* host);
  // True when the window is closed or closing went ahead; false when it was refused.
  bool Close();
  // Shows the window as a dialog: the owner's host window takes no input until it closes.
  // The result is DialogResult (none counting as false).
  std::shared_ptr<Ausstehend<bool>> ZeigeDialogAsync(IVarnekHost& host);
  std::optional<bool> DialogResult() const noexcept { return dialogResult_; }
  // Throws an OperationFehler with DialogText unless the window is shown as a dialog. Setting a
  // value also tries to close; if that is refused, the result returns to none and the dialog stays
  // pending.
  void SetDialogResult(std::optional<bool> wert);

  // Assigns the owner (none: none); an owned window closes with its owner and is asked with it.
  void SetOwner(Window* besitzer);
  Window* Owner() const noexcept { return besitzer_; }
  // The pointers own nothing. A window that closes must leave its owner's list, or the owner would
  // later ask a dead window.
  const std::vector<Window*>& OwnedWindows() const noexcept { return besessene_; }

  basis::Ereignis<Window&, FensterSchliessenArgs&>& Closing() noexcept { return closing_; }
  basis::Ereignis<Window&>& Closed() noexcept { return closed_; }
  basis::Ereignis<Window&>& LocationChanged() noexcept { return lageGeaendert_; }

  // While shown, the file-dialog service of the window's input manager; otherwise none.
  IDateiauswahl* Dateiauswahl() const;
  // The application's own entries of the window menu, made on first access.
  const std::shared_ptr<BeobachtbareListe>& SystemMenuItems();
  // The window menu, made on first use.
  ContextMenu& Systemmenue();

  static Window* FensterVon(UIElement* element);

  // The default and cancel buttons.
  Button* Besuche(bool abbrechen);
  void AktualisiereStandard() override;
  void KeinStandardWirksam();
  // While an element that handles Enter itself has the focus, the default button must not be
  // armed, since the key would never reach it.
  static bool NimmtEnterSelbst(const UIElement& element);
  bool OeffneFenstermenue();

  // IFenster
  void PasseAnFlaeche() override;
  void StandardTaste(KeyEventArgs& e) override;
  void SystemTaste(KeyEventArgs& e) override;

  // IKnopffenster
  bool DialogOhneErgebnis() const override;
  // Takes the ordinary result path, so a Closing handler can still refuse and the DialogText rule
  // applies here too.
  void BrichDialogAb() override { SetDialogResult(false); }

  // For inspection.
  bool Geschlossen() const noexcept { return geschlossen_; }
  // The connection doubles as the shown state; there is no separate flag to keep in step.
  bool Gezeigt() const noexcept { return verbindung_ != nullptr; }
  FensterVerbindung* Verbindung() const noexcept { return verbindung_.get(); }
  Button* ScharferStandard() const;

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;
  void SchreibrichtungGeaendert(ui::FlowDirection alt, ui::FlowDirection neu) override;

private:
  // Wraps a change that stems from a host report, so that it is not sent back as a new request.
  // With a top inset of 30, a reported 900 × 700 gives Height 670 and the host keeps its 700.
  template <typename F>
  void VomHost(F&& aenderung);
  void VomHostGroesse(Size groesse);
  // A report with NaN is dropped, and one that repeats the current position raises no
  // LocationChanged.
  void VomHostLage(Point lage);
  void VomHostSchliessen(SchliessenAngefragtArgs& args);
  void WendeGroesseAn();
  void GroesseGesetzt();
  void MindestgroesseGesetzt();
  void LageGesetzt();
  bool FrageSchliessen();
  void Beende();
  void BeendeDialog();
  // Rounds halves to the even number, so 349.5 becomes 350 and 348.5 becomes 348.
  std::optional<Point> MitteDesBesitzers() const;
  void Trenne();

  // Goes one way only: once true, Show fails, while Close still answers true without raising
  // Closed again.
  bool geschlossen_ = false;
  // Guards the closing question against re-entry; a Close called from inside a Closing handler
  // returns false and asks nobody a second time.
  bool fragt_ = false;
  bool wendetAn_ = false;
  IVarnekHost* host_ = nullptr;
  std::shared_ptr<FensterVerbindung> verbindung_;
  std::vector<basis::Abo> abos_;
  basis::Ereignis<Window&, FensterSchliessenArgs&> closing_;
  basis::Ereignis<Window&> closed_;
  basis::Ereignis<Window&> lageGeaendert_;
  Window* besitzer_ = nullptr;
  std::vector<Window*> besessene_;
  std::shared_ptr<Ausstehend<bool>> dialog_;
  // Owns nothing and may outlast its button, so standardLebt_ has to be checked before this
  // pointer is read.
  Button* standard_ = nullptr;
  std::weak_ptr<const char> standardLebt_;
  std::shared_ptr<BeobachtbareListe> systemMenuItems_;
  std::shared_ptr<ContextMenu> fenstermenue_;
  basis::Abo menueZuAbo_;
  // Tells a host that has not reported yet from one that reported a size of zero.
  bool hatHostgroesse_ = false;
  // The full host size before insets are taken off, kept so that new insets can be applied without
  // a new size: 700 less 30 is 670, then 700 less 50 is 650.
  Size hostgroesse_{};
  bool hatHostlage_ = false;
  Point hostlage_{};
  // Holds none until a result is set, which is what lets a dialog without an answer be told from
  // one answered with false.
  std::optional<bool> dialogResult_;
  std::vector<Abmeldung> eigenschaftAbos_;
};

}  // namespace varnek::ui
