#pragma once
// Tests only: a buffer allocator that remembers its blocks and checks that each comes back
// all zero, and can be told to fail the next allocation.
#include <cstddef>
#include <cstdint>
#include <map>
#include <new>

#include "ui/controls/editing/Pufferspeicher.h"

namespace varnek::ui::test {

class Pruefspeicher final : public Pufferspeicher {
public:
  void* Hole(std::size_t bytes) override {
    if (scheitern_) {
      scheitern_ = false;
      throw std::bad_alloc();
    }
    void* block = ::operator new(bytes);
    bloecke_[block] = bytes;
    ++geholt_;
    return block;
  }
  void Gib(void* block, std::size_t bytes) noexcept override {
    const auto it = bloecke_.find(block);
    if (it == bloecke_.end() || it->second != bytes) {
      ++fremd_;
    } else {
      const auto* b = static_cast<const std::uint8_t*>(block);
      for (std::size_t i = 0; i < bytes; ++i)
        if (b[i] != 0) {
          ++ungewischt_;
          break;
        }
      bloecke_.erase(it);
    }
    ::operator delete(block);
  }
  void ScheitereBeimNaechsten() noexcept { scheitern_ = true; }

  std::size_t Offen() const noexcept { return bloecke_.size(); }
  std::size_t Geholt() const noexcept { return geholt_; }
  // Blocks that came back with a byte not zero; blocks never handed out (or of another size).
  std::size_t Ungewischt() const noexcept { return ungewischt_; }
  std::size_t Fremd() const noexcept { return fremd_; }

private:
  std::map<void*, std::size_t> bloecke_;
  std::size_t geholt_ = 0;
  std::size_t ungewischt_ = 0;
  std::size_t fremd_ = 0;
  bool scheitern_ = false;
};

}  // namespace varnek::ui::test
