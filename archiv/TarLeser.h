#pragma once
// A tar reader for the ustar, pax and GNU forms. Metadata records (pax "x", GNU long names)
// are consumed and applied to the entry they precede; global pax records ("g") are handed
// out as entries of their own. Damaged data raises basis::DatenFehler ("tar: …").
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "archiv/Bytequelle.h"

namespace varnek::archiv {

struct TarEintrag {
  std::string Name;           // as stored (pax path, GNU long name or prefix + "/" + name)
  char Typ = '0';             // the header's type flag ('\0' for the old regular-file form)
  std::uint64_t Groesse = 0;  // bytes of data that follow
  std::string Verweisziel;    // link target of link entries
  bool operator==(const TarEintrag&) const = default;
  std::string Text() const;
};

class TarLeser {
public:
  explicit TarLeser(Bytequelle& quelle) : quelle_(quelle) {}

  // The next entry, skipping what is left of the current one's data; none at the end.
  std::optional<TarEintrag> Naechster();
  // Reads the current entry's data; 0 at its end.
  std::size_t LiesDaten(std::span<std::uint8_t> ziel);

private:
  void LiesGenau(std::uint8_t* ziel, std::size_t n);
  bool LiesBlock(std::uint8_t* block);  // false at a clean end of the data
  std::string LiesMetadaten(std::uint64_t groesse, std::uint64_t grenze);
  void Ueberspringe(std::uint64_t n);

  Bytequelle& quelle_;
  std::uint64_t rest_ = 0;     // data bytes of the current entry not yet read
  std::uint64_t polster_ = 0;  // padding after them up to the block boundary
  bool ende_ = false;
};

}  // namespace varnek::archiv
