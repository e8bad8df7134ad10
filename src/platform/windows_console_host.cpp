#include "platform/windows_console_host.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

#include "platform/machine.h"
#include "platform/windows_input.h"
#include "platform/windows_screen.h"

namespace ra {

namespace {

// Raw input for the run: every key reaches the program (Ctrl+C too, as to a
// DOS program; Ctrl+Break stays a signal), with the mouse, and no quick edit
// to take a click for the start of a selection.
constexpr DWORD kRunInputMode = ENABLE_EXTENDED_FLAGS | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- The console as found, and what the handlers need to give it back ----

struct SavedConsole {
  HANDLE in = INVALID_HANDLE_VALUE;
  HANDLE user = INVALID_HANDLE_VALUE;  // the user's screen buffer, active when the program started
  HANDLE own = INVALID_HANDLE_VALUE;   // the program's own for the run
  DWORD inputMode = 0;
  bool colourTableKnown = false;
  COLORREF colourTable[16] = {};
};
SavedConsole g_console;

std::atomic<bool> g_active{false};  // the console is the program's and must be given back
// Ctrl+Break and closing the window call the handler on a thread of its own:
// whoever comes second waits until the console is back, then finds nothing to do.
std::recursive_mutex g_restoreLock;

// The picture to leave behind, kept ready for a handler. Two of them: the one
// published is never touched while the next one is prepared.
ScreenImage g_pictures[2];
std::atomic<const ScreenImage*> g_picture{nullptr};

LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

void Publish(const ScreenImage& image) {
  ScreenImage* next = g_picture.load() == &g_pictures[0] ? &g_pictures[1] : &g_pictures[0];
  *next = image;
  g_picture.store(next);
}

// Sets a buffer's 16 colours, leaving its window as it was. False when the
// console cannot tell or set them.
bool SetColourTable(HANDLE buffer, const COLORREF (&table)[16]) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(buffer, &info)) return false;
  if (std::equal(table, table + 16, info.ColorTable)) return true;
  std::copy(table, table + 16, info.ColorTable);
  // Windows takes the window given here one cell smaller than it reports it;
  // a console that does not is given it as reported. Either way the window is
  // then set again as it was.
  const SMALL_RECT window = info.srWindow;
  ++info.srWindow.Right;
  ++info.srWindow.Bottom;
  bool set = SetConsoleScreenBufferInfoEx(buffer, &info);
  if (!set) {
    info.srWindow = window;
    set = SetConsoleScreenBufferInfoEx(buffer, &info);
  }
  SetConsoleWindowInfo(buffer, TRUE, &window);
  return set;
}

void WriteText(HANDLE buffer, const std::u16string& text) {
  DWORD written = 0;
  WriteConsoleW(buffer, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int CursorColumn(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  return GetConsoleScreenBufferInfo(buffer, &info) ? info.dwCursorPosition.X : 0;
}

// The last picture written into the user's buffer at its cursor, as the
// terminal host leaves it above the prompt; the buffer scrolls as text does.
void WriteFinalPicture(HANDLE buffer, const ScreenImage& image) {
  const auto rows = FinalPictureRows(image);
  if (rows.empty()) return;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return;
  if (info.dwCursorPosition.X != 0) WriteText(buffer, u"\r\n");
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size();) {
      std::size_t end = i;
      std::u16string run;
      while (end < row.size() && row[end].attr == row[i].attr) run += row[end++].ch;
      SetConsoleTextAttribute(buffer, row[i].attr);
      WriteText(buffer, run);
      i = end;
    }
    SetConsoleTextAttribute(buffer, info.wAttributes);
    // A row as wide as the buffer has taken the cursor to the next line already.
    if (row.empty() || CursorColumn(buffer) != 0) WriteText(buffer, u"\r\n");
  }
}

