#pragma once
// Fonts an application carries as resources of its program modules, registered in the default
// font library beside the system fonts. The list of font-carrying modules starts empty and
// nothing in this program adds to it; the loading works all the same, module by module.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Bytespeicher.h"
#include "text/library/Schriftbibliothek.h"

namespace varnek::ui {

// The bytes of one resource; its length may be unknown in advance. Errors of reading are
// EinAusgabeFehler, NichtUnterstuetztFehler or ZugriffFehler.
class IRessourcenstrom {
public:
  virtual ~IRessourcenstrom() = default;
  virtual std::optional<std::int64_t> Laenge() const = 0;
  // Up to ziel.size() bytes; 0 at the end.
  virtual std::size_t Lies(std::span<std::uint8_t> ziel) = 0;
};

// A program module with named resources.
class IProjektmodul {
public:
  virtual ~IProjektmodul() = default;
  // The module's full name, if it has one.
  virtual std::optional<std::u16string> VollerName() const = 0;
  // Fails with NichtUnterstuetztFehler or EinAusgabeFehler when the list cannot be read.
  virtual std::vector<std::u16string> Ressourcennamen() const = 0;
  // None when there is no such resource.
  virtual std::unique_ptr<IRessourcenstrom> Oeffne(std::u16string_view name) const = 0;
};

class Projektschriften {
public:
  Projektschriften() = delete;

  static constexpr std::u16string_view kPraefix = u"VarnekUI.Schrift/";
  static constexpr std::int32_t kHoechstRessourcen = 256;
  static constexpr std::int64_t kHoechstGroesse = 67108864;
  static constexpr std::size_t kBlock = 81920;
  // Project fonts share the pool of the application's own fonts.
  static constexpr std::int32_t kVorrat = 0;

  // Remembers the library and loads every listed module into it (outside the lock).
  static void Verbinde(const std::shared_ptr<text::Schriftbibliothek>& bibliothek);
  // The resources from which at least one face was registered.
  static std::int32_t LadeIn(const IProjektmodul* assembly, text::Schriftbibliothek* bibliothek);
  // The bytes of one resource, or none (the reason recorded in the library).
  static std::optional<basis::Bytespeicher> Lies(const IProjektmodul& modul, std::u16string_view name,
                                                 text::Schriftbibliothek& bibliothek);
  // The library connected last, or none.
  static std::shared_ptr<text::Schriftbibliothek> Verbunden();

private:
  struct Zustand {
    std::mutex Sperre;
    std::vector<std::shared_ptr<const IProjektmodul>> Module;
    std::shared_ptr<text::Schriftbibliothek> Bibliothek;
  };
  static Zustand& Daten();
};

}  // namespace varnek::ui
