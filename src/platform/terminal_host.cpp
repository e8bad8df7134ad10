/*
 * Shows the machine's screen on a real terminal and feeds what arrives there back as keys and
 * mouse states. Start turns facts about the terminal into a profile, arms the signal handling and
 * switches the modes on, queuing an undo for each; Release runs that queue backwards. In between,
 * the host calls look for a changed size, draw what differs from the last picture and read input,
 * which passes through the decoder into events_ and on to the machine. Signal handlers reach this
 * code through flags and a wake pipe, which CheckSize and ReadInput look at.
 */
#include "platform/terminal_host.h"

#include <langinfo.h>
#ifdef __linux__
#include <linux/kd.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/escape_sequences.h"
#include "platform/machine.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_terminfo.h"

namespace ra {

namespace {

using terminal_signals::WriteFully;

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Seconds on a clock that changes of the system time do not move. The decoder's deadlines are
// compared with it, so Feed and Expire must be given this time too.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string FinalPicture(const ScreenImage& image, const TermProfile& profile, const RenderStyle& style) {
  return std::string(FinalPictureStart(profile)) + RenderFinalPicture(image, style);
}

void SetMouse(Machine& m, PointerReading r) { m.SetPointerCell(r.buttons, r.row, r.col); }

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
  // The order is the one setlocale itself follows, and an empty variable counts as unset:
  // LC_ALL="" with LANG=de_DE.ISO-8859-1 gives ISO-8859-1.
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
  // No machine is at hand here, so the copy published by Present is used. The modes go off first,
  // so that the picture lands on the normal screen.
  Release();
  terminal_signals::WriteLastPicture();
}

// The undo keeps its own copy of `off`, because the list of modes it comes from is gone once Start
// returns. An empty `on` writes nothing, yet its way back is still queued.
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
  if (const int err = terminal_signals::SaveSettings()) {
    std::fprintf(stderr, "reel-archivist: cannot read the terminal's settings: %s\n", std::strerror(err));
    return false;
  }
  style_ = RenderStyle{profile_.depth, nullptr, profile_.monoAttributes};
  if (!profile_.utf8) {
    const ByteCharacters set = SingleByteCharacters(facts.codeset);
    localeGlyphs_ = LocaleGlyphs(set, profile_.lineDrawing);
    // Points into a member, so the glyphs last as long as the style that uses them.
    style_.glyphs = &*localeGlyphs_;
    decoder_.ReadHighBytesAs(Cp437OfHighBytes(set));
  }
  const std::vector<TerminalMode> modes = ModesFor(profile_);
  // Everything a handler may write has to be ready before Arm, since a signal can arrive from then
  // on.
  terminal_signals::Preparation preparation;
  for (const TerminalMode& mode : modes) preparation.takeBack += mode.on;
  preparation.emergencyReset = EmergencyResetFor(profile_);
  preparation.ownScreen = !profile_.altScreenOn.empty();
  terminal_signals::Arm(preparation);
  active_ = true;
  // Queued first and so run last: the terminal's settings return after every mode has been
  // switched off.
  undo_.push_back([] { terminal_signals::RestoreSettings(); });

  for (const TerminalMode& mode : modes) Switch(mode.on, mode.off);
  // A line-drawing set left switched on would garble what the shell writes next.
  if (!profile_.lineDrawing.off.empty()) undo_.push_back([off = profile_.lineDrawing.off] { WriteFully(off); });

  terminal_signals::RequestRedraw();  // take the size now
  CheckSize(m);
  return true;
}

void TerminalHost::Release() {
  // A stop halfway through would, once continued, switch all modes on again behind the undo steps
  // already run.
  const terminal_signals::StopsHeld held;
  while (!undo_.empty()) {
    undo_.back()();
    undo_.pop_back();
  }
  active_ = false;
  terminal_signals::Disarm();
}

void TerminalHost::Finish(Machine& m) {
  if (!active_) return;
  Release();
  // Drawn from the machine as it is now, so changes not yet presented are in it.
  WriteFully(FinalPicture(ScreenImage::Of(m.video()), profile_, style_));
}

void TerminalHost::LeaveTooSmall(int exitCode) {
  Release();
  // On the one screen there is the message stays; what the shell writes goes below it.
  if (!terminal_signals::OwnScreen()) WriteFully("\r\n");
  throw TerminalLeft{exitCode, "reel-archivist: the terminal is " + std::to_string(cols_) + "x" +
                                   std::to_string(rows_) + "; the program needs at least 80x25"};
}

