/*
 * Pairs a source's device-to-XYZ transform with a destination's XYZ-to-device transform for one
 * intent, and yields nothing unless both can be built.
 */
#include "imaging/other/IccColorConverter.h"

#include "basis/Fehler.h"

namespace varnek::imaging {

std::optional<IccColorConverter> IccColorConverter::Create(const IccProfile* source, const IccProfile* destination,
                                                           IccRenderingIntent intent) {
  // Both pointers are checked before a tag is parsed, so a null destination raises even when the
  // source has no usable transform.
  basis::NichtNull(source, "source");
  basis::NichtNull(destination, "destination");
  std::optional<IccColorTransform> hin = IccColorTransform::Create(source, intent);
  if (!hin) return std::nullopt;
  std::optional<IccBackwardTransform> zurueck = IccBackwardTransform::Create(destination, intent);
  if (!zurueck) return std::nullopt;
  return IccColorConverter(std::move(*hin), std::move(*zurueck));
}

}  // namespace varnek::imaging
