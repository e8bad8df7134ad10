#pragma once
// What the restore screens hand to one another: the finds to restore, the
// options set for them, and the values the run fixes from those options.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ra {

struct RestoreSelection {
  int64_t firstFind = 1;
  int64_t lastFind = 1;  // equal to firstFind for a single find
  bool isRange = false;  // the tagged range of the selection browser
};

// The texts of the yes/no options: the very switches that go into the
// restore command, and Y or N for the confirmation of each command.
namespace option_text {
inline constexpr const char* kSubdirs = "/S";
inline constexpr const char* kNoSubdirs = "/-S";
inline constexpr const char* kConfirm = "Y";
inline constexpr const char* kNoConfirm = "N";
inline constexpr const char* kOverwrite = "/O";
inline constexpr const char* kNoOverwrite = "/-O";
}  // namespace option_text

// The fields of the restore options screen, in focus order.
enum class OptionField : int { kDrive = 1, kPath, kSubdirs, kConfirm, kOverwrite, kParameters, kContinue, kAbort };
// The field after `field`; after Abort comes the drive again.
constexpr OptionField NextField(OptionField field) {
  return field == OptionField::kAbort ? OptionField::kDrive : static_cast<OptionField>(static_cast<int>(field) + 1);
}

struct RestoreOptions {
  char restoreDrive = 'C';
  char startDrive = 'C';
  std::string restoreToPath;
  std::string subdirSwitch = option_text::kNoSubdirs;
  std::string confirmCommands = option_text::kConfirm;
  std::string overwriteSwitch = option_text::kNoOverwrite;
  std::string extraParameters;
  OptionField focusField = OptionField::kDrive;
};

// A text kept as the pieces it is made of, where they already lie: a restore
// command and its destination are as long as the catalogue path they name,
// so they are never joined into a copy on the way to the batch file.
class PiecedText {
 public:
  static constexpr std::size_t kMaxPieces = 12;
  PiecedText() = default;
  PiecedText(std::string_view whole) { Add(whole); }
  PiecedText(const std::string& whole) { Add(whole); }
  PiecedText(const char* whole) { Add(whole); }
  PiecedText(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) Add(piece);
  }
  void Add(std::string_view piece) { pieces_.at(count_++) = piece; }

  const std::string_view* begin() const { return pieces_.data(); }
  const std::string_view* end() const { return pieces_.data() + count_; }
  std::size_t size() const;
  // Bytes from..from+n of the text (fewer at its end); the whole text by default.
  std::string Slice(std::size_t from = 0, std::size_t n = std::string::npos) const;
  std::string Joined() const { return Slice(); }

 private:
  std::array<std::string_view, kMaxPieces> pieces_{};
  std::size_t count_ = 0;
};

// Fixed once when the run starts. restoreToPath is the options' own text, so
// the options must outlive the run.
struct RestoreRun {
  std::string restoreDrive;        // the drive letter and its colon
  std::string_view restoreToPath;  // the options' path
  bool overwriteOn = false;
  std::string switchText;  // overwrite switch followed directly by the extra parameters
  // restoreTo: the drive, a colon and the path.
  PiecedText RestoreTo() const { return {restoreDrive, restoreToPath}; }
};

}  // namespace ra
