// The Vulkan backend against the fake Vulkan: what a real device cannot be made to show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "gpu/Gpu.h"
#include "gpu/GpuException.h"
#include "gpu/vulkan/Vk.h"
#include "gpu/vulkan/VkFunktionen.h"
#include "gpu/vulkan/VulkanGeraet.h"
#include "gpu/vulkan/VulkanTextur.h"
#include "gpu/vulkan/VulkanZiel.h"
#include "gpu/vulkan/testhilfe/FalschesVulkan.h"

namespace varnek::gpu {
namespace {

using basis::test::ErwarteFehler;

using test::FalscheGpu;
using test::FalschesVulkan;

// Each test runs against a fake of its own. Tests that walk through several setups call Neu again
// and must reassign fv_ each time, because the fake they configured before is then no longer the
// current one.
class Falsch : public ::testing::Test {
protected:
  void SetUp() override { fv_ = &FalschesVulkan::Neu(); }
  // The device has to go before the fake: its destructor runs Dispose, which still calls the
  // Vulkan destroy functions.
  void TearDown() override {
    geraet_.reset();
    FalschesVulkan::Weg();
  }
  // Keeps the result in geraet_, so that Ziel and TearDown work on the device opened last. A
  // failed opening leaves geraet_ null.
  std::shared_ptr<VulkanGeraet> Oeffne() {
    geraet_ = VulkanGeraet::Oeffne();
    return geraet_;
  }
  // Both handles are non-zero on purpose: window 0 is refused by NeuesFensterziel, and an X11
  // surface without a display is refused later.
  GpuFenster X11() const { return {0x55, 0x66, GpuFensterArt::X11}; }
  // Casts to the concrete target so that tests can read details such as Kettenausmass. It needs an
  // open device in geraet_.
  std::shared_ptr<VulkanZiel> Ziel(int b = 64, int h = 48) {
    return std::dynamic_pointer_cast<VulkanZiel>(geraet_->NeuesFensterziel(X11(), b, h));
  }

