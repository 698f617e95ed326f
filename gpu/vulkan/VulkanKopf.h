#pragma once
// The Vulkan C headers without prototypes: every function is reached through the loader.
#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
// The core header first: the platform headers build on it.
#include <vulkan/vulkan_core.h>

#include <vulkan/vulkan_android.h>
#include <vulkan/vulkan_wayland.h>

namespace varnek::gpu {

// The Win32 and Xlib surface calls take create-infos whose headers need the window systems'
// own headers; their layouts (checked against those headers in the platform files) stand here
// so that the surface choice is one piece of code for both builds.
struct Win32Flaecheninfo {
  VkStructureType sType;
  const void* pNext;
  VkFlags flags;
  void* hinstance;
  void* hwnd;
};
struct XlibFlaecheninfo {
  VkStructureType sType;
  const void* pNext;
  VkFlags flags;
  void* dpy;
  unsigned long window;  // an XID
};
using FlaechenErzeugung = VkResult(VKAPI_PTR*)(VkInstance, const void*, const VkAllocationCallbacks*, VkSurfaceKHR*);

// The running program's module handle (Win32 surfaces need it); 0 where there is none.
void* ProgrammModul();

}  // namespace varnek::gpu
