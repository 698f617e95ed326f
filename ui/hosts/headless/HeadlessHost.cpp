/*
 * Creates headless windows, keeps the open ones in a list and runs an application callback
 * followed by a bounded pump of queued work. Host and window refer to each other, so both removal
 * and destruction have to keep the two sides in step.
 */
#include "ui/hosts/headless/HeadlessHost.h"

#include "basis/Fehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/headless/HeadlessFenster.h"

namespace varnek::ui {

HeadlessHost::HeadlessHost() : darstellung_(SystemDarstellung::Headless()) {}

HeadlessHost::~HeadlessHost() {
  // Outside references can keep a window alive longer than the host, so its back pointer must not
  // dangle.
  for (const auto& f : fenster_) f->host_ = nullptr;
}

std::shared_ptr<HeadlessFenster> HeadlessHost::ErzeugeHeadlessFenster(const FensterOptionen* optionen) {
  if (!optionen) throw basis::ArgumentNullFehler("optionen");
  auto fenster = std::make_shared<HeadlessFenster>(this, *optionen);
  fenster_.push_back(fenster);
  return fenster;
}

void HeadlessHost::Entferne(HeadlessFenster* fenster) noexcept {
  std::erase_if(fenster_, [fenster](const auto& f) { return f.get() == fenster; });
}

void HeadlessHost::Starte(std::function<void()> anwendungsStart) {
  if (!anwendungsStart) throw basis::ArgumentNullFehler("anwendungsStart");

  // Undoes on every way out what this call changed of the thread.
  struct Rueckbau {
    HeadlessTaskleiste* eigene;
    ITaskleistendienst* vorher;
    std::shared_ptr<Dispatcher> erzeugt;
    ~Rueckbau() {
      if (AktuellerTaskleistendienst() == eigene) SetzeTaskleistendienst(vorher);
      if (erzeugt) {
        try {
          // An exception leaving this destructor would end the process, so it is swallowed.
          erzeugt->Dispose();
        } catch (...) {
        }
      }
    }
  } rueckbau{&taskleiste_, nullptr, nullptr};

  // The guard already exists here, so a throw from any later step still undoes the earlier ones.
  if (!Dispatcher::Aktueller()) rueckbau.erzeugt = Dispatcher::Erzeuge();
  rueckbau.vorher = AktuellerTaskleistendienst();
  SetzeTaskleistendienst(&taskleiste_);

  anwendungsStart();

  for (int runde = 0; runde < HoechstRunden; ++runde) {
    // Looked up anew in each round, because the work may have ended or replaced the dispatcher.
    Dispatcher* d = Dispatcher::Aktueller();
    if (!d || d->Beendet()) break;
    if (d->Abarbeiten(DispatcherPrioritaet::Hintergrund) == 0) break;
  }
}

}  // namespace varnek::ui
