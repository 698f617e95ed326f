/*
 * Keeps a top-level window and the host window it is shown in in step. Show opens a connection,
 * subscribes to its reports and applies the stored settings. From then on property callbacks pass
 * changes to the host, while host reports are written back with wendetAn_ set, so that they do not
 * return as requests. Closing first asks, through the owned windows too, and then ends in Beende,
 * which cuts the connection, closes the owned windows and completes a pending dialog. The
 * remaining code finds the buttons for Enter and Escape and builds the window menu.
 */
#include "ui/controls/fenster/Window.h"

#include <cmath>
#include <exception>
#include <mutex>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/fenster/ITextfeld.h"
#include "ui/controls/fenster/Lebenszeichen.h"
#include "ui/controls/fenster/Menuebau.h"
#include "ui/controls/fenster/Zugriffstaste.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/IHostWindow.h"
#include "ui/hosts/IVarnekHost.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {

namespace {

// Without a theme of its own the window counts as on the light Fluent theme, which is not dark
// (read as a constant, so that showing a window does not build that theme).
bool Dunkel(const std::shared_ptr<Theme>& theme) { return theme && theme->Dunkel; }

// NaN on either side gives NaN; the bare comparison would be false and return a.
double Groessere(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return a < b ? b : a;
}

// Visits v before its children, depth first. The budget is shared by the whole walk and pays for
// each child slot, even an empty or hidden one. An element at depth HoechsteTiefe is still
// visited, its children are not. With nurSichtbare a hidden child drops out with its subtree; the
// start element is not checked.
template <typename F>
void Durchlaufe(Visual& v, std::int32_t tiefe, std::int64_t& budget, bool nurSichtbare, F&& besuche) {
  besuche(v);
  if (tiefe >= Window::HoechsteTiefe) return;
  const std::int32_t n = v.KinderZahl();
  for (std::int32_t i = 0; i < n; ++i) {
    if (budget <= 0) return;
    --budget;
    Visual* kind = v.GetVisualChild(i);
    if (!kind || (nurSichtbare && kind->Visibility() != Visibility::Visible)) continue;
    Durchlaufe(*kind, tiefe + 1, budget, nurSichtbare, besuche);
  }
}

// The item ends up owned by liste, and the returned pointer is only a view of it. aktiv is fixed
// at this moment, so the menu has to be built anew once the window state has changed.
MenuItem* Eintrag(Standardtext text, bool aktiv, std::function<void()> aktion, std::vector<Objekt>& liste) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(Objekt(std::u16string(Standardtexte::Text(text))));
  e->SetIsEnabled(aktiv);
  e->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                          [aktion = std::move(aktion)](UIElement&, RoutedEventArgs&) { aktion(); }));
  MenuItem* roh = e.get();
  liste.emplace_back(std::move(e));
  return roh;
}

// Class handlers apply to all windows, so they are registered once per process, however many
// windows are built. Both key handlers check Handled first, so a key taken by one is left alone by
// the other.
void RegistriereKlassenhandler() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    const Typ* typ = &Window::KlassenTyp();
    UIElement::FocusableProperty->OverrideMetadata(typ, false);
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) { static_cast<Window&>(s).StandardTaste(e); });
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::GotFocusEvent,
        [](UIElement& s, RoutedEventArgs&) { static_cast<Window&>(s).AktualisiereStandard(); });
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::LostFocusEvent,
        [](UIElement& s, RoutedEventArgs&) { static_cast<Window&>(s).KeinStandardWirksam(); });
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) { static_cast<Window&>(s).SystemTaste(e); });
  });
}

}  // namespace

// NaN needs its own test because comparisons with it are false. It passes, since Show and
// LageGesetzt read it as no position given.
bool Window::GueltigeLage(const double& wert) { return std::isnan(wert) || std::abs(wert) <= HoechsteLage; }

// A missing title becomes the empty string. The accessible name is set even before the window is
// shown, the host title only while there is a connection.
void Window::TitelRueckruf(VarnekObject& o, const std::optional<std::u16string>&,
                           const std::optional<std::u16string>& neu) {
  auto& w = static_cast<Window&>(o);
  const std::u16string titel = neu.value_or(std::u16string());
  w.Automation().Setze(AutomationFeld::Name, titel);
  if (w.verbindung_) w.verbindung_->Hostfenster().SetzeTitel(titel);
}

