#pragma once
// The view file's three layouts stated plainly, as the bytes they make.
#include <cstdint>
#include <string>
#include <string_view>

namespace ra::fuzz {

// A find's volume columns as the table holds them.
struct RefVolume {
  std::string tapeId, volumeNumber, volumeDate, volumeTime;
  bool inKeyFile = true;
};

inline std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The find number right-aligned in 4 (a longer number whole).
inline std::string FindLabelOf(int64_t n) {
  std::string digits = std::to_string(n);
  return digits.size() >= 4 ? digits : std::string(4 - digits.size(), ' ') + digits;
}

struct ViewReference {
  std::string bytes;
  bool lineOpen = false;
  std::size_t fill = 0;

  static const std::string& Dashes() {
    static const std::string d(78, '-');
    return d;
  }

  void Line(std::string_view text) {
    bytes.append(text);
    bytes += "\r\n";
  }
  // Text from the catalogue or the key file: a CR or a Ctrl-Z in it would end
  // the line or the listing for whoever reads it, so each becomes a "?".
  void Data(std::string_view text) {
    for (char c : text) bytes += (c == '\r' || c == 26) ? '?' : c;
  }
  void DataLine(std::string_view text) {
    Data(text);
    bytes += "\r\n";
  }

  // Layouts A (no wildcard) and B (wildcard): the head of the file.
  void FileSearchHead(std::string_view fileSpec, bool wildcard) {
    if (!wildcard) {
      Line("Searching for File " + std::string(fileSpec));
    } else {
      Line("Searching for Files " + std::string(fileSpec));
      Line("Tape ID   Vol #    Vol Date   Vol Time  Path/Filename");
    }
    Line(Dashes());
  }
  // Layout A: before each find's lines.
  void FileFindHead(std::string_view label) {
    Line("");
    Line("Find # " + std::string(label));
    Line("Tape ID    Vol#    Date       Time      Path ");
    Line(Dashes());
  }
  // Both file layouts: the prefix, then path and name in 38 columns.
  void FindLines(const RefVolume& v, std::string_view dir, std::string_view name) {
    const std::string prefix = v.tapeId + "   " + v.volumeNumber + "    " + v.volumeDate + " " + v.volumeTime + "  ";
    const std::string indent(40, ' ');
    if (dir.size() + name.size() <= 38) {
      DataLine(prefix + std::string(dir) + std::string(name));
    } else if (dir.size() <= 38) {
      DataLine(prefix + std::string(dir));
      DataLine(indent + std::string(name));
    } else {
      DataLine(prefix + std::string(dir.substr(0, 38)));
      DataLine(indent + std::string(dir.substr(38)));
      DataLine(indent + std::string(name));
    }
  }

  // Layout C.
  void PathTitle(std::string_view pathSpec, std::string_view noSubdirs) {
    Line("Searching for Path " + std::string(pathSpec) +
         (noSubdirs == "YES" ? " (No sub directories.)" : "...\\ (Including sub directories.)"));
  }
  void PathFindHead(std::string_view label, const RefVolume& v) {
    if (lineOpen) {
      Line(" ");
      lineOpen = false;
    }
    Line(" ");
    Line("Find # " + std::string(label));
    DataLine("Tape ID: " + v.tapeId + "  Vol#: " + v.volumeNumber + "  Date: " + v.volumeDate +
             "  Time: " + v.volumeTime);
    Line("------------------------------- Path & File Name -----------------------------");
  }
  // Two columns of 40: a short entry on the left waits for a partner; a long
  // one (over 38) takes a line of its own, closing an open one first.
  void PlaceEntry(std::string_view entry) {
    const bool longEntry = entry.size() > 38;
    if (!lineOpen) {
      if (longEntry) {
        DataLine(entry);
      } else {
        Data(entry);
        fill = 40 - entry.size();
        lineOpen = true;
      }
      return;
    }
    if (longEntry)
      Line(" ");
    else
      bytes.append(fill, ' ');
    DataLine(entry);
    lineOpen = false;
  }
};

}  // namespace ra::fuzz
