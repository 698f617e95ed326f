#pragma once
// The host of every run without an operating-system window.
#include <functional>
#include <memory>
#include <vector>

#include "ui/hosts/FensterOptionen.h"
#include "ui/hosts/IVarnekHost.h"
#include "ui/hosts/SystemDarstellung.h"
#include "ui/hosts/headless/HeadlessTaskleiste.h"

namespace varnek::ui {

class HeadlessFenster;

class HeadlessHost final : public IVarnekHost {
public:
  static constexpr int HoechstRunden = 1000;

  HeadlessHost();
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  HostArt Art() const noexcept override { return HostArt::Headless; }
  // Creates the thread's dispatcher when it has none, puts this host's task bar in the
  // thread's slot, calls the callback, then runs queued work for at most 1000 rounds. On the
  // way out the slot and the dispatcher are as they were before.
  void Starte(std::function<void()> anwendungsStart) override;

  // A missing options record is an argument-null error; the window starts hidden.
  std::shared_ptr<HeadlessFenster> ErzeugeHeadlessFenster(const FensterOptionen* optionen);
  std::shared_ptr<HeadlessFenster> ErzeugeHeadlessFenster(const FensterOptionen& optionen) {
    return ErzeugeHeadlessFenster(&optionen);
  }

  const SystemDarstellung& Darstellung() const noexcept { return darstellung_; }
  // The open windows in creation order.
  const std::vector<std::shared_ptr<HeadlessFenster>>& Fenster() const noexcept { return fenster_; }
  HeadlessTaskleiste& Taskleiste() noexcept { return taskleiste_; }

private:
  friend class HeadlessFenster;
  void Entferne(HeadlessFenster* fenster) noexcept;

  SystemDarstellung darstellung_;
  std::vector<std::shared_ptr<HeadlessFenster>> fenster_;
  HeadlessTaskleiste taskleiste_;
};

}  // namespace varnek::ui
