#include "installer/system/Benutzerorte.h"

#include <filesystem>

#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

// Without trailing separators, except the one of a drive root such as C:\ itself.
std::string Benutzerorte::Temp() {
  std::string temp = basis::PfadText(fs::temp_directory_path());
  while (temp.size() > 1 && (temp.back() == '/' || temp.back() == '\\') && !(temp.size() == 3 && temp[1] == ':'))
    temp.pop_back();
  return temp;
}

}  // namespace varnek::fristwerk::installer
