#pragma once
// Test-only: a small Vulkan of our own behind vkGetInstanceProcAddr, for what a real device
// cannot be made to show (several GPUs, limits, memory types, surface answers, failures).
// It keeps the objects that live, the calls made and the call arguments that tests look at.
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VulkanKopf.h"

namespace varnek::gpu::test {

struct FalscheGpu {
  VkPhysicalDeviceType Art = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
  bool Grafik = true;
  std::uint32_t GroessteSeite = 16384;
  std::vector<VkMemoryPropertyFlags> Speicher{
      VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT};
  std::vector<std::string> Erweiterungen{"VK_KHR_swapchain"};
};

struct FalschesVulkan {
  // What the fake answers.
  std::vector<std::string> InstanzErweiterungen{"VK_KHR_surface", "VK_KHR_win32_surface", "VK_KHR_xlib_surface",
                                                "VK_KHR_android_surface", "VK_KHR_wayland_surface"};
  std::vector<FalscheGpu> Gpus{FalscheGpu{}};
  std::set<std::string> Fehlend;             // names answered with null
  std::map<std::string, VkResult> Ergebnis;  // forced results by function name (stay set)
  std::deque<VkResult> Erwerben;             // results of the next vkAcquireNextImageKHR calls
  std::deque<VkResult> Zeigen;               // results of the next vkQueuePresentKHR calls
  VkSurfaceCapabilitiesKHR Faehigkeiten{};
  std::vector<VkSurfaceFormatKHR> Formate{{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
  VkBool32 Zeigbar = VK_TRUE;

  // What happened.
  std::vector<std::string> Aufrufe;
  std::map<std::uint64_t, std::string> Lebend;  // handle → kind
  std::vector<std::string> Verstoesse;          // calls on a device or instance already gone
  std::vector<VkSwapchainCreateInfoKHR> Ketten;
  std::vector<VkDeviceSize> Puffergroessen;
  std::vector<std::uint32_t> EnumerierteAnzahl;  // counts passed to the second device query
  std::vector<std::string> GeraetErweiterungen, InstanzGewollt;
  std::vector<VkBufferImageCopy> Kopien;
  VkPhysicalDevice Gewaehlt = VK_NULL_HANDLE;
  std::string Flaechenart;
  std::map<std::uint64_t, std::vector<std::uint8_t>> Speicherinhalt;
  int Abgeschickt = 0, ZaunZurueck = 0, PufferZurueck = 0, WarteAufSchlange = 0;
  bool GeraetDa = false, InstanzDa = false;

  FalschesVulkan() {
    Faehigkeiten.minImageCount = 2;
    Faehigkeiten.maxImageCount = 8;
    Faehigkeiten.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    Faehigkeiten.currentTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    Faehigkeiten.supportedCompositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  }

  static std::unique_ptr<FalschesVulkan>& Zeiger() {
    static std::unique_ptr<FalschesVulkan> z;
    return z;
  }
  static FalschesVulkan& F() { return *Zeiger(); }
  // A fresh fake, and the loader pointed at it.
  static FalschesVulkan& Neu() {
    Zeiger() = std::make_unique<FalschesVulkan>();
    Vk::SetzeQuelle([] { return &Einstieg; });
    return F();
  }
  static void Weg() {
    Vk::SetzeQuelle(nullptr);
    Zeiger().reset();
  }

  int Anzahl(const std::string& name) const {
    int n = 0;
    for (const auto& a : Aufrufe) n += a == name;
    return n;
  }
  int LebendeArt(const std::string& art) const {
    int n = 0;
    for (const auto& [h, a] : Lebend) n += a == art;
    return n;
  }

  // ---- the implementation ----
  std::uint64_t naechster = 0x1000;
  template <typename H>
  static H Neues(const char* art) {
    const std::uint64_t h = F().naechster++;
    F().Lebend[h] = art;
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(h));
  }
  template <typename H>
  static void Weg(H h, const char* name) {
    auto& f = F();
    f.Aufrufe.push_back(name);
    if (!f.GeraetDa && std::string(name) != "vkDestroyInstance" && std::string(name) != "vkDestroySurfaceKHR")
      f.Verstoesse.push_back(name);
    if (h) f.Lebend.erase(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(h)));
  }
  static VkResult Antwort(const char* name, VkResult sonst = VK_SUCCESS) {
    auto& f = F();
    f.Aufrufe.push_back(name);
    const auto it = f.Ergebnis.find(name);
    return it == f.Ergebnis.end() ? sonst : it->second;
  }
  static void Geraetaufruf(const char* name) {
    F().Aufrufe.push_back(name);
    if (!F().GeraetDa) F().Verstoesse.push_back(name);
  }
  static std::size_t GpuIndex(VkPhysicalDevice p) {
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(p)) - 0x100;
  }
  template <typename T>
  static VkResult Liste(const std::vector<T>& quelle, std::uint32_t* anzahl, T* ziel) {
    if (!ziel) {
      *anzahl = static_cast<std::uint32_t>(quelle.size());
      return VK_SUCCESS;
    }
    const std::uint32_t n = std::min<std::uint32_t>(*anzahl, static_cast<std::uint32_t>(quelle.size()));
    for (std::uint32_t i = 0; i < n; ++i) ziel[i] = quelle[i];
    *anzahl = n;
    return n < quelle.size() ? VK_INCOMPLETE : VK_SUCCESS;
  }
  static std::vector<VkExtensionProperties> Eigenschaften(const std::vector<std::string>& namen) {
    std::vector<VkExtensionProperties> e(namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i)
      std::strncpy(e[i].extensionName, namen[i].c_str(), VK_MAX_EXTENSION_NAME_SIZE - 1);
    return e;
  }

