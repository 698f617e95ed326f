#pragma once
// Where the text buffers take their blocks from. Tests replace it to see that every block comes
// back wiped; the product uses the standard one (operator new and delete).
#include <cstddef>

namespace varnek::ui {

class Pufferspeicher {
public:
  virtual ~Pufferspeicher() = default;
  // A block of at least `bytes` bytes, aligned for any scalar; throws std::bad_alloc.
  virtual void* Hole(std::size_t bytes) = 0;
  // Takes back a block of `Hole`; the caller has wiped it.
  virtual void Gib(void* block, std::size_t bytes) noexcept = 0;

  static Pufferspeicher& Standard() noexcept;
};

}  // namespace varnek::ui
