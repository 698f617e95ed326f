#pragma once
// The command a button executes after its click. The toolkit implements no command itself;
// it uses three operations only.
#include <functional>
#include <memory>

#include "ui/controls/base/Objekt.h"

namespace varnek::ui {

class ICommand {
public:
  // Compared by identity when it is removed again.
  using Handler = std::shared_ptr<const std::function<void()>>;

  virtual ~ICommand() = default;
  virtual bool CanExecute(const Objekt& parameter) = 0;
  virtual void Execute(const Objekt& parameter) = 0;
  virtual void AddCanExecuteChanged(const Handler& handler) = 0;
  virtual void RemoveCanExecuteChanged(const Handler& handler) = 0;
};

}  // namespace varnek::ui
