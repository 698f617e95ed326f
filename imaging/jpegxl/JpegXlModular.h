/*
 * Declares the data and the steps for decoding one modular sub-stream. Decode reads a group
 * header, lets MetaApply adapt the channel list to each transform, then reads samples channel by
 * channel, led by a decision tree that is either the caller's or read from the stream. The samples
 * are still in transformed form when Decode returns, so the caller runs UndoAll on the same image
 * once all its samples are in place.
 */
#pragma once
// The integer image of JPEG XL's modular mode and the decoder of one modular sub-stream.
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlEntropy.h"

namespace varnek::imaging {

class JpegXlModularChannel {
public:
  JpegXlModularChannel() = default;
  JpegXlModularChannel(std::int32_t width, std::int32_t height, std::int32_t hshift, std::int32_t vshift);
  void Resize(std::int32_t width, std::int32_t height);
  // Rows lie one after the other without padding, so row y starts at y * Width. The range isn't
  // checked, and Resize makes earlier pointers invalid.
  std::int32_t* Row(std::int32_t y) {
    return Data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
  }
  const std::int32_t* Row(std::int32_t y) const {
    return Data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
  }

  std::vector<std::int32_t> Data;
  std::int32_t Width = 0, Height = 0, HShift = 0, VShift = 0;
};

struct JpegXlSqueezeStep {
  std::int32_t BeginChannel = 0;
  std::int32_t ChannelCount = 0;
  bool Horizontal = false;
  bool InPlace = false;
};

struct JpegXlModularTransform {
  std::vector<JpegXlSqueezeStep> SqueezeSteps;
  std::int32_t Kind = 0;
  std::int32_t BeginChannel = 0;
  std::int32_t RctType = 6;
  std::int32_t ChannelCount = 3;
  std::int32_t PaletteColours = 256;
  std::int32_t PaletteDeltas = 0;
  std::int32_t DeltaPredictor = 0;
};

struct JpegXlModularImage {
  std::vector<JpegXlModularChannel> Channels;
  std::vector<JpegXlModularTransform> Transforms;
  std::int32_t Width = 0, Height = 0;
  std::int32_t BitDepth = 8;
  // The first MetaChannelCount channels are exempt from the size limit in Decode.
  std::int32_t MetaChannelCount = 0;
};

struct JpegXlWeightedHeader {
  std::int32_t P1C = 16, P2C = 10, P3Ca = 7, P3Cb = 7, P3Cc = 7, P3Cd = 0, P3Ce = 0;
  std::int32_t W[4] = {13, 12, 12, 12};
  static JpegXlWeightedHeader Read(JpegXlBitReader& reader);
};

struct JpegXlModularGroupHeader {
  JpegXlWeightedHeader WeightedHeader;
  std::vector<JpegXlModularTransform> Transforms;
  bool UseGlobalTree = false;
};

// Property -1 marks a leaf. In a split, LeftChild and RightChild are node indices; in a leaf,
// LeftChild is instead the entropy context, and Predictor, Offset and Multiplier apply.
struct JpegXlTreeNode {
  std::int32_t Property = -1;
  std::int32_t SplitValue = 0;
  std::int32_t LeftChild = 0;
  std::int32_t RightChild = 0;
  std::int32_t Predictor = 0;
  std::int64_t Offset = 0;
  std::int32_t Multiplier = 1;
};

struct JpegXlModularOptions {
  std::int32_t MaxChannelSize = 16'777'215;
};

struct JpegXlNeighbours {
  std::int64_t W, N, NN, NW, NE, WW, NEE;
};

class JpegXlWeightedPredictor {
public:
  JpegXlWeightedPredictor(const JpegXlWeightedHeader& header, std::int32_t width);
  std::int64_t Predict(std::int32_t x, std::int32_t y, std::int32_t width, std::int64_t n, std::int64_t w,
                       std::int64_t ne, std::int64_t nw, std::int64_t nn, std::int32_t* properties, std::int32_t index);
  // Must follow Predict for the same x and y, since it compares the predictions stored there with
  // the true value.
  void UpdateErrors(std::int64_t value, std::int32_t x, std::int32_t y);

private:
  JpegXlWeightedHeader header_;
  std::int32_t width_;
  // One array per sub-prediction, each with two rows of width + 2 slots that trade places by the
  // parity of y.
  std::vector<std::int32_t> fehler_[4];
  std::vector<std::int32_t> wahrerFehler_;
  std::int64_t vorhersage_[4] = {};
  // Kept in eighths of a sample, as vorhersage_ is.
  std::int64_t ergebnis_ = 0;
};

namespace JpegXlPredictors {
std::int64_t PredictOne(std::int32_t predictor, const JpegXlNeighbours& n, std::int64_t weighted);
std::int64_t ClampedGradient(std::int64_t w, std::int64_t n, std::int64_t nw);
JpegXlNeighbours Nachbarn(const JpegXlModularChannel& channel, std::int32_t x, std::int32_t y);
}  // namespace JpegXlPredictors

struct JpegXlModularTree {
  std::vector<JpegXlTreeNode> Nodes;
  std::shared_ptr<const JpegXlAnsCode> Code;
  static JpegXlModularTree Decode(JpegXlBitReader& reader, std::uint64_t sizeLimit);
};

namespace JpegXlModularDecoder {
JpegXlModularGroupHeader Decode(JpegXlBitReader& reader, JpegXlModularImage& image, std::int32_t streamId,
                                const JpegXlModularOptions& options, const JpegXlModularTree* globalTree);
}

namespace JpegXlModularTransforms {
void MetaApply(JpegXlModularImage& image, JpegXlModularTransform& transform);
void UndoAll(JpegXlModularImage& image, const JpegXlWeightedHeader& header);
}  // namespace JpegXlModularTransforms

}  // namespace varnek::imaging
