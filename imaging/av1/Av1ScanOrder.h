#pragma once
// The coefficient scans of AV1 transform blocks, computed once per size and class: only the
// top-left 32 x 32 of a 64-sample transform is coded.
#include <cstdint>
#include <vector>

#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging::Av1ScanOrder {

// Positions row * width + column, in coding order.
// Lives as long as the program.
const std::vector<std::int32_t>& For(Av1TransformSize size, Av1TransformType type);
std::vector<std::int32_t> Diagonal(std::int32_t width, std::int32_t height);
std::vector<std::int32_t> ByRow(std::int32_t width, std::int32_t height);
std::vector<std::int32_t> ByColumn(std::int32_t width, std::int32_t height);

}  // namespace varnek::imaging::Av1ScanOrder
