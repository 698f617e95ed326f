#include <windows.h>

#include <cstddef>

// The window system's Vulkan header needs the core header first.
#include "gpu/vulkan/VulkanKopf.h"

#include <vulkan/vulkan_win32.h>

namespace varnek::gpu {

static_assert(sizeof(Win32Flaecheninfo) == sizeof(VkWin32SurfaceCreateInfoKHR));
static_assert(offsetof(Win32Flaecheninfo, hinstance) == offsetof(VkWin32SurfaceCreateInfoKHR, hinstance));
static_assert(offsetof(Win32Flaecheninfo, hwnd) == offsetof(VkWin32SurfaceCreateInfoKHR, hwnd));

void* ProgrammModul() { return reinterpret_cast<void*>(GetModuleHandleW(nullptr)); }

}  // namespace varnek::gpu
