#pragma once
// Test-only: copies an image of the device back into memory, leaving it in its layout.
#include <cstring>
#include <vector>

#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VulkanGeraet.h"

namespace varnek::gpu::test {

inline std::vector<std::uint8_t> Ruecklesen(VulkanGeraet& g, VkImage bild, std::uint32_t breite, std::uint32_t hoehe,
                                            std::uint32_t pixelbytes, VkImageLayout layout) {
  const VkDeviceSize groesse = VkDeviceSize{breite} * hoehe * pixelbytes;
  auto puffer = g.Puffer(groesse, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
  g.BeendePass();
  g.Schranke(bild, layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_MEMORY_WRITE_BIT,
             VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkBufferImageCopy kopie{};
  kopie.imageSubresource = Vk::Teilbereich::FarbSchichten;
  kopie.imageExtent = {breite, hoehe, 1};
  g.F().vkCmdCopyImageToBuffer(g.Bef(), bild, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, puffer.Puffer, 1, &kopie);
  g.Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, layout, VK_ACCESS_TRANSFER_READ_BIT,
             VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
             VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
  g.Abschicken();
  std::vector<std::uint8_t> aus(groesse);
  std::memcpy(aus.data(), puffer.Adresse, aus.size());
  g.GibPufferFrei(puffer.Puffer, puffer.Speicher);
  return aus;
}

}  // namespace varnek::gpu::test
