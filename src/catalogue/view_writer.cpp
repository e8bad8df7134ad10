#include "catalogue/view_writer.h"

namespace ra {

namespace {
const std::string kDashes(78, '-');
constexpr std::string_view kFindHeading = "Tape ID    Vol#    Date       Time      Path ";
constexpr std::string_view kWildHeading = "Tape ID   Vol #    Vol Date   Vol Time  Path/Filename";
constexpr std::string_view kPathRule =
    "------------------------------- Path & File Name -----------------------------";
constexpr std::size_t kPathColumn = 38;   // longest path part or entry that fits one column
constexpr std::size_t kColumnWidth = 40;  // the find line prefix and each column of a path search

// A quoted catalogue or key-file field can carry a CR or a Ctrl-Z; written as
// they are, every reader of the listing would end a line, or the whole
// listing, there. They go in as "?", one byte for one, so the layout holds.
constexpr std::string_view kDataEnders = "\r\x1a";

void PutData(OutputFile& vew, std::string_view text) {
  if (text.find_first_of(kDataEnders) == std::string_view::npos) {
    vew.Write(text);
    return;
  }
  std::string safe(text);
  for (char& c : safe) {
    if (kDataEnders.find(c) != std::string_view::npos) c = '?';
  }
  vew.Write(safe);
}

void PutDataLine(OutputFile& vew, std::string_view line) {
  PutData(vew, line);
  vew.Write("\r\n");
}
}  // namespace

std::string FindLabel(int64_t findNumber) {
  std::string digits = std::to_string(findNumber);
  if (digits.size() >= 4) return digits;
  return std::string(4 - digits.size(), ' ') + digits;
}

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

void WriteFindLines(OutputFile& vew, const FindVolume& volume, const std::string& directoryPath,
                    const std::string& fileName) {
  const std::string prefix = FindLinePrefix(volume);
  const std::string indent(kColumnWidth, ' ');
  if (directoryPath.size() + fileName.size() <= kPathColumn) {
    PutDataLine(vew, prefix + directoryPath + fileName);
  } else if (directoryPath.size() <= kPathColumn) {
    PutDataLine(vew, prefix + directoryPath);
    PutDataLine(vew, indent + fileName);
  } else {
    PutDataLine(vew, prefix + directoryPath.substr(0, kPathColumn));
    PutDataLine(vew, indent + directoryPath.substr(kPathColumn));
    PutDataLine(vew, indent + fileName);
  }
}

void WritePathTitle(OutputFile& vew, const std::string& pathSpec, const std::string& noSubdirs) {
  if (noSubdirs == "YES") {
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

void EntryPlacer::PlaceEntry(OutputFile& vew, std::string_view entry) {
  if (!lineOpen_) {
    if (entry.size() > kPathColumn) {
      PutDataLine(vew, entry);
      return;
    }
    PutData(vew, entry);
    fill_ = kColumnWidth - entry.size();
    lineOpen_ = true;
    return;
  }
  if (entry.size() > kPathColumn) {
    vew.WriteLine(" ");
  } else {
    static const std::string blanks(kColumnWidth, ' ');  // the fill, written without building it each time
    vew.Write(std::string_view(blanks).substr(0, fill_));
  }
  PutDataLine(vew, entry);
  lineOpen_ = false;
}

}  // namespace ra
