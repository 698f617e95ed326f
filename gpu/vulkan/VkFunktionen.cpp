/*
 * Expands the function list twice, once to fetch each pointer by its own name and once to list the
 * names; a failed lookup leaves null, and Vollstaendig tests the seven indispensable ones.
 */
#include "gpu/vulkan/VkFunktionen.h"

#include "gpu/vulkan/Vk.h"

namespace varnek::gpu {

VkFunktionen::VkFunktionen(VkInstance instance) {
#define VARNEK_VK_HOLE(name, typ) name = reinterpret_cast<typ>(Vk::Hole(instance, #name));
  VARNEK_VK_FUNKTIONEN(VARNEK_VK_HOLE)
#undef VARNEK_VK_HOLE
}

bool VkFunktionen::Vollstaendig() const {
  return vkCreateDevice && vkCreateImage && vkCreateGraphicsPipelines && vkCmdDraw && vkQueueSubmit && vkCmdBlitImage &&
         vkCmdPushConstants;
}

const std::array<std::string_view, 84>& VkFunktionen::Namen() {
#define VARNEK_VK_NAME(name, typ) #name,
  static const std::array<std::string_view, 84> namen{VARNEK_VK_FUNKTIONEN(VARNEK_VK_NAME)};
#undef VARNEK_VK_NAME
  return namen;
}

}  // namespace varnek::gpu
