#pragma once
// Converts between the Windows clipboard formats (CF_HTML, the DROPFILES block of CF_HDROP,
// UTF-16 text in global memory, the drop-folder section) and text and path lists. The byte
// readers and writers here need no system header, so their tables and fuzz targets run in the
// linux build too. The global-memory functions at the end take the system's handles as
// void* and exist in the Windows build only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/DataObject.h"

namespace varnek::ui {

namespace Formatwandler {

using Bytes = std::vector<std::uint8_t>;

// Only the start of a CF_HTML buffer holds its header.
inline constexpr std::size_t Kopflaenge = 512;
// More paths or longer ones than this are not read from a drop.
inline constexpr std::uint32_t HoechstePfade = 10'000;
inline constexpr std::uint32_t HoechstePfadlaenge = 32'767;
// The drop-folder section: a signed 32-bit unit count, then the path in UTF-16LE.
inline constexpr std::size_t Abbildungsgroesse = 65'540;

// The fragment of a CF_HTML buffer, else everything from StartHTML; none without either. A
// missing buffer is an argument-null error ("bytes").
std::optional<std::u16string> HtmlAusCfHtml(const Bytes* bytes);
std::optional<std::u16string> HtmlAusCfHtml(std::span<const std::uint8_t> bytes);
// The bytes as UTF-16LE units up to the first U+0000; an odd last byte is dropped.
std::u16string Utf16(std::span<const std::uint8_t> bytes);
// The text followed by one U+0000, as UTF-16LE bytes.
Bytes TextBytes(std::u16string_view text);
// The DROPFILES block of CF_HDROP with wide paths. A missing list is an argument-null error
// ("pfade").
Bytes Dropfiles(const std::vector<std::u16string>* pfade);

// Reads a list of dropped names the way DragQueryFileW hands them out: `frage`(index,
// buffer, size) answers the length for a null buffer and the units copied otherwise; index
// 0xFFFFFFFF asks for the count. At most `hoechstens` entries are looked at; empty names,
// names above 32,767 units and failed reads are skipped.
using Dateifrage = std::function<std::uint32_t(std::uint32_t index, char16_t* puffer, std::uint32_t groesse)>;
std::vector<std::u16string> LiesNamen(const Dateifrage& frage, std::uint32_t hoechstens);

// The destination folder that a receiver wrote into the drop-folder section: the parent of
// the fully qualified path it holds, or none for a count outside 1 … 32,767, a view too
// short for it, or a path that is not fully qualified.
std::optional<std::u16string> ZielAusAbbildung(std::span<const std::uint8_t> abbildung);

// The fully qualified paths as files, in order; the others are left out.
DataObject::Dateien Dateien(const std::vector<std::u16string>& pfade);
// Windows path rules in both builds: a drive path ("C:\…") or a share ("\\…").
bool VollQualifiziert(std::u16string_view pfad);
// The parent folder after trailing separators are removed ("D:\Ziel\x" → "D:\Ziel",
// "D:\x" → "D:\"), or none when there is none.
std::optional<std::u16string> Elternordner(std::u16string_view pfad);

// An absolute address (a scheme of two or more letters, a colon, then no blanks or control
// characters) in its absolute form, with the scheme in lower case; none for anything else.
std::optional<std::u16string> AbsoluteAdresse(std::u16string_view text);

// Windows build: global memory through OleNativ, so tests can make it fail.
// The paths of a CF_HDROP handle (DragQueryFileW), at most `hoechstens`.
std::vector<std::u16string> Hdroppfade(void* drop, std::uint32_t hoechstens);
// Movable, zero-filled global memory; none when the allocation or the lock fails. A missing
// list is an argument-null error ("pfade").
void* BaueHdrop(const std::vector<std::u16string>* pfade);
void* BaueText(std::u16string_view text);
void* BaueSpeicher(std::span<const std::uint8_t> bytes);
// The first min(hoechstens, GlobalSize) bytes; none for a null handle or a failed lock.
std::optional<Bytes> LiesSpeicher(void* speicher, std::size_t hoechstens);
}  // namespace Formatwandler

}  // namespace varnek::ui
