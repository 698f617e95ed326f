#pragma once
// The x86 vector intrinsics, for code compiled with target attributes. GCC 12's AVX-512 header
// leaves the "undefined" vectors of its own helpers uninitialised and warns about them wherever
// they are inlined: a known false alarm of the header, not of the code that includes it.
#if defined(__x86_64__) || defined(_M_X64)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
