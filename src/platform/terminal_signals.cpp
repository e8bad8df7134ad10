#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>

namespace ra::terminal_signals {

namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Plain data only.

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
volatile sig_atomic_t g_repaint = 0;       // draw everything afresh (Ctrl+L, back from a stop)
volatile sig_atomic_t g_continueSeen = 0;  // the stop handler took the terminal back already
std::terminate_handler g_previousTerminate = nullptr;
// The real-time signals' range, read once: SIGRTMIN and SIGRTMAX are calls
// into the C library, which a handler may not make.
int g_realTimeFirst = 0, g_realTimeLast = -1;

// Every signal whose default would end the process, bar the crashes: the
// terminal is given back and the exit code is 128 + the signal. The
// real-time signals, which end it too, are caught beside these.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGXCPU,   SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS,  SIGIO,   SIGPWR,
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
SavedAction g_savedActions[std::size(kEndingSignals) + std::size(kCrashSignals) + std::size(kIgnoredSignals) + 3 + 64];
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
      constexpr int kWaitMs = 100;  // a full terminal: wait till it takes more
      poll(&p, 1, kWaitMs);
    } else {
      return;  // the terminal is gone
    }
  }
}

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

}  // namespace

// Async-signal-safe.
void EmergencyRestore() {
  if (!g_active.exchange(false)) return;
  WriteFully(g_emergencyReset.bytes, g_emergencyReset.size);
  tcsetattr(kIn, TCSANOW, &g_savedTermios);
  tcflush(kIn, TCIFLUSH);
  if (const Picture* p = g_picture.load()) WriteFully(p->bytes, p->size);
}

namespace {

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
  struct sigaction uncaught {
  }, mine{};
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
  return sig >= g_realTimeFirst && sig <= g_realTimeLast;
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
  g_realTimeFirst = SIGRTMIN;
  g_realTimeLast = SIGRTMAX;
  for (int sig = g_realTimeFirst; sig <= g_realTimeLast; ++sig) Catch(sig, OnFatalSignal, SA_ONSTACK);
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

}  // namespace

void WriteFully(std::string_view bytes) { WriteFully(bytes.data(), bytes.size()); }

int SaveSettings() { return tcgetattr(kIn, &g_savedTermios) == 0 ? 0 : errno; }

void Arm(const Preparation& preparation) {
  g_emergencyReset.Set(preparation.emergencyReset);
  g_takeBack.Set(preparation.takeBack);
  g_ownScreen = preparation.ownScreen;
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
  g_active.store(true);
}

void RestoreSettings() { tcsetattr(kIn, TCSADRAIN, &g_savedTermios); }

void Disarm() {
  g_active.store(false);
  tcflush(kIn, TCIFLUSH);  // nothing typed meanwhile is echoed to the shell
  RemoveHandlers();
  for (int& fd : g_wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

StopsHeld::StopsHeld() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTSTP);
  sigaddset(&stops, SIGCONT);
  sigprocmask(SIG_BLOCK, &stops, &before_);
}

StopsHeld::~StopsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void PublishPicture(std::string_view picture) {
  Picture* next = g_picture.load() == &g_pictures[0] ? &g_pictures[1] : &g_pictures[0];
  next->size = std::min(picture.size(), Picture::kCapacity);
  std::memcpy(next->bytes, picture.data(), next->size);
  g_picture.store(next);
}

void WriteLastPicture() {
  if (const Picture* p = g_picture.load()) WriteFully(p->bytes, p->size);
}

bool OwnScreen() { return g_ownScreen; }

bool TakeRedraw() {
  const bool redraw = g_repaint || g_resized;
  g_repaint = 0;
  g_resized = 0;
  return redraw;
}

void RequestRedraw() { g_repaint = 1; }

int WakeFd() { return g_wakePipe[0]; }

void DrainWake() {
  char drain[64];
  while (read(g_wakePipe[0], drain, sizeof drain) > 0) {
  }
}

}  // namespace ra::terminal_signals
