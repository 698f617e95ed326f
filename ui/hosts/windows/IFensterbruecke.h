#pragma once
// The Windows window's side of its UI Automation bridge. The provider comes later in the build
// order; it installs the factory through which a window makes its bridge when it gets a tree.
// Without a factory a window answers no automation client.
#include <cstdint>
#include <functional>
#include <memory>

namespace varnek::ui {

class IBarrierebaum;

class IFensterbruecke {
public:
  // (window handle, tree, the window's current scale factor) -> the bridge, or none.
  using Fabrik = std::function<std::shared_ptr<IFensterbruecke>(void* fenster, std::shared_ptr<IBarrierebaum> baum,
                                                                std::function<double()> skala)>;
  virtual ~IFensterbruecke() = default;
  // WM_GETOBJECT: the message result; 0 leaves the message to the default procedure.
  virtual std::int64_t Antworte(std::uint64_t wParam, std::int64_t lParam) = 0;
  // Detaches the bridge from the tree and from UI Automation.
  virtual void Trenne() = 0;

  // Safe from any thread.
  static void SetzeFabrik(Fabrik fabrik);
  static Fabrik AktuelleFabrik();
};

}  // namespace varnek::ui
