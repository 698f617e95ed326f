/*
 * One list of rows drives the whole table: every X(name, typ) becomes a pointer member here, a
 * lookup in the constructor and a string in Namen, so the three cannot drift apart. A new function
 * needs one more row and a higher array size in both the declaration and the definition of Namen.
 * Too small a size fails to compile, while too large a size leaves empty names at the end.
 * Vk::Lade must have found the entry point before a table is built from an instance, because the
 * lookups go through Vk::Hole.
 */
#pragma once
// The per-instance table of Vulkan functions, all fetched through vkGetInstanceProcAddr
// (device functions too, through the loader's dispatching entry points). Any may be null.
#include <array>
#include <string_view>

#include "gpu/vulkan/VulkanKopf.h"

// The table in its fetch order: name and function type.
#define VARNEK_VK_FUNKTIONEN(X)                                                               \
  X(vkDestroyInstance, PFN_vkDestroyInstance)                                                 \
  X(vkEnumeratePhysicalDevices, PFN_vkEnumeratePhysicalDevices)                               \
  X(vkGetPhysicalDeviceProperties, PFN_vkGetPhysicalDeviceProperties)                         \
  X(vkGetPhysicalDeviceQueueFamilyProperties, PFN_vkGetPhysicalDeviceQueueFamilyProperties)   \
  X(vkGetPhysicalDeviceMemoryProperties, PFN_vkGetPhysicalDeviceMemoryProperties)             \
  X(vkEnumerateDeviceExtensionProperties, PFN_vkEnumerateDeviceExtensionProperties)           \
  X(vkCreateDevice, PFN_vkCreateDevice)                                                       \
  X(vkDestroyDevice, PFN_vkDestroyDevice)                                                     \
  X(vkGetDeviceQueue, PFN_vkGetDeviceQueue)                                                   \
  X(vkDeviceWaitIdle, PFN_vkDeviceWaitIdle)                                                   \
  X(vkQueueSubmit, PFN_vkQueueSubmit)                                                         \
  X(vkQueueWaitIdle, PFN_vkQueueWaitIdle)                                                     \
  X(vkCreateImage, PFN_vkCreateImage)                                                         \
  X(vkDestroyImage, PFN_vkDestroyImage)                                                       \
  X(vkGetImageMemoryRequirements, PFN_vkGetImageMemoryRequirements)                           \
  X(vkBindImageMemory, PFN_vkBindImageMemory)                                                 \
  X(vkCreateImageView, PFN_vkCreateImageView)                                                 \
  X(vkDestroyImageView, PFN_vkDestroyImageView)                                               \
  X(vkCreateBuffer, PFN_vkCreateBuffer)                                                       \
  X(vkDestroyBuffer, PFN_vkDestroyBuffer)                                                     \
  X(vkGetBufferMemoryRequirements, PFN_vkGetBufferMemoryRequirements)                         \
  X(vkBindBufferMemory, PFN_vkBindBufferMemory)                                               \
  X(vkAllocateMemory, PFN_vkAllocateMemory)                                                   \
  X(vkFreeMemory, PFN_vkFreeMemory)                                                           \
  X(vkMapMemory, PFN_vkMapMemory)                                                             \
  X(vkUnmapMemory, PFN_vkUnmapMemory)                                                         \
  X(vkCreateSampler, PFN_vkCreateSampler)                                                     \
  X(vkDestroySampler, PFN_vkDestroySampler)                                                   \
  X(vkCreateDescriptorSetLayout, PFN_vkCreateDescriptorSetLayout)                             \
  X(vkDestroyDescriptorSetLayout, PFN_vkDestroyDescriptorSetLayout)                           \
  X(vkCreateDescriptorPool, PFN_vkCreateDescriptorPool)                                       \
  X(vkDestroyDescriptorPool, PFN_vkDestroyDescriptorPool)                                     \
  X(vkAllocateDescriptorSets, PFN_vkAllocateDescriptorSets)                                   \
  X(vkFreeDescriptorSets, PFN_vkFreeDescriptorSets)                                           \
  X(vkUpdateDescriptorSets, PFN_vkUpdateDescriptorSets)                                       \
  X(vkCreatePipelineLayout, PFN_vkCreatePipelineLayout)                                       \
  X(vkDestroyPipelineLayout, PFN_vkDestroyPipelineLayout)                                     \
  X(vkCreateShaderModule, PFN_vkCreateShaderModule)                                           \
  X(vkDestroyShaderModule, PFN_vkDestroyShaderModule)                                         \
  X(vkCreateRenderPass, PFN_vkCreateRenderPass)                                               \
  X(vkDestroyRenderPass, PFN_vkDestroyRenderPass)                                             \
  X(vkCreateFramebuffer, PFN_vkCreateFramebuffer)                                             \
  X(vkDestroyFramebuffer, PFN_vkDestroyFramebuffer)                                           \
  X(vkCreateGraphicsPipelines, PFN_vkCreateGraphicsPipelines)                                 \
  X(vkDestroyPipeline, PFN_vkDestroyPipeline)                                                 \
  X(vkCreateCommandPool, PFN_vkCreateCommandPool)                                             \
  X(vkDestroyCommandPool, PFN_vkDestroyCommandPool)                                           \
  X(vkAllocateCommandBuffers, PFN_vkAllocateCommandBuffers)                                   \
  X(vkBeginCommandBuffer, PFN_vkBeginCommandBuffer)                                           \
  X(vkEndCommandBuffer, PFN_vkEndCommandBuffer)                                               \
  X(vkResetCommandBuffer, PFN_vkResetCommandBuffer)                                           \
  X(vkCreateFence, PFN_vkCreateFence)                                                         \
  X(vkDestroyFence, PFN_vkDestroyFence)                                                       \
  X(vkWaitForFences, PFN_vkWaitForFences)                                                     \
  X(vkResetFences, PFN_vkResetFences)                                                         \
  X(vkCreateSemaphore, PFN_vkCreateSemaphore)                                                 \
  X(vkDestroySemaphore, PFN_vkDestroySemaphore)                                               \
  X(vkCmdPipelineBarrier, PFN_vkCmdPipelineBarrier)                                           \
  X(vkCmdCopyBufferToImage, PFN_vkCmdCopyBufferToImage)                                       \
  X(vkCmdCopyImageToBuffer, PFN_vkCmdCopyImageToBuffer)                                       \
  X(vkCmdClearColorImage, PFN_vkCmdClearColorImage)                                           \
  X(vkCmdBlitImage, PFN_vkCmdBlitImage)                                                       \
  X(vkCmdBeginRenderPass, PFN_vkCmdBeginRenderPass)                                           \
  X(vkCmdEndRenderPass, PFN_vkCmdEndRenderPass)                                               \
  X(vkCmdClearAttachments, PFN_vkCmdClearAttachments)                                         \
  X(vkCmdSetViewport, PFN_vkCmdSetViewport)                                                   \
  X(vkCmdSetScissor, PFN_vkCmdSetScissor)                                                     \
  X(vkCmdBindPipeline, PFN_vkCmdBindPipeline)                                                 \
  X(vkCmdBindDescriptorSets, PFN_vkCmdBindDescriptorSets)                                     \
  X(vkCmdPushConstants, PFN_vkCmdPushConstants)                                               \
  X(vkCmdDraw, PFN_vkCmdDraw)                                                                 \
  X(vkDestroySurfaceKHR, PFN_vkDestroySurfaceKHR)                                             \
  X(vkGetPhysicalDeviceSurfaceSupportKHR, PFN_vkGetPhysicalDeviceSurfaceSupportKHR)           \
  X(vkGetPhysicalDeviceSurfaceCapabilitiesKHR, PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR) \
  X(vkGetPhysicalDeviceSurfaceFormatsKHR, PFN_vkGetPhysicalDeviceSurfaceFormatsKHR)           \
  X(vkCreateWin32SurfaceKHR, FlaechenErzeugung)                                               \
  X(vkCreateXlibSurfaceKHR, FlaechenErzeugung)                                                \
  X(vkCreateAndroidSurfaceKHR, PFN_vkCreateAndroidSurfaceKHR)                                 \
  X(vkCreateWaylandSurfaceKHR, PFN_vkCreateWaylandSurfaceKHR)                                 \
  X(vkCreateSwapchainKHR, PFN_vkCreateSwapchainKHR)                                           \
  X(vkDestroySwapchainKHR, PFN_vkDestroySwapchainKHR)                                         \
  X(vkGetSwapchainImagesKHR, PFN_vkGetSwapchainImagesKHR)                                     \
  X(vkAcquireNextImageKHR, PFN_vkAcquireNextImageKHR)                                         \
  X(vkQueuePresentKHR, PFN_vkQueuePresentKHR)