// Gives the console back from any state, once: input mode, the user's buffer
// with its colours, and the last picture in it.
void RestoreConsole() {
  std::lock_guard<std::recursive_mutex> lock(g_restoreLock);
  if (!g_active.exchange(false)) return;
  FlushConsoleInputBuffer(g_console.in);  // nothing typed meanwhile reaches the next program
  SetConsoleMode(g_console.in, g_console.inputMode);
  SetConsoleActiveScreenBuffer(g_console.user);
  if (g_console.colourTableKnown) SetColourTable(g_console.user, g_console.colourTable);
  if (const ScreenImage* picture = g_picture.load()) WriteFinalPicture(g_console.user, *picture);
}

BOOL WINAPI OnConsoleControl(DWORD) {
  // Ctrl+Break, Ctrl+C sent as a signal, the window closed, logoff, shutdown.
  RestoreConsole();
  ExitProcess(STATUS_CONTROL_C_EXIT);
  return TRUE;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  RestoreConsole();
  return g_previousFilter ? g_previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void OnTerminate() {
  RestoreConsole();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

void OnExit() { RestoreConsole(); }

void InstallHandlers() {
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  g_previousFilter = SetUnhandledExceptionFilter(OnCrash);
  g_previousTerminate = std::set_terminate(OnTerminate);
  static bool once = false;
  if (!once) {
    once = true;
    std::atexit(OnExit);
  }
}

void RemoveHandlers() {
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  SetUnhandledExceptionFilter(g_previousFilter);
  std::set_terminate(g_previousTerminate);
}

// 80x25 cells, the window over all of them. Where the screen cannot show a
// window that large the console keeps a smaller one and scrolls it.
void SizeBuffer(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return;
  // The window must fit into the buffer at every step.
  SMALL_RECT fit{0, 0, std::min<SHORT>(info.srWindow.Right - info.srWindow.Left, kCols - 1),
                 std::min<SHORT>(info.srWindow.Bottom - info.srWindow.Top, kRows - 1)};
  SetConsoleWindowInfo(buffer, TRUE, &fit);
  SetConsoleScreenBufferSize(buffer, COORD{kCols, kRows});
  SMALL_RECT full{0, 0, kCols - 1, kRows - 1};
  SetConsoleWindowInfo(buffer, TRUE, &full);
}

char CurrentDriveLetter(char otherwise) {
  wchar_t dir[MAX_PATH + 1];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, dir);
  if (n < 2 || n > MAX_PATH || dir[1] != L':') return otherwise;  // a UNC path has no letter
  const wchar_t letter = dir[0] >= L'a' && dir[0] <= L'z' ? dir[0] - L'a' + L'A' : dir[0];
  return letter >= L'A' && letter <= L'Z' ? static_cast<char>(letter) : otherwise;
}

void CloseIfOpen(HANDLE& h) {
  if (h != INVALID_HANDLE_VALUE && h != nullptr) CloseHandle(h);
  h = INVALID_HANDLE_VALUE;
}

void SetMouse(Machine& m, PointerReading r) { m.SetPointerCell(r.buttons, r.row, r.col); }

ConsoleKeyRecord KeyRecordOf(const KEY_EVENT_RECORD& e) {
  ConsoleKeyRecord r;
  r.keyDown = e.bKeyDown;
  r.repeatCount = e.wRepeatCount;
  r.virtualKey = e.wVirtualKeyCode;
  r.scanCode = e.wVirtualScanCode;
  // A program that writes input records may leave the scan code out.
  if (r.scanCode == 0 && r.virtualKey != 0)
    r.scanCode = static_cast<uint16_t>(MapVirtualKeyW(r.virtualKey, MAPVK_VK_TO_VSC));
  r.character = static_cast<char16_t>(e.uChar.UnicodeChar);
  r.controlKeyState = e.dwControlKeyState;
  return r;
}

ConsoleMouseRecord MouseRecordOf(const MOUSE_EVENT_RECORD& e) {
  return {e.dwMousePosition.X, e.dwMousePosition.Y, e.dwButtonState, e.dwEventFlags};
}

}  // namespace

