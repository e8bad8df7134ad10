#pragma once
// A failure that ends the program with the stop report ("Error 53 at pgm-ctr: ...").
#include <stdexcept>
#include <string>

namespace ra {

// Error numbers of the stop report. The first five are the classic ones; the
// rest follow the same family of run-time error numbers (see README).
enum ErrorNumber : int {
  kErrInvalidArgument = 5,
  kErrOutOfMemory = 7,
  kErrSubscriptOutOfRange = 9,
  kErrTextTooLong = 15,
  kErrFileNotFound = 53,
  kErrDeviceIo = 57,
  kErrDiskFull = 61,
  kErrReadPastEnd = 62,
  kErrBadFileName = 64,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

struct Stop : std::runtime_error {
  Stop(int number, std::string where = {})
      : std::runtime_error("Error " + std::to_string(number)), errorNumber(number), place(std::move(where)) {}
  int errorNumber;
  std::string place;  // empty when the failing place is not known
  // For the line on standard error once the terminal is given back: the file
  // as the program named it, and what the system said of it in plain words.
  // Both empty when no file operation failed or the failing one is not known.
  std::string file;
  std::string reason;
};

}  // namespace ra
