#pragma once
// Routed events: registered once per owner type and name with a routing strategy and a fixed
// argument type, delivered along a route first to class handlers (process-wide, per element
// type) and then to instance handlers. Handler arrays are replaced whole on every change, so a
// raise reads them without a lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Typ.h"

namespace varnek::ui {

class UIElement;
class RoutedEvent;

enum class RoutingStrategy : std::uint8_t { Direct = 0, Bubble = 1, Tunnel = 2 };

// A handler or argument object of the wrong type met at call time.
class UngueltigeUmwandlung : public basis::Fehler {
public:
  using basis::Fehler::Fehler;
  const char* Art() const noexcept override { return "varnek::ui::UngueltigeUmwandlung"; }
};

class RoutedEventArgs {
public:
  explicit RoutedEventArgs(const ui::RoutedEvent* routedEvent) : ereignis_(routedEvent) {
    if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
  }
  virtual ~RoutedEventArgs() = default;

  const ui::RoutedEvent* RoutedEvent() const noexcept { return ereignis_; }
  // Raisers that reuse one object switch between a tunnelling and a bubbling event.
  void SetRoutedEvent(const ui::RoutedEvent* routedEvent) {
    if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
    ereignis_ = routedEvent;
  }
  UIElement* Source() const noexcept { return source_; }
  void SetSource(UIElement* source) noexcept { source_ = source; }
  bool Handled() const noexcept { return handled_; }
  void SetHandled(bool handled) noexcept { handled_ = handled; }

private:
  const ui::RoutedEvent* ereignis_;
  UIElement* source_ = nullptr;
  bool handled_ = false;
};

// The general handler kind; the typed kind knows the argument type it takes.
class RoutedEventHandlerBasis {
public:
  virtual ~RoutedEventHandlerBasis() = default;
  // Raises UngueltigeUmwandlung when the arguments are not of the handler's type.
  virtual void Rufe(UIElement& sender, RoutedEventArgs& e) const = 0;
  // Whether arguments thrown as a pointer by `werfer` convert to the handler's type.
  virtual bool NimmtAn(void (*werfer)()) const = 0;
};
using Handlerzeiger = std::shared_ptr<const RoutedEventHandlerBasis>;

template <typename TArgs>
class RoutedEventHandler final : public RoutedEventHandlerBasis {
public:
  using Funktion = std::function<void(UIElement&, TArgs&)>;
  explicit RoutedEventHandler(Funktion f) : f_(std::move(f)) {}

  static Handlerzeiger Neu(Funktion f) { return std::make_shared<const RoutedEventHandler>(std::move(f)); }

  void Rufe(UIElement& sender, RoutedEventArgs& e) const override {
    if constexpr (std::is_same_v<TArgs, RoutedEventArgs>) {
      f_(sender, e);
    } else {
      auto* typisiert = dynamic_cast<TArgs*>(&e);
      if (!typisiert) throw UngueltigeUmwandlung("Die Argumente passen nicht zum Handler.");
      f_(sender, *typisiert);
    }
  }
  bool NimmtAn(void (*werfer)()) const override {
    try {
      werfer();
    } catch (TArgs*) {
      return true;
    } catch (...) {
      return false;
    }
    return false;
  }

private:
  Funktion f_;
};

struct KlassenHandler {
  const Typ* Klasse = nullptr;
  Handlerzeiger Handler;
  bool AuchBehandelte = false;

  bool operator==(const KlassenHandler&) const = default;
  std::string Text() const;
};
using KlassenHandlerListe = std::shared_ptr<const std::vector<KlassenHandler>>;

class RoutedEvent {
public:
  RoutedEvent(std::string name, const Typ& owner, RoutingStrategy strategie)
      : name_(std::move(name)), owner_(&owner), strategie_(strategie) {}
  virtual ~RoutedEvent() = default;
  RoutedEvent(const RoutedEvent&) = delete;
  RoutedEvent& operator=(const RoutedEvent&) = delete;

  const std::string& Name() const noexcept { return name_; }
  const Typ& OwnerType() const noexcept { return *owner_; }
  ui::RoutingStrategy RoutingStrategy() const noexcept { return strategie_; }
  bool Lebenszeit() const noexcept { return lebenszeit_; }
  void SetzeLebenszeit() noexcept { lebenszeit_ = true; }
  std::string Text() const { return owner_->Name() + "." + name_; }

