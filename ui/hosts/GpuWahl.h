#pragma once
// Which GPU interfaces a window tries, from the environment variable VARNEK_UI_GPU.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gpu/GpuTypen.h"

namespace varnek::ui {

struct GpuWahl {
  // The interfaces to try, in order; compared by reference.
  std::shared_ptr<const std::vector<gpu::GpuSchnittstelle>> Reihe;
  // Remember the interface that worked and try it first next time.
  bool Merken = false;

  bool operator==(const GpuWahl&) const = default;
  std::size_t Hash() const;
  std::string Text() const;

  // From the variable's value (UTF-8; none when unset); none means no GPU at all. A forced
  // interface is never remembered.
  static std::optional<GpuWahl> AusUmgebung(std::optional<std::string_view> wert);
  // From VARNEK_UI_GPU.
  static std::optional<GpuWahl> AusUmgebung();
};

}  // namespace varnek::ui
