/*
 * Carries what the gesture tracker measured to the event handlers. The manipulation classes share
 * a base with the totals since the start, and the derived ones add step changes, velocities or the
 * inertia state. Scales are factors and therefore default to 1, while translations, rotations and
 * velocities default to 0.
 */
#pragma once
// The argument objects of taps, swipes and manipulations.
#include <cstdint>

#include "ui/core/RoutedEvent.h"
#include "ui/core/Tasten.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

// Flags of UIElement.ManipulationMode.
enum class ManipulationModes : std::uint16_t {
  None = 0,
  TranslateX = 1,
  TranslateY = 2,
  Rotate = 4,
  Scale = 8,
  // One flag covers both axes, whereas rotation and scaling have their own. A horizontal pan that
  // glides on is TranslateX | TranslateInertia = 17.
  TranslateInertia = 16,
  RotateInertia = 32,
  ScaleInertia = 64,
  MitMaus = 128,  // a mouse may start the manipulation too
};

class TappedEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
  std::int64_t Zeit = 0;  // release time
  Point Position{};       // the press point, root coordinates
};

// The test log prints these numbers, so renumbering changes its expected strings.
enum class Wischrichtung : std::uint8_t { Links = 0, Rechts = 1, Hoch = 2, Runter = 3 };

class GewischtEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  Wischrichtung Richtung = Wischrichtung::Links;
  ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
  double VelocityX = 0;
  double VelocityY = 0;
  Point Start{};
};

class ManipulationEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
  std::int32_t Fingerzahl = 0;
  Point Position{};
  double TranslationX = 0;
  double TranslationY = 0;
  double Scale = 1;
  double Rotation = 0;
};

class ManipulationStartedEventArgs : public ManipulationEventArgs {
public:
  using ManipulationEventArgs::ManipulationEventArgs;
  // Set by a handler to refuse the manipulation: Completed follows at once, without any delta.
  bool Cancel = false;
};

class ManipulationDeltaEventArgs : public ManipulationEventArgs {
public:
  using ManipulationEventArgs::ManipulationEventArgs;
  double DeltaTranslationX = 0;
  double DeltaTranslationY = 0;
  double DeltaScale = 1;
  double DeltaRotation = 0;
  double VelocityX = 0;
  double VelocityY = 0;
  double AngularVelocity = 0;
  double ExpansionVelocity = 0;
  bool IsInertial = false;
  bool Complete = false;
};

class ManipulationInertiaStartingEventArgs : public ManipulationEventArgs {
public:
  using ManipulationEventArgs::ManipulationEventArgs;
  // Rate of the exponential slowdown per second: at 4, a speed of 1000 falls to 20 after ln 50 /
  // 4, about 0.98 s.
  double Deceleration = 4;
  double VelocityX = 0;
  double VelocityY = 0;
  double AngularVelocity = 0;
  double ExpansionVelocity = 0;
};

class ManipulationCompletedEventArgs : public ManipulationEventArgs {
public:
  using ManipulationEventArgs::ManipulationEventArgs;
  bool IsInertial = false;
  double VelocityX = 0;
  double VelocityY = 0;
  double AngularVelocity = 0;
  double ExpansionVelocity = 0;
};

}  // namespace varnek::ui