  FalschesVulkan* fv_ = nullptr;
  std::shared_ptr<VulkanGeraet> geraet_;
};

// ---- loader ----

TEST(VkTest, PruefeLaesstErfolgUndStatusDurch) {
  // Success and the positive status codes pass without a trace, so a caller that cares about an
  // incomplete list or a suboptimal chain must look at the result itself.
  EXPECT_NO_THROW(Vk::Pruefe(VK_SUCCESS, "x"));
  EXPECT_NO_THROW(Vk::Pruefe(VK_INCOMPLETE, "x"));
  EXPECT_NO_THROW(Vk::Pruefe(VK_SUBOPTIMAL_KHR, "x"));
  // Both negative codes throw with the function name and the number in the text. Verloren tells
  // them apart: an outdated chain can be rebuilt, a lost device cannot.
  try {
    Vk::Pruefe(VK_ERROR_OUT_OF_DATE_KHR, "vkAcquireNextImageKHR");
    ADD_FAILURE();
  } catch (const GpuException& e) {
    EXPECT_STREQ(e.what(), "vkAcquireNextImageKHR fehlgeschlagen (VkResult -1000001004).");
    EXPECT_FALSE(e.Verloren());
  }
  try {
    Vk::Pruefe(VK_ERROR_DEVICE_LOST, "vkQueueSubmit");
    ADD_FAILURE();
  } catch (const GpuException& e) {
    EXPECT_STREQ(e.what(), "vkQueueSubmit fehlgeschlagen (VkResult -4).");
    EXPECT_TRUE(e.Verloren());
  }
}

// Extension names sit in fixed arrays of 256 characters. The middle entry fills its array
// completely, so reading must stop at 256 rather than run on into the next entry. The repeated
// name collapses, which leaves two names from three entries, and the comparison is case-sensitive.
TEST(VkTest, Erweiterungen) {
  std::array<VkExtensionProperties, 3> e{};
  std::strcpy(e[0].extensionName, "VK_KHR_surface");
  std::memset(e[1].extensionName, 'a', VK_MAX_EXTENSION_NAME_SIZE);  // no zero byte
  std::strcpy(e[2].extensionName, "VK_KHR_surface");
  const auto namen = Vk::Erweiterungen(e.data(), 3);
  EXPECT_EQ(namen.size(), 2u);
  EXPECT_TRUE(namen.contains("VK_KHR_surface"));
  EXPECT_TRUE(namen.contains(std::string(256, 'a')));
  EXPECT_FALSE(namen.contains("vk_khr_surface"));
}

// Callers may rely on positions in the table, so the first, the last and one in the middle are
// pinned. Counting through a set catches a name listed twice, since that would lower the number of
// distinct names.
TEST(VkTest, FunktionstabelleHat84EintraegeInIhrerReihenfolge) {
  const auto& n = VkFunktionen::Namen();
  EXPECT_EQ(n.front(), "vkDestroyInstance");
  EXPECT_EQ(n[58], "vkCmdCopyBufferToImage");
  EXPECT_EQ(n.back(), "vkQueuePresentKHR");
  EXPECT_EQ(std::set<std::string_view>(n.begin(), n.end()).size(), 84u);
}

// Works without the fixture because it installs its own sources and counts how often Lade asks
// them. An entry point once found is asked for a single time, whether or not the rest of the
// loading succeeds.
TEST(VkTest, LadeEinmalUndDieErsteAntwort) {
  int geladen = 0;
  Vk::SetzeQuelle([&] {
    ++geladen;
    return &FalschesVulkan::Einstieg;
  });
  // The fake is put in place by hand before the first Lade, as Neu is not used here.
  auto& f = FalschesVulkan::Zeiger();
  f = std::make_unique<FalschesVulkan>();
  EXPECT_TRUE(Vk::Lade());
  EXPECT_TRUE(Vk::Lade());
  EXPECT_EQ(geladen, 1);

  // Found the loader but not vkCreateInstance: false, and false again without a new attempt.
  f->Fehlend = {"vkCreateInstance"};
  geladen = 0;
  // Setting a source also drops the remembered answer; otherwise the earlier true would come back
  // and the counter would stay at 0.
  Vk::SetzeQuelle([&] {
    ++geladen;
    return &FalschesVulkan::Einstieg;
  });
  EXPECT_FALSE(Vk::Lade());
  EXPECT_FALSE(Vk::Lade());
  EXPECT_EQ(geladen, 1);

  // No loader at all: every call tries again.
  geladen = 0;
  Vk::SetzeQuelle([&]() -> PFN_vkGetInstanceProcAddr {
    ++geladen;
    return nullptr;
  });
  EXPECT_FALSE(Vk::Lade());
  EXPECT_FALSE(Vk::Lade());
  EXPECT_EQ(geladen, 2);
  // Without a loader the general entry point answers with null instead of an exception.
  EXPECT_EQ(Gpu::Oeffne(GpuSchnittstelle::Vulkan, false, {}), nullptr);
  FalschesVulkan::Weg();
}

// An unknown name and an overlong name fail in different ways: 127 characters are looked up and
// give null, 128 are rejected with an exception.
TEST_F(Falsch, HoleNimmtNamenBis127Zeichen) {
  ASSERT_TRUE(Vk::Lade());
  EXPECT_NE(Vk::Hole(VK_NULL_HANDLE, "vkCreateInstance"), nullptr);
  EXPECT_EQ(Vk::Hole(VK_NULL_HANDLE, std::string(127, 'x')), nullptr);
  EXPECT_THROW(Vk::Hole(VK_NULL_HANDLE, std::string(128, 'x')), basis::BereichFehler);
}

// The function table is resolved through the instance, so a missing function is noticed when an
// instance already exists. The single destroy call and the empty Lebend show that it is given back
// exactly once.
TEST_F(Falsch, UnvollstaendigeTabelleGibtKeinGeraet) {
  for (const char* name : {"vkCreateDevice", "vkCreateImage", "vkCreateGraphicsPipelines", "vkCmdDraw", "vkQueueSubmit",
                           "vkCmdBlitImage", "vkCmdPushConstants"}) {
    SCOPED_TRACE(name);
    fv_ = &FalschesVulkan::Neu();
    fv_->Fehlend = {name};
    EXPECT_EQ(Oeffne(), nullptr);
    EXPECT_EQ(fv_->Anzahl("vkDestroyInstance"), 1);
    EXPECT_TRUE(fv_->Lebend.empty());
  }
  // Swapchain and surface functions are optional. Without them the device still opens, and
  // BaueGeraet leaves swapchainMoeglich_ false.
  fv_ = &FalschesVulkan::Neu();
  fv_->Fehlend = {"vkCreateSwapchainKHR", "vkCreateWin32SurfaceKHR"};
  EXPECT_NE(Oeffne(), nullptr);
}

// ---- opening and choosing ----

TEST_F(Falsch, OeffnenScheitertLeise) {
  struct Fall {
    const char* name;
    const char* funktion;
    VkResult ergebnis;
  } faelle[] = {
      {"Instanz", "vkCreateInstance", VK_ERROR_INCOMPATIBLE_DRIVER},
      {"Erweiterungsliste", "vkEnumerateInstanceExtensionProperties", VK_ERROR_OUT_OF_HOST_MEMORY},
      {"Geraeteliste", "vkEnumeratePhysicalDevices", VK_ERROR_INITIALIZATION_FAILED},
      {"Geraet", "vkCreateDevice", VK_ERROR_DEVICE_LOST},
      {"Pipeline", "vkCreateGraphicsPipelines", VK_ERROR_OUT_OF_DEVICE_MEMORY},
      {"Modul", "vkCreateShaderModule", VK_ERROR_OUT_OF_DEVICE_MEMORY},
  };
  // The failures reach Baue by two routes: vkCreateInstance makes it return false, the others
  // throw out of Vk::Pruefe. The caller sees null either way, and whatever had been created up to
  // that step must be released.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fv_ = &FalschesVulkan::Neu();
    fv_->Ergebnis[f.funktion] = f.ergebnis;
    EXPECT_EQ(Gpu::Oeffne(GpuSchnittstelle::Vulkan, false, {}), nullptr);
    EXPECT_TRUE(fv_->Lebend.empty()) << "nicht freigegeben: " << fv_->Lebend.size();
    EXPECT_TRUE(fv_->Verstoesse.empty());
  }
  // A driver that reports no device at all ends the search at the count of zero, before any handle
  // is read.
  fv_ = &FalschesVulkan::Neu();
  fv_->Gpus.clear();
  EXPECT_EQ(Oeffne(), nullptr);
}

// The rank falls from discrete through integrated, virtual and CPU to other. A later device must
// be strictly better to replace the choice, so of two discrete ones the first stays. A device
// without a graphics queue does not count, whatever its rank.
TEST_F(Falsch, RangUndDie16GeraeteGrenze) {
  const auto D = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, I = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU,
             C = VK_PHYSICAL_DEVICE_TYPE_CPU, V = VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU,
             O = VK_PHYSICAL_DEVICE_TYPE_OTHER;
  struct Fall {
    const char* name;
    std::vector<std::pair<VkPhysicalDeviceType, bool>> gpus;
    int gewaehlt;  // -1: none
  } faelle[] = {
      {"integriert, dann diskret", {{I, true}, {D, true}}, 1},
      {"zwei diskrete", {{D, true}, {D, true}}, 0},
      {"diskret ohne Grafik, integriert", {{D, false}, {I, true}}, 1},
      {"CPU, virtuell, andere", {{C, true}, {V, true}, {O, true}}, 1},
      {"nur andere", {{O, true}}, 0},
      {"keines mit Grafik", {{D, false}, {I, false}}, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fv_ = &FalschesVulkan::Neu();
    fv_->Gpus.clear();
    for (const auto& [art, grafik] : f.gpus) fv_->Gpus.push_back({art, grafik});
    auto g = Oeffne();
    if (f.gewaehlt < 0) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_NE(g, nullptr);
    // The fake hands out 0x100 plus the place in the list, so the handle tells which entry won.
    // Family 1 rather than 0 shows that the family is searched for and not assumed.
    EXPECT_EQ(g->Physisch(), reinterpret_cast<VkPhysicalDevice>(0x100 + f.gewaehlt));
    EXPECT_EQ(g->Familie(), 1u);
    // Disposed while its own fake is still the current one; the next round replaces it.
    g->Dispose();
  }
  // Twenty devices, the only discrete one at place 17: not seen.
  fv_ = &FalschesVulkan::Neu();
  fv_->Gpus.assign(20, FalscheGpu{VK_PHYSICAL_DEVICE_TYPE_CPU});
  fv_->Gpus[17].Art = D;
  // Place 15 is the last one inside the limit of 16. The integrated device there beats the CPU
  // entries, while the better one at 17 stays out of sight.
  fv_->Gpus[15].Art = I;
  auto g = Oeffne();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Physisch(), reinterpret_cast<VkPhysicalDevice>(0x100 + 15));
  // The capped count is what the driver is told, so it cannot write more than 16 handles into the
  // fixed array.
  EXPECT_EQ(fv_->EnumerierteAnzahl, std::vector<std::uint32_t>{16});
}

// The device limit is cut at 16384: a reported 32768 becomes 16384, while 8192 stays as it is. The
// second half shows the boundary, with 8192 accepted and 8193 refused by a message that names the
// parameter.
TEST_F(Falsch, GroessteSeite) {
  fv_->Gpus[0].GroessteSeite = 32768;
  ASSERT_NE(Oeffne(), nullptr);
  EXPECT_EQ(geraet_->GroessteSeite(), 16384);
  fv_ = &FalschesVulkan::Neu();
  fv_->Gpus[0].GroessteSeite = 8192;
  ASSERT_NE(Oeffne(), nullptr);
  EXPECT_EQ(geraet_->GroessteSeite(), 8192);
  EXPECT_NO_THROW(geraet_->NeueTextur(8192, 16, GpuFormat::Bgra8));
  EXPECT_EQ(ErwarteFehler<basis::BereichFehler>([&] { geraet_->NeueTextur(8193, 16, GpuFormat::Bgra8); }),
            "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „breite“)");
}

// The fake lists its extensions in another order and adds one that is of no use here. What is
// requested follows the order in the device code and leaves the extra one out.
TEST_F(Falsch, ErweiterungenVonInstanzUndGeraet) {
  fv_->InstanzErweiterungen = {"VK_KHR_xlib_surface", "VK_KHR_surface", "VK_EXT_debug_utils"};
  fv_->Gpus[0].Erweiterungen = {"VK_KHR_external_memory_win32", "VK_KHR_swapchain"};
  ASSERT_NE(Oeffne(), nullptr);
  EXPECT_EQ(fv_->InstanzGewollt, (std::vector<std::string>{"VK_KHR_surface", "VK_KHR_xlib_surface"}));
  EXPECT_EQ(fv_->GeraetErweiterungen, (std::vector<std::string>{"VK_KHR_swapchain", "VK_KHR_external_memory_win32"}));
  EXPECT_TRUE(geraet_->Arten().Xlib);
  EXPECT_FALSE(geraet_->Arten().Win32);
  EXPECT_TRUE(geraet_->SwapchainMoeglich());

  // Without VK_KHR_surface nothing is wanted; the device opens but no window gets a surface.
  fv_ = &FalschesVulkan::Neu();
  fv_->InstanzErweiterungen = {"VK_KHR_xlib_surface"};
  ASSERT_NE(Oeffne(), nullptr);
  EXPECT_TRUE(fv_->InstanzGewollt.empty());
  EXPECT_EQ(ErwarteFehler<GpuException>([&] { Ziel(); }), "Für dieses Fenster hat Vulkan hier keine Oberfläche.");
  // Without VK_KHR_swapchain on the device.
  fv_ = &FalschesVulkan::Neu();
  fv_->Gpus[0].Erweiterungen = {};
  ASSERT_NE(Oeffne(), nullptr);
  EXPECT_FALSE(geraet_->SwapchainMoeglich());
  EXPECT_EQ(ErwarteFehler<GpuException>([&] { Ziel(); }), "Dieses Vulkan-Gerät hat keine Swapchain.");
  // The device still has no swapchain here, yet the message is about the window: a zero window is
  // checked first.
  EXPECT_EQ(ErwarteFehler<GpuException>([&] {
              geraet_->NeuesFensterziel({0, 0, GpuFensterArt::X11}, 4, 4);
            }),
            "Vulkan braucht ein Fenster.");
}

// ---- memory, ring and submission ----

TEST_F(Falsch, Speichertypen) {
  fv_->Gpus[0].Speicher = {VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT,
                           VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT};
  ASSERT_NE(Oeffne(), nullptr);
  EXPECT_EQ(geraet_->Speichertypanzahl(), 3u);
  // The lowest allowed index with all wanted flags wins. Flag 1 gives type 1; with type 1 masked
  // out by 0b101 it gives type 2. Flag 2 already matches type 0.
  EXPECT_EQ(geraet_->Speichertyp(0b111, 1), 1u);
  EXPECT_EQ(geraet_->Speichertyp(0b101, 1), 2u);
  EXPECT_EQ(geraet_->Speichertyp(0b111, 2), 0u);
  try {
    // 6 asks for visible and coherent memory together, which no type offers. The error is about
    // this request and does not mark the device as lost.
    geraet_->Speichertyp(0b111, 6);
    ADD_FAILURE();
  } catch (const GpuException& e) {
    EXPECT_STREQ(e.what(), "Kein Vulkan-Speicher mit Eigenschaften 0x6.");
    EXPECT_FALSE(e.Verloren());
  }
  // The mask allows index 3 alone, which lies beyond the three types the device has.
  EXPECT_THROW(geraet_->Speichertyp(0b1000, 1), GpuException);
  // Uploads need host-coherent memory for the ring.
  auto t = geraet_->NeueTextur(4, 4, GpuFormat::Bgra8);
  std::vector<std::uint8_t> daten(64);
  EXPECT_THROW(t->Schreibe(0, 0, 4, 4, daten, 16), GpuException);
}

// Follows the ring through its three cases: the request fits, it fits after a submission, or the
// ring must grow. One byte takes 16, because reservations are rounded up to multiples of 16.
TEST_F(Falsch, ZwischenringWaechstUndSchicktVorher) {
  ASSERT_NE(Oeffne(), nullptr);
  const int vorher = fv_->Abgeschickt;
  auto r = geraet_->Zwischen(1);
  EXPECT_EQ(geraet_->RingKapazitaet(), 4u * 1024 * 1024);
  EXPECT_EQ(geraet_->RingBenutzt(), 16u);
  EXPECT_EQ(r.Versatz, 0u);
  geraet_->Bef();  // something recorded, so that a submission has work
  // 16 + 3,145,728 bytes stay below the 4,194,304 of the ring, so this follows directly behind the
  // first reservation without a submission.
  r = geraet_->Zwischen(3u * 1024 * 1024);
  EXPECT_EQ(r.Versatz, 16u);
  EXPECT_EQ(fv_->Abgeschickt, vorher);
  // Does not fit behind the 3 MiB: submit, then start again at 0 in the same ring.
  geraet_->Bef();
  // Remembers how many buffers were created so far, to show that starting again at 0 does not
  // create another.
  const auto puffer = fv_->Puffergroessen.size();
  r = geraet_->Zwischen(3u * 1024 * 1024);
  EXPECT_EQ(fv_->Abgeschickt, vorher + 1);
  EXPECT_EQ(r.Versatz, 0u);
  EXPECT_EQ(fv_->Puffergroessen.size(), puffer);
  // Larger than the ring: submit, then a ring of exactly that size.
  geraet_->Bef();
  // 5,000,000 is already a multiple of 16, so the capacity is exactly the request. The old buffer
  // is gone afterwards, which leaves one alive.
  r = geraet_->Zwischen(5'000'000);
  EXPECT_EQ(fv_->Abgeschickt, vorher + 2);
  EXPECT_EQ(geraet_->RingKapazitaet(), 5'000'000u);
  EXPECT_EQ(fv_->Puffergroessen.back(), 5'000'000u);
  EXPECT_EQ(fv_->LebendeArt("puffer"), 1);
}

// Abschicken acts when Bef has started a recording and ends that recording. Two calls in a row
// therefore submit at most once.
TEST_F(Falsch, KeineLeereUebermittlung) {
  ASSERT_NE(Oeffne(), nullptr);
  const int vorher = fv_->Anzahl("vkQueueSubmit");
  geraet_->Abschicken();
  geraet_->Abschicken();
  EXPECT_EQ(fv_->Anzahl("vkQueueSubmit"), vorher);
  geraet_->Bef();
  geraet_->Abschicken();
  geraet_->Abschicken();
  EXPECT_EQ(fv_->Anzahl("vkQueueSubmit"), vorher + 1);
}

TEST_F(Falsch, FehlgeschlageneUebermittlungSetztZurueck) {
  ASSERT_NE(Oeffne(), nullptr);
  // Takes 112 bytes of the ring, so that the later zero is a real reset and not the starting
  // value.
  geraet_->Zwischen(100);
  geraet_->Bef();
  fv_->Ergebnis["vkQueueSubmit"] = VK_ERROR_DEVICE_LOST;
  const int zaun = fv_->ZaunZurueck, puffer = fv_->PufferZurueck;
  try {
    geraet_->Abschicken();
    ADD_FAILURE();
  } catch (const GpuException& e) {
    EXPECT_TRUE(e.Verloren());
    EXPECT_STREQ(e.what(), "vkQueueSubmit fehlgeschlagen (VkResult -4).");
  }
  // The cleanup in Abschicken runs on the error path as well: fence, command buffer and ring are
  // reset once each.
  EXPECT_EQ(fv_->ZaunZurueck, zaun + 1);
  EXPECT_EQ(fv_->PufferZurueck, puffer + 1);
  EXPECT_EQ(geraet_->RingBenutzt(), 0u);
  EXPECT_FALSE(geraet_->Aufnahme());
  // With the error withdrawn the same device records and submits again, so the failure left no
  // half-open state behind.
  fv_->Ergebnis.erase("vkQueueSubmit");
  geraet_->Bef();
  EXPECT_NO_THROW(geraet_->Abschicken());
}

TEST_F(Falsch, TexturHochladenPacktZeilenDicht) {
  ASSERT_NE(Oeffne(), nullptr);
  auto t = geraet_->NeueTextur(3, 2, GpuFormat::Bgra8);
  // Two rows with a stride of 100, where the last row needs just its own 12 bytes: 100 + 12 = 112.
  // iota then makes each byte equal to its index, which the comparison below uses.
  std::vector<std::uint8_t> daten(100 + 12);
  std::iota(daten.begin(), daten.end(), 0);
  fv_->Kopien.clear();
  t->Schreibe(0, 0, 3, 2, daten, 100);
  // Two packed rows of 3 pixels at 4 bytes are 24 bytes, rounded up to 32. A bufferRowLength of 0
  // tells Vulkan that the rows are tightly packed.
  EXPECT_EQ(geraet_->RingBenutzt(), 32u);
  ASSERT_EQ(fv_->Kopien.size(), 1u);
  EXPECT_EQ(fv_->Kopien[0].bufferRowLength, 0u);
  EXPECT_EQ(fv_->Kopien[0].imageExtent.width, 3u);
  EXPECT_EQ(fv_->Kopien[0].imageExtent.height, 2u);
  // The ring holds row 0 from byte 0 and row 1 from byte 100, back to back.
  const std::uint8_t* ring = geraet_->Zwischen(0).Adresse - 32;
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ring[i], i);
    EXPECT_EQ(ring[12 + i], 100 + i);
  }
  // NV12: the chroma plane at half the coordinates, from the chroma offset.
  auto n = geraet_->NeueTextur(8, 8, GpuFormat::Nv12);
  fv_->Kopien.clear();
  // Four luma and two chroma rows with a stride of 8, the last one again without its padding: 5 ×
  // 8 + 4 = 44 bytes.
  std::vector<std::uint8_t> nv(8 * (4 + 2 - 1) + 4);
  // The rectangle reaches over the left and the lower edge. Cut to the 8 × 8 texture, x runs from
  // 0 to 2 and y from 6 to 8, so luma is 2 × 2 at (0, 6) and chroma 1 × 1 at (0, 3).
  n->Schreibe(-2, 6, 4, 4, nv, 8);
  ASSERT_EQ(fv_->Kopien.size(), 2u);
  EXPECT_EQ(fv_->Kopien[0].imageOffset.x, 0);
  EXPECT_EQ(fv_->Kopien[0].imageOffset.y, 6);
  EXPECT_EQ(fv_->Kopien[0].imageExtent.width, 2u);
  EXPECT_EQ(fv_->Kopien[0].imageExtent.height, 2u);
  EXPECT_EQ(fv_->Kopien[1].imageOffset.y, 3);
  EXPECT_EQ(fv_->Kopien[1].imageExtent.width, 1u);
  EXPECT_EQ(fv_->Kopien[1].imageExtent.height, 1u);
}

