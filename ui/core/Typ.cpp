#include "ui/core/Typ.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace varnek::ui {

std::string Typ::VollerNameVon(const std::type_info& sprachtyp) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> lesbar(abi::__cxa_demangle(sprachtyp.name(), nullptr, nullptr, &status),
                                                     &std::free);
  return status == 0 && lesbar ? std::string(lesbar.get()) : std::string(sprachtyp.name());
}

}  // namespace varnek::ui
