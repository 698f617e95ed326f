/*
 * Gives the drawing commands and their enums a readable text, and the command record its equality
 * and hash. References are compared by address, not by content, with the mask as the exception,
 * and Hash is built to go with that equality. The text form writes a reference as a type name, or
 * as nothing when it is null.
 */
#include "ui/graphics/DrawingCommand.h"

#include "basis/Textform.h"

namespace varnek::ui {

// A value without a name, such as 9, leaves the switch and is written as its number.
std::string Text(DrawingCommandKind kind) {
  switch (kind) {
    case DrawingCommandKind::DrawGeometry: return "DrawGeometry";
    case DrawingCommandKind::PushTransform: return "PushTransform";
    case DrawingCommandKind::PushClip: return "PushClip";
    case DrawingCommandKind::PushOpacity: return "PushOpacity";
    case DrawingCommandKind::Pop: return "Pop";
    case DrawingCommandKind::DrawGlyphRun: return "DrawGlyphRun";
    case DrawingCommandKind::DrawImage: return "DrawImage";
    case DrawingCommandKind::PushBlendMode: return "PushBlendMode";
    case DrawingCommandKind::PushOpacityMask: return "PushOpacityMask";
    case DrawingCommandKind::VerweisAnfang: return "VerweisAnfang";
    case DrawingCommandKind::VerweisEnde: return "VerweisEnde";
  }
  return std::to_string(static_cast<int>(kind));
}

std::string Text(BitmapScalingMode mode) {
  // Indexed by the enum value, so names and enumerators must keep the same order; 4 and above come
  // out as numbers.
  static const char* const namen[] = {"Unspecified", "NearestNeighbor", "Linear", "HighQuality"};
  const auto i = static_cast<unsigned>(mode);
  return i < 4 ? namen[i] : std::to_string(i);
}

std::string Text(BlendMode mode) {
  // The position is the enum value: 5 gives Lighten. A further mode needs a name here and a higher
  // limit in the test below.
  static const char* const namen[] = {"Normal",     "Multiply",   "Screen",    "Overlay",   "Darken",     "Lighten",
                                      "ColorDodge", "ColorBurn",  "HardLight", "SoftLight", "Difference", "Exclusion",
                                      "Hue",        "Saturation", "Color",     "Luminosity"};
  const auto i = static_cast<unsigned>(mode);
  return i < 16 ? namen[i] : std::to_string(i);
}

bool DrawingCommand::operator==(const DrawingCommand& o) const {
  // True for the same mask object, for two nulls, and for two objects equal by value. The null
  // checks guard the dereference.
  const bool masken = Mask == o.Mask || (Mask && o.Mask && *Mask == *o.Mask);
  return Kind == o.Kind && Geometry == o.Geometry && Brush == o.Brush && Pen == o.Pen && Transform == o.Transform &&
         GleichOderNaN(Opacity, o.Opacity) && GlyphRun == o.GlyphRun && Image == o.Image && Scaling == o.Scaling &&
         Blend == o.Blend && masken && Verweis == o.Verweis;
}

std::size_t DrawingCommand::Hash() const {
  auto z = [](const void* p) { return std::hash<const void*>()(p); };
  std::size_t h = static_cast<std::size_t>(Kind);
  // The mask enters by its content pointer and flag instead of its own address, since two separate
  // mask objects can be equal. HashDouble gives 0 and -0 one hash, and likewise all NaNs, matching
  // GleichOderNaN.
  for (std::size_t w : {z(Geometry.get()), z(Brush.get()), z(Pen.get()), Transform.Hash(), HashDouble(Opacity),
                        z(GlyphRun.get()), z(Image.get()), std::size_t(Scaling), std::size_t(Blend),
                        Mask ? z(Mask->Inhalt.get()) ^ Mask->Luminanz : 0, z(Verweis.get())})
    h = HashVerbinde(h, w);
  return h;
}

std::string DrawingCommand::Text() const {
  auto ref = [](const auto& p, const char* name) { return p ? std::string(name) : std::string(); };
  // The calls to ui::Text must stay qualified: inside the class the member Text hides the free
  // functions.
  return basis::Textform("DrawingCommand")
      .Feld("Kind", ui::Text(Kind))
      .Feld("Geometry", ref(Geometry, "PathGeometry"))
      .Feld("Brush", Brush ? std::string(Brush->Typname()) : std::string())
      .Feld("Pen", ref(Pen, "Pen"))
      .Feld("Transform", Transform)
      .Feld("Opacity", Opacity)
      .Feld("GlyphRun", ref(GlyphRun, "GlyphRun"))
      .Feld("Image", ref(Image, "BitmapSource"))
      .Feld("Scaling", ui::Text(Scaling))
      .Feld("Blend", ui::Text(Blend))
      .Feld("Mask", ref(Mask, "OpacityMask"))
      .Ende();
}

}  // namespace varnek::ui
