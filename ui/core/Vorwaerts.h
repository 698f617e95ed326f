#pragma once
// Forward declarations of the property system, so that its headers can be included in any order.

namespace varnek::ui {

class VarnekObject;
class VarnekObject_Abmeldung;
template <typename T = void>
class VarnekProperty;
template <typename T = void>
class Wertspeicher;
template <typename T>
struct PropertyMetadata;
template <typename T>
class VarnekPropertyKey;

}  // namespace varnek::ui
