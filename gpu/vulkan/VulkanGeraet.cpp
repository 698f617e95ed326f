/*
 * Opens a Vulkan device and owns what textures and window targets share for drawing rectangles.
 * Oeffne builds it in dependency order: instance, function table, physical device, logical device,
 * pipeline. Commands then collect in a single command buffer that Bef starts on demand, with
 * upload data in a mapped ring. Abschicken ends the open pass, submits and waits for the fence, so
 * buffer and ring can be used again. The device holds weak references to its textures and targets,
 * which lets Dispose release them before the handles they depend on.
 */
#include "gpu/vulkan/VulkanGeraet.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/GpuException.h"
#include "gpu/vulkan/Spirv.h"
#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VulkanTextur.h"
#include "gpu/vulkan/VulkanZiel.h"

namespace varnek::gpu {

namespace {
// Small uploads share a ring of this size. A single request above it gets a ring of just its own
// size.
constexpr VkDeviceSize RingMindestens = 4 * 1024 * 1024;

// Only the order of the numbers matters to WaehleGeraet. An unknown type ranks 0, which still
// beats the starting value of -1, so it is taken when nothing better exists.
int Rang(VkPhysicalDeviceType art) {
  switch (art) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 4;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 3;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return 1;
    default: return 0;
  }
}
}  // namespace

// Replaces each byte from 0x80 up with a question mark, so a letter of two UTF-8 bytes becomes two
// marks. The zero is part of the string and counts in size(). Vulkan gets c_str() of the result,
// so the string must stay alive until the call returns.
std::string VulkanGeraet::Ascii(std::string_view text) {
  std::string s;
  for (char c : text) s.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
  s.push_back('\0');
  return s;
}

namespace {
// Keeps the list from growing with objects that are long gone.
template <typename T, typename U>
void Merke(std::vector<std::weak_ptr<T>>& liste, const std::shared_ptr<U>& neu) {
  std::erase_if(liste, [](const std::weak_ptr<T>& w) { return w.expired(); });
  liste.push_back(neu);
}
}  // namespace

// Building is separate from construction: once the object exists, Dispose can release whatever
// Baue had reached when it failed. Holding it in a shared_ptr from the start is also what makes
// shared_from_this work later.
std::shared_ptr<VulkanGeraet> VulkanGeraet::Oeffne() {
  if (!Vk::Lade()) return nullptr;
  return Gemeinsam::Gebaut(std::make_shared<VulkanGeraet>(), [](VulkanGeraet& g) { return g.Baue(); });
}

// Covers owners that did not call Dispose themselves; after an explicit call this returns at once.
VulkanGeraet::~VulkanGeraet() { Dispose(); }

// Gives up by returning false or by an exception from Vk::Pruefe. In both cases the handles
// created so far are already in the members, where Dispose finds them.
bool VulkanGeraet::Baue() {
  // This function is needed before there is an instance, so it comes from Vk and not from the
  // table f_.
  const auto aufzaehlen = Vk::EnumerateInstanceExtensionProperties();
  std::uint32_t anzahl = 0;
  Vk::Pruefe(aufzaehlen(nullptr, &anzahl, nullptr), "vkEnumerateInstanceExtensionProperties");
  // At least one element, because data() of an empty vector may be null, and a null pointer would
  // turn the second call into another count query.
  std::vector<VkExtensionProperties> liste(std::max<std::uint32_t>(anzahl, 1));
  Vk::Pruefe(aufzaehlen(nullptr, &anzahl, liste.data()), "vkEnumerateInstanceExtensionProperties");
  // The count can change between the two calls. The smaller value keeps the reading inside the
  // vector and is 0 when nothing was reported.
  const auto vorhanden = Vk::Erweiterungen(liste.data(), std::min<std::uint32_t>(anzahl, liste.size()));

  std::vector<std::string> gewollt;
  // The platform extensions build on VK_KHR_surface. Without it none is requested, the flags in
  // arten_ stay false and a window gets no surface.
  if (vorhanden.contains("VK_KHR_surface")) {
    gewollt.push_back(Ascii("VK_KHR_surface"));
    const std::pair<const char*, bool*> arten[] = {{"VK_KHR_win32_surface", &arten_.Win32},
                                                   {"VK_KHR_xlib_surface", &arten_.Xlib},
                                                   {"VK_KHR_android_surface", &arten_.Android},
                                                   {"VK_KHR_wayland_surface", &arten_.Wayland}};
    for (const auto& [name, flagge] : arten) {
      if (vorhanden.contains(name)) {
        gewollt.push_back(Ascii(name));
        *flagge = true;
      }
    }
  }
  // The pointers are taken after the list is complete. Taken earlier, they could dangle, since
  // growing the vector moves the strings and short ones keep their characters inside the object.
  std::vector<const char*> zeiger;
  for (const auto& g : gewollt) zeiger.push_back(g.c_str());

  const std::string name = Ascii("Varnek.Global.Gpu");
  VkApplicationInfo anwendung{};
  anwendung.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  anwendung.pApplicationName = name.c_str();
  anwendung.pEngineName = name.c_str();
  anwendung.apiVersion = VK_API_VERSION_1_1;
  VkInstanceCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  info.pApplicationInfo = &anwendung;
  info.enabledExtensionCount = static_cast<std::uint32_t>(zeiger.size());
  info.ppEnabledExtensionNames = zeiger.empty() ? nullptr : zeiger.data();
  VkInstance instanz = VK_NULL_HANDLE;
  // A refused instance, for example from an incompatible driver, is an ordinary answer here and
  // does not throw. The handle moves into the member after success, so Dispose does not see one
  // from a failed call.
  if (Vk::CreateInstance()(&info, nullptr, &instanz) < 0) return false;
  instanz_ = instanz;

  // The functions are looked up through the instance. If a required one is missing, opening stops
  // before any device exists and Dispose has just the instance to destroy.
  f_ = VkFunktionen(instanz_);
  if (!f_.Vollstaendig()) return false;
  if (!WaehleGeraet()) return false;
  BaueGeraet();
  BauePipeline();
  return true;
}

