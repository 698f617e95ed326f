#pragma once
// Tests only: the UI thread's pump of a wizard test, steps that do what the test says, and a
// context without a system.
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"
#include "installer/ablauf/Zeitgeber.h"
#include "ui/core/Ausstehend.h"
#include "ui/core/Dispatcher.h"

namespace varnek::fristwerk::installer::wizard::test {

class Skriptschritt : public Schritt {
public:
  using Tun = std::function<void(Kontext&, const std::function<void(const Stand&)>&, const basis::Abbruch&)>;
  Skriptschritt(std::string name, Tun tun) : name_(std::move(name)), tun_(std::move(tun)) {}
  std::string Name() const override { return name_; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> fortschritt,
                       const basis::Abbruch& abbruch) override {
    if (tun_) tun_(k, fortschritt, abbruch);
  }

private:
  std::string name_;
  Tun tun_;
};

inline std::shared_ptr<installer::Schritt> Schrittprobe(std::string name, Skriptschritt::Tun tun = nullptr) {
  return std::make_shared<Skriptschritt>(std::move(name), std::move(tun));
}

// A step that waits until the run is cancelled (at most 20 s).
inline std::shared_ptr<installer::Schritt> Wartender(std::string name) {
  return Schrittprobe(std::move(name),
                      [](Kontext&, const auto&, const basis::Abbruch& a) { a.Warte(std::chrono::seconds(20)); });
}

inline std::shared_ptr<Kontext> Probekontext(Kontext::Protokollierer zeilen = nullptr) {
  return std::make_shared<Kontext>(Installationswahl{}, nullptr, std::move(zeilen), nullptr, Zeitgeber::System());
}

// Pumps a dispatcher of the test thread until the condition holds; false once `frist` passed.
inline bool PumpeBis(ui::Dispatcher& d, const std::function<bool()>& bedingung,
                     std::chrono::milliseconds frist = std::chrono::seconds(10)) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    if (d.Abarbeiten() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The test thread's dispatcher, pumped while the test waits.
struct Pumpe {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();

  ~Pumpe() {
    try {
      dispatcher->Dispose();
    } catch (...) {
    }
  }
  // Runs queued work until none is left (at most 1000 rounds).
  void Leere() {
    for (int runde = 0; runde < 1000 && dispatcher->Anzahl() > 0; ++runde) dispatcher->Abarbeiten();
  }
  // Pumps until the condition holds; false after 20 s.
  bool Bis(const std::function<bool()>& bedingung) {
    if (!PumpeBis(*dispatcher, bedingung, std::chrono::seconds(20))) return false;
    Leere();
    return true;
  }
  template <typename T>
  T Warte(const std::shared_ptr<ui::Ausstehend<T>>& a) {
    if (!Bis([&] { return a->Stand() != ui::Ausgang::Offen; })) throw std::runtime_error("Der Lauf endet nicht.");
    return a->Ergebnis();
  }
};

}  // namespace varnek::fristwerk::installer::wizard::test