  virtual bool PasstHandler(const RoutedEventHandlerBasis* handler) const = 0;
  virtual bool PasstArgs(const RoutedEventArgs& e) const = 0;
  virtual Handlerzeiger NeuerHandler(std::function<void(UIElement&, RoutedEventArgs&)> allgemein) const = 0;
  virtual void Rufe(const RoutedEventHandlerBasis& handler, UIElement& sender, RoutedEventArgs& e) const = 0;

private:
  friend class EventManager;
  std::string name_;
  const Typ* owner_;
  ui::RoutingStrategy strategie_;
  bool lebenszeit_ = false;
  KlassenHandlerListe klassenHandler_;  // under the EventManager lock
};

template <typename TArgs>
class RoutedEventVon final : public RoutedEvent {
public:
  using RoutedEvent::RoutedEvent;

  bool PasstHandler(const RoutedEventHandlerBasis* handler) const override {
    return handler && handler->NimmtAn([] { throw static_cast<TArgs*>(nullptr); });
  }
  bool PasstArgs(const RoutedEventArgs& e) const override {
    if constexpr (std::is_same_v<TArgs, RoutedEventArgs>)
      return true;
    else
      return dynamic_cast<const TArgs*>(&e) != nullptr;
  }
  Handlerzeiger NeuerHandler(std::function<void(UIElement&, RoutedEventArgs&)> allgemein) const override {
    return RoutedEventHandler<TArgs>::Neu([f = std::move(allgemein)](UIElement& sender, TArgs& e) { f(sender, e); });
  }
  void Rufe(const RoutedEventHandlerBasis& handler, UIElement& sender, RoutedEventArgs& e) const override {
    if constexpr (!std::is_same_v<TArgs, RoutedEventArgs>)
      if (dynamic_cast<TArgs*>(&e) == nullptr)
        throw UngueltigeUmwandlung("Die Argumente passen nicht zum Ereignis " + Text() + ".");
    handler.Rufe(sender, e);
  }
};

// The argument object a raiser keeps for reuse: created on first use; while the kept one is
// still being raised (its source is set) a fresh one is used instead and not kept. The raiser
// clears the source when its raise has finished.
template <typename TArgs, typename Fabrik>
std::shared_ptr<TArgs> Wiederverwendet(std::shared_ptr<TArgs>& platz, Fabrik fabrik) {
  std::shared_ptr<TArgs> e;
  if (!platz) platz = fabrik();
  if (platz->Source())
    e = fabrik();
  else
    e = platz;
  e->SetHandled(false);
  return e;
}

class EventManager {
public:
  EventManager() = delete;

  template <typename TArgs>
  static RoutedEventVon<TArgs>* Register(std::string name, RoutingStrategy strategy, const Typ* owner) {
    PruefeRegistrierung(name, strategy, owner);
    auto ereignis = std::make_unique<RoutedEventVon<TArgs>>(name, *owner, strategy);
    return static_cast<RoutedEventVon<TArgs>*>(Trage(std::move(ereignis)));
  }
  template <typename TArgs, typename TOwner>
  static RoutedEventVon<TArgs>* Register(std::string name, RoutingStrategy strategy) {
    return Register<TArgs>(std::move(name), strategy, &TOwner::KlassenTyp());
  }

  static void RegisterClassHandler(const Typ* classType, const RoutedEvent* routedEvent, Handlerzeiger handler,
                                   bool handledEventsToo = false);
  template <typename TArgs>
  static void RegisterClassHandler(const Typ* classType, const RoutedEventVon<TArgs>* routedEvent,
                                   typename RoutedEventHandler<TArgs>::Funktion handler,
                                   bool handledEventsToo = false) {
    if (!handler) throw basis::ArgumentNullFehler("handler");
    RegisterClassHandler(classType, routedEvent, RoutedEventHandler<TArgs>::Neu(std::move(handler)), handledEventsToo);
  }
  static KlassenHandlerListe KlassenHandlerVon(const RoutedEvent* routedEvent);

private:
  static void PruefeRegistrierung(const std::string& name, RoutingStrategy strategy, const Typ* owner);
  static RoutedEvent* Trage(std::unique_ptr<RoutedEvent> ereignis);
};

}  // namespace varnek::ui
