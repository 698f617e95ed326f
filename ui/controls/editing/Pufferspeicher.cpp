#include "ui/controls/editing/Pufferspeicher.h"

#include <new>

namespace varnek::ui {
namespace {

class Freispeicher final : public Pufferspeicher {
public:
  void* Hole(std::size_t bytes) override { return ::operator new(bytes); }
  // Unsized: clang declares the sized form only with -fsized-deallocation.
  void Gib(void* block, std::size_t) noexcept override { ::operator delete(block); }
};

}  // namespace

Pufferspeicher& Pufferspeicher::Standard() noexcept {
  static Freispeicher speicher;
  return speicher;
}

}  // namespace varnek::ui
