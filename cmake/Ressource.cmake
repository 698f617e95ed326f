# Turns one data file into a C++ byte array (run at build time by varnek_resource).
file(READ ${EINGABE} hex HEX)
string(LENGTH "${hex}" laenge)
math(EXPR bytes "${laenge} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," daten "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" daten "${daten}")
file(WRITE ${AUS_H} "#pragma once\n#include <cstdint>\n#include <span>\n\nnamespace varnek::ressourcen {\nstd::span<const std::uint8_t> ${NAME}();\n}\n")
file(WRITE ${AUS_CPP} "#include \"ressourcen/${NAME}.h\"\n\nnamespace varnek::ressourcen {\nnamespace {\nalignas(16) const std::uint8_t daten[${bytes} + 1] = {\n${daten}0};\n}\nstd::span<const std::uint8_t> ${NAME}() { return {daten, ${bytes}}; }\n}\n")