void Window::ZustandRueckruf(VarnekObject& o, const ui::WindowState&, const ui::WindowState& neu) {
  auto& w = static_cast<Window&>(o);
  if (w.wendetAn_ || !w.verbindung_) return;
  w.verbindung_->Hostfenster().SetzeZustand(static_cast<std::int32_t>(neu));
}

void Window::LageRueckruf(VarnekObject& o, const double&, const double&) { static_cast<Window&>(o).LageGesetzt(); }

Window::Window() {
  RegistriereKlassenhandler();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Fenster);
  // These subscriptions last as long as the object; those in abos_ belong to one connection and go
  // in Trenne.
  eigenschaftAbos_.push_back(Abonniere(WidthProperty, [this] { GroesseGesetzt(); }));
  eigenschaftAbos_.push_back(Abonniere(HeightProperty, [this] { GroesseGesetzt(); }));
  eigenschaftAbos_.push_back(Abonniere(MinWidthProperty, [this] { MindestgroesseGesetzt(); }));
  eigenschaftAbos_.push_back(Abonniere(MinHeightProperty, [this] { MindestgroesseGesetzt(); }));
}

// Owner links are bare pointers on both sides, so both are undone here; owned windows lose their
// owner but are not closed. The host subscriptions go first because their handlers capture this.
Window::~Window() {
  abos_.clear();
  if (besitzer_) std::erase(besitzer_->besessene_, this);
  for (Window* w : besessene_) w->besitzer_ = nullptr;
}

std::shared_ptr<ControlTemplate> Window::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Window>([](Window&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        rand->SetChild(Darsteller(&k));
        return rand;
      });
  return vorlage;
}

// The minimum wins: Width 100 with MinWidth 150 asks for 150. An unset size is replaced by the
// default first, as its NaN would otherwise pass through Groessere.
Size Window::Wunschgroesse() const {
  const double b = std::isnan(Width()) ? StandardBreite : Width();
  const double h = std::isnan(Height()) ? StandardHoehe : Height();
  return {Groessere(b, MinWidth()), Groessere(h, MinHeight())};
}

// The empty case comes first, so that asking does not create the menu. The const_cast is needed
// because Systemmenue builds it at first use.
std::shared_ptr<const NativesMenue> Window::NativesSystemmenue() const {
  if (!systemMenuItems_ || systemMenuItems_->Count() == 0) return NativesMenue::Leeres();
  return Menuebau::Aus(&const_cast<Window*>(this)->Systemmenue());
}

// --- showing --------------------------------------------------------------------------------

void Window::Show(IVarnekHost* host) {
  if (!host) throw basis::ArgumentNullFehler("host");
  Show(*host);
}