// Returns the first family with a graphics queue and leaves familie unchanged when there is none.
// At most 32 families are looked at.
bool VulkanGeraet::Grafikfamilie(VkPhysicalDevice geraet, std::uint32_t& familie) const {
  std::uint32_t anzahl = 0;
  f_.vkGetPhysicalDeviceQueueFamilyProperties(geraet, &anzahl, nullptr);
  std::array<VkQueueFamilyProperties, 32> familien{};
  // Vulkan reads the count as the capacity of the array, so it must be capped before the second
  // call or the driver could write past the end.
  anzahl = std::min<std::uint32_t>(anzahl, 32);
  f_.vkGetPhysicalDeviceQueueFamilyProperties(geraet, &anzahl, familien.data());
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(anzahl, 32); ++i) {
    if (familien[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
      familie = i;
      return true;
    }
  }
  return false;
}

// Chooses among the first 16 devices. Later steps read physisch_, familie_, the size limit and the
// memory types, so this must succeed before BaueGeraet.
bool VulkanGeraet::WaehleGeraet() {
  std::uint32_t anzahl = 0;
  Vk::Pruefe(f_.vkEnumeratePhysicalDevices(instanz_, &anzahl, nullptr), "vkEnumeratePhysicalDevices");
  if (anzahl == 0) return false;
  std::array<VkPhysicalDevice, 16> geraete{};
  anzahl = std::min<std::uint32_t>(anzahl, 16);
  // With more than 16 devices Vulkan answers VK_INCOMPLETE here, a positive code that Pruefe lets
  // through.
  Vk::Pruefe(f_.vkEnumeratePhysicalDevices(instanz_, &anzahl, geraete.data()), "vkEnumeratePhysicalDevices");
  anzahl = std::min<std::uint32_t>(anzahl, 16);

  int besterRang = -1;
  VkPhysicalDevice gewaehlt = VK_NULL_HANDLE;
  std::uint32_t gewaehlteFamilie = 0;
  VkPhysicalDeviceProperties eigenschaften{};
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    VkPhysicalDeviceProperties p{};
    f_.vkGetPhysicalDeviceProperties(geraete[i], &p);
    const int rang = Rang(p.deviceType);
    std::uint32_t familie = 0;
    // The strict comparison keeps the first of two equal devices. The rank rises after the
    // graphics family is found: a discrete card without graphics leaves besterRang at -1, so an
    // integrated one behind it still wins with 3.
    if (rang > besterRang && Grafikfamilie(geraete[i], familie)) {
      gewaehlt = geraete[i];
      gewaehlteFamilie = familie;
      besterRang = rang;
      eigenschaften = p;
    }
  }
  if (!gewaehlt) return false;
  physisch_ = gewaehlt;
  familie_ = gewaehlteFamilie;
  // The cut happens while the value is still unsigned, so a huge limit cannot turn negative in the
  // cast. A limit of 32768 gives 16384, one of 8192 stays.
  groessteSeite_ = static_cast<std::int32_t>(std::min<std::uint32_t>(eigenschaften.limits.maxImageDimension2D, 16384));
  VkPhysicalDeviceMemoryProperties speicher{};
  f_.vkGetPhysicalDeviceMemoryProperties(physisch_, &speicher);
  // Kept for Speichertyp, which then needs no further query for each allocation.
  speichertypanzahl_ = std::min<std::uint32_t>(speicher.memoryTypeCount, 32);
  for (std::uint32_t i = 0; i < speichertypanzahl_; ++i) speichertypen_[i] = speicher.memoryTypes[i].propertyFlags;
  return true;
}

