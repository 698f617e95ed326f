#pragma once
// Tests only: sets (or, without a value, removes) an environment variable of this process.
#include <optional>
#include <string>

namespace varnek::ui::test {

void SetzeUmgebung(const std::string& name, const std::optional<std::string>& wert);

}  // namespace varnek::ui::test
