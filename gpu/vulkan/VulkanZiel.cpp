/*
 * Draws into an offscreen image and brings it to a window through a swap chain. Beginne and
 * Zeichne record into a render pass on that image, which stays open across calls until an upload,
 * another target or Zeige ends it. Zeige copies the image into a chain image and presents it. The
 * chain is made at the first Zeige and renewed there when its size no longer fits. The drawing
 * image exists apart from the chain, so its contents outlast a presented frame.
 */
#include "gpu/vulkan/VulkanZiel.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/GpuException.h"
#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VulkanGeraet.h"
#include "gpu/vulkan/VulkanTextur.h"

namespace varnek::gpu {

namespace {
// Transfer source for the blit in Zeige, transfer destination for the first clear, colour
// attachment for the render pass.
constexpr VkImageUsageFlags Zeichenverwendung = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT |
                                                VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
}  // namespace

// Takes the first match in the surface's own order. Both formats are UNORM, which stores values
// unchanged, while an sRGB format would convert them during the blit. With no match, LegeKetteAn
// refuses the window.
std::optional<VkSurfaceFormatKHR> Kettenwahl::Format(std::span<const VkSurfaceFormatKHR> formate) {
  for (const auto& f : formate)
    if (f.format == VK_FORMAT_R8G8B8A8_UNORM || f.format == VK_FORMAT_B8G8R8A8_UNORM) return f;
  return std::nullopt;
}

VkExtent2D Kettenwahl::Ausmass(const VkSurfaceCapabilitiesKHR& faehigkeiten, std::uint32_t breite,
                               std::uint32_t hoehe) {
  // Vulkan reports this special width when the surface takes its size from the swap chain.
  // Otherwise the surface dictates the extent, which can differ from the size asked for.
  if (faehigkeiten.currentExtent.width == 0xFFFFFFFFu) return {breite, hoehe};
  return faehigkeiten.currentExtent;
}

// Asks for at least two images within the limits of the surface, where a maximum of 0 means no
// limit. Minimum 1 without a limit gives 2, minimum 3 gives 3, and a maximum of 1 gives 1.
std::uint32_t Kettenwahl::Bildanzahl(const VkSurfaceCapabilitiesKHR& faehigkeiten) {
  std::uint32_t n = std::max<std::uint32_t>(faehigkeiten.minImageCount, 2);
  if (faehigkeiten.maxImageCount != 0) n = std::min(n, faehigkeiten.maxImageCount);
  return n;
}

// Prefers opaque, so that alpha in the picture does not let the desktop show through. Otherwise
// the lowest supported bit wins: a mask of 2 and 8 gives 2. The loop ends when the shift pushes
// the bit out and leaves 0; an empty mask falls back to opaque.
VkCompositeAlphaFlagBitsKHR Kettenwahl::Alpha(VkCompositeAlphaFlagsKHR unterstuetzt) {
  if (unterstuetzt & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  for (std::uint32_t bit = 1; bit != 0; bit <<= 1)
    if (unterstuetzt & bit) return static_cast<VkCompositeAlphaFlagBitsKHR>(bit);
  return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

VulkanZiel::VulkanZiel(std::shared_ptr<VulkanGeraet> geraet, const GpuFenster& fenster, std::int32_t breite,
                       std::int32_t hoehe)
    : geraet_(std::move(geraet)), fenster_(fenster) {
  // The surface comes first, so an unsuitable window is refused before anything else is created.
  // On failure Dispose releases what the members already hold, since the destructor will not run.
  try {
    LegeFlaecheAn();
    const VulkanGeraet& g = *geraet_;
    VkSemaphoreCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    Vk::Pruefe(g.F().vkCreateSemaphore(g.Geraet(), &info, nullptr, &bildDa_), "vkCreateSemaphore");
    Vk::Pruefe(g.F().vkCreateSemaphore(g.Geraet(), &info, nullptr, &fertig_), "vkCreateSemaphore");
    LegeAn(breite, hoehe);
  } catch (...) {
    Dispose();
    throw;
  }
}

VulkanZiel::~VulkanZiel() { Dispose(); }

// Makes the surface that fits the kind of window and checks that the device's queue can present to
// it. If a check after the creation throws, flaeche_ is already set and the constructor's Dispose
// destroys it.
void VulkanZiel::LegeFlaecheAn() {
  const VulkanGeraet& g = *geraet_;
  const auto& f = g.F();
  const auto& arten = g.Arten();
  VkResult ergebnis = VK_ERROR_INITIALIZATION_FAILED;
  // Separates a window kind that has no usable surface call here from a call that was made and
  // failed; the two end in different errors.
  bool versucht = false;
  switch (fenster_.Wirklich()) {
    case GpuFensterArt::Win32:
      // Both the flag for this kind of window and the loaded function are needed, because
      // functions are reached through pointers that may be null.
      if (arten.Win32 && f.vkCreateWin32SurfaceKHR) {
        Win32Flaecheninfo info{};
        info.sType = VK_STRUCTURE_TYPE_WIN32_SURFACE_CREATE_INFO_KHR;
        info.hinstance = ProgrammModul();
        info.hwnd = reinterpret_cast<void*>(fenster_.Fenster);
        ergebnis = f.vkCreateWin32SurfaceKHR(g.Instanz(), &info, nullptr, &flaeche_);
        versucht = true;
      }
      break;
    case GpuFensterArt::Android:
      if (arten.Android && f.vkCreateAndroidSurfaceKHR) {
        VkAndroidSurfaceCreateInfoKHR info{};
        info.sType = VK_STRUCTURE_TYPE_ANDROID_SURFACE_CREATE_INFO_KHR;
        info.window = reinterpret_cast<ANativeWindow*>(fenster_.Fenster);
        ergebnis = f.vkCreateAndroidSurfaceKHR(g.Instanz(), &info, nullptr, &flaeche_);
        versucht = true;
      }
      break;
    case GpuFensterArt::X11:
      // An X11 window can be used only together with its display connection; without one this
      // counts as not attempted.
      if (arten.Xlib && f.vkCreateXlibSurfaceKHR && fenster_.Anzeige != 0) {
        XlibFlaecheninfo info{};
        info.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
        info.dpy = reinterpret_cast<void*>(fenster_.Anzeige);
        info.window = static_cast<unsigned long>(fenster_.Fenster);
        ergebnis = f.vkCreateXlibSurfaceKHR(g.Instanz(), &info, nullptr, &flaeche_);
        versucht = true;
      }
      break;
    case GpuFensterArt::Wayland:
      if (arten.Wayland && f.vkCreateWaylandSurfaceKHR && fenster_.Anzeige != 0) {
        VkWaylandSurfaceCreateInfoKHR info{};
        info.sType = VK_STRUCTURE_TYPE_WAYLAND_SURFACE_CREATE_INFO_KHR;
        info.display = reinterpret_cast<wl_display*>(fenster_.Anzeige);
        info.surface = reinterpret_cast<wl_surface*>(fenster_.Fenster);
        ergebnis = f.vkCreateWaylandSurfaceKHR(g.Instanz(), &info, nullptr, &flaeche_);
        versucht = true;
      }
      break;
    default: break;
  }
  if (!versucht) throw GpuException("Für dieses Fenster hat Vulkan hier keine Oberfläche.");
  Vk::Pruefe(ergebnis, "vkCreate…SurfaceKHR");
  VkBool32 kann = VK_FALSE;
  Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceSupportKHR(g.Physisch(), g.Familie(), flaeche_, &kann),
             "vkGetPhysicalDeviceSurfaceSupportKHR");
  if (!kann) throw GpuException("Die Vulkan-Schlange kann auf dieses Fenster nicht zeigen.");
}

// Builds the image, its view and the framebuffer, in that order because each refers to the one
// before. The size members change once the framebuffer exists. The image is then cleared and moved
// to the layout that the render pass expects.
void VulkanZiel::LegeAn(std::int32_t breite, std::int32_t hoehe) {
  VulkanGeraet& g = *geraet_;
  auto b = g.Bild(static_cast<std::uint32_t>(breite), static_cast<std::uint32_t>(hoehe), VK_FORMAT_B8G8R8A8_UNORM,
                  Zeichenverwendung);
  bild_ = b.Bild;
  speicher_ = b.Speicher;
  sicht_ = g.Sicht(bild_, VK_FORMAT_B8G8R8A8_UNORM);
  VkFramebufferCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
  info.renderPass = g.Pass();
  info.attachmentCount = 1;
  info.pAttachments = &sicht_;
  info.width = static_cast<std::uint32_t>(breite);
  info.height = static_cast<std::uint32_t>(hoehe);
  info.layers = 1;
  Vk::Pruefe(g.F().vkCreateFramebuffer(g.Geraet(), &info, nullptr, &rahmen_), "vkCreateFramebuffer");
  breite_ = breite;
  hoehe_ = hoehe;
  g.LeereNeuesBild(bild_);
  g.Schranke(bild_, VulkanGeraet::Wechsel::ZeichenbildGeleert);
}

void VulkanZiel::GibFrei() {
  VulkanGeraet& g = *geraet_;
  // Without the native device there is nothing left to destroy.
  if (!g.Geraet()) return;
  // Recorded commands may still draw into this image, so they are submitted before it goes.
  g.AbschickenOhneFehler();
  if (rahmen_) g.F().vkDestroyFramebuffer(g.Geraet(), rahmen_, nullptr);
  rahmen_ = VK_NULL_HANDLE;
  g.GibBildFrei(sicht_, bild_, speicher_);
}

void VulkanZiel::Groesse(std::int32_t breite, std::int32_t hoehe) {
  geraet_->PruefeOffen();
  Gemeinsam::PruefeGroesse(breite, hoehe, geraet_->GroessteSeite(), GpuFormat::Bgra8);
  // The same size keeps the contents, but a missing image is created even then.
  if (breite == breite_ && hoehe == hoehe_ && bild_) return;
  GibFrei();
  LegeAn(breite, hoehe);
}

// Returns the command buffer with a pass open on this target. If this target's pass is already
// open, it simply goes on; a pass of another target is ended first. The caller can record draws or
// clears straight away.
VkCommandBuffer VulkanZiel::OeffnePass() {
  VulkanGeraet& g = *geraet_;
  const VkCommandBuffer b = g.Bef();
  if (g.OffenerPass() == this) return b;
  g.BeendePass();
  VkRenderPassBeginInfo info{};
  info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
  info.renderPass = g.Pass();
  info.framebuffer = rahmen_;
  info.renderArea = {{0, 0}, {static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_)}};
  g.F().vkCmdBeginRenderPass(b, &info, VK_SUBPASS_CONTENTS_INLINE);
  g.SetzeOffenerPass(this);
  // Viewport and scissor cover the whole target and are set anew with each pass, since another
  // target may have left different ones in the command buffer.
  const VkViewport sicht{0, 0, static_cast<float>(breite_), static_cast<float>(hoehe_), 0, 1};
  g.F().vkCmdSetViewport(b, 0, 1, &sicht);
  const VkRect2D schere = info.renderArea;
  g.F().vkCmdSetScissor(b, 0, 1, &schere);
  return b;
}

// Clears by a command inside the pass and not by the pass's own load step. It therefore also works
// when the pass is already open, and takes its place in order among the draws.
void VulkanZiel::Beginne(const GpuFarbe& farbe) {
  geraet_->PruefeOffen();
  const VkCommandBuffer b = OeffnePass();
  VkClearAttachment anhang{};
  anhang.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
  anhang.colorAttachment = 0;
  // Vulkan expects red, green, blue, alpha here, whatever the byte order of the image.
  anhang.clearValue.color.float32[0] = farbe.R;
  anhang.clearValue.color.float32[1] = farbe.G;
  anhang.clearValue.color.float32[2] = farbe.B;
  anhang.clearValue.color.float32[3] = farbe.A;
  VkClearRect rechteck{};
  rechteck.rect = {{0, 0}, {static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_)}};
  rechteck.baseArrayLayer = 0;
  rechteck.layerCount = 1;
  geraet_->F().vkCmdClearAttachments(b, 1, &anhang, 1, &rechteck);
}

