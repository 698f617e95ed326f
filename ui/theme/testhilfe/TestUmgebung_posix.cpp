/*
 * Sets with setenv, whose 1 overwrites an existing value; an empty string still sets.
 */
#include <cstdlib>

#include "ui/theme/testhilfe/TestUmgebung.h"

namespace varnek::ui::test {

void SetzeUmgebung(const std::string& name, const std::optional<std::string>& wert) {
  if (wert)
    ::setenv(name.c_str(), wert->c_str(), 1);
  else
    ::unsetenv(name.c_str());
}

}  // namespace varnek::ui::test
