#pragma once

namespace varnek::ui {

class IVarnekHost;

// What the start needs of an application's main window: showing it on a host. The toolkit's
// Window element implements it.
class IHauptfenster {
public:
  virtual ~IHauptfenster() = default;
  virtual void Show(IVarnekHost& host) = 0;
};

}  // namespace varnek::ui
