#pragma once
// The process-wide Vulkan loader: the one entry point, result checks and extension lists.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "gpu/vulkan/VulkanKopf.h"

namespace varnek::gpu {

namespace Vk {

// Loads the loader once; later calls give the first answer once the entry point is known.
bool Lade();
// The function of that name for the instance (null instance: the global functions), or null.
PFN_vkVoidFunction Hole(VkInstance instance, std::string_view name);
// Nothing for success and positive status codes; a GpuException for a negative result.
void Pruefe(VkResult ergebnis, std::string_view name);
// The names of anzahl consecutive VkExtensionProperties records.
std::set<std::string, std::less<>> Erweiterungen(const VkExtensionProperties* eigenschaften, std::uint32_t anzahl);

PFN_vkCreateInstance CreateInstance();
PFN_vkEnumerateInstanceExtensionProperties EnumerateInstanceExtensionProperties();

struct Teilbereich {
  static constexpr VkImageSubresourceRange Farbe{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  static constexpr VkImageSubresourceLayers FarbSchichten{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
};

// Where the entry point comes from: the system's loader unless a test hands in its own.
// Setting a source forgets what was loaded, so the next Lade starts afresh.
using Quelle = std::function<PFN_vkGetInstanceProcAddr()>;
void SetzeQuelle(Quelle quelle);
PFN_vkGetInstanceProcAddr AusDemSystem();
}  // namespace Vk

}  // namespace varnek::gpu
