/*
 * Declares the Vulkan form of a texture, which VulkanZiel accepts for drawing. The constructor
 * creates and clears the images, Schreibe replaces regions of them, and Dispose releases them
 * early, with the destructor as fallback. The accessors hand out handles that stay owned by the
 * texture.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "gpu/IGpuGeraet.h"
#include "gpu/vulkan/VulkanKopf.h"

namespace varnek::gpu {

class VulkanGeraet;

// One or two sampled images (BGRA, or luma and chroma for NV12) with their descriptor set.
// Between operations every image is in the layout shader read-only.
class VulkanTextur : public IGpuTextur {
public:
  VulkanTextur(std::shared_ptr<VulkanGeraet> geraet, std::int32_t breite, std::int32_t hoehe, GpuFormat format);
  ~VulkanTextur() override;

  void Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) override;
  void Dispose() override;

  std::int32_t Breite() const override { return breite_; }
  std::int32_t Hoehe() const override { return hoehe_; }
  GpuFormat Format() const override { return format_; }
  VkDescriptorSet Set() const { return set_; }
  VkImage Hauptbild() const { return bild_; }
  // VK_NULL_HANDLE for BGRA textures, which have no second plane.
  VkImage Farbbild() const { return farbBild_; }
  const std::shared_ptr<VulkanGeraet>& Geraet() const { return geraet_; }

private:
  void Leere(VkImage bild);
  void Lade(VkImage bild, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t pixelbytes,
            const std::uint8_t* daten, std::int64_t zeilenlaenge);

  // Shared ownership keeps the device object alive, so that Dispose can still ask whether its
  // native device exists.
  std::shared_ptr<VulkanGeraet> geraet_;
  VkImage bild_ = VK_NULL_HANDLE;
  VkDeviceMemory speicher_ = VK_NULL_HANDLE;
  VkImageView sicht_ = VK_NULL_HANDLE;
  VkImage farbBild_ = VK_NULL_HANDLE;
  VkDeviceMemory farbSpeicher_ = VK_NULL_HANDLE;
  VkImageView farbSicht_ = VK_NULL_HANDLE;
  VkDescriptorSet set_ = VK_NULL_HANDLE;
  std::int32_t breite_;
  std::int32_t hoehe_;
  GpuFormat format_;
  // Makes Dispose harmless when repeated, as when the destructor follows an explicit call.
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
