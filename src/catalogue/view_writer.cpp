#include "catalogue/view_writer.h"

#include <cstring>

#include "platform/keys.h"

namespace ra {

namespace {
const std::string kDashes(78, '-');
constexpr std::string_view kFindHeading = "Tape ID    Vol#    Date       Time      Path ";
constexpr std::string_view kWildHeading = "Tape ID   Vol #    Vol Date   Vol Time  Path/Filename";
constexpr std::string_view kPathRule = "------------------------------- Path & File Name -----------------------------";
constexpr std::size_t kPathColumn = 38;   // longest path part or entry that fits one column
constexpr std::size_t kColumnWidth = 40;  // the find line prefix and each column of a path search

// A quoted catalogue or key-file field can carry a CR or a Ctrl-Z; written as
// they are, every reader of the listing would end a line, or the whole
// listing, there. They go in as "?", one byte for one, so the layout holds.
// Written a piece at a time, so a field of any length is never copied whole.
constexpr std::size_t kPiece = 1 << 14;
constexpr char kCtrlZ = static_cast<char>(ascii::kCtrlZ);

void PutData(OutputFile& vew, std::string_view text) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, kPiece);
    text.remove_prefix(piece.size());
    if (!std::memchr(piece.data(), '\r', piece.size()) && !std::memchr(piece.data(), kCtrlZ, piece.size())) {
      vew.Write(piece);
      continue;
    }
    char safe[kPiece];
    for (std::size_t i = 0; i < piece.size(); ++i) safe[i] = (piece[i] == '\r' || piece[i] == kCtrlZ) ? '?' : piece[i];
    vew.Write(std::string_view(safe, piece.size()));
  }
}

void PutDataLine(OutputFile& vew, std::string_view line) {
  PutData(vew, line);
  vew.Write("\r\n");
}

// A column's width of blanks: the indent of a find line's continuation, and the fill.
const std::string kColumnBlanks(kColumnWidth, ' ');
}  // namespace

std::string FindLinePrefix(const FindVolume& volume) {
  std::string prefix;
  prefix.reserve(kColumnWidth);
  prefix.append(volume.tapeId).append(3, ' ');
  prefix.append(volume.volumeNumber).append(4, ' ');
  prefix.append(volume.volumeDate).append(1, ' ');
  prefix.append(volume.volumeTime).append(2, ' ');
  return prefix;
}

void WriteLayoutAHead(OutputFile& vew, const std::string& fileSpec) {
  vew.WriteLine("Searching for File " + fileSpec);
  vew.WriteLine(kDashes);
}

void WriteFileFindHead(OutputFile& vew, const std::string& findLabel) {
  vew.WriteLine("");
  vew.WriteLine("Find # " + findLabel);
  vew.WriteLine(kFindHeading);
  vew.WriteLine(kDashes);
}

void WriteLayoutBHead(OutputFile& vew, const std::string& fileSpec) {
  vew.WriteLine("Searching for Files " + fileSpec);
  vew.WriteLine(kWildHeading);
  vew.WriteLine(kDashes);
}

void WriteFindLines(OutputFile& vew, const FindVolume& volume, std::string_view directoryPath,
                    std::string_view fileName) {
  PutData(vew, FindLinePrefix(volume));
  if (directoryPath.size() + fileName.size() <= kPathColumn) {
    PutData(vew, directoryPath);
    PutDataLine(vew, fileName);
  } else if (directoryPath.size() <= kPathColumn) {
    PutDataLine(vew, directoryPath);
    vew.Write(kColumnBlanks);
    PutDataLine(vew, fileName);
  } else {
    PutDataLine(vew, directoryPath.substr(0, kPathColumn));
    vew.Write(kColumnBlanks);
    PutDataLine(vew, directoryPath.substr(kPathColumn));
    vew.Write(kColumnBlanks);
    PutDataLine(vew, fileName);
  }
}

void WritePathTitle(OutputFile& vew, const std::string& pathSpec, NoSubdirs noSubdirs) {
  if (noSubdirs == NoSubdirs::kYes) {
    vew.WriteLine("Searching for Path " + pathSpec + " (No sub directories.)");
  } else {
    vew.WriteLine("Searching for Path " + pathSpec + "...\\ (Including sub directories.)");
  }
}

void EntryPlacer::WritePathFindHead(OutputFile& vew, const std::string& findLabel, const FindVolume& volume) {
  if (lineOpen_) {
    vew.WriteLine(" ");
    lineOpen_ = false;
  }
  vew.WriteLine(" ");
  vew.WriteLine("Find # " + findLabel);
  PutDataLine(vew, "Tape ID: " + volume.tapeId + "  Vol#: " + volume.volumeNumber + "  Date: " + volume.volumeDate +
                       "  Time: " + volume.volumeTime);
  vew.WriteLine(kPathRule);
}

void EntryPlacer::PlaceEntry(OutputFile& vew, std::string_view entry) { PlaceEntry(vew, entry, {}); }

void EntryPlacer::PlaceEntry(OutputFile& vew, std::string_view directoryPath, std::string_view fileName) {
  const std::size_t length = directoryPath.size() + fileName.size();
  if (!lineOpen_) {
    PutData(vew, directoryPath);
    if (length > kPathColumn) {
      PutDataLine(vew, fileName);
      return;
    }
    PutData(vew, fileName);
    fill_ = kColumnWidth - length;
    lineOpen_ = true;
    return;
  }
  if (length > kPathColumn) {
    vew.WriteLine(" ");
  } else {
    vew.Write(std::string_view(kColumnBlanks).substr(0, fill_));
  }
  PutData(vew, directoryPath);
  PutDataLine(vew, fileName);
  lineOpen_ = false;
}

}  // namespace ra
