#pragma once
// The notification-area service of a host and the calling thread's slot for it.
#include <memory>

namespace varnek::ui {

// A notification-area icon as a host's task bar holds it; the toolkit's tray icon implements it.
class ITaskleistensymbol {
public:
  virtual ~ITaskleistensymbol() = default;
};

class ITaskleistendienst {
public:
  virtual ~ITaskleistendienst() = default;
  virtual void Zeige(const std::shared_ptr<ITaskleistensymbol>& symbol) = 0;
  virtual void Entferne(const std::shared_ptr<ITaskleistensymbol>& symbol) = 0;
};

// The calling thread's notification-area service, none at first; the host that sets it keeps it
// alive while it is set.
ITaskleistendienst* AktuellerTaskleistendienst() noexcept;
void SetzeTaskleistendienst(ITaskleistendienst* dienst) noexcept;

}  // namespace varnek::ui
