#pragma once
// The 17 dequantisation tables of a VarDCT frame: the defaults or their parametric and raw
// encodings, each turned into an X, a Y and a B matrix.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"

namespace varnek::imaging {

namespace JpegXlQuantMatrices {
inline constexpr std::int32_t Tabellen = 17;

using Dreifach = std::array<std::vector<float>, 3>;
// (width, height, table) -> three channels of integer samples, read from a modular stream.
using RohLeser = std::function<std::array<std::vector<std::int32_t>, 3>(std::int32_t, std::int32_t, std::int32_t)>;

struct Kodierung {
  std::int32_t Modus = 0;
  Dreifach Parameter;  // weights of modes 1, 2, 5; multipliers of modes 3, 4
  Dreifach Baender;
  Dreifach Baender2;  // the 4 x 4 bands of AFV
  std::array<std::vector<std::int32_t>, 3> Roh;
  float Nenner = 1;
  bool IstVorgabe = false;  // the table's default, which cannot be invalid
};

struct Matrizen {
  std::array<Dreifach, Tabellen> Tabelle;
  // Default tables are computed on first use: the large ones cost much and few frames use them.
  std::array<bool, Tabellen> Offen{};
  const Dreifach& Hole(std::int32_t table);
};

// Blocks down and across of a table.
std::array<std::int32_t, 2> Groesse(std::int32_t table);

// deferDefaults: default tables are left for Hole.
Matrizen Read(JpegXlBitReader& reader, const RohLeser& raw, bool deferDefaults = false);
Kodierung LiesKodierung(JpegXlBitReader& reader, std::int32_t table, const RohLeser& raw);
Kodierung Vorgabe(std::int32_t table);
Dreifach LiesF16(JpegXlBitReader& reader, std::int32_t count, float factor);
Dreifach LiesBaender(JpegXlBitReader& reader);

Dreifach Berechne(const Kodierung& encoding, std::int32_t table);
std::vector<float> Gewichte(std::int32_t rows, std::int32_t columns, const std::vector<float>& bands);
std::vector<float> Bandwerte(const std::vector<float>& bands);
float Interpolate(float position, float maximum, const std::vector<float>& values);
std::vector<float> Dct2Gewichte(const std::vector<float>& parameters);
std::vector<float> AfvGewichte(const std::vector<float>& parameters, const std::vector<float>& bands,
                               const std::vector<float>& bands4x4);
}  // namespace JpegXlQuantMatrices

}  // namespace varnek::imaging