void VulkanZiel::Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
  geraet_->PruefeOffen();
  // The interface accepts a texture of any backend, but the device needs the Vulkan descriptor
  // set.
  auto* vt = dynamic_cast<VulkanTextur*>(&textur);
  if (!vt) throw basis::ArgumentFehler("Die Textur gehört nicht zu einem Vulkan-Gerät.", "textur");
  geraet_->Zeichne(*this, *vt, quelle, ziel, deckkraft);
}

// Creates the swap chain, or replaces it after a change of size or an outdated surface. The new
// chain is made before the old one is destroyed, and kette_ changes only after success, so a
// failed creation leaves a handle that Dispose can still release.
void VulkanZiel::LegeKetteAn() {
  VulkanGeraet& g = *geraet_;
  const auto& f = g.F();
  // The old chain's images may still be in use, and they must not be destroyed before that work is
  // done.
  f.vkDeviceWaitIdle(g.Geraet());
  VkSurfaceCapabilitiesKHR faehigkeiten{};
  Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceCapabilitiesKHR(g.Physisch(), flaeche_, &faehigkeiten),
             "vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
  std::uint32_t anzahl = 0;
  Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceFormatsKHR(g.Physisch(), flaeche_, &anzahl, nullptr),
             "vkGetPhysicalDeviceSurfaceFormatsKHR");
  std::array<VkSurfaceFormatKHR, 64> formate{};
  // The count passes in the room in the array and comes back as the number of entries written, so
  // it must not exceed 64.
  anzahl = std::min<std::uint32_t>(anzahl, 64);
  Vk::Pruefe(f.vkGetPhysicalDeviceSurfaceFormatsKHR(g.Physisch(), flaeche_, &anzahl, formate.data()),
             "vkGetPhysicalDeviceSurfaceFormatsKHR");
  const auto format = Kettenwahl::Format(std::span(formate.data(), std::min<std::uint32_t>(anzahl, 64)));
  if (!format) throw GpuException("Dieses Fenster bietet kein Vulkan-Format, das die Pixel unverändert zeigt.");
  const VkExtent2D ausmass =
      Kettenwahl::Ausmass(faehigkeiten, static_cast<std::uint32_t>(breite_), static_cast<std::uint32_t>(hoehe_));

  VkSwapchainCreateInfoKHR info{};
  info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
  info.surface = flaeche_;
  info.minImageCount = Kettenwahl::Bildanzahl(faehigkeiten);
  info.imageFormat = format->format;
  info.imageColorSpace = format->colorSpace;
  info.imageExtent = ausmass;
  info.imageArrayLayers = 1;
  // The blit in Zeige writes into these images as a transfer destination.
  info.imageUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
  info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.preTransform = faehigkeiten.currentTransform;
  info.compositeAlpha = Kettenwahl::Alpha(faehigkeiten.supportedCompositeAlpha);
  // FIFO is the one mode that Vulkan requires every presentable surface to support, so no query is
  // needed.
  info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
  info.clipped = VK_TRUE;
  // Names the chain being replaced so that the driver can take over its resources. It still has to
  // be destroyed separately; at the first call it is null.
  info.oldSwapchain = kette_;
  VkSwapchainKHR neu = VK_NULL_HANDLE;
  Vk::Pruefe(f.vkCreateSwapchainKHR(g.Geraet(), &info, nullptr, &neu), "vkCreateSwapchainKHR");
  if (kette_) f.vkDestroySwapchainKHR(g.Geraet(), kette_, nullptr);
  kette_ = neu;
  ausmass_ = ausmass;
  kettenbilder_.clear();
  Vk::Pruefe(f.vkGetSwapchainImagesKHR(g.Geraet(), kette_, &anzahl, nullptr), "vkGetSwapchainImagesKHR");
  // Keeps data() pointing at real storage even for a count of 0; the vector is cut to the true
  // count afterwards.
  kettenbilder_.resize(std::max<std::uint32_t>(anzahl, 1));
  Vk::Pruefe(f.vkGetSwapchainImagesKHR(g.Geraet(), kette_, &anzahl, kettenbilder_.data()), "vkGetSwapchainImagesKHR");
  kettenbilder_.resize(anzahl);
}

