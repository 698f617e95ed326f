#pragma once
// Character classes of element names: Unicode letters (upper, lower, title, modifier, other)
// and decimal digits.

namespace varnek::ui {

bool IstBuchstabe(char32_t c) noexcept;
bool IstDezimalziffer(char32_t c) noexcept;

}  // namespace varnek::ui