// ---- surfaces and swap chains ----

TEST_F(Falsch, OberflaechenTabelle) {
  struct Fall {
    const char* name;
    std::vector<std::string> erweiterungen;
    GpuFenster fenster;
    const char* art;  // nullptr: no surface
  } faelle[] = {
      {"Win32", {"VK_KHR_surface", "VK_KHR_win32_surface"}, {0, 1, GpuFensterArt::Win32}, "win32"},
      {"Automatisch ist Win32",
       {"VK_KHR_surface", "VK_KHR_win32_surface"},
       {0, 1, GpuFensterArt::Automatisch},
       "win32"},
      {"X11", {"VK_KHR_surface", "VK_KHR_xlib_surface"}, {5, 1, GpuFensterArt::X11}, "xlib"},
      {"X11 ohne Anzeige", {"VK_KHR_surface", "VK_KHR_xlib_surface"}, {0, 1, GpuFensterArt::X11}, nullptr},
      {"Wayland", {"VK_KHR_surface", "VK_KHR_wayland_surface"}, {5, 1, GpuFensterArt::Wayland}, "wayland"},
      {"Android", {"VK_KHR_surface", "VK_KHR_android_surface"}, {0, 1, GpuFensterArt::Android}, "android"},
      {"X11 auf Win32-Instanz", {"VK_KHR_surface", "VK_KHR_win32_surface"}, {5, 1, GpuFensterArt::X11}, nullptr},
      {"Metal", {"VK_KHR_surface", "VK_KHR_win32_surface"}, {5, 1, GpuFensterArt::MetalSchicht}, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fv_ = &FalschesVulkan::Neu();
    fv_->InstanzErweiterungen = f.erweiterungen;
    ASSERT_NE(Oeffne(), nullptr);
    if (f.art) {
      auto z = geraet_->NeuesFensterziel(f.fenster, 8, 8);
      EXPECT_EQ(fv_->Flaechenart, f.art);
      z->Dispose();
    } else {
      EXPECT_EQ(ErwarteFehler<GpuException>([&] { geraet_->NeuesFensterziel(f.fenster, 8, 8); }),
                "Für dieses Fenster hat Vulkan hier keine Oberfläche.");
    }
    // The device is disposed inside the loop, so that leftovers are counted against the fake that
    // created them, also after a refused surface.
    geraet_->Dispose();
    EXPECT_EQ(fv_->Lebend.size(), 0u);
  }
}

// Lets a target fail at three stages in turn. Each error is withdrawn before the next is set, or
// the later stage would not be reached. By the framebuffer stage a surface and an image already
// exist, so this case shows whether a half-built target cleans up.
TEST_F(Falsch, OberflaecheFehlerUndNichtZeigbar) {
  ASSERT_NE(Oeffne(), nullptr);
  fv_->Ergebnis["vkCreateXlibSurfaceKHR"] = VK_ERROR_OUT_OF_HOST_MEMORY;
  EXPECT_EQ(ErwarteFehler<GpuException>([&] { Ziel(); }), "vkCreate…SurfaceKHR fehlgeschlagen (VkResult -1).");
  fv_->Ergebnis.erase("vkCreateXlibSurfaceKHR");
  fv_->Zeigbar = VK_FALSE;
  EXPECT_EQ(ErwarteFehler<GpuException>([&] { Ziel(); }), "Die Vulkan-Schlange kann auf dieses Fenster nicht zeigen.");
  fv_->Zeigbar = VK_TRUE;
  fv_->Ergebnis["vkCreateFramebuffer"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
  EXPECT_THROW(Ziel(), GpuException);
  geraet_->Dispose();
  EXPECT_TRUE(fv_->Lebend.empty()) << "ein halb gebautes Ziel gab nicht alles frei";
}

// The default extent is Vulkan's mark for a surface that takes its size from the swap chain. A
// maximum of 0 means that there is no upper limit.
VkSurfaceCapabilitiesKHR Faehigkeiten(std::uint32_t min, std::uint32_t max,
                                      VkExtent2D jetzt = {0xFFFFFFFFu, 0xFFFFFFFFu}) {
  VkSurfaceCapabilitiesKHR f{};
  f.minImageCount = min;
  f.maxImageCount = max;
  f.currentExtent = jetzt;
  return f;
}

TEST(KettenwahlTest, FormatAusmassAnzahlAlpha) {
  const VkSurfaceFormatKHR srgb{VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
      rgba{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
      bgra{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
  // An SRGB format is passed over even when it stands first, and a list without a UNORM format
  // gives no choice at all.
  struct FormatFall {
    const char* name;
    std::vector<VkSurfaceFormatKHR> formate;
    std::optional<VkFormat> erwartet;
  } formate[] = {
      {"SRGB, dann RGBA", {srgb, rgba}, VK_FORMAT_R8G8B8A8_UNORM},
      {"BGRA vor RGBA", {srgb, bgra, rgba}, VK_FORMAT_B8G8R8A8_UNORM},
      {"nur SRGB: keines", {srgb}, std::nullopt},
      {"leer", {}, std::nullopt},
  };
  for (const auto& f : formate) {
    SCOPED_TRACE(f.name);
    const auto w = Kettenwahl::Format(f.formate);
    EXPECT_EQ(w.has_value(), f.erwartet.has_value());
    if (w && f.erwartet) {
      EXPECT_EQ(w->format, *f.erwartet);
    }
  }
  // An open extent takes the drawing size, 1281; a fixed one wins over it, 1280.
  EXPECT_EQ(Kettenwahl::Ausmass(Faehigkeiten(2, 0), 1281, 720).width, 1281u);
  EXPECT_EQ(Kettenwahl::Ausmass(Faehigkeiten(2, 0, {1280, 720}), 1281, 720).width, 1280u);
  // Wants two images, raises that to the minimum and cuts it at the maximum unless that is 0. So
  // 3/0 gives 3, while 3/2 and 0/1 end at their maximum, 2 and 1.
  struct Anzahl {
    std::uint32_t min, max, erwartet;
  } anzahlen[] = {{1, 0, 2}, {1, 8, 2}, {3, 0, 3}, {3, 2, 2}, {0, 1, 1}};
  for (const auto& a : anzahlen) {
    SCOPED_TRACE(std::to_string(a.min) + "/" + std::to_string(a.max));
    EXPECT_EQ(Kettenwahl::Bildanzahl(Faehigkeiten(a.min, a.max)), a.erwartet);
  }
  // Opaque is bit 1, post-multiplied 4 and inherit 8. With 0xC the first two bits are missing and
  // post-multiplied is taken before inherit.
  EXPECT_EQ(Kettenwahl::Alpha(0xF), VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
  EXPECT_EQ(Kettenwahl::Alpha(0xC), VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR);
  EXPECT_EQ(Kettenwahl::Alpha(0x8), VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR);
}

TEST_F(Falsch, KetteNachDemAusmassDerOberflaeche) {
  ASSERT_NE(Oeffne(), nullptr);
  auto z = Ziel(1281, 720);
  z->Zeige();
  ASSERT_EQ(fv_->Ketten.size(), 1u);
  EXPECT_EQ(fv_->Ketten[0].imageExtent.width, 1281u);
  EXPECT_EQ(fv_->Ketten[0].minImageCount, 2u);
  EXPECT_EQ(fv_->Ketten[0].imageFormat, VK_FORMAT_B8G8R8A8_UNORM);
  EXPECT_EQ(fv_->Ketten[0].compositeAlpha, VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
  EXPECT_EQ(fv_->Ketten[0].presentMode, VK_PRESENT_MODE_FIFO_KHR);
  // Nothing about the surface has changed, so the same chain is used again, and the queue wait
  // happens for this call as well.
  z->Zeige();
  EXPECT_EQ(fv_->Ketten.size(), 1u);
  EXPECT_EQ(fv_->WarteAufSchlange, 2);

  // The surface reports 1280 × 720 for a drawing size of 1281 × 720: that swap chain (the blit
  // scales), re-created on every Zeige because the sizes differ.
  z->Dispose();
  fv_->Ketten.clear();
  fv_->Faehigkeiten.currentExtent = {1280, 720};
  z = Ziel(1281, 720);
  z->Zeige();
  z->Zeige();
  z->Zeige();
  ASSERT_EQ(fv_->Ketten.size(), 3u);
  EXPECT_EQ(fv_->Ketten[0].imageExtent.width, 1280u);
  // The first chain has no predecessor. Later ones hand over the old swap chain, which is
  // destroyed afterwards, so one stays alive.
  EXPECT_EQ(fv_->Ketten[0].oldSwapchain, VK_NULL_HANDLE);
  EXPECT_NE(fv_->Ketten[2].oldSwapchain, VK_NULL_HANDLE);
  EXPECT_EQ(fv_->LebendeArt("kette"), 1);
}

TEST_F(Falsch, VeraltetUndSuboptimal) {
  ASSERT_NE(Oeffne(), nullptr);
  auto z = Ziel();
  z->Zeige();
  ASSERT_EQ(fv_->Ketten.size(), 1u);
  const int warten = fv_->WarteAufSchlange;
  // Present answers suboptimal: no error, no queue wait, the next Zeige re-creates first.
  fv_->Zeigen = {VK_SUBOPTIMAL_KHR};
  z->Zeige();
  EXPECT_EQ(fv_->WarteAufSchlange, warten);
  // A zero extent marks the chain as due for rebuilding; the next Zeige finds it different from
  // the surface size.
  EXPECT_EQ(z->Kettenausmass().width, 0u);
  z->Zeige();
  EXPECT_EQ(fv_->Ketten.size(), 2u);
  // Acquire answers out of date: re-create, acquire once more.
  fv_->Erwerben = {VK_ERROR_OUT_OF_DATE_KHR};
  const int erworben = fv_->Anzahl("vkAcquireNextImageKHR");
  z->Zeige();
  EXPECT_EQ(fv_->Ketten.size(), 3u);
  // Two more calls: the one that was refused and the one after the rebuild.
  EXPECT_EQ(fv_->Anzahl("vkAcquireNextImageKHR"), erworben + 2);
  // Out of date twice, a lost surface, a lost device: errors.
  struct Fall {
    const char* name;
    std::deque<VkResult> erwerben, zeigen;
    const char* nachricht;
    bool verloren;
  } faelle[] = {
      {"zweimal veraltet",
       {VK_ERROR_OUT_OF_DATE_KHR, VK_ERROR_OUT_OF_DATE_KHR},
       {},
       "vkAcquireNextImageKHR fehlgeschlagen (VkResult -1000001004).",
       false},
      {"Oberflaeche verloren",
       {},
       {VK_ERROR_SURFACE_LOST_KHR},
       "vkQueuePresentKHR fehlgeschlagen (VkResult -1000000000).",
       false},
      {"Geraet verloren", {}, {VK_ERROR_DEVICE_LOST}, "vkQueuePresentKHR fehlgeschlagen (VkResult -4).", true},
  };
  // The same target goes through all cases. An empty queue lets that call succeed, so the last two
  // cases get past acquiring and fail when presenting. The first shows that there is one retry and
  // no endless loop.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fv_->Erwerben = f.erwerben;
    fv_->Zeigen = f.zeigen;
    try {
      z->Zeige();
      ADD_FAILURE();
    } catch (const GpuException& e) {
      EXPECT_STREQ(e.what(), f.nachricht);
      EXPECT_EQ(e.Verloren(), f.verloren);
    }
  }
}

TEST_F(Falsch, OhneUnormFormatKeineKette) {
  // The surface offers only B8G8R8A8_SRGB: a blit from the UNORM drawing image would encode the
  // pixels a second time, so the target refuses and the caller falls back.
  fv_->Formate = {{VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
  ASSERT_NE(Oeffne(), nullptr);
  // Building the target succeeds, since the format is looked at when a chain is needed. The
  // refusal then comes before any swap chain is created.
  auto z = Ziel();
  try {
    z->Zeige();
    ADD_FAILURE();
  } catch (const GpuException& e) {
    EXPECT_STREQ(e.what(), "Dieses Fenster bietet kein Vulkan-Format, das die Pixel unverändert zeigt.");
    EXPECT_FALSE(e.Verloren());
  }
  EXPECT_TRUE(fv_->Ketten.empty());
}

// ---- disposal ----

TEST_F(Falsch, FreigabeInJederReihenfolge) {
  std::array<int, 3> reihenfolge{0, 1, 2};  // 0 texture, 1 target, 2 device
  // The array starts sorted, so next_permutation visits all six orders before it returns false.
  do {
    std::string name;
    for (int i : reihenfolge) name += "TZG"[i];
    SCOPED_TRACE(name);
    fv_ = &FalschesVulkan::Neu();
    ASSERT_NE(Oeffne(), nullptr);
    auto t = geraet_->NeueTextur(16, 16, GpuFormat::Nv12);
    auto z = Ziel();
    // NV12 at 16 × 16 has 16 luma rows and 8 chroma rows of 16 bytes, 384 in total.
    std::vector<std::uint8_t> daten(16 * 24);
    t->Schreibe(0, 0, 16, 16, daten, 16);
    z->Beginne({0, 0, 0, 0});
    z->Zeichne(*t, {0, 0, 16, 16}, {0, 0, 64, 48}, 1);  // left recorded, pass open
    for (int i : reihenfolge) {
      if (i == 0) t->Dispose();
      if (i == 1) z->Dispose();
      if (i == 2) geraet_->Dispose();
    }
    // The text behind the shift operator is evaluated when the expectation fails, so front() is
    // not called on an empty list.
    EXPECT_TRUE(fv_->Verstoesse.empty()) << fv_->Verstoesse.front();
    // In any order nothing outlives the device: what was still in use went before it.
    EXPECT_TRUE(fv_->Lebend.empty());
    EXPECT_EQ(fv_->LebendeArt("geraet"), 0);
    EXPECT_EQ(fv_->LebendeArt("instanz"), 0);
    // A second Dispose on each object must do nothing, whichever of them went first.
    t->Dispose();
    z->Dispose();
    geraet_->Dispose();
    // The last references go here, while the fake they belong to is still in place for their
    // destructors.
    t.reset();
    z.reset();
    geraet_.reset();
  } while (std::next_permutation(reihenfolge.begin(), reihenfolge.end()));
}

TEST_F(Falsch, NachDerFreigabeVerweigert) {
  ASSERT_NE(Oeffne(), nullptr);
  auto t = geraet_->NeueTextur(4, 4, GpuFormat::Bgra8);
  auto z = Ziel();
  // Disposing the device takes the texture and the target with it, so both refuse from here on
  // although neither was disposed directly. The second call has no effect.
  geraet_->Dispose();
  geraet_->Dispose();
  // Large enough for the upload below, so that the exception comes from the disposal and not from
  // a short buffer.
  std::vector<std::uint8_t> daten(64);
  EXPECT_THROW(t->Schreibe(0, 0, 4, 4, daten, 16), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(z->Groesse(8, 8), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(z->Beginne({}), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(z->Zeichne(*t, {0, 0, 4, 4}, {0, 0, 4, 4}, 1), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(z->Zeige(), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(geraet_->NeueTextur(4, 4, GpuFormat::Bgra8), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(geraet_->NeuesFensterziel(X11(), 4, 4), basis::OperationFehler);
  EXPECT_TRUE(fv_->Verstoesse.empty());
}

TEST_F(Falsch, FreigabeUebergehtEineGescheiterteUebermittlung) {
  ASSERT_NE(Oeffne(), nullptr);
  auto t = geraet_->NeueTextur(4, 4, GpuFormat::Bgra8);
  auto z = Ziel();
  // Leaves commands recorded, so that releasing has something to submit. That submission fails
  // with a lost device, and still no release may throw or keep anything back.
  z->Beginne({});
  fv_->Ergebnis["vkQueueSubmit"] = VK_ERROR_DEVICE_LOST;
  EXPECT_NO_THROW(t->Dispose());
  EXPECT_NO_THROW(z->Dispose());
  EXPECT_NO_THROW(geraet_->Dispose());
  EXPECT_TRUE(fv_->Lebend.empty());
}

}  // namespace
}  // namespace varnek::gpu
