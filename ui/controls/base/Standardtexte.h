#pragma once
// The toolkit's built-in user-interface texts in "de", "en", "fr" and "it". The tables are built
// once and never change, so any thread may read them; the current language is German and nothing
// in this system changes it.
#include <cstddef>
#include <functional>
#include <string_view>

#include "ui/controls/base/Standardtext.h"

namespace varnek::ui::Standardtexte {

// The text of the key in the current language, unformatted ({0} … stay); "" for 248 to 255.
std::u16string_view Text(Standardtext schluessel) noexcept;

// The code of the current language: "de".
std::u16string_view Sprache() noexcept;

// Adds a callback for a change of the current language. It stays for the life of the process;
// there is no way to remove one. An empty callback is an argument-null error.
void SpracheGeaendert(std::function<void()> rueckruf);

// The number of callbacks added so far (diagnostics).
std::size_t Abonnenten() noexcept;

}  // namespace varnek::ui::Standardtexte
