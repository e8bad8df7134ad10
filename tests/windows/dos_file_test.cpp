// DOS files on Windows: bytes as they are (the C runtime's text mode would
// turn CR LF into LF and stop at Ctrl-Z), and the same error numbers as on
// POSIX for the same failures.
#include "platform/dos_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

std::string ReadAll(Machine& m, const std::string& name) {
  InputFile file(m, name);
  std::string bytes;
  uint8_t buffer[4];
  for (std::size_t n; (n = file.ReadSome(buffer, sizeof buffer)) > 0;) bytes.append(reinterpret_cast<char*>(buffer), n);
  return bytes;
}

TEST(WindowsDosFile, BytesGoInAndComeOutAsTheyAre) {
  TempDir dir;
  TestHost host;
  Machine m(host);
  m.SetWorkingDirectory(dir.path());
  const std::string bytes = std::string(
                                "a\r\nb\nc\x1a"
                                "d\r",
                                9) +
                            std::string(1, '\0') + "\xff";
  OutputFile out(m, "bytes.txt", OutputFile::Mode::kCreate);
  out.Write(bytes);
  out.Close();
  EXPECT_EQ(dir.Read("bytes.txt"), bytes);
  EXPECT_EQ(ReadAll(m, "bytes.txt"), bytes);
  OutputFile more(m, "bytes.txt", OutputFile::Mode::kAppend);
  more.WriteLine("pause");
  more.Close();
  EXPECT_EQ(ReadAll(m, "bytes.txt"), bytes + "pause\r\n");
}

TEST(WindowsDosFile, FailuresHaveTheirErrorNumbers) {
  TempDir dir;
  TestHost host;
  Machine m(host);
  m.SetWorkingDirectory(dir.path());
  dir.Write("sub/file.txt", "x");
  std::string reason;  // the last stop's, for the line on standard error
  auto errorOf = [&](auto open) {
    try {
      open();
    } catch (const Stop& stop) {
      reason = stop.reason;
      return stop.errorNumber;
    }
    return 0;
  };
  const auto reading = [&](const char* name) { return errorOf([&] { InputFile f(m, name); }); };
  const auto writing = [&](const char* name) {
    return errorOf([&] { OutputFile f(m, name, OutputFile::Mode::kCreate); });
  };
  EXPECT_EQ(reading("missing.dat"), kErrFileNotFound);
  EXPECT_EQ(reading("nowhere\\murelok.dat"), kErrPathNotFound);
  EXPECT_EQ(reading("sub"), kErrPathFileAccess);            // a directory is no file to read
  EXPECT_EQ(reason, "not a regular file but a directory");  // as the POSIX build says it
  EXPECT_EQ(writing("sub"), kErrPathFileAccess);            // nor to write
  EXPECT_EQ(reason, "not a regular file but a directory");
  EXPECT_EQ(writing("nowhere\\restorqx.bat"), kErrPathNotFound);
}

}  // namespace
}  // namespace ra::testing