// On a window already shown this only brings it forward, even if another host is passed. A closed
// window cannot be shown again. The window must be owned by a shared_ptr, which the connection
// receives, and must have no visual parent.
void Window::Show(IVarnekHost& host) {
  PruefeZugriff();
  if (geschlossen_) throw basis::OperationFehler(GeschlossenText);
  if (verbindung_) {
    verbindung_->Hostfenster().Aktiviere();
    return;
  }
  if (VisualParent()) throw basis::OperationFehler(WurzelText);
  const auto selbst = weak_from_this().lock();
  if (!selbst) throw basis::OperationFehler(GeteiltText);
  auto verbindung = FensterVerbindung::Oeffne(&host, std::static_pointer_cast<UIElement>(selbst));
  host_ = &host;
  verbindung_ = verbindung;
  // Subscribed before Zeige below, so that reports sent while the host window appears already
  // arrive.
  abos_.push_back(verbindung->GroesseGeaendert().Abonniere([this](Size g) { VomHostGroesse(g); }));
  abos_.push_back(verbindung->ZustandGeaendert().Abonniere([this](std::int32_t z) {
    // A number out of range is pulled to the nearest state before the cast: 7 becomes 3, -1
    // becomes 0.
    VomHost([&] { SetValue(WindowStateProperty, static_cast<ui::WindowState>(std::clamp(z, 0, 3))); });
  }));
  abos_.push_back(verbindung->AktivGeaendert().Abonniere(
      [this](bool aktiv) { VomHost([&] { SetValue(IsActivePropertyKey, aktiv); }); }));
  abos_.push_back(
      verbindung->SchliessenAngefragt().Abonniere([this](SchliessenAngefragtArgs& a) { VomHostSchliessen(a); }));
  abos_.push_back(verbindung->Geschlossen().Abonniere([this] { Beende(); }));
  abos_.push_back(verbindung->LageGeaendert().Abonniere([this](Point p) { VomHostLage(p); }));

  // Owner links made before showing could not reach the host, so they are caught up here in both
  // directions.
  if (besitzer_ && besitzer_->verbindung_) verbindung->SetzeBesitzer(besitzer_->verbindung_.get());
  for (Window* w : besessene_)
    if (w->verbindung_) w->verbindung_->SetzeBesitzer(verbindung.get());
  IHostWindow& fenster = verbindung->Hostfenster();
  if (MinWidth() > 0 || MinHeight() > 0)
    if (auto* m = dynamic_cast<IHostMindestgroesse*>(&fenster)) m->SetzeMindestgroesse({MinWidth(), MinHeight()});
  if (WindowState() != ui::WindowState::Normal) fenster.SetzeZustand(static_cast<std::int32_t>(WindowState()));
  if (FlowDirection() == ui::FlowDirection::RightToLeft) verbindung->SetzeRichtung(1);
  verbindung->SetzeDunkel(Dunkel(Theme()));
  // One missing coordinate drops both: Left 40 with Top unset gives the centre of the owner or,
  // without a placed owner, no position at all.
  if (std::isnan(Left()) || std::isnan(Top())) {
    if (const auto mitte = MitteDesBesitzers()) verbindung->SetzeLage(*mitte);
  } else {
    verbindung->SetzeLage({Left(), Top()});
  }
  fenster.Zeige();
  // Size and position are read back in case the host settled them without a report. The local
  // pointer keeps the connection alive here even if a report during Zeige has ended the window and
  // emptied verbindung_.
  if (const auto g = verbindung->Groesse()) {
    const Size wunsch = Wunschgroesse();
    if (g->Width != wunsch.Width || g->Height != wunsch.Height) VomHostGroesse(*g);
  }
  if (const auto lage = verbindung->Lage()) VomHostLage(*lage);
}

// An owner at X 100 with width 800 and an own width of 303 give 100 + 248.5 = 348.5, rounded to
// 348. The owner's position must have come from its host; its size falls back to the wished one.
std::optional<Point> Window::MitteDesBesitzers() const {
  if (!besitzer_ || !besitzer_->verbindung_ || !besitzer_->hatHostlage_) return std::nullopt;
  const Size eigene = Wunschgroesse();
  const Size seine = besitzer_->hatHostgroesse_ ? besitzer_->hostgroesse_ : besitzer_->Wunschgroesse();
  // Halves to even (the default rounding mode).
  return Point{std::nearbyint(besitzer_->hostlage_.X + (seine.Width - eigene.Width) / 2),
               std::nearbyint(besitzer_->hostlage_.Y + (seine.Height - eigene.Height) / 2)};
}

// --- host reports ---------------------------------------------------------------------------

template <typename F>
void Window::VomHost(F&& aenderung) {
  // The former value is restored, not false, so that the end of a nested call leaves the outer one
  // marked. This must happen on an exception too, or later changes by the program would no longer
  // reach the host.
  const bool vorher = wendetAn_;
  wendetAn_ = true;
  try {
    aenderung();
  } catch (...) {
    wendetAn_ = vorher;
    throw;
  }
  wendetAn_ = vorher;
}

void Window::VomHostGroesse(Size groesse) {
  hatHostgroesse_ = true;
  hostgroesse_ = groesse;
  WendeGroesseAn();
}

void Window::PasseAnFlaeche() {
  if (hatHostgroesse_ && verbindung_) WendeGroesseAn();
}

void Window::WendeGroesseAn() {
  VomHost([&] {
    Thickness rand{};
    if (auto* wurzel = dynamic_cast<Fensterwurzel*>(VisualParent())) rand = wurzel->Aufteilung().Angewandt;
    // A host width of 800 with insets of 8 on each side gives 784; insets larger than the host
    // size give 0, not a negative width.
    const double breite = std::max(0.0, hostgroesse_.Width - (rand.Left + rand.Right));
    const double hoehe = std::max(0.0, hostgroesse_.Height - (rand.Top + rand.Bottom));
    SetValue(WidthProperty, breite);
    SetValue(HeightProperty, hoehe);
    // The host keeps its window at least as large as the minimum, insets included: only a host
    // size below the minimum lowers it, and then to the host size, so that a resize at the
    // minimum keeps the minimum instead of lowering it by the insets each time.
    if (MinWidth() > hostgroesse_.Width) SetValue(MinWidthProperty, std::max(0.0, hostgroesse_.Width));
    if (MinHeight() > hostgroesse_.Height) SetValue(MinHeightProperty, std::max(0.0, hostgroesse_.Height));
  });
}

