#pragma once
// An error a UI Automation provider answers with: a German text and the HRESULT the COM layer
// returns to the client (as a plain 32-bit value, so the header needs no system header).
#include <cstdint>
#include <string>

#include "basis/Fehler.h"

namespace varnek::ui {

class UiaFehler : public basis::OperationFehler {
public:
  const char* Art() const noexcept override { return "varnek::ui::UiaFehler"; }
  UiaFehler(std::int32_t code, const std::string& nachricht) : basis::OperationFehler(nachricht), code_(code) {}
  std::int32_t Code() const noexcept { return code_; }

  static constexpr std::int32_t NichtVerfuegbar = static_cast<std::int32_t>(0x80040201);
  static constexpr std::int32_t NichtAktiv = static_cast<std::int32_t>(0x80040200);
  static constexpr std::int32_t Ungueltig = static_cast<std::int32_t>(0x80131509);
  static constexpr std::int32_t FalschesArgument = static_cast<std::int32_t>(0x80070057);

  static UiaFehler Weg() { return {NichtVerfuegbar, "Das Element besteht nicht mehr."}; }
  static UiaFehler OhneMuster() { return {Ungueltig, "Das Element bietet dieses Muster nicht an."}; }
  static UiaFehler Inaktiv() { return {NichtAktiv, "Das Element ist nicht aktiv."}; }

private:
  std::int32_t code_;
};

// The HRESULT of an error caught at a provider's COM boundary: its own code for a UiaFehler,
// E_INVALIDARG for an argument error, E_OUTOFMEMORY, E_NOTIMPL for what the system lacks,
// else E_FAIL.
std::int32_t UiaErgebnis(std::exception_ptr fehler) noexcept;

}  // namespace varnek::ui