// Creates the logical device, its queue, one command buffer and one fence. Each handle goes
// straight into a member, so a later step that throws leaves the earlier ones to Dispose.
void VulkanGeraet::BaueGeraet() {
  std::uint32_t anzahl = 0;
  Vk::Pruefe(f_.vkEnumerateDeviceExtensionProperties(physisch_, nullptr, &anzahl, nullptr),
             "vkEnumerateDeviceExtensionProperties");
  std::vector<VkExtensionProperties> liste(std::max<std::uint32_t>(anzahl, 1));
  Vk::Pruefe(f_.vkEnumerateDeviceExtensionProperties(physisch_, nullptr, &anzahl, liste.data()),
             "vkEnumerateDeviceExtensionProperties");
  const auto vorhanden = Vk::Erweiterungen(liste.data(), std::min<std::uint32_t>(anzahl, liste.size()));

  // Both are needed: the extension on this device and the function in the table. NeuesFensterziel
  // refuses every window while this is false.
  swapchainMoeglich_ = vorhanden.contains("VK_KHR_swapchain") && f_.vkCreateSwapchainKHR;
  std::vector<std::string> gewollt;
  if (swapchainMoeglich_) gewollt.push_back(Ascii("VK_KHR_swapchain"));
  if (vorhanden.contains("VK_KHR_external_memory_win32")) gewollt.push_back(Ascii("VK_KHR_external_memory_win32"));
  std::vector<const char*> zeiger;
  for (const auto& g : gewollt) zeiger.push_back(g.c_str());

  const float prioritaet = 1.0f;
  VkDeviceQueueCreateInfo schlange{};
  schlange.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
  schlange.queueFamilyIndex = familie_;
  schlange.queueCount = 1;
  schlange.pQueuePriorities = &prioritaet;
  VkDeviceCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
  info.queueCreateInfoCount = 1;
  info.pQueueCreateInfos = &schlange;
  info.enabledExtensionCount = static_cast<std::uint32_t>(zeiger.size());
  info.ppEnabledExtensionNames = zeiger.empty() ? nullptr : zeiger.data();
  Vk::Pruefe(f_.vkCreateDevice(physisch_, &info, nullptr, &geraet_), "vkCreateDevice");
  // The queue belongs to the device. It is not destroyed on its own, Dispose merely clears the
  // handle.
  f_.vkGetDeviceQueue(geraet_, familie_, 0, &schlange_);

  VkCommandPoolCreateInfo pool{};
  pool.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
  // Allows the command buffer to be reset by itself, as Abschicken does after each submission.
  pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  pool.queueFamilyIndex = familie_;
  Vk::Pruefe(f_.vkCreateCommandPool(geraet_, &pool, nullptr, &befehlspool_), "vkCreateCommandPool");
  VkCommandBufferAllocateInfo puffer{};
  puffer.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
  puffer.commandPool = befehlspool_;
  puffer.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  // One is enough because Abschicken waits for the GPU before the buffer is recorded again.
  puffer.commandBufferCount = 1;
  Vk::Pruefe(f_.vkAllocateCommandBuffers(geraet_, &puffer, &befehle_), "vkAllocateCommandBuffers");
  VkFenceCreateInfo zaun{};
  zaun.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
  // Created without flags and thus unsignalled, the state vkQueueSubmit requires. Abschicken
  // resets it each time.
  Vk::Pruefe(f_.vkCreateFence(geraet_, &zaun, nullptr, &zaun_), "vkCreateFence");
}

VkSampler VulkanGeraet::Abtaster(VkFilter filter) {
  VkSamplerCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
  info.magFilter = filter;
  info.minFilter = filter;
  info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  // Clamping repeats the edge pixels, so filtering at a border does not mix in colours from the
  // opposite side.
  info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  info.maxAnisotropy = 1.0f;
  info.compareOp = VK_COMPARE_OP_NEVER;
  info.minLod = 0;
  // With nearest mip selection a level of at most 0.25 stays at level 0, the single one that Bild
  // creates.
  info.maxLod = 0.25f;
  info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
  VkSampler s = VK_NULL_HANDLE;
  Vk::Pruefe(f_.vkCreateSampler(geraet_, &info, nullptr, &s), "vkCreateSampler");
  return s;
}

// The code length must be a multiple of 4: codeSize passes the full byte count, while the copy
// covers whole words. The caller owns the module.
VkShaderModule VulkanGeraet::Modul(const std::vector<std::uint8_t>& code) {
  // The words must be 4-byte aligned; a vector of words gives that.
  std::vector<std::uint32_t> woerter(code.size() / 4);
  std::memcpy(woerter.data(), code.data(), woerter.size() * 4);
  VkShaderModuleCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
  info.codeSize = code.size();
  info.pCode = woerter.data();
  VkShaderModule m = VK_NULL_HANDLE;
  Vk::Pruefe(f_.vkCreateShaderModule(geraet_, &info, nullptr, &m), "vkCreateShaderModule");
  return m;
}

