/*
 * Turns the text of an environment variable into a choice of GPU interfaces. The text is trimmed
 * and lower-cased, then compared with fixed words that either switch the GPU off or force one
 * interface; anything else, including unset or blank, selects the full list with remembering on.
 * Equality and hash go by the list's address, not its contents.
 */
#include "ui/hosts/GpuWahl.h"

#include <functional>

#include "basis/Leerraum.h"
#include "basis/Textform.h"
#include "basis/Umgebungsvariable.h"
#include "basis/Utf.h"
#include "gpu/Gpu.h"

namespace varnek::ui {

namespace {

using gpu::GpuSchnittstelle;

// Trimmed and lower-cased. Only the comparison with a few ASCII words matters, so ASCII
// lower-casing decides it, plus the two letters whose invariant lower case is ASCII.
std::u16string Normiert(std::string_view wert) {
  // Malformed bytes are replaced, not dropped, so "vulkan" followed by a stray 0xFF does not match
  // the word and falls through to the full list.
  const std::u16string text = basis::Utf16(wert, basis::Schlecht::Ersetzen);
  std::size_t anfang = 0;
  std::size_t ende = text.size();
  while (anfang < ende && basis::IstLeerraum(text[anfang])) ++anfang;
  while (ende > anfang && basis::IstLeerraum(text[ende - 1])) --ende;
  std::u16string klein = text.substr(anfang, ende - anfang);
  for (char16_t& c : klein) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c == 0x212A) c = u'k';  // KELVIN SIGN
    if (c == 0x0130) c = u'i';  // LATIN CAPITAL LETTER I WITH DOT ABOVE
  }
  return klein;
}

// Each call allocates a new one-element list, so two choices forced by the same word compare
// unequal.
GpuWahl Nur(GpuSchnittstelle s) { return {std::make_shared<const std::vector<GpuSchnittstelle>>(1, s), false}; }

}  // namespace

std::optional<GpuWahl> GpuWahl::AusUmgebung(std::optional<std::string_view> wert) {
  const std::u16string w = wert ? Normiert(*wert) : std::u16string();
  if (w == u"0" || w == u"aus" || w == u"nein" || w == u"software") return std::nullopt;
  if (w == u"vulkan") return Nur(GpuSchnittstelle::Vulkan);
  if (w == u"gles" || w == u"opengles") return Nur(GpuSchnittstelle::OpenGLES);
  if (w == u"d3d11") return Nur(GpuSchnittstelle::D3D11);
  if (w == u"metal") return Nur(GpuSchnittstelle::Metal);
  return GpuWahl{std::make_shared<const std::vector<GpuSchnittstelle>>(gpu::Gpu::Schnittstellen()), true};
}

std::optional<GpuWahl> GpuWahl::AusUmgebung() {
  const std::optional<std::string> wert = basis::Umgebungsvariable("VARNEK_UI_GPU");
  if (!wert) return AusUmgebung(std::nullopt);
  return AusUmgebung(std::string_view(*wert));
}

std::size_t GpuWahl::Hash() const {
  // Hashes the pointer, as the defaulted comparison does; hashing the elements would still be
  // valid but would make equal lists at different addresses collide.
  const std::size_t a = std::hash<const void*>{}(Reihe.get());
  return a ^ (std::hash<bool>{}(Merken) + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
}

std::string GpuWahl::Text() const {
  std::vector<std::string> namen;
  if (Reihe)
    for (GpuSchnittstelle s : *Reihe) namen.push_back(gpu::Name(s));
  return basis::Textform("GpuWahl").Feld("Reihe", namen).Feld("Merken", Merken).Ende();
}

}  // namespace varnek::ui
