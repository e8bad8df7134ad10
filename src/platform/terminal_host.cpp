#include "platform/terminal_host.h"

#include <fcntl.h>
#include <langinfo.h>
#ifdef __linux__
#include <linux/kd.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#include "platform/machine.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_terminfo.h"

namespace ra {

namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// A flood of typed-ahead input cannot grow the key buffer without bound.
constexpr std::size_t kKeyBufferLimit = 4096;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- State the signal handlers reach: plain data only ----

// The last presented picture as it is to stand on the normal screen, kept
// ready so a handler only has to write it. Two buffers: the one published is
// never touched while the next one is prepared.
struct Picture {
  static constexpr std::size_t kCapacity = 128 * 1024;
  char bytes[kCapacity];
  std::size_t size;
};
Picture g_pictures[2];
std::atomic<Picture*> g_picture{nullptr};

// Bytes prepared for a handler to write.
struct Prepared {
  static constexpr std::size_t kCapacity = 1024;
  char bytes[kCapacity];
  std::size_t size = 0;
  void Set(std::string_view s) {
    size = std::min(s.size(), kCapacity);
    std::memcpy(bytes, s.data(), size);
  }
};

std::atomic<bool> g_active{false};  // the terminal is ours and must be given back
Prepared g_emergencyReset;          // every mode's way back; set before g_active
Prepared g_takeBack;                // every mode switched on again, after a stop
bool g_ownScreen = true;            // the terminal has a screen of its own for the run
termios g_savedTermios;             // the terminal as it was given to the program
termios g_rawTermios;               // as the program has it
int g_wakePipe[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_repaint = 0;         // draw everything afresh (Ctrl+L, back from a stop)
volatile sig_atomic_t g_continueSeen = 0;    // the stop handler took the terminal back already
std::terminate_handler g_previousTerminate = nullptr;

// Every signal whose default would end the process, bar the crashes: the
// terminal is given back and the exit code is 128 + the signal. The
// real-time signals, which end it too, are caught beside these.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS,  SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Ignored, so that the write fails with its error number instead: a full
// file-size limit (61, as a full disk) or a closed pipe.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
struct SavedAction {
  int signal;
  struct sigaction action;
};
SavedAction g_savedActions[std::size(kEndingSignals) + std::size(kCrashSignals) + std::size(kIgnoredSignals) + 3 +
                           64];
int g_savedCount = 0;
alignas(16) char g_signalStack[64 * 1024];

// write(2) until done; async-signal-safe.
void WriteFully(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(kOut, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{kOut, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return;  // the terminal is gone
    }
  }
}

void WriteFully(std::string_view s) { WriteFully(s.data(), s.size()); }

// Raw input: every key reaches the program, Ctrl+C, Ctrl+S and Ctrl+Z included.
termios MakeRaw(const termios& given) {
  termios raw = given;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void Wake() {
  if (g_wakePipe[1] >= 0) {
    [[maybe_unused]] ssize_t n = write(g_wakePipe[1], "w", 1);
  }
}

// Gives the terminal back from any state, once; async-signal-safe.
void EmergencyRestore() {
  if (!g_active.exchange(false)) return;
  WriteFully(g_emergencyReset.bytes, g_emergencyReset.size);
  tcsetattr(kIn, TCSANOW, &g_savedTermios);
  tcflush(kIn, TCIFLUSH);
  if (const Picture* p = g_picture.load()) WriteFully(p->bytes, p->size);
}

// After a stop: the terminal as the shell left it is the one to give back
// later; the program's modes go on again and everything is drawn afresh.
void TakeBack(bool readSettings) {
  termios now;
  if (readSettings && tcgetattr(kIn, &now) == 0) {
    g_savedTermios = now;
    g_rawTermios = MakeRaw(now);
  }
  tcsetattr(kIn, TCSADRAIN, &g_rawTermios);
  WriteFully(g_takeBack.bytes, g_takeBack.size);
  g_active.store(true);
  g_repaint = 1;
  Wake();
}

// SIGTSTP (and Ctrl+Z, which raises it): the terminal is given back and the
// program stops as it would uncaught; once continued it takes the terminal
// again. Where nobody could continue it (an orphaned process group) the
// system does not stop it, and it takes the terminal back at once.
void OnSuspend(int) {
  const int saved = errno;
  const bool ours = g_active.exchange(false);
  if (ours) {
    WriteFully(g_emergencyReset.bytes, g_emergencyReset.size);
    // On the one screen there is, the picture stays and the prompt comes below it.
    if (!g_ownScreen)
      if (const Picture* p = g_picture.load()) WriteFully(p->bytes, p->size);
    tcsetattr(kIn, TCSADRAIN, &g_savedTermios);
  }
  struct sigaction uncaught {}, mine {};
  uncaught.sa_handler = SIG_DFL;
  sigemptyset(&uncaught.sa_mask);
  sigaction(SIGTSTP, &uncaught, &mine);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  if (ours) {
    // SIGCONT waits, blocked, until this handler returns: it has nothing left to do.
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGCONT)) g_continueSeen = 1;
    TakeBack(true);
  }
  errno = saved;
}

// Continued after a stop the program did not see coming (SIGSTOP): the
// shell may have used the terminal meanwhile.
void OnContinue(int) {
  const int saved = errno;
  if (g_continueSeen) {
    g_continueSeen = 0;
  } else if (g_active.load()) {
    TakeBack(false);
  }
  errno = saved;
}

bool IsEndingSignal(int sig) {
  for (int s : kEndingSignals)
    if (s == sig) return true;
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
}

void OnFatalSignal(int sig) {
  EmergencyRestore();
  if (IsEndingSignal(sig)) _exit(128 + sig);
  // A crash: die of it as if nothing had caught it (the signal stays blocked
  // until this handler returns).
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnResize(int) {
  const int saved = errno;
  g_resized = 1;
  Wake();
  errno = saved;
}

void OnTerminate() {
  EmergencyRestore();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

void OnExit() { EmergencyRestore(); }

void Catch(int sig, void (*handler)(int), int flags, int alsoBlocked = 0) {
  if (g_savedCount == static_cast<int>(std::size(g_savedActions))) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  if (alsoBlocked) sigaddset(&action.sa_mask, alsoBlocked);
  action.sa_flags = flags;
  SavedAction& saved = g_savedActions[g_savedCount++];
  saved.signal = sig;
  sigaction(sig, &action, &saved.action);
}

void InstallHandlers() {
  stack_t stack{};
  stack.ss_sp = g_signalStack;
  stack.ss_size = sizeof g_signalStack;
  sigaltstack(&stack, nullptr);
  g_savedCount = 0;
  for (int sig : kEndingSignals) Catch(sig, OnFatalSignal, SA_ONSTACK);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Catch(sig, OnFatalSignal, SA_ONSTACK);
  for (int sig : kCrashSignals) Catch(sig, OnFatalSignal, SA_ONSTACK);
  for (int sig : kIgnoredSignals) Catch(sig, SIG_IGN, 0);
  Catch(SIGWINCH, OnResize, SA_RESTART);
  // A shell without job control has the program ignore SIGTSTP: nothing could continue it.
  struct sigaction inherited {};
  if (sigaction(SIGTSTP, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN) {
    Catch(SIGTSTP, OnSuspend, SA_RESTART, SIGCONT);
    Catch(SIGCONT, OnContinue, SA_RESTART);
  }
  static bool once = false;
  if (!once) {
    once = true;
    std::atexit(OnExit);
  }
  g_previousTerminate = std::set_terminate(OnTerminate);
}

void RemoveHandlers() {
  for (int i = g_savedCount - 1; i >= 0; --i) sigaction(g_savedActions[i].signal, &g_savedActions[i].action, nullptr);
  g_savedCount = 0;
  std::set_terminate(g_previousTerminate);
}

std::string FinalPicture(const ScreenImage& image, const TermProfile& profile, const RenderStyle& style) {
  return std::string(FinalPictureStart(profile)) + RenderFinalPicture(image, style);
}

void Publish(const ScreenImage& image, const TermProfile& profile, const RenderStyle& style) {
  std::string bytes = FinalPicture(image, profile, style);
  Picture* next = g_picture.load() == &g_pictures[0] ? &g_pictures[1] : &g_pictures[0];
  next->size = std::min(bytes.size(), Picture::kCapacity);
  std::memcpy(next->bytes, bytes.data(), next->size);
  g_picture.store(next);
}

// The driver's virtual screen has 8 points a cell.
void SetMouse(Machine& m, PointerReading r) { m.SetMouseState(r.buttons, (r.col - 1) * 8, (r.row - 1) * 8); }


bool IsLinuxVirtualConsole(int fd) {
#ifdef __linux__
  int mode = 0;
  return ioctl(fd, KDGETMODE, &mode) == 0;  // only the console's own terminals know it
#else
  (void)fd;
  return false;
#endif
}

// The locale's character set. A locale that is named but not installed
// cannot be set; its name still says which set the terminal speaks.
std::string LocaleCodeset() {
  if (std::setlocale(LC_CTYPE, "")) return nl_langinfo(CODESET);
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return CodesetOfLocaleName(value);
  return CodesetOfLocaleName("C");
}

TermFacts GatherFacts() {
  TermFacts f;
  const char* term = std::getenv("TERM");
  const char* colorTerm = std::getenv("COLORTERM");
  const char* noColor = std::getenv("NO_COLOR");
  f.term = term ? term : "";
  f.colorTerm = colorTerm ? colorTerm : "";
  f.noColor = noColor && *noColor;
  f.codeset = LocaleCodeset();
  f.linuxVt = IsLinuxVirtualConsole(kOut);
  f.terminfo = ReadTerminfo(f.term);
  return f;
}

}  // namespace

TerminalHost::TerminalHost() : TerminalHost(TerminalOptions{}) {}

TerminalHost::TerminalHost(TerminalOptions options) : options_(options), decoder_(options.escapeTimeout) {}

TerminalHost::~TerminalHost() {
  // Left without Finish: give the terminal back with the last picture shown.
  if (!active_) return;
  Release();
  if (const Picture* p = g_picture.load()) WriteFully(p->bytes, p->size);
}

void TerminalHost::Switch(std::string_view on, std::string_view off) {
  WriteFully(on);
  undo_.push_back([off = std::string(off)] { WriteFully(off); });
}

bool TerminalHost::Start(Machine& m) {
  if (!isatty(kIn) || !isatty(kOut)) {
    std::fprintf(stderr,
                 "reel-archivist: this is a full-screen program; run it in a terminal "
                 "(standard input and output must both be a terminal)\n");
    return false;
  }
  const TermFacts facts = GatherFacts();
  profile_ = ProfileFor(facts);
  if (!profile_.refusal.empty()) {
    std::fprintf(stderr, "reel-archivist: %s\n", profile_.refusal.c_str());
    return false;
  }
  if (tcgetattr(kIn, &g_savedTermios) != 0) {
    std::fprintf(stderr, "reel-archivist: cannot read the terminal's settings: %s\n", std::strerror(errno));
    return false;
  }
  style_ = RenderStyle{profile_.depth, nullptr, profile_.monoAttributes};
  if (!profile_.utf8) {
    const ByteCharacters set = SingleByteCharacters(facts.codeset);
    localeGlyphs_ = LocaleGlyphs(set, profile_.lineDrawing);
    style_.glyphs = &*localeGlyphs_;
    decoder_.ReadHighBytesAs(Cp437OfHighBytes(set));
  }
  const std::vector<TerminalMode> modes = ModesFor(profile_);
  std::string takeBack;
  for (const TerminalMode& mode : modes) takeBack += mode.on;
  g_emergencyReset.Set(EmergencyResetFor(profile_));
  g_takeBack.Set(takeBack);
  g_ownScreen = !profile_.altScreenOn.empty();

  if (pipe(g_wakePipe) == 0) {
    for (int fd : g_wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_picture.store(nullptr);
  g_repaint = 0;
  g_continueSeen = 0;
  InstallHandlers();

  g_rawTermios = MakeRaw(g_savedTermios);
  tcsetattr(kIn, TCSADRAIN, &g_rawTermios);
  active_ = true;
  g_active.store(true);
  undo_.push_back([] { tcsetattr(kIn, TCSADRAIN, &g_savedTermios); });

  for (const TerminalMode& mode : modes) Switch(mode.on, mode.off);
  // A line-drawing set left switched on would garble what the shell writes next.
  if (!profile_.lineDrawing.off.empty()) undo_.push_back([off = profile_.lineDrawing.off] { WriteFully(off); });

  g_resized = 1;  // take the size now
  CheckSize(m);
  return true;
}

void TerminalHost::Release() {
  while (!undo_.empty()) {
    undo_.back()();
    undo_.pop_back();
  }
  active_ = false;
  g_active.store(false);
  tcflush(kIn, TCIFLUSH);  // nothing typed meanwhile is echoed to the shell
  RemoveHandlers();
  for (int& fd : g_wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void TerminalHost::Finish(Machine& m) {
  if (!active_) return;
  Release();
  WriteFully(FinalPicture(ScreenImage::Of(m.video()), profile_, style_));
}

void TerminalHost::LeaveTooSmall(int exitCode) {
  Release();
  // On the one screen there is the message stays; what the shell writes goes below it.
  if (!g_ownScreen) WriteFully("\r\n");
  throw TerminalLeft{exitCode, "reel-archivist: the terminal is " + std::to_string(cols_) + "x" +
                                   std::to_string(rows_) + "; the program needs at least 80x25"};
}

void TerminalHost::Present(Machine& m) {
  if (!active_ || tooSmall_) return;
  const Video& video = m.video();
  if (shown_ && video.Generation() == shownGeneration_) return;
  ScreenImage image = ScreenImage::Of(video);
  std::string bytes = RenderDiff(shown_ ? &*shown_ : nullptr, image, style_);
  shownGeneration_ = video.Generation();
  lastPresent_ = Now();
  if (bytes.empty()) return;
  WriteFully(bytes);
  shown_ = image;
  Publish(image, profile_, style_);
}

void TerminalHost::Repaint(Machine& m) {
  WriteFully("\x1b[0m\x1b[H\x1b[2J");
  shown_.reset();
  Present(m);
}

void TerminalHost::CheckSize(Machine& m) {
  if (g_repaint) {
    g_repaint = 0;
    g_resized = 1;  // the size may have changed meanwhile too
  }
  if (!g_resized) return;
  g_resized = 0;
  winsize ws{};
  int cols = kCols, rows = kRows;
  if (ioctl(kOut, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
  }
  cols_ = cols;
  rows_ = rows;
  tooSmall_ = cols < kCols || rows < kRows;
  if (tooSmall_) {
    WriteFully(SizeMessage(cols, rows));
    shown_.reset();
  } else {
    Repaint(m);
  }
}

void TerminalHost::HoldWhileTooSmall(Machine& m) {
  while (tooSmall_ && active_) {
    ReadInput(m, 1.0);  // a resize wakes it at once
    CheckSize(m);
  }
}

void TerminalHost::ReadInput(Machine& m, double seconds) {
  if (!active_) return;
  double now = Now();
  if (auto deadline = decoder_.Deadline()) seconds = std::min(seconds, std::max(0.0, *deadline - now));
  pollfd fds[2] = {{kIn, POLLIN, 0}, {g_wakePipe[0], POLLIN, 0}};
  const int timeout = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
  int ready = poll(fds, g_wakePipe[0] >= 0 ? 2 : 1, timeout);
  if (ready > 0 && fds[0].revents != 0) {
    char buffer[4096];
    std::size_t got = 0;
    for (int reads = 0; reads < 16; ++reads) {
      ssize_t n = read(kIn, buffer, sizeof buffer);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Now(), events_);
      if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    if (got == 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      // The terminal has gone: nobody is left to use the program.
      EmergencyRestore();
      _exit(128 + SIGHUP);
    }
  }
  if (ready > 0 && fds[1].revents) {
    char drain[64];
    while (read(g_wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  decoder_.Expire(Now(), events_);
  Deliver(m);
}

void TerminalHost::Deliver(Machine& m) {
  std::vector<InputEvent> events;
  events.swap(events_);
  for (const InputEvent& e : events) {
    if (e.isMouse) {
      mouse_.Apply(e.mouse);
      continue;
    }
    // The terminal's own keys; no screen gives these codes a meaning.
    if (e.key == Char(ascii::kCtrlL)) {
      g_repaint = 1;
      continue;
    }
    if (e.key == Char(ascii::kCtrlZ)) {
      raise(SIGTSTP);
      continue;
    }
    // The size message offers a way out; every other key waits for the screen.
    if (tooSmall_ && (e.key == Char(ascii::kEscape) || e.key == Char(ascii::kCtrlC)))
      LeaveTooSmall(e.key.code == ascii::kCtrlC ? 128 + SIGINT : 1);
    if (m.KeysBuffered() < kKeyBufferLimit) m.PushKey(e.key);
  }
  SetMouse(m, mouse_.Peek());
}

void TerminalHost::FetchInput(Machine& m) {
  CheckSize(m);
  HoldWhileTooSmall(m);
  Present(m);
  // A screen loop that also asks the mouse is paced by the mouse poll's own
  // pause. Any other loop (no mouse, or a wait for a key alone) is paced here:
  // wait a little for input so it idles instead of spinning.
  const bool pacedByMouse = mouseInUse_ && mouseQueriedSinceFetch_;
  mouseQueriedSinceFetch_ = false;
  ReadInput(m, pacedByMouse ? 0.0 : options_.idleWait);
}

void TerminalHost::BeforeMouseQuery(Machine& m) {
  mouseQueriedSinceFetch_ = true;
  ReadInput(m, 0.0);
  SetMouse(m, mouse_.Poll());
}

int TerminalHost::MouseReset() {
  mouseInUse_ = active_ && profile_.mouse;
  return mouseInUse_ ? 2 : 0;
}

void TerminalHost::Pause(Machine& m, double seconds) {
  CheckSize(m);
  Present(m);
  const double end = Now() + seconds;
  for (double now = Now(); now < end; now = Now()) {
    ReadInput(m, end - now);
    CheckSize(m);
  }
}

void TerminalHost::Tone(Machine& m, double hertz, double seconds) {
  if (active_) {
    std::string bell;
    if (profile_.linuxConsole) {
      bell = ConsoleBell(hertz, seconds);
      if (!bellPitchSet_) {
        bellPitchSet_ = true;
        undo_.push_back([] { WriteFully("\x1b[10]\x1b[11]"); });  // the console's own pitch and length
      }
    }
    bell += '\a';
    WriteFully(bell);
  }
  Pause(m, seconds);
}

void TerminalHost::VideoChanged(Machine& m) {
  if (!active_ || Now() - lastPresent_ < options_.presentInterval) return;
  CheckSize(m);
  Present(m);
}

}  // namespace ra