void Window::VomHostLage(Point lage) {
  if (!std::isfinite(lage.X) || !std::isfinite(lage.Y)) return;
  // The first report counts as a move in any case. hostlage_ keeps the exact report while Left and
  // Top get the clamped one, so the comparison uses hostlage_.
  const bool bewegt = !hatHostlage_ || lage.X != hostlage_.X || lage.Y != hostlage_.Y;
  hatHostlage_ = true;
  hostlage_ = lage;
  VomHost([&] {
    SetValue(LeftProperty, std::clamp(lage.X, -HoechsteLage, HoechsteLage));
    SetValue(TopProperty, std::clamp(lage.Y, -HoechsteLage, HoechsteLage));
  });
  // Raised after VomHost has ended, so that a handler setting Left or Top still reaches the host.
  if (bewegt) lageGeaendert_.Ausloesen(*this);
}

void Window::VomHostSchliessen(SchliessenAngefragtArgs& args) {
  // A request that comes in while the closing handlers are running is refused, not asked a second
  // time.
  if (fragt_) {
    args.Abbrechen = true;
    return;
  }
  args.Abbrechen = FrageSchliessen();
}

// --- requests to the host -------------------------------------------------------------------

void Window::GroesseGesetzt() {
  // A size from the host must not go back: with the insets taken off, its 800 would return as 784
  // and shrink the window.
  if (wendetAn_ || !verbindung_) return;
  verbindung_->Hostfenster().SetzeGroesse(Wunschgroesse());
}

// wendetAn_ is not checked, so a minimum lowered by WendeGroesseAn goes to the host as well. Not
// each host window supports a minimum, hence the cast.
void Window::MindestgroesseGesetzt() {
  if (!verbindung_) return;
  if (auto* m = dynamic_cast<IHostMindestgroesse*>(&verbindung_->Hostfenster()))
    m->SetzeMindestgroesse({MinWidth(), MinHeight()});
}

void Window::LageGesetzt() {
  // Until both coordinates are set nothing is sent, so giving an unplaced window Left and then Top
  // makes one request.
  if (wendetAn_ || !verbindung_ || std::isnan(Left()) || std::isnan(Top())) return;
  verbindung_->SetzeLage({Left(), Top()});
}

void Window::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
  ContentControl::OnThemeChanged(alt, neu);
  InvalidateMeasure();
  InvalidateVisual();
  if (verbindung_ && Dunkel(alt) != Dunkel(neu)) verbindung_->SetzeDunkel(Dunkel(neu));
}

void Window::SchreibrichtungGeaendert(ui::FlowDirection alt, ui::FlowDirection neu) {
  ContentControl::SchreibrichtungGeaendert(alt, neu);
  if (verbindung_) verbindung_->SetzeRichtung(neu == ui::FlowDirection::RightToLeft ? 1 : 0);
}

IDateiauswahl* Window::Dateiauswahl() const {
  if (!verbindung_) return nullptr;
  return verbindung_->Bindung().Eingabe().Dateiauswahl();
}

// --- closing --------------------------------------------------------------------------------

bool Window::Close() {
  // True means closed, also when that happened earlier. False means refused, or that a question is
  // already running, as when a closing handler calls Close.
  PruefeZugriff();
  if (geschlossen_) return true;
  if (fragt_ || FrageSchliessen()) return false;
  if (verbindung_) {
    // Dispose can report the closing, which runs Beende and Trenne and empties verbindung_; halter
    // keeps the connection alive until the call returns.
    const auto halter = verbindung_;
    halter->Hostfenster().Dispose();
    // A host window that reported nothing: finish here.
    if (!geschlossen_) Beende();
  } else {
    Beende();
  }
  return true;
}

