#include "ui/core/Ausstehend.h"

#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"

namespace varnek::ui::ausstehend_intern {

Ziel Ziel::Jetzt() {
  Ziel z;
  z.kontext = Synchronisationskontext::Aktueller();
  Dispatcher* d = Dispatcher::Aktueller();
  if (z.kontext && d && &d->Kontext() == z.kontext) {
    z.dispatcher = d->weak_from_this();
    z.vonDispatcher = true;
  }
  return z;
}

bool Ziel::Poste(std::function<void()> arbeit) const {
  auto rueckruf = [a = std::move(arbeit)](void*) { a(); };
  if (vonDispatcher) {
    const auto halter = dispatcher.lock();
    if (!halter) return false;
    return static_cast<Dispatcher*>(halter.get())->PostKontext(std::move(rueckruf), nullptr);
  }
  if (!kontext) return false;
  try {
    kontext->Post(std::move(rueckruf), nullptr);
    return true;
  } catch (...) {
    RufeGeschuetzt([e = std::current_exception()] { std::rethrow_exception(e); });
    return false;
  }
}

void RufeGeschuetzt(const std::function<void()>& arbeit) noexcept {
  try {
    arbeit();
  } catch (...) {
    try {
      Anwendung::MeldeAusnahme(std::current_exception());
    } catch (...) {
    }
  }
}

}  // namespace varnek::ui::ausstehend_intern
