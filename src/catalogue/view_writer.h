#pragma once
// Writing the view file murelok.vew: the layouts of the file search (A
// without wildcard, B with one) and of the path search (C).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "state/app_state.h"
#include "state/find_table.h"

namespace ra {

// Tape ID, 3 blanks, volume number, 4 blanks, date, 1 blank, time, 2 blanks
// (40 characters for the usual widths); the volume as stored in the table.
std::string FindLinePrefix(const FindVolume& volume);

// Layout A: "Searching for File " + fileSpec, then 78 dashes.
void WriteLayoutAHead(OutputFile& vew, const std::string& fileSpec);
// Layout A, before each find's lines: an empty line, "Find # " + label, the
// column heading and 78 dashes.
void WriteFileFindHead(OutputFile& vew, const std::string& findLabel);
// Layout B: "Searching for Files " + fileSpec, the column heading, 78 dashes.
void WriteLayoutBHead(OutputFile& vew, const std::string& fileSpec);
// The lines of one find of a file search: one, two or three lines by the
// lengths of path and name.
void WriteFindLines(OutputFile& vew, const FindVolume& volume, std::string_view directoryPath,
                    std::string_view fileName);

// Layout C: the title line of a path search.
void WritePathTitle(OutputFile& vew, const std::string& pathSpec, NoSubdirs noSubdirs);

// Layout C's two-column placement of entries, with its open-line state.
class EntryPlacer {
 public:
  // The head of a find block: closes an open line, then the one-blank line,
  // "Find # " + label, the "Tape ID: " line and the "Path & File Name" rule.
  void WritePathFindHead(OutputFile& vew, const std::string& findLabel, const FindVolume& volume);
  // PlaceEntry: one entry (directoryPath followed by fileName), given whole
  // or as its two parts, which are never joined in memory.
  void PlaceEntry(OutputFile& vew, std::string_view entry);
  void PlaceEntry(OutputFile& vew, std::string_view directoryPath, std::string_view fileName);
  bool lineOpen() const { return lineOpen_; }

 private:
  bool lineOpen_ = false;
  std::size_t fill_ = 0;
};

}  // namespace ra