// Builds the one pipeline that Zeichne uses, from the samplers up to the shaders. Each object is
// created after the ones it refers to.
void VulkanGeraet::BauePipeline() {
  linear_ = Abtaster(VK_FILTER_LINEAR);
  naechster_ = Abtaster(VK_FILTER_NEAREST);

  // Binding 0 samples linearly, binding 1 takes the nearest pixel. The samplers are fixed in the
  // set layout, so NeuesSet writes image views alone, and they must outlive the layout.
  const VkSampler abtaster[2] = {linear_, naechster_};
  VkDescriptorSetLayoutBinding bindungen[2]{};
  for (std::uint32_t i = 0; i < 2; ++i) {
    bindungen[i].binding = i;
    bindungen[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    bindungen[i].descriptorCount = 1;
    bindungen[i].stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
    bindungen[i].pImmutableSamplers = &abtaster[i];
  }
  VkDescriptorSetLayoutCreateInfo layout{};
  layout.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
  layout.bindingCount = 2;
  layout.pBindings = bindungen;
  Vk::Pruefe(f_.vkCreateDescriptorSetLayout(geraet_, &layout, nullptr, &setLayout_), "vkCreateDescriptorSetLayout");

  // Each set holds two descriptors, so 4096 sets use up exactly these 8192. The flag on the pool
  // is what lets GibSetFrei return a single set.
  VkDescriptorPoolSize groesse{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 8192};
  VkDescriptorPoolCreateInfo pool{};
  pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  pool.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
  pool.maxSets = 4096;
  pool.poolSizeCount = 1;
  pool.pPoolSizes = &groesse;
  Vk::Pruefe(f_.vkCreateDescriptorPool(geraet_, &pool, nullptr, &pool_), "vkCreateDescriptorPool");

  // 64 bytes are the 16 floats that Zeichne pushes. vkCmdPushConstants has to name both stages
  // too, because the range belongs to both.
  VkPushConstantRange bereich{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, 64};
  VkPipelineLayoutCreateInfo pl{};
  pl.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  pl.setLayoutCount = 1;
  pl.pSetLayouts = &setLayout_;
  pl.pushConstantRangeCount = 1;
  pl.pPushConstantRanges = &bereich;
  Vk::Pruefe(f_.vkCreatePipelineLayout(geraet_, &pl, nullptr, &pipelineLayout_), "vkCreatePipelineLayout");

  VkAttachmentDescription anhang{};
  anhang.format = VK_FORMAT_B8G8R8A8_UNORM;
  anhang.samples = VK_SAMPLE_COUNT_1_BIT;
  // Loading keeps what was drawn before, so a pass can be ended for an upload and opened again
  // without losing the picture. The image must already be in the attachment layout, since the pass
  // itself does not change it.
  anhang.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
  anhang.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  anhang.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
  anhang.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
  anhang.initialLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
  anhang.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
  VkAttachmentReference bezug{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
  VkSubpassDescription teil{};
  teil.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
  teil.colorAttachmentCount = 1;
  teil.pColorAttachments = &bezug;
  // Makes earlier transfers and colour writes visible to the sampling and blending in this pass.
  // Without it a draw could read a texture before its upload has arrived.
  VkSubpassDependency abh{};
  abh.srcSubpass = VK_SUBPASS_EXTERNAL;
  abh.dstSubpass = 0;
  abh.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
  abh.dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  abh.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_TRANSFER_WRITE_BIT;
  abh.dstAccessMask =
      VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
  VkRenderPassCreateInfo rp{};
  rp.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
  rp.attachmentCount = 1;
  rp.pAttachments = &anhang;
  rp.subpassCount = 1;
  rp.pSubpasses = &teil;
  rp.dependencyCount = 1;
  rp.pDependencies = &abh;
  Vk::Pruefe(f_.vkCreateRenderPass(geraet_, &rp, nullptr, &pass_), "vkCreateRenderPass");

  eckModul_ = Modul(Spirv::Ecke());
  pixelModul_ = Modul(Spirv::Pixel());

  // Both stages point into this string, so it must live until the pipeline has been created.
  const std::string haupt = Ascii("main");
  VkPipelineShaderStageCreateInfo stufen[2]{};
  stufen[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  stufen[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
  stufen[0].module = eckModul_;
  stufen[0].pName = haupt.c_str();
  // Copies type and entry name; stage and module are then replaced for the fragment shader.
  stufen[1] = stufen[0];
  stufen[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
  stufen[1].module = pixelModul_;
  // Stays empty because the draw call binds no vertex buffer. The vertex shader works out the four
  // corners of the strip itself.
  VkPipelineVertexInputStateCreateInfo eingabe{};
  eingabe.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
  VkPipelineInputAssemblyStateCreateInfo montage{};
  montage.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
  montage.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
  VkPipelineViewportStateCreateInfo sicht{};
  sicht.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
  // One of each, without values: both are dynamic, so they must be set in the command buffer
  // before a draw. That way the pipeline does not depend on the size of a target.
  sicht.viewportCount = 1;
  sicht.scissorCount = 1;
  VkPipelineRasterizationStateCreateInfo raster{};
  raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
  raster.polygonMode = VK_POLYGON_MODE_FILL;
  raster.cullMode = VK_CULL_MODE_NONE;
  raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
  raster.lineWidth = 1.0f;
  VkPipelineMultisampleStateCreateInfo proben{};
  proben.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
  proben.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
  VkPipelineColorBlendAttachmentState mischung{};
  // The source colour counts as already multiplied by its alpha. A source of 0.5 with alpha 0.5
  // over 0.2 gives 0.5 + 0.2 × (1 - 0.5) = 0.6. A source that is not premultiplied would come out
  // too bright.
  mischung.blendEnable = VK_TRUE;
  mischung.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
  mischung.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
  mischung.colorBlendOp = VK_BLEND_OP_ADD;
  mischung.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
  mischung.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
  mischung.alphaBlendOp = VK_BLEND_OP_ADD;
  mischung.colorWriteMask = 15;
  VkPipelineColorBlendStateCreateInfo mischen{};
  mischen.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
  mischen.attachmentCount = 1;
  mischen.pAttachments = &mischung;
  const VkDynamicState dynamisch[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  VkPipelineDynamicStateCreateInfo dyn{};
  dyn.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
  dyn.dynamicStateCount = 2;
  dyn.pDynamicStates = dynamisch;
  VkGraphicsPipelineCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
  info.stageCount = 2;
  info.pStages = stufen;
  info.pVertexInputState = &eingabe;
  info.pInputAssemblyState = &montage;
  info.pViewportState = &sicht;
  info.pRasterizationState = &raster;
  info.pMultisampleState = &proben;
  info.pColorBlendState = &mischen;
  info.pDynamicState = &dyn;
  info.layout = pipelineLayout_;
  info.renderPass = pass_;
  info.subpass = 0;
  info.basePipelineIndex = -1;
  Vk::Pruefe(f_.vkCreateGraphicsPipelines(geraet_, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline_),
             "vkCreateGraphicsPipelines");
}

// Works on a device at any stage of building, and a second call returns at once. The order
// matters: users of the device first, then pending commands, then the handles, the device and last
// the instance.
void VulkanGeraet::Dispose() {
  if (entsorgt_) return;
  // Targets and textures still in use go first; afterwards they only refuse their calls.
  for (auto& z : std::exchange(ziele_, {}))
    if (auto lebt = z.lock()) lebt->Dispose();
  // exchange empties the member first, so the loop runs over a list of its own even if something
  // touches texturen_ meanwhile. Expired entries give a null lock and are skipped.
  for (auto& t : std::exchange(texturen_, {}))
    if (auto lebt = t.lock()) lebt->Dispose();
  // Set after the targets and textures are gone, so that the device still counts as open while
  // they release their parts.
  entsorgt_ = true;
  // Null when building stopped before vkCreateDevice; then there is just the instance to release.
  if (geraet_) {
    // Finishes what is still recorded and ignores a failure. The idle wait then covers other work
    // on the queue, such as presenting, before its resources are destroyed.
    AbschickenOhneFehler();
    if (f_.vkDeviceWaitIdle) f_.vkDeviceWaitIdle(geraet_);
    GibPufferFrei(ring_, ringSpeicher_);
    ringKapazitaet_ = 0;
    ringAdresse_ = nullptr;
    // Skips handles that were not created and functions that were not loaded, so a half-built
    // device passes through the same list.
    auto weg = [&](auto& handle, auto zerstoere) {
      if (handle && zerstoere) zerstoere(geraet_, handle, nullptr);
      handle = VK_NULL_HANDLE;
    };
    weg(pipeline_, f_.vkDestroyPipeline);
    weg(eckModul_, f_.vkDestroyShaderModule);
    weg(pixelModul_, f_.vkDestroyShaderModule);
    weg(pass_, f_.vkDestroyRenderPass);
    weg(pipelineLayout_, f_.vkDestroyPipelineLayout);
    // Destroying the pool frees the sets that are left in it; the layout and the samplers fixed in
    // it follow afterwards.
    weg(pool_, f_.vkDestroyDescriptorPool);
    weg(setLayout_, f_.vkDestroyDescriptorSetLayout);
    weg(linear_, f_.vkDestroySampler);
    weg(naechster_, f_.vkDestroySampler);
    weg(zaun_, f_.vkDestroyFence);
    // Takes the command buffer with it, so befehle_ is merely cleared.
    weg(befehlspool_, f_.vkDestroyCommandPool);
    befehle_ = VK_NULL_HANDLE;
    if (f_.vkDestroyDevice) f_.vkDestroyDevice(geraet_, nullptr);
    geraet_ = VK_NULL_HANDLE;
    schlange_ = VK_NULL_HANDLE;
  }
  // Outside the block above, because an instance can exist without a device.
  if (instanz_ && f_.vkDestroyInstance) f_.vkDestroyInstance(instanz_, nullptr);
  instanz_ = VK_NULL_HANDLE;
  offenerPass_ = nullptr;
}

void VulkanGeraet::PruefeOffen() const {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Das Vulkan-Gerät wurde bereits freigegeben.");
}

// The texture gets a shared reference to the device, the list a weak one. The list therefore does
// not keep a texture alive, but Dispose can still reach it.
std::shared_ptr<IGpuTextur> VulkanGeraet::NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) {
  PruefeOffen();
  Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, format);
  auto t = std::make_shared<VulkanTextur>(shared_from_this(), breite, hoehe, format);
  Merke(texturen_, t);
  return t;
}

std::shared_ptr<IGpuZiel> VulkanGeraet::NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                                         std::int32_t hoehe) {
  PruefeOffen();
  // Checked before the swapchain and the size, so a missing window is reported even on a device
  // that could not show anything.
  if (fenster.Fenster == 0) throw GpuException("Vulkan braucht ein Fenster.");
  if (!swapchainMoeglich_) throw GpuException("Dieses Vulkan-Gerät hat keine Swapchain.");
  // The target draws into a BGRA image of its own, so the size rules for that format apply to it.
  Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, GpuFormat::Bgra8);
  auto z = std::make_shared<VulkanZiel>(shared_from_this(), fenster, breite, hoehe);
  Merke(ziele_, z);
  return z;
}

// ---- resources ----

std::uint32_t VulkanGeraet::Speichertyp(std::uint32_t typbits, VkMemoryPropertyFlags verlangt) const {
  // Bit i of typbits allows type i. Take types with the flags 2, 1 and 3, typbits 0b101 and a
  // wanted flag of 1: type 0 lacks the flag, type 1 is not allowed, so the result is 2. Types may
  // offer more than is asked.
  for (std::uint32_t i = 0; i < speichertypanzahl_; ++i)
    if ((typbits >> i & 1) && (speichertypen_[i] & verlangt) == verlangt) return i;
  throw GpuException("Kein Vulkan-Speicher mit Eigenschaften 0x" + Gemeinsam::Hex(verlangt) + ".");
}

// Returns an image with its memory bound, or throws and leaves nothing behind. The caller owns
// both and releases them through GibBildFrei.
VulkanGeraet::BildUndSpeicher VulkanGeraet::Bild(std::uint32_t breite, std::uint32_t hoehe, VkFormat format,
                                                 VkImageUsageFlags verwendung) {
  VkImageCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
  info.imageType = VK_IMAGE_TYPE_2D;
  info.format = format;
  info.extent = {breite, hoehe, 1};
  info.mipLevels = 1;
  info.arrayLayers = 1;
  info.samples = VK_SAMPLE_COUNT_1_BIT;
  info.tiling = VK_IMAGE_TILING_OPTIMAL;
  info.usage = verwendung;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  // The contents are undefined at first. LeereNeuesBild brings the image out of this layout with
  // all pixels zero.
  info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  BildUndSpeicher b;
  Vk::Pruefe(f_.vkCreateImage(geraet_, &info, nullptr, &b.Bild), "vkCreateImage");
  try {
    VkMemoryRequirements bedarf{};
    f_.vkGetImageMemoryRequirements(geraet_, b.Bild, &bedarf);
    VkMemoryAllocateInfo zuteilung{};
    zuteilung.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    zuteilung.allocationSize = bedarf.size;
    // Throws when no allowed type is device-local, which is why it stands inside the try: the
    // image already exists.
    zuteilung.memoryTypeIndex = Speichertyp(bedarf.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    Vk::Pruefe(f_.vkAllocateMemory(geraet_, &zuteilung, nullptr, &b.Speicher), "vkAllocateMemory");
  } catch (...) {
    // There is no memory yet at this point, so the image alone has to go.
    f_.vkDestroyImage(geraet_, b.Bild, nullptr);
    throw;
  }
  // A failed binding leaves both for the caller's release, which takes image and memory.
  VkImageView keine = VK_NULL_HANDLE;
  try {
    Vk::Pruefe(f_.vkBindImageMemory(geraet_, b.Bild, b.Speicher, 0), "vkBindImageMemory");
  } catch (...) {
    // GibBildFrei takes references and clears them, so it needs a real variable even for the view
    // that does not exist.
    GibBildFrei(keine, b.Bild, b.Speicher);
    throw;
  }
  return b;
}

// The view covers the colour part of the image. The caller owns it and must destroy it before the
// image, the order GibBildFrei keeps.
VkImageView VulkanGeraet::Sicht(VkImage bild, VkFormat format) {
  VkImageViewCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  info.image = bild;
  info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  info.format = format;
  info.subresourceRange = Vk::Teilbereich::Farbe;
  VkImageView sicht = VK_NULL_HANDLE;
  Vk::Pruefe(f_.vkCreateImageView(geraet_, &info, nullptr, &sicht), "vkCreateImageView");
  return sicht;
}

// Returns a buffer that stays mapped, for writing from the CPU. Coherent memory makes the writes
// reach the GPU without a flush, so the users of Adresse need none.
VulkanGeraet::PufferUndSpeicher VulkanGeraet::Puffer(VkDeviceSize groesse, VkBufferUsageFlags verwendung) {
  PufferUndSpeicher p;
  VkBufferCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  info.size = groesse;
  info.usage = verwendung;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  Vk::Pruefe(f_.vkCreateBuffer(geraet_, &info, nullptr, &p.Puffer), "vkCreateBuffer");
  // One handler serves all steps, because GibPufferFrei skips handles that are still null.
  try {
    VkMemoryRequirements bedarf{};
    f_.vkGetBufferMemoryRequirements(geraet_, p.Puffer, &bedarf);
    VkMemoryAllocateInfo zuteilung{};
    zuteilung.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    zuteilung.allocationSize = bedarf.size;
    zuteilung.memoryTypeIndex =
        Speichertyp(bedarf.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    Vk::Pruefe(f_.vkAllocateMemory(geraet_, &zuteilung, nullptr, &p.Speicher), "vkAllocateMemory");
    Vk::Pruefe(f_.vkBindBufferMemory(geraet_, p.Puffer, p.Speicher, 0), "vkBindBufferMemory");
    void* adresse = nullptr;
    Vk::Pruefe(f_.vkMapMemory(geraet_, p.Speicher, 0, VK_WHOLE_SIZE, 0, &adresse), "vkMapMemory");
    p.Adresse = static_cast<std::uint8_t*>(adresse);
  } catch (...) {
    GibPufferFrei(p.Puffer, p.Speicher);
    throw;
  }
  return p;
}

// Clears the caller's handles, so a second call does nothing. Once the device is gone it makes no
// Vulkan call and just clears them.
void VulkanGeraet::GibPufferFrei(VkBuffer& puffer, VkDeviceMemory& speicher) {
  if (puffer && geraet_) f_.vkDestroyBuffer(geraet_, puffer, nullptr);
  if (speicher && geraet_) f_.vkFreeMemory(geraet_, speicher, nullptr);
  puffer = VK_NULL_HANDLE;
  speicher = VK_NULL_HANDLE;
}

// Same rules as GibPufferFrei. The view goes before its image and the image before the memory
// bound to it.
void VulkanGeraet::GibBildFrei(VkImageView& sicht, VkImage& bild, VkDeviceMemory& speicher) {
  if (sicht && geraet_) f_.vkDestroyImageView(geraet_, sicht, nullptr);
  if (bild && geraet_) f_.vkDestroyImage(geraet_, bild, nullptr);
  if (speicher && geraet_) f_.vkFreeMemory(geraet_, speicher, nullptr);
  sicht = VK_NULL_HANDLE;
  bild = VK_NULL_HANDLE;
  speicher = VK_NULL_HANDLE;
}

// The layout has two bindings and both are written, so the caller has to supply a view for each.
VkDescriptorSet VulkanGeraet::NeuesSet(VkImageView sicht0, VkImageView sicht1) {
  VkDescriptorSetAllocateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
  info.descriptorPool = pool_;
  info.descriptorSetCount = 1;
  info.pSetLayouts = &setLayout_;
  VkDescriptorSet set = VK_NULL_HANDLE;
  // Fails when the pool is used up, so sets must come back through GibSetFrei.
  Vk::Pruefe(f_.vkAllocateDescriptorSets(geraet_, &info, &set), "vkAllocateDescriptorSets");
  VkDescriptorImageInfo bilder[2]{};
  bilder[0].imageView = sicht0;
  // The layout is a promise: by the time of the draw the images must have gone through
  // Wechsel::NachDemSchreiben.
  bilder[0].imageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  bilder[1].imageView = sicht1;
  bilder[1].imageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  VkWriteDescriptorSet schreiben[2]{};
  for (std::uint32_t i = 0; i < 2; ++i) {
    schreiben[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    schreiben[i].dstSet = set;
    schreiben[i].dstBinding = i;
    schreiben[i].descriptorCount = 1;
    schreiben[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    schreiben[i].pImageInfo = &bilder[i];
  }
  f_.vkUpdateDescriptorSets(geraet_, 2, schreiben, 0, nullptr);
  return set;
}

// The set must no longer be in use by commands that have not finished, so recorded work has to be
// submitted before.
void VulkanGeraet::GibSetFrei(VkDescriptorSet& set) {
  if (set && geraet_) f_.vkFreeDescriptorSets(geraet_, pool_, 1, &set);
  set = VK_NULL_HANDLE;
}

// ---- recording and submission ----

VkCommandBuffer VulkanGeraet::Bef() {
  // Starts recording at the first command after a submission. aufnahme_ is what tells Abschicken
  // that there is work, and it is set after the start has succeeded.
  if (!aufnahme_) {
    VkCommandBufferBeginInfo info{};
    info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    Vk::Pruefe(f_.vkBeginCommandBuffer(befehle_, &info), "vkBeginCommandBuffer");
    aufnahme_ = true;
  }
  return befehle_;
}

// offenerPass_ is the sign of an open pass; without one this does nothing. Copies and clears are
// not allowed inside a render pass, so they need this call first.
void VulkanGeraet::BeendePass() {
  if (offenerPass_) {
    f_.vkCmdEndRenderPass(befehle_);
    offenerPass_ = nullptr;
  }
}

// Records one barrier for the colour part of an image and starts a recording if none is running.
// It does not end an open pass; that is up to the caller.
void VulkanGeraet::Schranke(VkImage bild, VkImageLayout altesLayout, VkImageLayout neuesLayout,
                            VkAccessFlags quellzugriff, VkAccessFlags zielzugriff, VkPipelineStageFlags quellstufen,
                            VkPipelineStageFlags zielstufen) {
  VkImageMemoryBarrier b{};
  b.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
  b.srcAccessMask = quellzugriff;
  b.dstAccessMask = zielzugriff;
  b.oldLayout = altesLayout;
  b.newLayout = neuesLayout;
  b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.image = bild;
  b.subresourceRange = Vk::Teilbereich::Farbe;
  f_.vkCmdPipelineBarrier(Bef(), quellstufen, zielstufen, 0, 0, nullptr, 0, nullptr, 1, &b);
}

// Names the layout changes that occur, so that layouts, accesses and stages stay matched. The
// caller must know the present layout of the image, since it is not tracked here.
void VulkanGeraet::Schranke(VkImage bild, Wechsel wechsel) {
  constexpr VkAccessFlags AnhangLesenSchreiben =
      VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
  switch (wechsel) {
    case Wechsel::VorDemLeeren:
    case Wechsel::KettenbildVorDerKopie:
      // Starting from UNDEFINED drops the old pixels, which is fine because the whole image is
      // written next. A new image has nothing to wait for. A chain image starts at the transfer
      // stage, where Abschicken waits for the semaphore, so its layout does not change before it
      // has been acquired.
      return Schranke(
          bild, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT,
          wechsel == Wechsel::VorDemLeeren ? VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT : VK_PIPELINE_STAGE_TRANSFER_BIT,
          VK_PIPELINE_STAGE_TRANSFER_BIT);
    case Wechsel::NachDemSchreiben:
      return Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                      VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                      VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    case Wechsel::VorDemHochladen:
      // Waits for draws that still read the texture before it is overwritten. After the copy
      // NachDemSchreiben must lead back, or the descriptor layout no longer holds.
      return Schranke(bild, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                      VK_ACCESS_SHADER_READ_BIT, VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                      VK_PIPELINE_STAGE_TRANSFER_BIT);
    case Wechsel::ZeichenbildGeleert:
      return Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                      VK_ACCESS_TRANSFER_WRITE_BIT, AnhangLesenSchreiben, VK_PIPELINE_STAGE_TRANSFER_BIT,
                      VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
    case Wechsel::ZeichenbildVorDemZeigen:
      // The old layout is named rather than UNDEFINED, so the picture survives.
      // ZeichenbildNachDemZeigen takes it back, which the next pass with its load operation relies
      // on.
      return Schranke(bild, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                      VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                      VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    case Wechsel::KettenbildNachDerKopie:
      // No access follows in this queue's commands, hence 0 and the end of the pipeline.
      return Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                      VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                      VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    case Wechsel::ZeichenbildNachDemZeigen:
      return Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                      VK_ACCESS_TRANSFER_READ_BIT, AnhangLesenSchreiben, VK_PIPELINE_STAGE_TRANSFER_BIT,
                      VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
  }
}

// Fills fresh memory with zeros, so that parts not yet written show as transparent black. The
// image stays in the transfer layout; the caller continues with NachDemSchreiben or
// ZeichenbildGeleert, depending on its use.
void VulkanGeraet::LeereNeuesBild(VkImage bild) {
  BeendePass();
  Schranke(bild, Wechsel::VorDemLeeren);
  const VkClearColorValue null{};
  f_.vkCmdClearColorImage(Bef(), bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &null, 1, &Vk::Teilbereich::Farbe);
}

VulkanGeraet::Reservierung VulkanGeraet::Zwischen(VkDeviceSize groesse) {
  // Rounds up to 16, so every reservation also starts at a multiple of 16: 1 becomes 16, 24
  // becomes 32 and 0 stays 0.
  groesse = (groesse + 15) / 16 * 16;
  // The ring does not wrap within a submission. When the rest is too small, the recorded work is
  // finished and filling starts again at 0. A reservation therefore holds until the next
  // submission, and a caller must take it before recording the commands that belong with it.
  if (ringKapazitaet_ < ringBenutzt_ + groesse) {
    Abschicken();
    // Needed although Abschicken resets it as well: without a recording Abschicken returns early
    // and leaves the value as it was.
    ringBenutzt_ = 0;
    if (ringKapazitaet_ < groesse) {
      GibPufferFrei(ring_, ringSpeicher_);
      // Cleared before Puffer, which may throw. The ring then counts as empty and the next call
      // builds a new one.
      ringKapazitaet_ = 0;
      ringAdresse_ = nullptr;
      const VkDeviceSize kapazitaet = std::max(groesse, RingMindestens);
      const PufferUndSpeicher p = Puffer(kapazitaet, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
      ring_ = p.Puffer;
      ringSpeicher_ = p.Speicher;
      ringAdresse_ = p.Adresse;
      ringKapazitaet_ = kapazitaet;
    }
  }
  // The offset is for the copy command, the address for the CPU; both mean the same place.
  Reservierung r{ring_, ringBenutzt_, ringAdresse_ + ringBenutzt_};
  ringBenutzt_ += groesse;
  return r;
}

// Submits what is recorded and blocks until the GPU has finished it. The optional semaphores tie
// the work to acquiring and presenting a chain image. Without a recording it does nothing, and the
// semaphores are then left untouched.
void VulkanGeraet::Abschicken(VkSemaphore warten, VkSemaphore signal) {
  if (!aufnahme_) return;
  BeendePass();
  // Set before anything can throw, so that after an error the next Bef starts a new recording.
  aufnahme_ = false;
  // Its destructor runs after success and after an exception alike. Without it a failed submission
  // would leave the command buffer ended but not reset, and the ring filled with data nobody
  // reads.
  struct Zuruecksetzen {
    VulkanGeraet& g;
    ~Zuruecksetzen() {
      g.f_.vkResetFences(g.geraet_, 1, &g.zaun_);
      g.f_.vkResetCommandBuffer(g.befehle_, 0);
      g.ringBenutzt_ = 0;
    }
  } danach{*this};
  Vk::Pruefe(f_.vkEndCommandBuffer(befehle_), "vkEndCommandBuffer");
  // The chain image is first touched by a transfer, so earlier stages need not wait for it.
  const VkPipelineStageFlags stufe = VK_PIPELINE_STAGE_TRANSFER_BIT;
  VkSubmitInfo info{};
  info.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  if (warten) {
    info.waitSemaphoreCount = 1;
    info.pWaitSemaphores = &warten;
    info.pWaitDstStageMask = &stufe;
  }
  info.commandBufferCount = 1;
  info.pCommandBuffers = &befehle_;
  if (signal) {
    info.signalSemaphoreCount = 1;
    info.pSignalSemaphores = &signal;
  }
  Vk::Pruefe(f_.vkQueueSubmit(schlange_, 1, &info, zaun_), "vkQueueSubmit");
  // The limit is the largest possible value, so in practice this waits until the work is done. The
  // reset in danach depends on that, since neither a fence nor a buffer in use may be reset.
  Vk::Pruefe(f_.vkWaitForFences(geraet_, 1, &zaun_, VK_TRUE, UINT64_MAX), "vkWaitForFences");
}

// For release paths, where the error has no one to go to. Pruefe reports failures as GpuException,
// the type caught here.
void VulkanGeraet::AbschickenOhneFehler() noexcept {
  try {
    Abschicken();
  } catch (const GpuException&) {
    // Released resources must be released even when the last submission failed.
  }
}

void VulkanGeraet::Zeichne(VulkanZiel& ziel, VulkanTextur& textur, const GpuRechteck& quelle,
                           const GpuRechteck& zielrechteck, float deckkraft) {
  float werte[16];
  // Works out the shader values from both rectangles and the sizes. On false there is nothing to
  // draw, and returning before OeffnePass avoids an empty pass.
  if (!Gemeinsam::Werte(quelle, zielrechteck, textur.Breite(), textur.Hoehe(), ziel.Breite(), ziel.Hoehe(), deckkraft,
                        textur.Format() == GpuFormat::Nv12, true, werte))
    return;
  const VkCommandBuffer b = ziel.OeffnePass();
  // Bound again for each draw, because a reset command buffer forgets its bindings and a
  // submission may lie between two calls.
  f_.vkCmdBindPipeline(b, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_);
  const VkDescriptorSet set = textur.Set();
  f_.vkCmdBindDescriptorSets(b, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelineLayout_, 0, 1, &set, 0, nullptr);
  f_.vkCmdPushConstants(b, pipelineLayout_, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, 64, werte);
  // Four corners of a strip make the two triangles of one rectangle.
  f_.vkCmdDraw(b, 4, 1, 0, 0);
}

}  // namespace varnek::gpu
