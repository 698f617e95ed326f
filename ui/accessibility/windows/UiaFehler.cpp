#include "ui/accessibility/windows/UiaFehler.h"

#include <new>

namespace varnek::ui {

std::int32_t UiaErgebnis(std::exception_ptr fehler) noexcept {
  try {
    if (fehler) std::rethrow_exception(fehler);
  } catch (const UiaFehler& e) {
    return e.Code();
  } catch (const basis::ArgumentFehler&) {
    return UiaFehler::FalschesArgument;
  } catch (const std::bad_alloc&) {
    return static_cast<std::int32_t>(0x8007000E);
  } catch (const basis::NichtUnterstuetztFehler&) {
    return static_cast<std::int32_t>(0x80004001);
  } catch (...) {
  }
  return static_cast<std::int32_t>(0x80004005);
}

}  // namespace varnek::ui
