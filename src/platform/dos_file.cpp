#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/windows_posix_files.h"

namespace ra {

int ErrorNumberForOpen(int err, const std::string& path) {
#ifdef _WIN32
  // Windows refuses a directory as a file with "access denied": no file, as on POSIX.
  if (std::error_code ec; err == EACCES && std::filesystem::is_directory(path, ec)) return kErrPathFileAccess;
#endif
  switch (err) {
    case ENOENT: {
      std::error_code ec;
      auto parent = std::filesystem::path(path).parent_path();
      if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return kErrPathNotFound;
      return kErrFileNotFound;
    }
    case ENOTDIR: return kErrPathNotFound;
    case ENAMETOOLONG: return kErrTextTooLong;
    default: return ErrorNumberForWrite(err);  // a full disk or quota, no permission, a device error
  }
}

int ErrorNumberForWrite(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return kErrPermissionDenied;
    case EIO: return kErrDeviceIo;
    default: return kErrPathFileAccess;
  }
}

namespace {

// What the system said, in the words of the line on standard error.
std::string SystemReason(int err) {
  switch (err) {
    case ENOENT: return "no such file";
    case ENOTDIR: return "a part of the path is not a directory";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case ENOSPC: return "no space left on the disk";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file-size limit is reached";
    case ENAMETOOLONG: return "the name is too long";
    case EIO: return "input/output error";
    case EISDIR: return "a directory";
    case ENXIO: return "a FIFO nobody reads, or a device that is not there";
    default: {
      std::string text = std::strerror(err);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

[[noreturn]] void FileStop(int number, const std::string& name, std::string reason) {
  Stop stop(number);
  stop.file = name;
  stop.reason = std::move(reason);
  throw stop;
}

[[noreturn]] void OpenStop(int err, const std::string& name, const std::string& path) {
  const int number = ErrorNumberForOpen(err, path);
  if (number == kErrPathNotFound && err == ENOENT)
    FileStop(number, name, "no such directory: " + std::filesystem::path(name).parent_path().string());
  // Windows's "access denied" for a directory, in the words a POSIX build gives it.
  if (number == kErrPathFileAccess && err == EACCES) FileStop(number, name, "not a regular file but a directory");
  FileStop(number, name, SystemReason(err));
}

// The path a name opens; a name the system cannot take stops with the name on it.
std::string PathOf(Machine& m, const std::string& name) {
  try {
    return m.ResolvePath(name).string();
  } catch (Stop& stop) {
    stop.file = name;
    stop.reason = "the name holds a NUL byte";
    throw;
  }
}

}  // namespace

InputFile::InputFile(Machine& m, const std::string& name) : name_(name) {
  std::string path = PathOf(m, name);
  // Non-blocking, so that a FIFO cannot hold the open up for ever.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_BINARY);
  if (fd_ < 0) OpenStop(errno, name, path);
  // A directory, FIFO or device opens on POSIX but cannot be read as a file.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const std::string kind = KindOf(st.st_mode);
    ::close(fd_);
    fd_ = -1;
    FileStop(kErrPathFileAccess, name, "not a regular file but " + kind);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::ReadSome(uint8_t* dst, std::size_t n) {
  if (fd_ < 0) return 0;
  for (;;) {
    ssize_t got = ::read(fd_, dst, n);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    FileStop(kErrDeviceIo, name_, "reading failed: " + SystemReason(errno));
  }
}

void InputFile::Seek(uint64_t offset) {
  if (fd_ < 0) return;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
    FileStop(kErrDeviceIo, name_, "reading failed: " + SystemReason(errno));
}

void InputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

OutputFile::OutputFile(Machine& m, const std::string& name, Mode mode) : name_(name) {
  std::string path = PathOf(m, name);
  // Non-blocking, so that a FIFO nobody reads refuses (ENXIO) instead of
  // holding the open up for ever; writes block again as to any file or device.
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_BINARY | (mode == Mode::kCreate ? O_TRUNC : O_APPEND);
  constexpr mode_t kReadWriteForOwner = 0644;  // read for the rest, as the umask allows
  fd_ = ::open(path.c_str(), flags, kReadWriteForOwner);
  if (fd_ < 0) OpenStop(errno, name, path);
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

OutputFile::~OutputFile() {
  // An unclosed file is only left behind on a failure path; keep what can be kept.
  if (fd_ >= 0) {
    if (!buffer_.empty()) {
      [[maybe_unused]] ssize_t ignored = ::write(fd_, buffer_.data(), buffer_.size());
    }
    ::close(fd_);
  }
}

void OutputFile::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= 1 << 16) Flush();
}

void OutputFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      buffer_.clear();
      FileStop(ErrorNumberForWrite(err), name_, SystemReason(err));
    }
    done += static_cast<std::size_t>(put);
  }
  buffer_.clear();
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) == 0) return;
  const int err = errno;  // read once: the reason's text may set errno again
  if (err != EINTR) FileStop(ErrorNumberForWrite(err), name_, SystemReason(err));
}

}  // namespace ra
