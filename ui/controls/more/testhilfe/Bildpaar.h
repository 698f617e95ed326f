#pragma once
// Tests only: the two roads of a gesture beside its peer operation, each drawn headless at
// scale 1 and written as "<name>_geste.png" and "<name>_peer.png" into the build folder.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Darstellung.h"

namespace varnek::ui::test {

struct Bildpaar {
  Darstellung Geste;
  Darstellung Peer;
  Size Groesse;

  Bildpaar(std::shared_ptr<Fensterwurzel> geste, std::shared_ptr<Fensterwurzel> peer, Size groesse)
      : Geste(std::move(geste)), Peer(std::move(peer)), Groesse(groesse) {}

  // Draws both (twice: the second frame settles what the first laid out) and writes them;
  // true when every pixel agrees.
  bool Gleich(const std::string& name) {
    const std::vector<std::uint32_t> a = Bild(Geste, name + "_geste.png");
    const std::vector<std::uint32_t> b = Bild(Peer, name + "_peer.png");
    return a == b;
  }

private:
  std::vector<std::uint32_t> Bild(Darstellung& d, const std::string& datei) {
    d.Zeichne(Groesse, 1);
    d.Zeichne(Groesse, 1);
    if (!d.Flaeche()) return {};
    SchreibePng(*d.Flaeche(), basis::test::Ausgabepfad(datei));
    return d.Flaeche()->Pixel();
  }
};

}  // namespace varnek::ui::test
