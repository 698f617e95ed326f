#pragma once
// Memory of a decoder's large planes and samples.
#include <cstddef>

namespace varnek::imaging {
// Asks for huge pages for memory not touched yet (Linux; elsewhere nothing): a plane of a large
// image otherwise costs a page fault every 4 KiB when it is first written.
void GrosseSeiten(void* daten, std::size_t bytes);
}  // namespace varnek::imaging
