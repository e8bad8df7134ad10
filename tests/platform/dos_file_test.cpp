// A failed file operation stops with its error number and carries the file's
// name as the program gave it and what went wrong, for the line on standard error.
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

// Number 0 with empty texts means that nothing was thrown.
struct Failure {
  int number = 0;
  std::string file, reason;
};

// Runs the callable and turns a Stop into plain values to compare. Without a Stop it returns
// number 0, so an open that wrongly succeeds fails the comparison; an exception of another type
// passes through.
template <typename Open>
Failure FailureOf(Open open) {
  try {
    open();
  } catch (const Stop& stop) {
    return {stop.errorNumber, stop.file, stop.reason};
  }
  return {};
}

// What the system says becomes the same number whether an open or a write meets it.
TEST(DosFile, SystemErrorsHaveOneNumberAtOpenAndAtWrite) {
  // The columns differ for two errors only. ENOTDIR and ENAMETOOLONG say something about the name
  // at an open, but at a write they fall back to the general path and file access error.
  const struct {
    int err, open, write;
  } table[] = {
      {ENOSPC, kErrDiskFull, kErrDiskFull},
      {EDQUOT, kErrDiskFull, kErrDiskFull},
      {EACCES, kErrPermissionDenied, kErrPermissionDenied},
      {EPERM, kErrPermissionDenied, kErrPermissionDenied},
      {EROFS, kErrPermissionDenied, kErrPermissionDenied},
      {EIO, kErrDeviceIo, kErrDeviceIo},
      {EMFILE, kErrPathFileAccess, kErrPathFileAccess},
      {ENOTDIR, kErrPathNotFound, kErrPathFileAccess},
      {ENAMETOOLONG, kErrTextTooLong, kErrPathFileAccess},
  };
  for (const auto& row : table) {
    EXPECT_EQ(ErrorNumberForOpen(row.err, "restorqx.bat"), row.open) << std::strerror(row.err);
    EXPECT_EQ(ErrorNumberForWrite(row.err), row.write) << std::strerror(row.err);
  }
}

TEST(DosFile, AFailedOpenStopsWithTheNameAndTheReason) {
  TempDir dir;
  TestHost host{Script()};
  Machine m(host);
  // The names in the table are relative, so they must resolve inside the temporary directory.
  m.SetWorkingDirectory(dir.path());
  // With cat present, a missing file in it gives 53, whereas tape is never made and gives 76.
  dir.Write("cat/murelok.dat", "x");
  std::filesystem::create_directories(dir.path() / "adir");
  // A plain blocking open of a FIFO waits for its other end. Both FIFO rows have none, so the open
  // must fail at once or the test would hang.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  // The length is needed because a bare literal would end at the NUL and leave just cat/. The
  // count is 4 characters, the NUL and 4 more.
  const std::string nul("cat/\0.dat", 9);
  struct {
    const char* what;
    std::string name;
    bool write;
    int number;
    std::string reason;
  } table[] = {
      {"no such file", "cat/murelok.key", false, 53, "no such file"},
      {"no such directory", "tape/murelok.dat", false, 76, "no such directory: tape"},
      {"a file where a directory should be", "cat/murelok.dat/x", false, 76, "a part of the path is not a directory"},
      {"a directory to read", "adir", false, 75, "not a regular file but a directory"},
      {"a FIFO to read", "fifo", false, 75, "not a regular file but a FIFO"},
      {"a FIFO nobody reads, to write", "fifo", true, 75, "a FIFO nobody reads, or a device that is not there"},
      {"a directory to write", "adir", true, 75, "a directory"},
      {"a name with a NUL", nul, false, 64, "the name holds a NUL byte"},
      {"a name with a NUL, to write", nul, true, 64, "the name holds a NUL byte"},
  };
  for (const auto& row : table) {
    // Constructing the object is what opens the file, so nothing needs to be read or written to
    // meet the error.
    const Failure f = FailureOf([&] {
      if (row.write) {
        OutputFile out(m, row.name, OutputFile::Mode::kCreate);
      } else {
        InputFile in(m, row.name);
      }
    });
    EXPECT_EQ(f.number, row.number) << row.what;
    // Comparing strings rather than C strings also covers the characters behind the NUL.
    EXPECT_EQ(f.file, row.name) << row.what;
    EXPECT_EQ(f.reason, row.reason) << row.what;
  }
}

}  // namespace
}  // namespace ra::testing