WindowsConsoleHost::WindowsConsoleHost() : WindowsConsoleHost(ConsoleOptions{}) {}

WindowsConsoleHost::WindowsConsoleHost(ConsoleOptions options) : options_(options) {}

WindowsConsoleHost::~WindowsConsoleHost() {
  // Left without Finish: give the console back with the last picture shown.
  Release();
}

void WindowsConsoleHost::Release() {
  if (!active_) return;
  RestoreConsole();
  RemoveHandlers();
  CloseIfOpen(g_console.own);
  CloseIfOpen(g_console.user);
  CloseIfOpen(g_console.in);
  active_ = false;
}

bool WindowsConsoleHost::Start(Machine& m) {
  SavedConsole& c = g_console;
  // The console itself, wherever standard input and output may point.
  c.in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
  c.user = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (c.in == INVALID_HANDLE_VALUE || c.user == INVALID_HANDLE_VALUE || !GetConsoleMode(c.in, &c.inputMode) ||
      !GetConsoleScreenBufferInfo(c.user, &info)) {
    std::fprintf(stderr, "reel-archivist: this is a full-screen program; run it in a console window\n");
    CloseIfOpen(c.in);
    CloseIfOpen(c.user);
    return false;
  }
  c.own = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (c.own == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "reel-archivist: the console gives no screen buffer (error %lu)\n", GetLastError());
    CloseIfOpen(c.in);
    CloseIfOpen(c.user);
    return false;
  }
  CONSOLE_SCREEN_BUFFER_INFOEX colours{};
  colours.cbSize = sizeof colours;
  c.colourTableKnown = GetConsoleScreenBufferInfoEx(c.user, &colours);
  if (c.colourTableKnown) std::copy(colours.ColorTable, colours.ColorTable + 16, c.colourTable);

  SizeBuffer(c.own);
  CONSOLE_CURSOR_INFO cursor{25, FALSE};
  SetConsoleCursorInfo(c.own, &cursor);

  g_picture.store(nullptr);
  InstallHandlers();
  active_ = true;
  g_active.store(true);
  SetConsoleActiveScreenBuffer(c.own);
  SetConsoleMode(c.in, kRunInputMode);

  m.SetDrives(CurrentDriveLetter(m.CurrentDrive()), Machine::kDriveLetters, GetLogicalDrives());  // up to Z
  shown_.reset();
  Present(m);
  return true;
}

void WindowsConsoleHost::Finish(Machine& m) {
  if (!active_) return;
  Publish(ScreenImage::Of(m.video()));
  Release();
}

void WindowsConsoleHost::Present(Machine& m) {
  if (!active_) return;
  const Video& video = m.video();
  if (shown_ && video.Generation() == shownGeneration_) return;
  ScreenImage image = ScreenImage::Of(video);
  shownGeneration_ = video.Generation();
  lastPresent_ = Now();
  if (!shown_ || shown_->palette != image.palette) {
    const auto table = ConsoleColourTable(image.palette);
    COLORREF colours[16];
    std::copy(table.begin(), table.end(), colours);
    SetColourTable(g_console.own, colours);
  }
  for (const CellSpan& span : ChangedSpans(shown_ ? &*shown_ : nullptr, image)) {
    CHAR_INFO cells[kCols];
    const int width = span.lastCol - span.firstCol + 1;
    for (int i = 0; i < width; ++i) {
      const Cell& cell = image.At(span.row, span.firstCol + i);
      cells[i].Char.UnicodeChar = static_cast<WCHAR>(ConsoleGlyph(cell.ch));
      cells[i].Attributes = cell.attr;  // the console's attribute bits are the screen's
    }
    SMALL_RECT region{static_cast<SHORT>(span.firstCol - 1), static_cast<SHORT>(span.row - 1),
                      static_cast<SHORT>(span.lastCol - 1), static_cast<SHORT>(span.row - 1)};
    WriteConsoleOutputW(g_console.own, cells, COORD{static_cast<SHORT>(width), 1}, COORD{0, 0}, &region);
  }
  shown_ = image;
  Publish(image);
}

