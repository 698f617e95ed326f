#include "ui/hosts/ITaskleistendienst.h"

namespace varnek::ui {

namespace {
thread_local ITaskleistendienst* aktueller = nullptr;
}

ITaskleistendienst* AktuellerTaskleistendienst() noexcept { return aktueller; }
void SetzeTaskleistendienst(ITaskleistendienst* dienst) noexcept { aktueller = dienst; }

}  // namespace varnek::ui
