# Debian has no mingw brotli: the windows build compiles the decoder from Debian's brotli
# source package, which scripts/brotli-quelle unpacks.
set(VARNEK_BROTLI_QUELLE /usr/local/src/fristwerk/brotli CACHE PATH "brotli source (scripts/brotli-quelle)")
if(NOT EXISTS ${VARNEK_BROTLI_QUELLE}/c/dec/decode.c)
  message(FATAL_ERROR "brotli-Quellen fehlen in ${VARNEK_BROTLI_QUELLE}: scripts/bootstrap ausfuehren.")
endif()
file(GLOB brotli_quellen ${VARNEK_BROTLI_QUELLE}/c/common/*.c ${VARNEK_BROTLI_QUELLE}/c/dec/*.c)
add_library(varnek_brotli_dec STATIC ${brotli_quellen})
target_include_directories(varnek_brotli_dec SYSTEM PUBLIC ${VARNEK_BROTLI_QUELLE}/c/include)
set_target_properties(varnek_brotli_dec PROPERTIES C_STANDARD 99)
target_compile_options(varnek_brotli_dec PRIVATE -O2 -w)
add_library(varnek_brotli INTERFACE)
target_link_libraries(varnek_brotli INTERFACE varnek_brotli_dec)
