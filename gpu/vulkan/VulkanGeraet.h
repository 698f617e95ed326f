#pragma once
// The Vulkan device: one instance, one physical and logical device, one queue, one command
// buffer with its fence, and the one pipeline every draw uses. Work is recorded into the one
// command buffer and every submission waits until the GPU has finished it.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gpu/Gemeinsam.h"
#include "gpu/IGpuGeraet.h"
#include "gpu/vulkan/VkFunktionen.h"
#include "gpu/vulkan/VulkanKopf.h"

namespace varnek::gpu {

class VulkanTextur;
class VulkanZiel;

class VulkanGeraet : public IGpuGeraet, public std::enable_shared_from_this<VulkanGeraet> {
public:
  // The device, or none when Vulkan cannot run here.
  static std::shared_ptr<VulkanGeraet> Oeffne();

  VulkanGeraet() = default;
  VulkanGeraet(const VulkanGeraet&) = delete;
  VulkanGeraet& operator=(const VulkanGeraet&) = delete;
  ~VulkanGeraet() override;

  std::shared_ptr<IGpuTextur> NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) override;
  std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                             std::int32_t hoehe) override;
  void Dispose() override;

  // The text followed by a zero byte, as ASCII, for every string handed to Vulkan.
  static std::string Ascii(std::string_view text);

  // Resources and recording, for textures and targets.
  std::uint32_t Speichertyp(std::uint32_t typbits, VkMemoryPropertyFlags verlangt) const;
  struct BildUndSpeicher {
    VkImage Bild = VK_NULL_HANDLE;
    VkDeviceMemory Speicher = VK_NULL_HANDLE;
  };
  BildUndSpeicher Bild(std::uint32_t breite, std::uint32_t hoehe, VkFormat format, VkImageUsageFlags verwendung);
  VkImageView Sicht(VkImage bild, VkFormat format);
  struct PufferUndSpeicher {
    VkBuffer Puffer = VK_NULL_HANDLE;
    VkDeviceMemory Speicher = VK_NULL_HANDLE;
    std::uint8_t* Adresse = nullptr;
  };
  PufferUndSpeicher Puffer(VkDeviceSize groesse, VkBufferUsageFlags verwendung);
  void GibPufferFrei(VkBuffer& puffer, VkDeviceMemory& speicher);
  void GibBildFrei(VkImageView& sicht, VkImage& bild, VkDeviceMemory& speicher);
  VkDescriptorSet NeuesSet(VkImageView sicht0, VkImageView sicht1);
  void GibSetFrei(VkDescriptorSet& set);
  VkCommandBuffer Bef();
  void Schranke(VkImage bild, VkImageLayout altesLayout, VkImageLayout neuesLayout, VkAccessFlags quellzugriff,
                VkAccessFlags zielzugriff, VkPipelineStageFlags quellstufen, VkPipelineStageFlags zielstufen);
  // The layout changes textures and targets make, each with its access masks and stages.
  enum class Wechsel {
    VorDemLeeren,              // undefined → transfer destination
    NachDemSchreiben,          // transfer destination → shader read-only (after a clear or upload)
    VorDemHochladen,           // shader read-only → transfer destination
    ZeichenbildGeleert,        // transfer destination → colour attachment
    ZeichenbildVorDemZeigen,   // colour attachment → transfer source
    KettenbildVorDerKopie,     // undefined → transfer destination
    KettenbildNachDerKopie,    // transfer destination → present source
    ZeichenbildNachDemZeigen,  // transfer source → colour attachment
  };
  void Schranke(VkImage bild, Wechsel wechsel);
  // Clears a new image to 0, 0, 0, 0 and leaves it in the layout transfer destination.
  void LeereNeuesBild(VkImage bild);
  struct Reservierung {
    VkBuffer Puffer = VK_NULL_HANDLE;
    VkDeviceSize Versatz = 0;
    std::uint8_t* Adresse = nullptr;
  };
  Reservierung Zwischen(VkDeviceSize groesse);
  void Abschicken(VkSemaphore warten = VK_NULL_HANDLE, VkSemaphore signal = VK_NULL_HANDLE);
  // Submits what is recorded while resources are released; its failure must not stop that.
  void AbschickenOhneFehler() noexcept;
  void Zeichne(VulkanZiel& ziel, VulkanTextur& textur, const GpuRechteck& quelle, const GpuRechteck& zielrechteck,
               float deckkraft);
  // Ends an open render pass so that copies, clears and barriers can be recorded.
  void BeendePass();
  // Refuses every call once the device is disposed.
  void PruefeOffen() const;

  const VkFunktionen& F() const { return f_; }
  VkInstance Instanz() const { return instanz_; }
  VkPhysicalDevice Physisch() const { return physisch_; }
  VkDevice Geraet() const { return geraet_; }
  VkQueue Schlange() const { return schlange_; }
  VkRenderPass Pass() const { return pass_; }
  std::uint32_t Familie() const { return familie_; }
  std::int32_t GroessteSeite() const { return groessteSeite_; }
  bool Entsorgt() const { return entsorgt_; }
  bool Aufnahme() const { return aufnahme_; }
  bool SwapchainMoeglich() const { return swapchainMoeglich_; }
  struct Flaechenarten {
    bool Win32 = false, Xlib = false, Android = false, Wayland = false;
  };
  const Flaechenarten& Arten() const { return arten_; }
  VulkanZiel* OffenerPass() const { return offenerPass_; }
  void SetzeOffenerPass(VulkanZiel* ziel) { offenerPass_ = ziel; }
  VkDeviceSize RingKapazitaet() const { return ringKapazitaet_; }
  VkDeviceSize RingBenutzt() const { return ringBenutzt_; }
  std::uint32_t Speichertypanzahl() const { return speichertypanzahl_; }