namespace varnek::gpu {

// A plain bag of pointers: it owns neither the instance nor anything created through it, has no
// destructor and can be copied freely. The pointers belong to the instance they were fetched for
// and must not be used with another one or after it is destroyed. Since they come from the
// instance and not from a device, the device functions work for any device created from that
// instance. The members bear the exact Vulkan names, so within this class an unqualified
// vkCreateDevice means the member.
class VkFunktionen {
public:
  // Leaves every pointer null, so Vollstaendig returns false. This allows a table to exist before
  // there is an instance and to be filled later by assigning one built with the other constructor.
  VkFunktionen() = default;
  // Looks up all 84 names and reports nothing: a name the loader does not know simply stays null,
  // so the caller has to ask Vollstaendig afterwards. With a null instance only global functions
  // can be found, and none of those is in the list, so such a table is of no use. The same holds
  // if no entry point has been loaded, because Vk::Hole then answers null for each name.
  explicit VkFunktionen(VkInstance instance);

// The row X(vkCmdDraw, PFN_vkCmdDraw) becomes the member PFN_vkCmdDraw vkCmdDraw = nullptr. The
// initializer matters: without it the defaulted constructor could leave the pointers
// indeterminate, and a null test would mean nothing. The type is a column of its own because it
// cannot always be derived from the name: the Win32 and Xlib surface functions share
// FlaechenErzeugung.
#define VARNEK_VK_FELD(name, typ) typ name = nullptr;
  // Vollstaendig vouches for seven of these members only. The others need their own null test
  // wherever they may be missing, above all the KHR functions: the loader returns null for an
  // extension function if its extension was not enabled on the instance or does not exist on the
  // platform. A Windows instance, for example, has no vkCreateXlibSurfaceKHR. The list macro
  // itself stays defined for the source file, while this helper is dropped at once so that its
  // name does not reach every includer.
  VARNEK_VK_FUNKTIONEN(VARNEK_VK_FELD)
#undef VARNEK_VK_FELD

  // The seven without which no device is opened.
  bool Vollstaendig() const;

  // The names in fetch order.
  static const std::array<std::string_view, 84>& Namen();
};

}  // namespace varnek::gpu