// Returns true if the window must stay open. Its own handlers are asked first, then the shown
// owned windows with theirs, up to the first refusal. Each way out clears fragt_, since a leftover
// true would make Close refuse from then on.
bool Window::FrageSchliessen() {
  FensterSchliessenArgs args;
  fragt_ = true;
  try {
    closing_.Ausloesen(*this, args);
  } catch (...) {
    fragt_ = false;
    // A failing handler counts as a refusal if MeldeAusnahme returns true; otherwise the error
    // goes on to the caller.
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    return true;
  }
  bool abbrechen = args.Cancel;
  if (!abbrechen) {
    // A copy, because handlers may change besessene_ through SetOwner during the loop.
    const std::vector<Window*> kopie = besessene_;
    for (Window* w : kopie) {
      if (!w->verbindung_ || w->geschlossen_) continue;
      bool nein = false;
      try {
        nein = w->fragt_ || w->FrageSchliessen();
      } catch (...) {
        fragt_ = false;
        throw;
      }
      if (nein) {
        abbrechen = true;
        break;
      }
    }
  }
  fragt_ = false;
  return abbrechen;
}

void Window::Trenne() {
  // Reports stop first. The connection is moved to a local and let go at the end of the method,
  // when the members are already empty.
  abos_.clear();
  const auto verbindung = std::move(verbindung_);
  verbindung_.reset();
  host_ = nullptr;
}

// Reached from Close, from the host's report and from the owner's Beende; geschlossen_ makes a
// repeated call return at once. selbst holds the window to the end, even if a closed_ handler
// drops the last other reference.
void Window::Beende() {
  if (geschlossen_) return;
  geschlossen_ = true;
  const auto selbst = weak_from_this().lock();
  std::exception_ptr fehler;
  try {
    // Only the entry in the owner's list goes; besitzer_ stays, because BeendeDialog still needs
    // the owner.
    if (besitzer_) std::erase(besitzer_->besessene_, this);
    Trenne();
    SetValue(IsActivePropertyKey, false);
    const std::vector<Window*> kopie = besessene_;
    std::exception_ptr erster;
    // Owned windows are not asked again. A failure in one does not stop the others: the first
    // error that MeldeAusnahme does not take is kept and thrown after closed_ has been raised.
    for (Window* w : kopie) {
      try {
        if (w->verbindung_) {
          const auto halter = w->verbindung_;
          halter->Hostfenster().Dispose();
          if (!w->geschlossen_) w->Beende();
        } else {
          w->Beende();
        }
      } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception()) && !erster) erster = std::current_exception();
      }
    }
    try {
      closed_.Ausloesen(*this);
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()) && !erster) erster = std::current_exception();
    }
    if (erster) std::rethrow_exception(erster);
  } catch (...) {
    fehler = std::current_exception();
  }
  // Runs after an error too, or the dialog's caller would wait forever and the owner would stay
  // disabled.
  BeendeDialog();
  if (fehler) std::rethrow_exception(fehler);
}

void Window::BeendeDialog() {
  if (!dialog_) return;
  const auto dialog = std::move(dialog_);
  dialog_.reset();
  // The owner is enabled again only when no other dialog of it is open. With dialogs A and B on
  // one owner, closing B activates A and leaves the owner disabled.
  if (besitzer_ && besitzer_->verbindung_) {
    Window* anderer = nullptr;
    for (Window* w : besitzer_->besessene_)
      if (w != this && !w->geschlossen_ && w->verbindung_ && w->dialog_) anderer = w;
    if (anderer) {
      anderer->verbindung_->Hostfenster().Aktiviere();
    } else {
      IHostWindow& fenster = besitzer_->verbindung_->Hostfenster();
      if (auto* frei = dynamic_cast<IHostFreigabe*>(&fenster)) frei->SetzeFreigegeben(true);
      fenster.Aktiviere();
    }
  }
  // Comes last, so that whoever waits for the answer finds the owner already enabled. Closing
  // without a result answers false.
  dialog->Erfuelle(dialogResult_.value_or(false));
}

