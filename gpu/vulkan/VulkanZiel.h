#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "gpu/IGpuGeraet.h"
#include "gpu/vulkan/VulkanKopf.h"

namespace varnek::gpu {

class VulkanGeraet;

// The swap chain's choices, each from what the surface reports.
struct Kettenwahl {
  // The first R8G8B8A8_UNORM or B8G8R8A8_UNORM entry; none when the surface offers neither,
  // because any other format would convert the drawing image's bytes on the way.
  static std::optional<VkSurfaceFormatKHR> Format(std::span<const VkSurfaceFormatKHR> formate);
  static VkExtent2D Ausmass(const VkSurfaceCapabilitiesKHR& faehigkeiten, std::uint32_t breite, std::uint32_t hoehe);
  static std::uint32_t Bildanzahl(const VkSurfaceCapabilitiesKHR& faehigkeiten);
  static VkCompositeAlphaFlagBitsKHR Alpha(VkCompositeAlphaFlagsKHR unterstuetzt);
};

// A window target: draws into an image of its own and, on Zeige, copies it into the acquired
// swap-chain image and presents that.
class VulkanZiel : public IGpuZiel {
public:
  VulkanZiel(std::shared_ptr<VulkanGeraet> geraet, const GpuFenster& fenster, std::int32_t breite, std::int32_t hoehe);
  ~VulkanZiel() override;

  void Groesse(std::int32_t breite, std::int32_t hoehe) override;
  void Beginne(const GpuFarbe& farbe) override;
  void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) override;
  void Zeige() override;
  void Dispose() override;

  // Opens this target's render pass (ending another's) and gives the command buffer.
  VkCommandBuffer OeffnePass();

  std::int32_t Breite() const { return breite_; }
  std::int32_t Hoehe() const { return hoehe_; }
  VkImage Zeichenbild() const { return bild_; }
  VkExtent2D Kettenausmass() const { return ausmass_; }
  VkSwapchainKHR Kette() const { return kette_; }

private:
  void LegeFlaecheAn();
  void LegeAn(std::int32_t breite, std::int32_t hoehe);
  void GibFrei();
  void LegeKetteAn();

  std::shared_ptr<VulkanGeraet> geraet_;
  std::vector<VkImage> kettenbilder_;
  VkImage bild_ = VK_NULL_HANDLE;
  VkDeviceMemory speicher_ = VK_NULL_HANDLE;
  VkImageView sicht_ = VK_NULL_HANDLE;
  VkFramebuffer rahmen_ = VK_NULL_HANDLE;
  VkSurfaceKHR flaeche_ = VK_NULL_HANDLE;
  VkSwapchainKHR kette_ = VK_NULL_HANDLE;
  VkSemaphore bildDa_ = VK_NULL_HANDLE;
  VkSemaphore fertig_ = VK_NULL_HANDLE;
  VkExtent2D ausmass_{0, 0};
  std::int32_t breite_ = 0;
  std::int32_t hoehe_ = 0;
  GpuFenster fenster_;
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
