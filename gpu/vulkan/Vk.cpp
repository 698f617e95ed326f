/*
 * Keeps one process-wide loader state: where the entry point comes from, the entry point itself
 * and two global functions looked up through it. Lade fills the state, and Hole and the two
 * getters only read it, so they give null until Lade has found an entry point. Pruefe and
 * Erweiterungen do not touch the state.
 */
#include "gpu/vulkan/Vk.h"

#include <cstring>

#include "basis/Fehler.h"
#include "basis/Plattform.h"
#include "gpu/Bibliothek.h"
#include "gpu/GpuException.h"

namespace varnek::gpu {

namespace {
struct Laderzustand {
  Vk::Quelle quelle = &Vk::AusDemSystem;
  PFN_vkGetInstanceProcAddr einstieg = nullptr;
  PFN_vkCreateInstance createInstance = nullptr;
  PFN_vkEnumerateInstanceExtensionProperties enumerate = nullptr;
  bool antwort = false;
};
Laderzustand& Zustand() {
  static Laderzustand z;
  return z;
}
}  // namespace

PFN_vkGetInstanceProcAddr Vk::AusDemSystem() {
  // The library stays loaded for the life of the process.
  void* bibliothek = Bibliothek::Lade(basis::AufWindows ? "vulkan-1.dll" : "libvulkan.so.1");
  if (!bibliothek) return nullptr;
  return reinterpret_cast<PFN_vkGetInstanceProcAddr>(Bibliothek::Eintrag(bibliothek, "vkGetInstanceProcAddr"));
}

void Vk::SetzeQuelle(Quelle quelle) {
  Laderzustand& z = Zustand();
  // The reset also restores the system loader as source, so an empty function means back to the
  // default.
  z = Laderzustand{};
  if (quelle) z.quelle = std::move(quelle);
}

bool Vk::Lade() {
  Laderzustand& z = Zustand();
  // Only a found entry point settles the answer; after a null one, the next call asks the source
  // again.
  if (z.einstieg) return z.antwort;
  z.einstieg = z.quelle();
  if (!z.einstieg) return false;
  // Hole reads the entry point from the shared state, so it must be stored before this line.
  z.createInstance = reinterpret_cast<PFN_vkCreateInstance>(Hole(VK_NULL_HANDLE, "vkCreateInstance"));
  z.enumerate = reinterpret_cast<PFN_vkEnumerateInstanceExtensionProperties>(
      Hole(VK_NULL_HANDLE, "vkEnumerateInstanceExtensionProperties"));
  z.antwort = z.createInstance && z.enumerate;
  return z.antwort;
}

PFN_vkVoidFunction Vk::Hole(VkInstance instance, std::string_view name) {
  // The zeroed buffer supplies the terminator a string_view may lack, which leaves room for 127
  // characters.
  if (name.size() >= 128) throw basis::BereichFehler("name");
  char puffer[128] = {};
  for (std::size_t i = 0; i < name.size(); ++i) puffer[i] = static_cast<unsigned char>(name[i]) < 0x80 ? name[i] : '?';
  const PFN_vkGetInstanceProcAddr einstieg = Zustand().einstieg;
  return einstieg ? einstieg(instance, puffer) : nullptr;
}

void Vk::Pruefe(VkResult ergebnis, std::string_view name) {
  // Positive codes such as VK_SUBOPTIMAL_KHR pass without notice; callers that care must look at
  // the result themselves.
  if (ergebnis >= 0) return;
  throw GpuException(
      std::string(name) + " fehlgeschlagen (VkResult " + std::to_string(static_cast<std::int32_t>(ergebnis)) + ").",
      ergebnis == VK_ERROR_DEVICE_LOST);
}

std::set<std::string, std::less<>> Vk::Erweiterungen(const VkExtensionProperties* eigenschaften, std::uint32_t anzahl) {
  std::set<std::string, std::less<>> namen;
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    // The scan stops at the array size, so a name without a terminator is not read beyond its
    // record.
    const char* n = eigenschaften[i].extensionName;
    std::size_t laenge = 0;
    while (laenge < VK_MAX_EXTENSION_NAME_SIZE && n[laenge] != 0) ++laenge;
    std::string name;
    for (std::size_t k = 0; k < laenge; ++k) name.push_back(static_cast<unsigned char>(n[k]) < 0x80 ? n[k] : '?');
    namen.insert(std::move(name));
  }
  return namen;
}

PFN_vkCreateInstance Vk::CreateInstance() { return Zustand().createInstance; }
PFN_vkEnumerateInstanceExtensionProperties Vk::EnumerateInstanceExtensionProperties() { return Zustand().enumerate; }

}  // namespace varnek::gpu
