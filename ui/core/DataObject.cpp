/*
 * Stores the values of a drag or drop package in a small list of name and value pairs and reads
 * them back by type. The typed setters all go through SetData, which keeps names unique and
 * enforces the limit; the typed getters go through Lies, which gives null both for an absent name
 * and for a value of another type. AlleDateipfade and HatSystemformat build their answers from
 * those getters, so they inherit the removal of drag markers.
 */
#include "ui/core/DataObject.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/core/Ziehordner.h"

namespace varnek::ui {

void DataObject::SetData(std::u16string_view format, std::any wert) {
  if (format.empty()) throw basis::ArgumentFehler("Der Formatname darf nicht leer sein.", "format");
  auto it = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const auto& e) { return e.first == format; });
  if (!wert.has_value()) {
    if (it != eintraege_.end()) eintraege_.erase(it);
    return;
  }
  // Replacing comes before the limit check, so a full object still takes new values for names it
  // already has.
  if (it != eintraege_.end()) {
    it->second = std::move(wert);
    return;
  }
  if (eintraege_.size() >= HoechsteFormate)
    throw basis::OperationFehler("Höchstens " + std::to_string(HoechsteFormate) + " Formate je Datenobjekt.");
  eintraege_.emplace_back(std::u16string(format), std::move(wert));
}

const std::any* DataObject::GetData(std::u16string_view format) const {
  for (const auto& [name, wert] : eintraege_)
    if (name == format) return &wert;
  return nullptr;
}

// An empty string is still a value: it is stored and does not remove the format.
void DataObject::SetText(std::u16string text) { SetData(TextFormat, std::move(text)); }

std::optional<std::u16string> DataObject::GetText() const {
  const auto* t = Lies<std::u16string>(TextFormat);
  return t ? std::optional<std::u16string>(*t) : std::nullopt;
}

void DataObject::SetFiles(const Pfade& pfade) { SetData(DateiFormat, Pfade(pfade)); }

DataObject::Pfade DataObject::GetFiles() const {
  const auto* p = Lies<Pfade>(DateiFormat);
  if (!p) return {};
  Pfade ohneMarken;
  ohneMarken.reserve(p->size());
  for (const auto& pfad : *p)
    if (!Ziehordner::IstMarke(pfad)) ohneMarken.push_back(pfad);
  return ohneMarken;
}

void DataObject::SetDateien(const Dateien& dateien) { SetData(DateienFormat, Dateien(dateien)); }

DataObject::Dateien DataObject::GetDateien() const {
  const auto* d = Lies<Dateien>(DateienFormat);
  return d ? *d : Dateien{};
}

void DataObject::SetAdressen(const Adressen& adressen) { SetData(AdressenFormat, Adressen(adressen)); }

DataObject::Adressen DataObject::GetAdressen() const {
  const auto* a = Lies<Adressen>(AdressenFormat);
  return a ? *a : Adressen{};
}

const DataObject::Versprechen* DataObject::GetVersprechen() const { return Lies<Versprechen>(VersprechenFormat); }

DataObject::Pfade DataObject::AlleDateipfade() const {
  Pfade alle = GetFiles();
  // Marks the end of the dropped paths. File objects are compared with that part only, so dropped
  // a, b and file objects c, a, c give a, b, c, c.
  const std::size_t ausFileDrop = alle.size();
  for (const auto& datei : GetDateien()) {
    if (!datei) continue;
    auto pfad = datei->Pfad();
    if (!pfad) continue;
    // The iterators are taken anew for each file because push_back may move the vector's storage.
    if (std::find(alle.begin(), alle.begin() + static_cast<std::ptrdiff_t>(ausFileDrop), *pfad) !=
        alle.begin() + static_cast<std::ptrdiff_t>(ausFileDrop))
      continue;
    alle.push_back(std::move(*pfad));
  }
  return alle;
}

// Promises, text and HTML count as soon as a value of the right type is stored, even an empty one.
// Paths and addresses need at least one entry, so a drop of nothing but drag markers gives false.
bool DataObject::HatSystemformat() const {
  return GetVersprechen() || Lies<std::u16string>(TextFormat) || !AlleDateipfade().empty() || !GetAdressen().empty() ||
         Lies<std::u16string>(HtmlFormat);
}

}  // namespace varnek::ui
