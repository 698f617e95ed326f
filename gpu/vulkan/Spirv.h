#pragma once
// The two shader programs of the Vulkan backend, assembled word by word at run time.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace varnek::gpu {

struct Spirv {
  class Modul {
  public:
    // Sections 1 to 4: header-level instructions, decorations, types and globals, code.
    void Schreibe(int abschnitt, std::uint16_t opcode, std::span<const std::uint32_t> woerter);
    void Schreibe(int abschnitt, std::uint16_t opcode, std::initializer_list<std::uint32_t> woerter) {
      Schreibe(abschnitt, opcode, std::span<const std::uint32_t>(woerter.begin(), woerter.size()));
    }
    // A new id, then (id, operands) into section 3.
    std::uint32_t Typ(std::uint16_t opcode, std::initializer_list<std::uint32_t> woerter);
    // A new id, then (type, id, operands) into section 4.
    std::uint32_t Rechne(std::uint16_t opcode, std::uint32_t typ, std::initializer_list<std::uint32_t> woerter);
    std::uint32_t Zahl(std::uint32_t typ, float wert);
    std::uint32_t Ganz(std::uint32_t typ, std::int32_t wert);
    // A global variable (type, id, storage class) in section 3.
    std::uint32_t Variable(std::uint32_t zeigertyp, std::uint32_t speicherklasse);
    std::uint32_t NeueId() { return naechste_++; }

    static std::vector<std::uint32_t> Text(std::string_view text);
    std::vector<std::uint8_t> Fertig() const;

  private:
    std::vector<std::uint32_t> abschnitte_[4];
    std::uint32_t naechste_ = 1;
  };

  // The ids of the declarations both modules share.
  struct Grundtypen {
    std::uint32_t Void, Fn, Float, Int, Vec2, Vec4, Block, PcVec4;
  };
  static Grundtypen Grundtypen_(Modul& m);

  static std::vector<std::uint8_t> Ecke();
  static std::vector<std::uint8_t> Pixel();
};

}  // namespace varnek::gpu
