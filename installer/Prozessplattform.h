#pragma once
// What the shared process code asks of the platform layer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnek::fristwerk::installer::prozessplattform {

struct Eintrag {
  std::int32_t Id = 0;
  std::optional<std::string> Programm;  // full path of the main executable, when readable
};

// Every process of the local machine except this one, in enumeration order.
std::vector<Eintrag> Prozessliste();
// The PATH texts in search order, and the separator between their folders.
std::vector<std::string> Suchpfade();
char Suchtrenner();
// Environment references in a folder text expanded the platform's way.
std::string Erweitere(const std::string& text);
// A text that cannot name a path (argument error of the platform).
bool IstGueltigerPfad(const std::string& text);

}  // namespace varnek::fristwerk::installer::prozessplattform
