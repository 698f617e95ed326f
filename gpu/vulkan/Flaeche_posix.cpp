#include <X11/Xlib.h>

#include <cstddef>

// The window system's Vulkan header needs the core header first.
#include "gpu/vulkan/VulkanKopf.h"

#include <vulkan/vulkan_xlib.h>

namespace varnek::gpu {

static_assert(sizeof(XlibFlaecheninfo) == sizeof(VkXlibSurfaceCreateInfoKHR));
static_assert(offsetof(XlibFlaecheninfo, dpy) == offsetof(VkXlibSurfaceCreateInfoKHR, dpy));
static_assert(offsetof(XlibFlaecheninfo, window) == offsetof(VkXlibSurfaceCreateInfoKHR, window));
static_assert(sizeof(XlibFlaecheninfo::window) == sizeof(::Window));

void* ProgrammModul() { return nullptr; }

}  // namespace varnek::gpu