void WindowsConsoleHost::ReadInput(Machine& m, double seconds) {
  if (!active_) return;
  const DWORD timeout = static_cast<DWORD>(std::ceil(std::max(0.0, seconds) * 1000));
  if (WaitForSingleObject(g_console.in, timeout) == WAIT_OBJECT_0) {
    INPUT_RECORD records[128];
    std::vector<Key> keys;
    std::vector<MouseEvent> mouse;
    DWORD pending = 0, got = 0;
    for (int reads = 0; reads < 16 && GetNumberOfConsoleInputEvents(g_console.in, &pending) && pending > 0; ++reads) {
      if (!ReadConsoleInputW(g_console.in, records, std::min<DWORD>(pending, 128), &got) || got == 0) break;
      for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& r = records[i];
        if (r.EventType == KEY_EVENT) {
          DecodeConsoleKey(KeyRecordOf(r.Event.KeyEvent), keys);
        } else if (r.EventType == MOUSE_EVENT) {
          DecodeConsoleMouse(MouseRecordOf(r.Event.MouseEvent), buttonsDown_, mouse);
        } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
          // The window was resized and took the buffer with it: 80x25 again, drawn anew.
          const COORD size = r.Event.WindowBufferSizeEvent.dwSize;
          if (size.X != kCols || size.Y != kRows) {
            SizeBuffer(g_console.own);
            shown_.reset();
          }
        }
      }
      for (const Key& k : keys) m.PushTypedKey(k);
      for (const MouseEvent& e : mouse) mouse_.Apply(e);
      keys.clear();
      mouse.clear();
    }
  }
  SetMouse(m, mouse_.Peek());
}

void WindowsConsoleHost::FetchInput(Machine& m) {
  Present(m);
  // A screen loop that also asks the mouse is paced by the mouse poll's own
  // pause. Any other loop (no mouse, or a wait for a key alone) is paced here:
  // wait a little for input so it idles instead of spinning.
  const bool pacedByMouse = mouseQueriedSinceFetch_;
  mouseQueriedSinceFetch_ = false;
  ReadInput(m, pacedByMouse ? 0.0 : options_.idleWait);
}

void WindowsConsoleHost::BeforeMouseQuery(Machine& m) {
  mouseQueriedSinceFetch_ = true;
  ReadInput(m, 0.0);
  SetMouse(m, mouse_.Poll());
}

int WindowsConsoleHost::MouseReset() {
  DWORD buttons = 0;
  return active_ && GetNumberOfConsoleMouseButtons(&buttons) && buttons > 0 ? 2 : 0;
}

void WindowsConsoleHost::Pause(Machine& m, double seconds) {
  Present(m);
  const double end = Now() + seconds;
  for (double now = Now(); now < end; now = Now()) ReadInput(m, end - now);
}

void WindowsConsoleHost::Tone(Machine& m, double hertz, double seconds) {
  const double start = Now();
  if (active_) {
    Present(m);
    // Beep sounds the tone and returns when it is over, on a system that has
    // a speaker; the rest of the time is paused so the tone lasts its length anyway.
    const DWORD frequency = static_cast<DWORD>(std::clamp(std::lround(hertz), 37L, 32767L));
    Beep(frequency, static_cast<DWORD>(std::lround(std::max(0.0, seconds) * 1000)));
  }
  Pause(m, seconds - (Now() - start));
}

void WindowsConsoleHost::VideoChanged(Machine& m) {
  if (!active_ || Now() - lastPresent_ < options_.presentInterval) return;
  Present(m);
}

}  // namespace ra
