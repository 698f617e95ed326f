#pragma once
// The decoding state of one VarDCT frame: global fields, DC groups with their AC metadata,
// the AC global section, the coefficients of every pass group, and reconstruction to planes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlEntropy.h"
#include "imaging/jpegxl/JpegXlFrameHeader.h"
#include "imaging/jpegxl/JpegXlImageHeader.h"
#include "imaging/jpegxl/JpegXlModularFrame.h"
#include "imaging/jpegxl/JpegXlQuantMatrices.h"

namespace varnek::imaging {

namespace JpegXlDequant {
// One row of n coefficients (int32 bit patterns in roh) dequantised into aus; mitLuma adds korr times
// luma. simd = false: the scalar loop, which the vector one must match bit for bit.
void Zeile(const float* roh, const float* gewicht, float mul, float bias, float bias3, bool mitLuma, float korr,
           const float* luma, float* aus, std::int32_t n, bool simd = true);
}  // namespace JpegXlDequant

class JpegXlVarDct {
public:
  using ModularLeser = std::function<JpegXlModularFrame(JpegXlBitReader&)>;

  JpegXlVarDct(const JpegXlImageInfo& info, const JpegXlFrameHeader& header, const JpegXlFrameDimensions& dimensions,
               JpegXlModularFrame modular);

  // dcFrame: the colour planes of an earlier DC frame, or null.
  static std::unique_ptr<JpegXlVarDct> ReadGlobal(JpegXlBitReader& reader, const JpegXlImageInfo& info,
                                                  const JpegXlFrameHeader& header,
                                                  const JpegXlFrameDimensions& dimensions,
                                                  const std::array<float, 3>& dcMultipliers,
                                                  const ModularLeser& modular,
                                                  const std::vector<std::vector<float>>* dcFrame);
  void ReadDcGroup(JpegXlBitReader& reader, std::int32_t index);
  void ReadAcGlobal(JpegXlBitReader& reader);
  void ReadPassGroup(JpegXlBitReader& reader, std::int32_t pass, std::int32_t group);
  // Three planes and their row width. Without `hochrechnen`, subsampled chroma planes stay as they
  // are (each at its own row width): ZeilenHochrechnen gives their rows at full resolution.
  std::pair<std::vector<std::vector<float>>, std::int32_t> Reconstruct(bool hochrechnen = true);
  std::vector<std::vector<float>> HochrechnenChroma(std::vector<std::vector<float>> planes) const;
  // zeile(y, rows) for each row y below the frame's height, in rising order, with the three planes'
  // rows at full resolution, valid up to the frame's width; a row stays valid until the next call.
  using Zeilenziel = std::function<void(std::int32_t, const std::array<const float*, 3>&)>;
  void ZeilenHochrechnen(const std::vector<std::vector<float>>& planes, const Zeilenziel& zeile) const;

  std::int32_t BlockKontext(std::int32_t bucket, std::int32_t quant, std::int32_t kind, std::int32_t channel) const;
  bool Ist444() const;
  float DcFaktorX() const { return BasisX + static_cast<float>(DcVersatzX) / FarbFaktor; }
  float DcFaktorB() const { return BasisB + static_cast<float>(DcVersatzB) / FarbFaktor; }

  JpegXlModularFrame Modular;
  float FarbFaktor = 84, BasisX = 0, BasisB = 1;

private:
  void DequantDc(const JpegXlModularImage& dc, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h,
                 float factor);
  void LiesAcMetadaten(JpegXlBitReader& reader, std::int32_t index, std::int32_t x0, std::int32_t y0, std::int32_t w,
                       std::int32_t h);
  std::vector<std::int32_t> LiesReihenfolgen(JpegXlBitReader& reader, std::uint32_t mask);
  void GlaetteGleichanteil();
  JpegXlModularImage LiesStrom(JpegXlBitReader& reader, std::int32_t streamId,
                               const std::vector<std::array<std::int32_t, 4>>& channels, std::int32_t w,
                               std::int32_t h);

  JpegXlImageInfo info_;
  JpegXlFrameHeader kopf_;
  JpegXlFrameDimensions dim_;
  std::array<float, 3> dcMul_ = {1 / 4096.0f, 1 / 512.0f, 1 / 256.0f};
  std::int32_t globalScale_ = 1, dcQuant_ = 16;
  std::array<std::vector<std::int32_t>, 3> dcSchwellen_;
  std::vector<std::int32_t> qfSchwellen_;
  std::vector<std::uint8_t> kontextKarte_;
  std::int32_t blockKontexte_ = 15, dcKombinationen_ = 1;
  std::int32_t DcVersatzX = 0, DcVersatzB = 0;
  std::int32_t bx_ = 0, by_ = 0, kachelnProZeile_ = 0;
  std::vector<std::int32_t> art_, besitzer_, quant_;
  std::vector<std::uint8_t> schaerfe_, eimer_;
  std::vector<std::int8_t> korrX_, korrB_;
  std::array<std::vector<float>, 3> dcBild_;
  std::array<std::int32_t, 3> dcBreite_{}, dcHoehe_{};
  // The quantised coefficients as int32 bit patterns, each block's where its pixels go: Reconstruct
  // turns them into the planes in place, block by block.
  std::array<std::vector<float>, 3> koeff_;
  std::array<std::int32_t, 3> breite_{}, hoehe_{};
  bool dcRahmen_ = false;
  bool acGlobal_ = false;
  JpegXlQuantMatrices::Matrizen matrizen_;
  std::int32_t histogramme_ = 1;
  std::vector<std::vector<std::int32_t>> ordnungen_;
  std::vector<std::shared_ptr<const JpegXlAnsCode>> codes_;
};

}  // namespace varnek::imaging
