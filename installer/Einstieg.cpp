// Native entry: turns the arguments into UTF-8 and hands them to the installer.
#include <string>
#include <vector>

#include "installer/Programm.h"

#ifdef _WIN32
#include "basis/Utf.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> argumente;
  for (int i = 1; i < argc; ++i) {
    const std::u16string a(reinterpret_cast<const char16_t*>(argv[i]));
    argumente.push_back(varnek::basis::Utf8(a, varnek::basis::Schlecht::Ersetzen));
  }
  return varnek::fristwerk::installer::Programm(argumente);
}
#else
int main(int argc, char** argv) {
  return varnek::fristwerk::installer::Programm(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
