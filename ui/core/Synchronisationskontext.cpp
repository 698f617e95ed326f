#include "ui/core/Synchronisationskontext.h"

namespace varnek::ui {

namespace {
thread_local Synchronisationskontext* aktueller = nullptr;
}

Synchronisationskontext* Synchronisationskontext::Aktueller() noexcept { return aktueller; }
void Synchronisationskontext::SetzeAktuellen(Synchronisationskontext* kontext) noexcept { aktueller = kontext; }

}  // namespace varnek::ui
