#include "basis/Textform.h"

#include "basis/Utf.h"

namespace varnek::basis {

std::string TextformUtf16(std::u16string_view text) { return Utf8(text, Schlecht::Ersetzen); }

}  // namespace varnek::basis