void TerminalHost::Present(Machine& m) {
  if (!active_ || tooSmall_) return;
  const Video& video = m.video();
  // An unknown terminal content (shown_ empty) is drawn even if the generation has not moved.
  if (shown_ && video.Generation() == shownGeneration_) return;
  ScreenImage image = ScreenImage::Of(video);
  std::string bytes = RenderDiff(shown_ ? &*shown_ : nullptr, image, style_);
  shownGeneration_ = video.Generation();
  lastPresent_ = Now();
  if (bytes.empty()) return;
  WriteFully(bytes);
  shown_ = image;
  terminal_signals::PublishPicture(FinalPicture(image, profile_, style_));
}

void TerminalHost::Repaint(Machine& m) {
  WriteFully(esc::kBlankScreen);
  // Without this, Present would find the generation unchanged and leave the screen blank.
  shown_.reset();
  Present(m);
}

void TerminalHost::CheckSize(Machine& m) {
  if (!terminal_signals::TakeRedraw()) return;  // the size may have changed with any redraw
  winsize ws{};
  // A terminal that tells no size, or a zero one, is taken to be just large enough.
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
  // Wake in time for the decoder's deadline, or a lone ESC would be held back until the whole wait
  // is over.
  if (auto deadline = decoder_.Deadline()) seconds = std::min(seconds, std::max(0.0, *deadline - now));
  const int wake = terminal_signals::WakeFd();
  pollfd fds[2] = {{kIn, POLLIN, 0}, {wake, POLLIN, 0}};
  // Rounded up, so that 0.0004 s waits 1 ms rather than polling at once over and over; a negative
  // value would make poll wait without end.
  const int timeout = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
  int ready = poll(fds, wake >= 0 ? 2 : 1, timeout);
  if (ready > 0 && fds[0].revents != 0) {
    char buffer[4096];
    std::size_t got = 0;
    // At most 16 reads, 64 KiB, so that a flood of input cannot hold the program here.
    for (int reads = 0; reads < 16; ++reads) {
      ssize_t n = read(kIn, buffer, sizeof buffer);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Now(), events_);
      if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    if (got == 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      // The terminal has gone: nobody is left to use the program.
      terminal_signals::EmergencyRestore();
      _exit(128 + SIGHUP);
    }
  }
  if (ready > 0 && fds[1].revents) terminal_signals::DrainWake();
  decoder_.Expire(Now(), events_);
  Deliver(m);
}

void TerminalHost::Deliver(Machine& m) {
  std::vector<InputEvent> events;
  // Empties the queue before any event is handled, as LeaveTooSmall may throw out of the loop.
  events.swap(events_);
  for (const InputEvent& e : events) {
    if (e.isMouse) {
      mouse_.Apply(e.mouse);
      continue;
    }
    // The terminal's own keys; no screen gives these codes a meaning.
    if (e.key == Char(ascii::kCtrlL)) {
      terminal_signals::RequestRedraw();
      continue;
    }
    // Raw input turns the terminal's own signal keys off, so Ctrl+Z comes as a key and the stop is
    // raised here.
    if (e.key == Char(ascii::kCtrlZ)) {
      raise(SIGTSTP);
      continue;
    }
    // The size message offers a way out; every other key waits for the screen.
    if (tooSmall_ && (e.key == Char(ascii::kEscape) || e.key == Char(ascii::kCtrlC)))
      LeaveTooSmall(e.key.code == ascii::kCtrlC ? 128 + SIGINT : 1);
    m.PushTypedKey(e.key);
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
  // One mouse query excuses only one fetch from the idle wait.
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

// Input ends a single wait early, so the rest is waited for again: a key 0.2 s into a 1 s pause
// leaves 0.8 s.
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
    if (profile_.linuxConsole) bell = ConsoleBell(hertz, seconds);
    bell += '\a';
    WriteFully(bell);
  }
  Pause(m, seconds);
}

void TerminalHost::VideoChanged(Machine& m) {
  // A change skipped here is not lost: the generation still differs, so a later Present draws it.
  if (!active_ || Now() - lastPresent_ < options_.presentInterval) return;
  CheckSize(m);
  Present(m);
}

}  // namespace ra