private:
  bool Baue();
  bool WaehleGeraet();
  bool Grafikfamilie(VkPhysicalDevice geraet, std::uint32_t& familie) const;
  void BaueGeraet();
  void BauePipeline();
  VkSampler Abtaster(VkFilter filter);
  VkShaderModule Modul(const std::vector<std::uint8_t>& code);

  VkFunktionen f_;
  std::array<VkMemoryPropertyFlags, 32> speichertypen_{};
  VulkanZiel* offenerPass_ = nullptr;
  VkInstance instanz_ = VK_NULL_HANDLE;
  VkPhysicalDevice physisch_ = VK_NULL_HANDLE;
  VkDevice geraet_ = VK_NULL_HANDLE;
  VkQueue schlange_ = VK_NULL_HANDLE;
  VkRenderPass pass_ = VK_NULL_HANDLE;
  VkDescriptorSetLayout setLayout_ = VK_NULL_HANDLE;
  VkPipelineLayout pipelineLayout_ = VK_NULL_HANDLE;
  VkPipeline pipeline_ = VK_NULL_HANDLE;
  VkSampler linear_ = VK_NULL_HANDLE;
  VkSampler naechster_ = VK_NULL_HANDLE;
  VkDescriptorPool pool_ = VK_NULL_HANDLE;
  VkCommandPool befehlspool_ = VK_NULL_HANDLE;
  VkFence zaun_ = VK_NULL_HANDLE;
  VkShaderModule eckModul_ = VK_NULL_HANDLE;
  VkShaderModule pixelModul_ = VK_NULL_HANDLE;
  VkCommandBuffer befehle_ = VK_NULL_HANDLE;
  VkBuffer ring_ = VK_NULL_HANDLE;
  VkDeviceMemory ringSpeicher_ = VK_NULL_HANDLE;
  VkDeviceSize ringKapazitaet_ = 0;
  VkDeviceSize ringBenutzt_ = 0;
  std::uint8_t* ringAdresse_ = nullptr;
  std::uint32_t familie_ = 0;
  std::uint32_t speichertypanzahl_ = 0;
  std::int32_t groessteSeite_ = 4096;
  bool aufnahme_ = false;
  bool entsorgt_ = false;
  bool swapchainMoeglich_ = false;
  Flaechenarten arten_;
  // What was made on the device: released with it, since no Vulkan object may outlive its device.
  std::vector<std::weak_ptr<IGpuZiel>> ziele_;
  std::vector<std::weak_ptr<IGpuTextur>> texturen_;
};

}  // namespace varnek::gpu