std::shared_ptr<Ausstehend<bool>> Window::ZeigeDialogAsync(IVarnekHost& host) {
  PruefeZugriff();
  if (geschlossen_) throw basis::OperationFehler(GeschlossenText);
  if (verbindung_) throw basis::OperationFehler(SchonGezeigtText);
  auto dialog = Ausstehend<bool>::Neu();
  // Set before Show, so that a close during showing completes this dialog.
  dialog_ = dialog;
  dialogResult_.reset();
  try {
    Show(host);
  } catch (...) {
    dialog_.reset();
    throw;
  }
  // If the window was closed during Show, dialog_ is no longer this dialog; disabling the owner
  // then would lock it with nothing left to enable it.
  if (besitzer_ && besitzer_->verbindung_ && dialog_ == dialog)
    if (auto* frei = dynamic_cast<IHostFreigabe*>(&besitzer_->verbindung_->Hostfenster()))
      frei->SetzeFreigegeben(false);
  return dialog;
}

void Window::SetDialogResult(std::optional<bool> wert) {
  PruefeZugriff();
  if (!dialog_) throw basis::OperationFehler(DialogText);
  // Stored before Close, because BeendeDialog reads it on the way. A refused close takes it back.
  // An empty value clears the result without closing.
  dialogResult_ = wert;
  if (wert && !Close()) dialogResult_.reset();
}

bool Window::DialogOhneErgebnis() const { return dialog_ && verbindung_ && !dialogResult_; }

void Window::SetOwner(Window* besitzer) {
  PruefeZugriff();
  // Walks up the owner chain before anything changes: if A belongs to B, B.SetOwner(A) goes from A
  // to B, finds itself and throws.
  for (Window* w = besitzer; w; w = w->besitzer_)
    if (w == this) throw basis::ArgumentFehler("Ein Fenster kann nicht sich selbst gehören.", "besitzer");
  if (besitzer_) std::erase(besitzer_->besessene_, this);
  besitzer_ = besitzer;
  if (besitzer) besitzer->besessene_.push_back(this);
  if (verbindung_)
    verbindung_->SetzeBesitzer(besitzer && besitzer->verbindung_ ? besitzer->verbindung_.get() : nullptr);
}

// Starts with the element itself, so a window yields itself, and otherwise the nearest window
// above it wins.
Window* Window::FensterVon(UIElement* element) {
  Visual* v = element;
  for (std::int32_t i = 0; v && i <= HoechsteTiefe; ++i, v = v->VisualParent())
    if (auto* w = dynamic_cast<Window*>(v)) return w;
  return nullptr;
}

// --- default and cancel buttons -------------------------------------------------------------

Button* Window::Besuche(bool abbrechen) {
  Button* bester = nullptr;
  std::int64_t budget = HoechsteKinder;
  Durchlaufe(*this, 0, budget, true, [&](Visual& v) {
    auto* b = dynamic_cast<Button*>(&v);
    if (!b || !(abbrechen ? b->IsCancel() : b->IsDefault()) || !b->IsEnabled()) return;
    // Only a smaller TabIndex replaces the find, so of 5, 2 and 2 in tree order the first 2 wins.
    if (!bester || b->TabIndex() < bester->TabIndex()) bester = b;
  });
  return bester;
}

bool Window::NimmtEnterSelbst(const UIElement& element) {
  if (dynamic_cast<const ButtonBase*>(&element)) return true;
  const auto* feld = dynamic_cast<const ITextfeld*>(&element);
  return feld && feld->NimmtEnterSelbst();
}

void Window::AktualisiereStandard() {
  Button* gefunden = Besuche(false);
  const EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(this);
  const UIElement* fokus = verwaltung ? verwaltung->Fokus() : nullptr;
  // The default button is marked only if Enter would reach it: focus is on that button or on an
  // element that does not use Enter itself. Focus on another button therefore removes the mark.
  const bool scharf = gefunden && fokus && (fokus == gefunden || !NimmtEnterSelbst(*fokus));
  std::int64_t budget = HoechsteKinder;
  // Hidden elements are included, unlike in Besuche, so that a button hidden while marked loses
  // its mark too.
  Durchlaufe(*this, 0, budget, false, [&](Visual& v) {
    auto* b = dynamic_cast<Button*>(&v);
    if (!b || !(b->IsDefaulted() || b->IsDefault())) return;
    b->SetValue(Button::IsDefaultedPropertyKey, scharf && b == gefunden);
  });
  if (scharf) {
    standard_ = gefunden;
    standardLebt_ = Lebenszeichen::Von(*gefunden);
  }
}

