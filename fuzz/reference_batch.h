#pragma once
// The restore batch file's rules stated plainly: the TAPE RESTORE command of
// a find, when a find must be refused, and the line the file carries.
#include <string>
#include <string_view>

namespace ra::fuzz {

inline bool IsControlByte(unsigned char c) { return c < 32 || c == 127; }

inline bool HasControl(std::string_view text) {
  for (unsigned char c : text)
    if (IsControlByte(c)) return true;
  return false;
}

// Characters no DOS path name can hold. Bytes above 127 and & ^ ( ) ! % $ # @ ' { } ~ can.
inline bool NotInDosName(unsigned char c) {
  return IsControlByte(c) || std::string_view(" \"*+,/:;<=>?[]|").find(static_cast<char>(c)) != std::string_view::npos;
}
inline bool HasNonDosCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (NotInDosName(c)) return true;
  return false;
}

// What one find brings to its command.
struct BatchFind {
  std::string directoryPath;
  std::string volumeNumber;  // as the table holds it: padded to 4
  bool inKeyFile = true;
};

// The options of one restore run.
struct BatchOptions {
  char restoreDrive = 'C';
  std::string restoreToPath;
  std::string subdirSwitch = "/-S";
  std::string overwriteSwitch = "/-O";
  std::string extraParameters;
  std::string RestoreTo() const { return std::string(1, restoreDrive) + ":" + restoreToPath; }
};

// A file search is told from a path search by a non-empty fileSpec.
inline std::string SourceOf(const std::string& fileSpec, const std::string& pathSpec, const BatchFind& find,
                            const std::string& subdirSwitch) {
  if (fileSpec.empty()) return pathSpec;
  if (subdirSwitch == "/S") return "\\" + fileSpec;
  return find.directoryPath + fileSpec;
}

inline std::string CommandOf(const std::string& fileSpec, const std::string& pathSpec, const BatchFind& find,
                             const BatchOptions& o) {
  return "TAPE RESTORE " + SourceOf(fileSpec, pathSpec, find, o.subdirSwitch) + " " + o.RestoreTo() + " " +
         o.overwriteSwitch + o.extraParameters + "/P" + o.subdirSwitch + "/V=" + find.volumeNumber;
}

enum class Verdict { kWritten, kNotInKeyFile, kUnsafe };

// The parameters are held only to the batch line's own limits (no control
// byte). The source, the restore-to path and the volume number without its
// padding must be DOS names: the catalogue and the key file can bring
// anything into them (a file search's restore-to path starts as the find's
// directory), the options screen types nothing but DOS-name characters.
inline Verdict VerdictOf(const std::string& fileSpec, const std::string& pathSpec, const BatchFind& find,
                         const BatchOptions& o) {
  if (!find.inKeyFile) return Verdict::kNotInKeyFile;
  if (HasControl(CommandOf(fileSpec, pathSpec, find, o))) return Verdict::kUnsafe;
  if (HasNonDosCharacter(SourceOf(fileSpec, pathSpec, find, o.subdirSwitch)) || HasNonDosCharacter(o.restoreToPath))
    return Verdict::kUnsafe;
  std::string_view volume = find.volumeNumber;
  while (!volume.empty() && volume.back() == ' ') volume.remove_suffix(1);
  if (HasNonDosCharacter(volume)) return Verdict::kUnsafe;
  return Verdict::kWritten;
}

// COMMAND.COM takes a single % for the start of a variable.
inline std::string BatchLineOf(std::string_view command) {
  std::string line;
  for (char c : command) {
    line += c;
    if (c == '%') line += '%';
  }
  return line;
}

}  // namespace ra::fuzz
