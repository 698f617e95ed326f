/*
 * Creates the images of a texture, fills them through staging memory and releases them again.
 * Schreibe clips the region and passes each plane to Lade, which records a copy into the device's
 * current command buffer. Uploads and draws therefore take effect in the order of the calls.
 * Clearing and uploading both end with the barrier back to the layout for sampling, which later
 * draws rely on.
 */
#include "gpu/vulkan/VulkanTextur.h"

#include <cstring>

#include "gpu/Gemeinsam.h"
#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VulkanGeraet.h"

namespace varnek::gpu {

namespace {
// Both the first clear and the uploads need the transfer destination usage; draws need the sampled
// one.
constexpr VkImageUsageFlags TexturVerwendung = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
}

VulkanTextur::VulkanTextur(std::shared_ptr<VulkanGeraet> geraet, std::int32_t breite, std::int32_t hoehe,
                           GpuFormat format)
    : geraet_(std::move(geraet)), breite_(breite), hoehe_(hoehe), format_(format) {
  VulkanGeraet& g = *geraet_;
  // Handles go into the members step by step, so that Dispose can release a half-built texture.
  // The destructor does not run when a constructor throws.
  try {
    const auto w = static_cast<std::uint32_t>(breite);
    const auto h = static_cast<std::uint32_t>(hoehe);
    if (format == GpuFormat::Nv12) {
      auto haupt = g.Bild(w, h, VK_FORMAT_R8_UNORM, TexturVerwendung);
      bild_ = haupt.Bild;
      speicher_ = haupt.Speicher;
      sicht_ = g.Sicht(bild_, VK_FORMAT_R8_UNORM);
      // One pair serves 2 x 2 pixels: an 8 x 6 texture gets a 4 x 3 chroma image.
      auto farbe = g.Bild(w / 2, h / 2, VK_FORMAT_R8G8_UNORM, TexturVerwendung);
      farbBild_ = farbe.Bild;
      farbSpeicher_ = farbe.Speicher;
      farbSicht_ = g.Sicht(farbBild_, VK_FORMAT_R8G8_UNORM);
      set_ = g.NeuesSet(sicht_, farbSicht_);
    } else {
      auto haupt = g.Bild(w, h, VK_FORMAT_B8G8R8A8_UNORM, TexturVerwendung);
      bild_ = haupt.Bild;
      speicher_ = haupt.Speicher;
      sicht_ = g.Sicht(bild_, VK_FORMAT_B8G8R8A8_UNORM);
      // The set takes two views in either format; BGRA fills both places with its single one.
      set_ = g.NeuesSet(sicht_, sicht_);
    }
    Leere(bild_);
    if (farbBild_) Leere(farbBild_);
  } catch (...) {
    Dispose();
    throw;
  }
}

VulkanTextur::~VulkanTextur() { Dispose(); }

void VulkanTextur::Leere(VkImage bild) {
  geraet_->LeereNeuesBild(bild);
  geraet_->Schranke(bild, VulkanGeraet::Wechsel::NachDemSchreiben);
}

void VulkanTextur::Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                            std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) {
  geraet_->PruefeOffen();
  const auto r = Gemeinsam::Schreibbereich(breite_, hoehe_, format_, x, y, breite, hoehe, daten, zeilenlaenge);
  // No region means that nothing is left to write after clipping.
  if (!r) return;
  if (format_ == GpuFormat::Bgra8) {
    Lade(bild_, r->X, r->Y, r->Breite, r->Hoehe, 4, daten.data() + r->Versatz, zeilenlaenge);
  } else {
    Lade(bild_, r->X, r->Y, r->Breite, r->Hoehe, 1, daten.data() + r->Versatz, zeilenlaenge);
    // Position and size are halved, but the row length stays: luma 4 x 2 at (0, 4) becomes 2 x 1
    // pairs at (0, 2).
    Lade(farbBild_, r->X / 2, r->Y / 2, r->Breite / 2, r->Hoehe / 2, 2, daten.data() + r->FarbeVersatz, zeilenlaenge);
  }
}

void VulkanTextur::Lade(VkImage bild, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                        std::uint32_t pixelbytes, const std::uint8_t* daten, std::int64_t zeilenlaenge) {
  VulkanGeraet& g = *geraet_;
  const std::size_t zeile = static_cast<std::size_t>(w) * pixelbytes;
  // Vulkan forbids buffer-to-image copies inside a render pass.
  g.BeendePass();
  const auto platz = g.Zwischen(static_cast<VkDeviceSize>(zeile) * static_cast<VkDeviceSize>(h));
  // Rows are packed without gaps, as the copy expects with bufferRowLength left at 0. With a row
  // length of 11 and 4 bytes used, source byte 11 moves to 4.
  for (std::int32_t i = 0; i < h; ++i)
    std::memcpy(platz.Adresse + static_cast<std::size_t>(i) * zeile, daten + i * zeilenlaenge, zeile);
  g.Schranke(bild, VulkanGeraet::Wechsel::VorDemHochladen);
  VkBufferImageCopy kopie{};
  kopie.bufferOffset = platz.Versatz;
  kopie.imageSubresource = Vk::Teilbereich::FarbSchichten;
  kopie.imageOffset = {x, y, 0};
  kopie.imageExtent = {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 1};
  g.F().vkCmdCopyBufferToImage(g.Bef(), platz.Puffer, bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &kopie);
  g.Schranke(bild, VulkanGeraet::Wechsel::NachDemSchreiben);
}

void VulkanTextur::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  VulkanGeraet& g = *geraet_;
  if (!g.Geraet()) return;  // the device's native objects are gone, and these with them
  // Commands recorded earlier may still refer to these images and the set, so they are submitted
  // before anything is freed.
  g.AbschickenOhneFehler();
  g.GibSetFrei(set_);
  g.GibBildFrei(farbSicht_, farbBild_, farbSpeicher_);
  g.GibBildFrei(sicht_, bild_, speicher_);
}

}  // namespace varnek::gpu
