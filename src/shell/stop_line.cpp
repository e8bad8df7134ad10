/*
 * Builds the one line that tells the shell what stopped the program. StopLine takes one of two
 * paths: a stop with a file gives that file, its reason or error number, and perhaps a hint from
 * CatalogueDirHint; a stop without one takes its reason from the stop, the kFileLess table, the
 * catalogue's two file names or a fixed text. The file name, the hint and the place go through
 * PrintableName, which turns control bytes into hex.
 */
#include "shell/stop_line.h"

#include <cstdint>

#include "catalogue/catalogue_record.h"
#include "platform/utf8.h"

namespace ra {

namespace {

// Bytes of the well-formed UTF-8 sequence of a printable character (U+00A0 up) at `i`; 0 if none.
std::size_t PrintableUtf8At(const std::string& s, std::size_t i) {
  constexpr char32_t kFirstPrintable = 0xA0;  // below: ASCII, and the C1 controls
  const std::string_view rest = std::string_view(s).substr(i);
  // A length of 0 ends the test below before CodePoint is called, so that it gets whole sequences
  // only. U+0085 is well formed but lies below 0xA0, so it gives 0 and its bytes are escaped.
  const std::size_t n = utf8::WellFormedAt(rest);
  return n != 0 && utf8::CodePoint(rest.substr(0, n)) >= kFirstPrintable ? n : 0;
}

struct FileLess {
  int number;
  const char* place;  // nullptr: any
  const char* reason;
};
// Stops that carry no file: what the error number means where it happened.
constexpr FileLess kFileLess[] = {
    {kErrReadPastEnd, "StartUp", "qx2.cfg ends before its second item"},
    {kErrBadFileName, "StartUp", "the catalogue directory in qx2.cfg holds a NUL byte"},
    {kErrSubscriptOutOfRange, "StartUp", "maxFinds in qx2.cfg is negative"},
    {kErrOutOfMemory, "StartUp", "the find table for maxFinds in qx2.cfg does not fit in memory"},
    {kErrInvalidArgument, nullptr, "invalid argument"},
    {kErrOutOfMemory, nullptr, "out of memory"},
    {kErrSubscriptOutOfRange, nullptr, "a find lies outside the find table"},
    {kErrTextTooLong, nullptr, "a text too long for the system"},
    {kErrReadPastEnd, nullptr, "a file ends before the data read from it"},
};

const char* FileLessReason(const Stop& stop) {
  // The first match wins, so the StartUp rows must stay above those with a null place:
  // kErrOutOfMemory at StartUp names the find table, elsewhere it gives just "out of memory".
  for (const FileLess& f : kFileLess)
    if (f.number == stop.errorNumber && (!f.place || stop.place == f.place)) return f.reason;
  return nullptr;
}

// A catalogue file that was not found, named with a directory that cannot be
// meant as it stands: say how to write it.
std::string CatalogueDirHint(const Stop& stop, const std::string& dir) {
  // The empty test also keeps dir.back() valid below. A file that does not begin with dir gets no
  // hint, as the hint blames that setting.
  if (dir.empty() || stop.file.compare(0, dir.size(), dir) != 0) return {};
  if (stop.errorNumber != kErrFileNotFound && stop.errorNumber != kErrPathNotFound) return {};
#ifdef _WIN32
  // Windows takes \ and / alike.
  if (dir.back() != '\\' && dir.back() != '/') return "; the catalogue directory in qx2.cfg does not end in \\";
#else
  if (dir.find('\\') != std::string::npos) return "; names here are written with /, not \\, in qx2.cfg too";
  if (dir.back() != '/') return "; the catalogue directory in qx2.cfg does not end in /";
#endif
  return {};
}

}  // namespace

std::string PrintableName(const std::string& name, bool utf8) {
  constexpr char kHex[] = "0123456789abcdef";
  constexpr int kNibble = 4, kNibbleMask = 15;
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    // Unsigned, so that the shift below gives an index from 0 to 15: byte 0xE9 comes out as \xe9
    // when utf8 is false.
    const auto b = static_cast<uint8_t>(name[i]);
    if (b >= ' ' && b <= '~') {
      out += name[i++];
      continue;
    }
    if (std::size_t n = utf8 ? PrintableUtf8At(name, i) : 0) {
      out.append(name, i, n);
      i += n;
      continue;
    }
    out += "\\x";
    out += kHex[b >> kNibble];
    out += kHex[b & kNibbleMask];
    ++i;
  }
  return out;
}

std::string StopLine(const Stop& stop, const AppState& s, bool utf8) {
  const std::string number = "Error " + std::to_string(stop.errorNumber);
  std::string line = "reel-archivist: ";
  if (!stop.file.empty()) {
    line += PrintableName(stop.file, utf8) + ": " + (stop.reason.empty() ? number : stop.reason);
    line += PrintableName(CatalogueDirHint(stop, s.catalogueDir), utf8);
    return line + " (" + number + ")";
  }
  std::string reason = stop.reason;
  // At StartUp the table's text replaces even a reason the stop carries; elsewhere it only fills
  // an empty one.
  if (const char* known = FileLessReason(stop); known && (reason.empty() || stop.place == "StartUp")) reason = known;
  // The stop does not say which of the two files ran short, so both are named, in place of the
  // table's general text.
  if (stop.errorNumber == kErrReadPastEnd && (stop.place == "FileSearch" || stop.place == "PathSearch"))
    reason = CatalogueFileName(s.catalogueDir) + " or " + KeyFileName(s.catalogueDir) + " ends inside a record";
  if (reason.empty()) reason = "the program cannot go on";
  return line + PrintableName(reason, utf8) + " (" + number + " at pgm-ctr: " + PrintableName(stop.place, utf8) + ")";
}

}  // namespace ra