void Window::KeinStandardWirksam() {
  Button* b = ScharferStandard();
  // The fields are emptied before SetValue, so that code it triggers no longer finds a default
  // button.
  standard_ = nullptr;
  standardLebt_.reset();
  if (b) b->SetValue(Button::IsDefaultedPropertyKey, false);
}

// standard_ does not keep its button alive; the expired token shows that it is gone. Read the
// pointer through this method.
Button* Window::ScharferStandard() const { return standardLebt_.expired() ? nullptr : standard_; }

void Window::StandardTaste(KeyEventArgs& e) {
  if (e.Handled()) return;
  // Access keys come before Enter and Escape and may carry modifiers; the two buttons react only
  // to the bare key.
  if (UIElement* ziel = Zugriffstaste::Suche(*this, e.Key(), e.Modifikatoren())) {
    e.SetHandled(true);
    Zugriffstaste::Loese(*ziel);
    return;
  }
  if (e.Modifikatoren() != ModifierKeys::None || (e.Key() != Key::Enter && e.Key() != Key::Escape)) return;
  Button* knopf = Besuche(e.Key() == Key::Escape);
  if (!knopf) return;
  e.SetHandled(true);
  if (knopf->IsEnabled()) knopf->Klicke();
}

// --- window menu ----------------------------------------------------------------------------

void Window::SystemTaste(KeyEventArgs& e) {
  if (e.Handled() || e.Key() != Key::Space || e.Modifikatoren() != ModifierKeys::Alt) return;
  // A host window with a system menu of its own keeps Alt+Space: the key stays unhandled here.
  if (verbindung_ && dynamic_cast<IHostSystemmenue*>(&verbindung_->Hostfenster())) return;
  e.SetHandled(OeffneFenstermenue());
}

const std::shared_ptr<BeobachtbareListe>& Window::SystemMenuItems() {
  if (!systemMenuItems_) systemMenuItems_ = std::make_shared<BeobachtbareListe>();
  return systemMenuItems_;
}

ContextMenu& Window::Systemmenue() {
  if (!fenstermenue_) {
    auto menue = FrameworkElement::Neu<ContextMenu>();
    menue->SetItemsSource(SystemMenuItems());
    menue->SetPlacementTarget(this);
    // OeffneFenstermenue puts a temporary list into this menu. Closing puts the program's own
    // items back, which NativesSystemmenue converts.
    menueZuAbo_ = menue->Closed().Abonniere([this](ContextMenu& m) { m.SetItemsSource(SystemMenuItems()); });
    fenstermenue_ = menue;
  }
  return *fenstermenue_;
}

bool Window::OeffneFenstermenue() {
  using Z = ui::WindowState;
  const Z zustand = WindowState();
  std::vector<Objekt> eintraege;
  // The entries set the property outside VomHost, so ZustandRueckruf passes the new state to the
  // host. Maximising is offered only from the normal state.
  Eintrag(
      Standardtext::Wiederherstellen, zustand != Z::Normal, [this] { SetValue(WindowStateProperty, Z::Normal); },
      eintraege);
  Eintrag(
      Standardtext::Minimieren, zustand != Z::Minimized, [this] { SetValue(WindowStateProperty, Z::Minimized); },
      eintraege);
  Eintrag(
      Standardtext::Maximieren, zustand == Z::Normal, [this] { SetValue(WindowStateProperty, Z::Maximized); },
      eintraege);
  eintraege.emplace_back(FrameworkElement::Neu<Separator>());
  Eintrag(
      Standardtext::Schliessen, true, [this] { Close(); }, eintraege);
  // Without items of the program the menu has five entries; two such items and their separator
  // make it eight.
  if (systemMenuItems_ && systemMenuItems_->Count() > 0) {
    eintraege.emplace_back(FrameworkElement::Neu<Separator>());
    for (std::int32_t i = 0; i < systemMenuItems_->Count(); ++i) eintraege.push_back(systemMenuItems_->Element(i));
  }
  ContextMenu& menue = Systemmenue();
  menue.SetItemsSource(std::make_shared<BeobachtbareListe>(std::move(eintraege)));
  menue.SetPlacement(PlacementMode::Absolute);
  menue.SetHorizontalOffset(0);
  menue.SetVerticalOffset(0);
  menue.SetIsOpen(true);
  // Asks the menu whether it really opened, so that SystemTaste marks the key handled only in that
  // case.
  return menue.IsOpen();
}

}  // namespace varnek::ui