// Presents the drawing image once. The order is fixed by two semaphores: acquiring signals
// bildDa_, the submitted blit waits for it and signals fertig_, and presenting waits for that.
void VulkanZiel::Zeige() {
  geraet_->PruefeOffen();
  VulkanGeraet& g = *geraet_;
  const auto& f = g.F();
  // A width of 0, left behind by an outdated or suboptimal present, also fails this comparison and
  // so forces a new chain.
  if (!kette_ || ausmass_.width != static_cast<std::uint32_t>(breite_) ||
      ausmass_.height != static_cast<std::uint32_t>(hoehe_))
    LegeKetteAn();

  std::uint32_t index = 0;
  VkResult ergebnis = f.vkAcquireNextImageKHR(g.Geraet(), kette_, UINT64_MAX, bildDa_, VK_NULL_HANDLE, &index);
  // An outdated chain hands out no image and leaves the semaphore unsignalled, so the same one can
  // serve the second attempt. There is one retry; a further failure goes to the check below.
  if (ergebnis == VK_ERROR_OUT_OF_DATE_KHR) {
    LegeKetteAn();
    ergebnis = f.vkAcquireNextImageKHR(g.Geraet(), kette_, UINT64_MAX, bildDa_, VK_NULL_HANDLE, &index);
  }
  Vk::Pruefe(ergebnis, "vkAcquireNextImageKHR");
  if (index >= kettenbilder_.size())
    throw GpuException("vkAcquireNextImageKHR lieferte ein Bild, das die Swapchain nicht hat.");
  const VkImage kettenbild = kettenbilder_[index];

  // Neither the blit nor these layout changes belong inside the render pass, so it has to end
  // first.
  g.BeendePass();
  g.Schranke(bild_, VulkanGeraet::Wechsel::ZeichenbildVorDemZeigen);
  g.Schranke(kettenbild, VulkanGeraet::Wechsel::KettenbildVorDerKopie);
  // The first corners stay (0, 0, 0) from the initialisation. A blit, unlike a plain copy,
  // converts between BGRA and RGBA chain images and can scale if the extents differ.
  VkImageBlit blit{};
  blit.srcSubresource = Vk::Teilbereich::FarbSchichten;
  blit.srcOffsets[1] = {breite_, hoehe_, 1};
  blit.dstSubresource = Vk::Teilbereich::FarbSchichten;
  blit.dstOffsets[1] = {static_cast<std::int32_t>(ausmass_.width), static_cast<std::int32_t>(ausmass_.height), 1};
  f.vkCmdBlitImage(g.Bef(), bild_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, kettenbild,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &blit, VK_FILTER_NEAREST);
  // The chain image has to be in the layout for presenting, and the drawing image returns to the
  // colour attachment layout so that later draws can continue on it.
  g.Schranke(kettenbild, VulkanGeraet::Wechsel::KettenbildNachDerKopie);
  g.Schranke(bild_, VulkanGeraet::Wechsel::ZeichenbildNachDemZeigen);
  g.Abschicken(bildDa_, fertig_);

  VkPresentInfoKHR zeigen{};
  zeigen.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
  zeigen.waitSemaphoreCount = 1;
  zeigen.pWaitSemaphores = &fertig_;
  zeigen.swapchainCount = 1;
  zeigen.pSwapchains = &kette_;
  zeigen.pImageIndices = &index;
  const VkResult gezeigt = f.vkQueuePresentKHR(g.Schlange(), &zeigen);
  if (gezeigt == VK_ERROR_OUT_OF_DATE_KHR || gezeigt == VK_SUBOPTIMAL_KHR) {
    // The frame is not repeated; the next Zeige builds a new chain, and LegeKetteAn waits for the
    // device before it does.
    ausmass_.width = 0;
    return;
  }
  Vk::Pruefe(gezeigt, "vkQueuePresentKHR");
  // There is a single pair of semaphores, so the queue must be finished with them before the next
  // frame uses them again.
  f.vkQueueWaitIdle(g.Schlange());
}

// Safe to repeat, and also used for a target whose constructor failed, which is why each handle is
// tested before it is destroyed.
void VulkanZiel::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  GibFrei();
  VulkanGeraet& g = *geraet_;
  if (!g.Geraet()) return;
  const auto& f = g.F();
  if (g.OffenerPass() == this) g.BeendePass();
  // The semaphores and chain images may still be in use by submitted work.
  f.vkDeviceWaitIdle(g.Geraet());
  if (kette_) f.vkDestroySwapchainKHR(g.Geraet(), kette_, nullptr);
  if (bildDa_) f.vkDestroySemaphore(g.Geraet(), bildDa_, nullptr);
  if (fertig_) f.vkDestroySemaphore(g.Geraet(), fertig_, nullptr);
  // The surface goes after its swap chain, as Vulkan demands, and belongs to the instance, not to
  // the device.
  if (flaeche_ && f.vkDestroySurfaceKHR) f.vkDestroySurfaceKHR(g.Instanz(), flaeche_, nullptr);
  kette_ = VK_NULL_HANDLE;
  bildDa_ = VK_NULL_HANDLE;
  fertig_ = VK_NULL_HANDLE;
  flaeche_ = VK_NULL_HANDLE;
}

}  // namespace varnek::gpu
