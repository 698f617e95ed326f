#pragma once
#include <memory>
#include <vector>

#include "gpu/GpuTypen.h"
#include "gpu/IGpuGeraet.h"

namespace varnek::gpu {

struct Gpu {
  // The default order to try, a fresh list on every call.
  static std::vector<GpuSchnittstelle> Schnittstellen();

  // The device of that kind, or none when the backend cannot run here; only errors that do
  // not mean "cannot run" pass to the caller.
  static std::shared_ptr<IGpuGeraet> Oeffne(GpuSchnittstelle schnittstelle, bool warp, const GpuFenster& fuer);
};

}  // namespace varnek::gpu