  static PFN_vkVoidFunction VKAPI_PTR Einstieg(VkInstance, const char* name);
};

#define VARNEK_FALSCH(name, ...) \
  if (n == #name) return reinterpret_cast<PFN_vkVoidFunction>(static_cast<PFN_##name>(__VA_ARGS__));
#define VARNEK_FALSCH_ALS(name, typ, ...) \
  if (n == #name) return reinterpret_cast<PFN_vkVoidFunction>(static_cast<typ>(__VA_ARGS__));

inline PFN_vkVoidFunction VKAPI_PTR FalschesVulkan::Einstieg(VkInstance, const char* name) {
  using FV = FalschesVulkan;
  const std::string n = name;
  if (F().Fehlend.contains(n)) return nullptr;
  VARNEK_FALSCH(vkEnumerateInstanceExtensionProperties,
                [](const char*, std::uint32_t* a, VkExtensionProperties* p) -> VkResult {
                  const VkResult r = Antwort("vkEnumerateInstanceExtensionProperties");
                  return r < 0 ? r : Liste(Eigenschaften(F().InstanzErweiterungen), a, p);
                })
  VARNEK_FALSCH(vkCreateInstance,
                [](const VkInstanceCreateInfo* i, const VkAllocationCallbacks*, VkInstance* aus) -> VkResult {
                  const VkResult r = Antwort("vkCreateInstance");
                  if (r < 0) return r;
                  for (std::uint32_t k = 0; k < i->enabledExtensionCount; ++k)
                    F().InstanzGewollt.push_back(i->ppEnabledExtensionNames[k]);
                  *aus = Neues<VkInstance>("instanz");
                  F().InstanzDa = true;
                  return VK_SUCCESS;
                })
  VARNEK_FALSCH(vkDestroyInstance, [](VkInstance i, const VkAllocationCallbacks*) {
    Weg(i, "vkDestroyInstance");
    F().InstanzDa = false;
  })
  VARNEK_FALSCH(vkEnumeratePhysicalDevices, [](VkInstance, std::uint32_t* a, VkPhysicalDevice* p) -> VkResult {
    const VkResult r = Antwort("vkEnumeratePhysicalDevices");
    if (r < 0) return r;
    std::vector<VkPhysicalDevice> alle;
    for (std::size_t i = 0; i < F().Gpus.size(); ++i) alle.push_back(reinterpret_cast<VkPhysicalDevice>(0x100 + i));
    if (p) F().EnumerierteAnzahl.push_back(*a);
    return Liste(alle, a, p);
  })
  VARNEK_FALSCH(vkGetPhysicalDeviceProperties, [](VkPhysicalDevice p, VkPhysicalDeviceProperties* e) {
    *e = {};
    e->deviceType = F().Gpus.at(GpuIndex(p)).Art;
    e->limits.maxImageDimension2D = F().Gpus.at(GpuIndex(p)).GroessteSeite;
  })
  VARNEK_FALSCH(
      vkGetPhysicalDeviceQueueFamilyProperties, [](VkPhysicalDevice p, std::uint32_t* a, VkQueueFamilyProperties* q) {
        std::vector<VkQueueFamilyProperties> f(2);
        f[0].queueFlags = VK_QUEUE_TRANSFER_BIT;
        f[1].queueFlags =
            F().Gpus.at(GpuIndex(p)).Grafik ? VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_TRANSFER_BIT : VK_QUEUE_COMPUTE_BIT;
        f[0].queueCount = f[1].queueCount = 1;
        Liste(f, a, q);
      })
  VARNEK_FALSCH(vkGetPhysicalDeviceMemoryProperties, [](VkPhysicalDevice p, VkPhysicalDeviceMemoryProperties* m) {
    *m = {};
    const auto& s = F().Gpus.at(GpuIndex(p)).Speicher;
    m->memoryTypeCount = static_cast<std::uint32_t>(s.size());
    for (std::size_t i = 0; i < s.size() && i < VK_MAX_MEMORY_TYPES; ++i) m->memoryTypes[i].propertyFlags = s[i];
  })
  VARNEK_FALSCH(vkEnumerateDeviceExtensionProperties,
                [](VkPhysicalDevice p, const char*, std::uint32_t* a, VkExtensionProperties* e) -> VkResult {
                  return Liste(Eigenschaften(F().Gpus.at(GpuIndex(p)).Erweiterungen), a, e);
                })
  VARNEK_FALSCH(
      vkCreateDevice,
      [](VkPhysicalDevice p, const VkDeviceCreateInfo* i, const VkAllocationCallbacks*, VkDevice* d) -> VkResult {
        const VkResult r = Antwort("vkCreateDevice");
        if (r < 0) return r;
        F().Gewaehlt = p;
        for (std::uint32_t k = 0; k < i->enabledExtensionCount; ++k)
          F().GeraetErweiterungen.push_back(i->ppEnabledExtensionNames[k]);
        *d = Neues<VkDevice>("geraet");
        F().GeraetDa = true;
        return VK_SUCCESS;
      })
  VARNEK_FALSCH(vkDestroyDevice, [](VkDevice d, const VkAllocationCallbacks*) {
    Weg(d, "vkDestroyDevice");
    F().GeraetDa = false;
  })
  VARNEK_FALSCH(vkGetDeviceQueue,
                [](VkDevice, std::uint32_t, std::uint32_t, VkQueue* q) { *q = reinterpret_cast<VkQueue>(0x77); })
  VARNEK_FALSCH(vkDeviceWaitIdle, [](VkDevice) -> VkResult {
    Geraetaufruf("vkDeviceWaitIdle");
    return VK_SUCCESS;
  })
  VARNEK_FALSCH(vkQueueSubmit, [](VkQueue, std::uint32_t, const VkSubmitInfo*, VkFence) -> VkResult {
    Geraetaufruf("vkQueueSubmit");
    const auto it = F().Ergebnis.find("vkQueueSubmit");
    if (it != F().Ergebnis.end()) return it->second;
    ++F().Abgeschickt;
    return VK_SUCCESS;
  })
  VARNEK_FALSCH(vkQueueWaitIdle, [](VkQueue) -> VkResult {
    Geraetaufruf("vkQueueWaitIdle");
    ++F().WarteAufSchlange;
    return VK_SUCCESS;
  })
#define VARNEK_ERZEUGE(name, info, handle, art)                                                          \
  VARNEK_FALSCH(name, [](VkDevice, const info*, const VkAllocationCallbacks*, handle* aus) -> VkResult { \
    Geraetaufruf(#name);                                                                                 \
    const auto it = F().Ergebnis.find(#name);                                                            \
    if (it != F().Ergebnis.end()) return it->second;                                                     \
    *aus = Neues<handle>(art);                                                                           \
    return VK_SUCCESS;                                                                                   \
  })
#define VARNEK_ZERSTOERE(name, handle) \
  VARNEK_FALSCH(name, [](VkDevice, handle h, const VkAllocationCallbacks*) { Weg(h, #name); })
  VARNEK_ERZEUGE(vkCreateImage, VkImageCreateInfo, VkImage, "bild")
  VARNEK_ZERSTOERE(vkDestroyImage, VkImage)
  VARNEK_FALSCH(vkGetImageMemoryRequirements, [](VkDevice, VkImage, VkMemoryRequirements* m) {
    *m = {4096, 256, 0xFFFFFFFFu};
  })
  VARNEK_FALSCH(vkBindImageMemory, [](VkDevice, VkImage, VkDeviceMemory, VkDeviceSize) -> VkResult {
    return Antwort("vkBindImageMemory");
  })
  VARNEK_ERZEUGE(vkCreateImageView, VkImageViewCreateInfo, VkImageView, "sicht")
  VARNEK_ZERSTOERE(vkDestroyImageView, VkImageView)
  VARNEK_FALSCH(vkCreateBuffer,
                [](VkDevice, const VkBufferCreateInfo* i, const VkAllocationCallbacks*, VkBuffer* b) -> VkResult {
                  const VkResult r = Antwort("vkCreateBuffer");
                  if (r < 0) return r;
                  F().Puffergroessen.push_back(i->size);
                  *b = Neues<VkBuffer>("puffer");
                  return VK_SUCCESS;
                })
  VARNEK_ZERSTOERE(vkDestroyBuffer, VkBuffer)
  VARNEK_FALSCH(vkGetBufferMemoryRequirements, [](VkDevice, VkBuffer, VkMemoryRequirements* m) {
    *m = {F().Puffergroessen.empty() ? 0 : F().Puffergroessen.back(), 16, 0xFFFFFFFFu};
  })
  VARNEK_FALSCH(vkBindBufferMemory, [](VkDevice, VkBuffer, VkDeviceMemory, VkDeviceSize) -> VkResult {
    return Antwort("vkBindBufferMemory");
  })
  VARNEK_FALSCH(
      vkAllocateMemory,
      [](VkDevice, const VkMemoryAllocateInfo* i, const VkAllocationCallbacks*, VkDeviceMemory* m) -> VkResult {
        const VkResult r = Antwort("vkAllocateMemory");
        if (r < 0) return r;
        *m = Neues<VkDeviceMemory>("speicher");
        F().Speicherinhalt[reinterpret_cast<std::uintptr_t>(*m)].resize(static_cast<std::size_t>(i->allocationSize));
        return VK_SUCCESS;
      })
  VARNEK_FALSCH(vkFreeMemory, [](VkDevice, VkDeviceMemory m, const VkAllocationCallbacks*) {
    F().Speicherinhalt.erase(reinterpret_cast<std::uintptr_t>(m));
    Weg(m, "vkFreeMemory");
  })
  VARNEK_FALSCH(vkMapMemory,
                [](VkDevice, VkDeviceMemory m, VkDeviceSize, VkDeviceSize, VkMemoryMapFlags, void** p) -> VkResult {
                  const VkResult r = Antwort("vkMapMemory");
                  if (r < 0) return r;
                  *p = F().Speicherinhalt[reinterpret_cast<std::uintptr_t>(m)].data();
                  return VK_SUCCESS;
                })
  VARNEK_FALSCH(vkUnmapMemory, [](VkDevice, VkDeviceMemory) { Geraetaufruf("vkUnmapMemory"); })
  VARNEK_ERZEUGE(vkCreateSampler, VkSamplerCreateInfo, VkSampler, "abtaster")
  VARNEK_ZERSTOERE(vkDestroySampler, VkSampler)
  VARNEK_ERZEUGE(vkCreateDescriptorSetLayout, VkDescriptorSetLayoutCreateInfo, VkDescriptorSetLayout, "setlayout")
  VARNEK_ZERSTOERE(vkDestroyDescriptorSetLayout, VkDescriptorSetLayout)
  VARNEK_ERZEUGE(vkCreateDescriptorPool, VkDescriptorPoolCreateInfo, VkDescriptorPool, "pool")
  VARNEK_ZERSTOERE(vkDestroyDescriptorPool, VkDescriptorPool)
  VARNEK_FALSCH(vkAllocateDescriptorSets,
                [](VkDevice, const VkDescriptorSetAllocateInfo*, VkDescriptorSet* s) -> VkResult {
                  const VkResult r = Antwort("vkAllocateDescriptorSets");
                  if (r < 0) return r;
                  *s = Neues<VkDescriptorSet>("set");
                  return VK_SUCCESS;
                })
  VARNEK_FALSCH(vkFreeDescriptorSets,
                [](VkDevice, VkDescriptorPool, std::uint32_t, const VkDescriptorSet* s) -> VkResult {
                  Weg(*s, "vkFreeDescriptorSets");
                  return VK_SUCCESS;
                })
  VARNEK_FALSCH(vkUpdateDescriptorSets, [](VkDevice, std::uint32_t, const VkWriteDescriptorSet*, std::uint32_t,
                                           const VkCopyDescriptorSet*) { Geraetaufruf("vkUpdateDescriptorSets"); })
  VARNEK_ERZEUGE(vkCreatePipelineLayout, VkPipelineLayoutCreateInfo, VkPipelineLayout, "pipelinelayout")
  VARNEK_ZERSTOERE(vkDestroyPipelineLayout, VkPipelineLayout)
  VARNEK_ERZEUGE(vkCreateShaderModule, VkShaderModuleCreateInfo, VkShaderModule, "modul")
  VARNEK_ZERSTOERE(vkDestroyShaderModule, VkShaderModule)
  VARNEK_ERZEUGE(vkCreateRenderPass, VkRenderPassCreateInfo, VkRenderPass, "pass")
  VARNEK_ZERSTOERE(vkDestroyRenderPass, VkRenderPass)
  VARNEK_ERZEUGE(vkCreateFramebuffer, VkFramebufferCreateInfo, VkFramebuffer, "rahmen")
  VARNEK_ZERSTOERE(vkDestroyFramebuffer, VkFramebuffer)
  VARNEK_FALSCH(vkCreateGraphicsPipelines,
                [](VkDevice, VkPipelineCache, std::uint32_t, const VkGraphicsPipelineCreateInfo*,
                   const VkAllocationCallbacks*, VkPipeline* p) -> VkResult {
                  const VkResult r = Antwort("vkCreateGraphicsPipelines");
                  if (r < 0) return r;
                  *p = Neues<VkPipeline>("pipeline");
                  return VK_SUCCESS;
                })
  VARNEK_ZERSTOERE(vkDestroyPipeline, VkPipeline)
  VARNEK_ERZEUGE(vkCreateCommandPool, VkCommandPoolCreateInfo, VkCommandPool, "befehlspool")
  VARNEK_ZERSTOERE(vkDestroyCommandPool, VkCommandPool)
  VARNEK_FALSCH(vkAllocateCommandBuffers,
                [](VkDevice, const VkCommandBufferAllocateInfo*, VkCommandBuffer* b) -> VkResult {
                  *b = reinterpret_cast<VkCommandBuffer>(0x88);
                  return Antwort("vkAllocateCommandBuffers");
                })
  VARNEK_FALSCH(vkBeginCommandBuffer, [](VkCommandBuffer, const VkCommandBufferBeginInfo*) -> VkResult {
    Geraetaufruf("vkBeginCommandBuffer");
    return VK_SUCCESS;
  })
  VARNEK_FALSCH(vkEndCommandBuffer, [](VkCommandBuffer) -> VkResult {
    Geraetaufruf("vkEndCommandBuffer");
    return VK_SUCCESS;
  })
  VARNEK_FALSCH(vkResetCommandBuffer, [](VkCommandBuffer, VkCommandBufferResetFlags) -> VkResult {
    Geraetaufruf("vkResetCommandBuffer");
    ++F().PufferZurueck;
    return VK_SUCCESS;
  })
  VARNEK_ERZEUGE(vkCreateFence, VkFenceCreateInfo, VkFence, "zaun")
  VARNEK_ZERSTOERE(vkDestroyFence, VkFence)
  VARNEK_FALSCH(vkWaitForFences, [](VkDevice, std::uint32_t, const VkFence*, VkBool32, std::uint64_t) -> VkResult {
    Geraetaufruf("vkWaitForFences");
    return VK_SUCCESS;
  })
  VARNEK_FALSCH(vkResetFences, [](VkDevice, std::uint32_t, const VkFence*) -> VkResult {
    Geraetaufruf("vkResetFences");
    ++F().ZaunZurueck;
    return VK_SUCCESS;
  })
  VARNEK_ERZEUGE(vkCreateSemaphore, VkSemaphoreCreateInfo, VkSemaphore, "semaphor")
  VARNEK_ZERSTOERE(vkDestroySemaphore, VkSemaphore)
#define VARNEK_BEFEHL(name, ...) VARNEK_FALSCH(name, [](VkCommandBuffer, __VA_ARGS__) { Geraetaufruf(#name); })
  VARNEK_BEFEHL(vkCmdPipelineBarrier, VkPipelineStageFlags, VkPipelineStageFlags, VkDependencyFlags, std::uint32_t,
                const VkMemoryBarrier*, std::uint32_t, const VkBufferMemoryBarrier*, std::uint32_t,
                const VkImageMemoryBarrier*)
  VARNEK_FALSCH(vkCmdCopyBufferToImage,
                [](VkCommandBuffer, VkBuffer, VkImage, VkImageLayout, std::uint32_t, const VkBufferImageCopy* k) {
                  Geraetaufruf("vkCmdCopyBufferToImage");
                  F().Kopien.push_back(*k);
                })
  VARNEK_BEFEHL(vkCmdCopyImageToBuffer, VkImage, VkImageLayout, VkBuffer, std::uint32_t, const VkBufferImageCopy*)
  VARNEK_BEFEHL(vkCmdClearColorImage, VkImage, VkImageLayout, const VkClearColorValue*, std::uint32_t,
                const VkImageSubresourceRange*)
  VARNEK_BEFEHL(vkCmdBlitImage, VkImage, VkImageLayout, VkImage, VkImageLayout, std::uint32_t, const VkImageBlit*,
                VkFilter)
  VARNEK_BEFEHL(vkCmdBeginRenderPass, const VkRenderPassBeginInfo*, VkSubpassContents)
  VARNEK_FALSCH(vkCmdEndRenderPass, [](VkCommandBuffer) { Geraetaufruf("vkCmdEndRenderPass"); })
  VARNEK_BEFEHL(vkCmdClearAttachments, std::uint32_t, const VkClearAttachment*, std::uint32_t, const VkClearRect*)
  VARNEK_BEFEHL(vkCmdSetViewport, std::uint32_t, std::uint32_t, const VkViewport*)
  VARNEK_BEFEHL(vkCmdSetScissor, std::uint32_t, std::uint32_t, const VkRect2D*)
  VARNEK_BEFEHL(vkCmdBindPipeline, VkPipelineBindPoint, VkPipeline)
  VARNEK_BEFEHL(vkCmdBindDescriptorSets, VkPipelineBindPoint, VkPipelineLayout, std::uint32_t, std::uint32_t,
                const VkDescriptorSet*, std::uint32_t, const std::uint32_t*)
  VARNEK_BEFEHL(vkCmdPushConstants, VkPipelineLayout, VkShaderStageFlags, std::uint32_t, std::uint32_t, const void*)
  VARNEK_BEFEHL(vkCmdDraw, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)
  VARNEK_FALSCH(vkDestroySurfaceKHR,
                [](VkInstance, VkSurfaceKHR s, const VkAllocationCallbacks*) { Weg(s, "vkDestroySurfaceKHR"); })
  VARNEK_FALSCH(vkGetPhysicalDeviceSurfaceSupportKHR,
                [](VkPhysicalDevice, std::uint32_t, VkSurfaceKHR, VkBool32* j) -> VkResult {
                  *j = F().Zeigbar;
                  return Antwort("vkGetPhysicalDeviceSurfaceSupportKHR");
                })
  VARNEK_FALSCH(vkGetPhysicalDeviceSurfaceCapabilitiesKHR,
                [](VkPhysicalDevice, VkSurfaceKHR, VkSurfaceCapabilitiesKHR* c) -> VkResult {
                  *c = F().Faehigkeiten;
                  return Antwort("vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
                })
  VARNEK_FALSCH(vkGetPhysicalDeviceSurfaceFormatsKHR,
                [](VkPhysicalDevice, VkSurfaceKHR, std::uint32_t* a, VkSurfaceFormatKHR* f) -> VkResult {
                  return Liste(F().Formate, a, f);
                })
#define VARNEK_FLAECHE(name, typ, art)                                                                       \
  VARNEK_FALSCH_ALS(name, typ,                                                                               \
                    [](VkInstance, const void*, const VkAllocationCallbacks*, VkSurfaceKHR* s) -> VkResult { \
                      const VkResult r = Antwort(#name);                                                     \
                      if (r < 0) return r;                                                                   \
                      F().Flaechenart = art;                                                                 \
                      *s = Neues<VkSurfaceKHR>("flaeche");                                                   \
                      return VK_SUCCESS;                                                                     \
                    })
  VARNEK_FLAECHE(vkCreateWin32SurfaceKHR, FlaechenErzeugung, "win32")
  VARNEK_FLAECHE(vkCreateXlibSurfaceKHR, FlaechenErzeugung, "xlib")
  VARNEK_FLAECHE(vkCreateAndroidSurfaceKHR, FlaechenErzeugung, "android")
  VARNEK_FLAECHE(vkCreateWaylandSurfaceKHR, FlaechenErzeugung, "wayland")
  VARNEK_FALSCH(
      vkCreateSwapchainKHR,
      [](VkDevice, const VkSwapchainCreateInfoKHR* i, const VkAllocationCallbacks*, VkSwapchainKHR* s) -> VkResult {
        Geraetaufruf("vkCreateSwapchainKHR");
        const auto it = F().Ergebnis.find("vkCreateSwapchainKHR");
        if (it != F().Ergebnis.end()) return it->second;
        F().Ketten.push_back(*i);
        *s = Neues<VkSwapchainKHR>("kette");
        return VK_SUCCESS;
      })
  VARNEK_ZERSTOERE(vkDestroySwapchainKHR, VkSwapchainKHR)
  VARNEK_FALSCH(vkGetSwapchainImagesKHR, [](VkDevice, VkSwapchainKHR, std::uint32_t* a, VkImage* b) -> VkResult {
    Geraetaufruf("vkGetSwapchainImagesKHR");
    const std::uint32_t n = F().Ketten.empty() ? 0 : F().Ketten.back().minImageCount;
    std::vector<VkImage> bilder;
    for (std::uint32_t i = 0; i < n; ++i) bilder.push_back(reinterpret_cast<VkImage>(0x9000 + i));
    return Liste(bilder, a, b);
  })
  VARNEK_FALSCH(vkAcquireNextImageKHR,
                [](VkDevice, VkSwapchainKHR, std::uint64_t, VkSemaphore, VkFence, std::uint32_t* i) -> VkResult {
                  Geraetaufruf("vkAcquireNextImageKHR");
                  *i = 0;
                  if (F().Erwerben.empty()) return VK_SUCCESS;
                  const VkResult r = F().Erwerben.front();
                  F().Erwerben.pop_front();
                  return r;
                })
  VARNEK_FALSCH(vkQueuePresentKHR, [](VkQueue, const VkPresentInfoKHR*) -> VkResult {
    Geraetaufruf("vkQueuePresentKHR");
    if (F().Zeigen.empty()) return VK_SUCCESS;
    const VkResult r = F().Zeigen.front();
    F().Zeigen.pop_front();
    return r;
  })
  (void)sizeof(FV);
  return nullptr;
}

#undef VARNEK_FALSCH
#undef VARNEK_FALSCH_ALS
#undef VARNEK_ERZEUGE
#undef VARNEK_ZERSTOERE
#undef VARNEK_BEFEHL
#undef VARNEK_FLAECHE

}  // namespace varnek::gpu::test
