#include "gpu/Gpu.h"

#include "basis/Fehler.h"
#include "gpu/GpuException.h"
#include "gpu/gles/GlesGeraet.h"
#ifdef _WIN32
#include "gpu/d3d11/D3d11Geraet.h"
#endif
#include "gpu/vulkan/VulkanGeraet.h"

namespace varnek::gpu {

std::vector<GpuSchnittstelle> Gpu::Schnittstellen() {
  return {GpuSchnittstelle::D3D11, GpuSchnittstelle::Vulkan, GpuSchnittstelle::OpenGLES};
}

std::shared_ptr<IGpuGeraet> Gpu::Oeffne(GpuSchnittstelle schnittstelle, bool warp, const GpuFenster& fuer) {
  try {
    switch (schnittstelle) {
#ifdef _WIN32
      case GpuSchnittstelle::D3D11: return D3d11Geraet::Oeffne(warp);
#endif
      case GpuSchnittstelle::Vulkan: return VulkanGeraet::Oeffne();
      case GpuSchnittstelle::OpenGLES:
        return GlesGeraet::Oeffne(fuer.Fenster != 0 ? std::optional(fuer) : std::nullopt);
      default: return nullptr;  // no backend of that kind in this build
    }
  } catch (const GpuException&) {
    return nullptr;
  } catch (const basis::OperationFehler&) {
    // Includes the use of a released object while opening.
    return nullptr;
  }
}

}  // namespace varnek::gpu
