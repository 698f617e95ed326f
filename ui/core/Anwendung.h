#pragma once
// The toolkit's process-wide application object: the one exception sink, the end request,
// the hosts' keep-running test and the flow direction of the user-interface language.
#include <atomic>
#include <cstdint>
#include <exception>
#include <string_view>

#include "basis/Ereignis.h"
#include "ui/core/FlowDirection.h"

namespace varnek::ui {

struct UnbehandelteAusnahmeEventArgs {
  std::exception_ptr Ausnahme;
  bool Behandelt = false;
};

namespace Anwendung {

// Raised with the report; a subscriber sets Behandelt to swallow the failure.
basis::Ereignis<UnbehandelteAusnahmeEventArgs&>& UnhandledException();
basis::Ereignis<>& Beenden();

bool Beendet() noexcept;
void SetzeBeendet(bool beendet) noexcept;
// 0: ends with the last window; 1: keeps running without windows.
std::int32_t Laufmodus() noexcept;
void SetzeLaufmodus(std::int32_t modus) noexcept;

// The raw sink: false without subscribers, else whether one marked the failure handled.
// Failures of subscribers reach the caller.
bool Melde(const std::exception_ptr& ausnahme);
// Reports inside a scope of its own, at most once per notification nesting.
bool MeldeAusnahme(const std::exception_ptr& ausnahme);
// Reports handed to Melde on the calling thread.
std::uint64_t MeldungenDiesesThreads() noexcept;

bool LaeuftWeiter(std::int32_t offeneFenster) noexcept;

FlowDirection WirksameFlowDirection();
FlowDirection RichtungDerSprache(std::u16string_view name);
}  // namespace Anwendung

// The name of the current user-interface culture ("de-DE"); empty when there is none.
std::u16string UiKulturname();

}  // namespace varnek::ui
