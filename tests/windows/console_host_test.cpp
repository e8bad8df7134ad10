// The Windows console host on a real console (under wine, a tmux pane): its
// own screen buffer for the run and the user's given back, cells and colours
// as the machine has them, input records turned into keys and mouse states,
// pauses that do not spin, the drive letters.
#include "platform/windows_console_host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/windows_screen.h"

namespace ra {
namespace {

// Drives a WindowsConsoleHost through a Machine and checks the result with console handles of its
// own, so what is compared is what the console holds and not what the host reports. The fixture
// opens the user's buffer before a host starts; a test that needs the host's buffer opens the
// active one again after Start. Output reaches the console when the machine polls for a key, so
// tests that look at cells mid-run call KeyWaiting first. For the crash test the program runs
// itself again with this argument, and main then goes to HostAndCrash instead of the tests.
constexpr std::string_view kCrashChild = "--crash-while-hosting";

// CONOUT$ opens whichever screen buffer is active at the moment of the call, so the same name
// gives the user's buffer before Start and the host's after it. The caller closes the handle.
HANDLE OpenConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

// The console's input and the buffer active when the test began; each test
// gives it a marked first row and the cursor on row 10, and checks that the
// host leaves both alone.
class ConsoleHostTest : public ::testing::Test {
 protected:
  // Must run before a host starts, or user_ would be the host's buffer. A failed ASSERT here keeps
  // the test body from running.
  void SetUp() override {
    in_ = OpenConsole(L"CONIN$");
    user_ = OpenConsole(L"CONOUT$");
    ASSERT_NE(in_, INVALID_HANDLE_VALUE);
    ASSERT_NE(user_, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(GetConsoleMode(in_, &mode_));
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleOutputCharacterW(user_, kMark, static_cast<DWORD>(wcslen(kMark)), COORD{0, 0}, &written));
    ASSERT_TRUE(SetConsoleCursorPosition(user_, COORD{0, 10}));
    // The call fails unless the structure's size is filled in first.
    colours_.cbSize = sizeof colours_;
    ASSERT_TRUE(GetConsoleScreenBufferInfoEx(user_, &colours_));
    // Keys or mouse records left over from an earlier test would otherwise be read as this one's
    // input.
    FlushConsoleInputBuffer(in_);
  }
  void TearDown() override {
    CloseHandle(in_);
    CloseHandle(user_);
  }

  // The buffer active now.
  static HANDLE Active() { return OpenConsole(L"CONOUT$"); }

  // Rows count from 0 here but from 1 in Machine::WriteAt, so WriteAt(5, 10) is found in row 4 at
  // index 9. The cast holds because wchar_t has 16 bits on Windows. Cutting the text to the count
  // read makes a failed read an empty string, which cannot pass for a row of blanks.
  static std::u16string Row(HANDLE buffer, int row, int length) {
    std::u16string text(length, u' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, reinterpret_cast<wchar_t*>(text.data()), length,
                                COORD{0, static_cast<SHORT>(row)}, &read);
    text.resize(read);
    return text;
  }
  // The low four bits are the foreground and the next four the background: colour 14 on 3 reads as
  // 0x3E.
  static WORD AttributeAt(HANDLE buffer, int x, int y) {
    WORD attr = 0;
    DWORD read = 0;
    ReadConsoleOutputAttribute(buffer, &attr, 1, COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)}, &read);
    return attr;
  }

  // A failed ASSERT leaves only this method; the calling test goes on.
  void Type(std::vector<INPUT_RECORD> records) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(in_, records.data(), static_cast<DWORD>(records.size()), &written));
  }
  static INPUT_RECORD KeyRecord(bool down, WORD vk, WORD scan, wchar_t ch, DWORD state = 0) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent = {down, 1, vk, scan, {}, state};
    r.Event.KeyEvent.uChar.UnicodeChar = ch;
    return r;
  }
  // The position is in character cells from 0. The buttons are those held at the time of the
  // record, so 0 after a press is the release.
  static INPUT_RECORD MouseRecord(SHORT x, SHORT y, DWORD buttons) {
    INPUT_RECORD r{};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent = {{x, y}, buttons, 0, 0};
    return r;
  }

  // The user's buffer after the host: same mark, same colours, same input mode.
  void ExpectGivenBack() {
    // Opened anew rather than read through user_: that handle would show the mark even if the
    // host's buffer were still the active one.
    HANDLE active = Active();
    EXPECT_EQ(Row(active, 0, static_cast<int>(wcslen(kMark))), reinterpret_cast<const char16_t*>(kMark));
    CONSOLE_SCREEN_BUFFER_INFOEX now{};
    now.cbSize = sizeof now;
    EXPECT_TRUE(GetConsoleScreenBufferInfoEx(active, &now));
    EXPECT_TRUE(std::equal(now.ColorTable, now.ColorTable + 16, colours_.ColorTable));
    CloseHandle(active);
    DWORD mode = 0;
    EXPECT_TRUE(GetConsoleMode(in_, &mode));
    EXPECT_EQ(mode, mode_);
  }

  static constexpr const wchar_t* kMark = L"the user's own row";
  HANDLE in_ = INVALID_HANDLE_VALUE, user_ = INVALID_HANDLE_VALUE;
  DWORD mode_ = 0;
  CONSOLE_SCREEN_BUFFER_INFOEX colours_{};
};

TEST_F(ConsoleHostTest, TheRunHasABufferOfItsOwnAndTheUsersComesBackWithTheLastPicture) {
  WindowsConsoleHost host;
  Machine m(host);
  ASSERT_TRUE(host.Start(m));
  // This handle is the test's own, apart from any the host has, and is closed by the test after
  // Finish.
  HANDLE own = Active();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(own, &info));
  EXPECT_EQ(info.dwSize.X, 80);
  EXPECT_EQ(info.dwSize.Y, 25);
  EXPECT_NE(Row(own, 0, static_cast<int>(wcslen(kMark))), reinterpret_cast<const char16_t*>(kMark));
  CONSOLE_CURSOR_INFO cursor{};
  ASSERT_TRUE(GetConsoleCursorInfo(own, &cursor));
  EXPECT_FALSE(cursor.bVisible);
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(in_, &mode));
  // An exact match: extended flags without quick edit let mouse events reach the program instead
  // of selecting text, and with processed input off Ctrl-C arrives as a key.
  EXPECT_EQ(mode, static_cast<DWORD>(ENABLE_EXTENDED_FLAGS | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT));

  // Colour 5 now shows as white. The user's table does not have that change, so text in 8 on 5
  // must come back as 8 on 15, attribute 0xF8, and not as 0x58.
  m.SetPalette(5, 63);
  m.SetColour(15, 1);
  m.WriteAt(1, 1, "Title");
  m.SetColour(8, 5);
  m.WriteAt(2, 1, "\xC9\xCD");
  m.SetColour(7, 0);
  m.WriteAt(3, 1, "Error 53");
  host.Finish(m);
  CloseHandle(own);

  ExpectGivenBack();
  // The picture from where the cursor stood, in the colours nearest to what the palette showed.
  EXPECT_EQ(Row(user_, 10, 5), u"Title");
  EXPECT_EQ(AttributeAt(user_, 0, 10), 0x1F);
  EXPECT_EQ(Row(user_, 11, 2), u"\u2554\u2550");
  EXPECT_EQ(AttributeAt(user_, 0, 11), 0xF8);
  EXPECT_EQ(Row(user_, 12, 8), u"Error 53");
  CONSOLE_SCREEN_BUFFER_INFO after{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(user_, &after));
  EXPECT_EQ(after.dwCursorPosition.X, 0);
  // Three rows of picture from row 10 fill 10 to 12, which leaves the cursor at the start of 13.
  EXPECT_EQ(after.dwCursorPosition.Y, 13);
}

TEST_F(ConsoleHostTest, CellsCarryTheGlyphAndTheAttributeByteAndOnlyChangesAreWritten) {
  WindowsConsoleHost host;
  Machine m(host);
  ASSERT_TRUE(host.Start(m));
  HANDLE own = Active();
  m.SetColour(14, 3);
  // Bytes below 32 must come out as glyphs, not act as control codes: \x10 is the triangle and
  // \x01 the face.
  m.WriteAt(5, 10, "\xBB\x10\x01");
  m.SetColour(4, 6);
  // The last cell of the screen, x 79 and y 24 counted from 0. A zero byte shows as a blank but
  // still carries its colours, 4 on 6, or 0x64.
  m.WriteAt(25, 80, std::string(1, '\0'));
  m.KeyWaiting();  // a poll shows the screen
  EXPECT_EQ(Row(own, 4, 12).substr(9), u"\u2557\u25BA\u263A");
  EXPECT_EQ(AttributeAt(own, 9, 4), 0x3E);
  EXPECT_EQ(Row(own, 24, 80).substr(79), u" ");
  EXPECT_EQ(AttributeAt(own, 79, 24), 0x64);

  // A cell the machine has not changed since is not written again.
  DWORD written = 0;
  // Put there behind the host's back. A host that redrew the whole screen at the next poll would
  // wipe it out.
  WriteConsoleOutputCharacterW(own, L"Q", 1, COORD{0, 20}, &written);
  m.WriteAt(5, 10, "x");
  m.KeyWaiting();
  EXPECT_EQ(Row(own, 4, 10).substr(9), u"x");
  EXPECT_EQ(Row(own, 20, 1), u"Q");
  host.Finish(m);
  CloseHandle(own);
  ExpectGivenBack();
}

// Whether this console keeps the colour table a program sets (wine's takes it and forgets it).
bool ConsoleKeepsColourTables() {
  // The probe uses a buffer that is never made active, so the console on show keeps its colours.
  HANDLE scratch = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             CONSOLE_TEXTMODE_BUFFER, nullptr);
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  GetConsoleScreenBufferInfoEx(scratch, &info);
  // The XOR makes the wanted colour differ from the present one, so a console that ignores the
  // change cannot match by chance.
  const COLORREF wanted = info.ColorTable[3] ^ 0x123456;
  info.ColorTable[3] = wanted;
  ++info.srWindow.Right;
  ++info.srWindow.Bottom;
  SetConsoleScreenBufferInfoEx(scratch, &info);
  --info.srWindow.Right;
  --info.srWindow.Bottom;
  SetConsoleScreenBufferInfoEx(scratch, &info);
  GetConsoleScreenBufferInfoEx(scratch, &info);
  CloseHandle(scratch);
  return info.ColorTable[3] == wanted;
}

TEST_F(ConsoleHostTest, ThePaletteIsTheConsolesColourTableForTheRun) {
  if (!ConsoleKeepsColourTables()) GTEST_SKIP() << "this console keeps no colour table a program sets";
  WindowsConsoleHost host;
  Machine m(host);
  ASSERT_TRUE(host.Start(m));
  HANDLE own = Active();
  m.SetPalette(5, 63);
  m.SetPalette(6, 7);
  m.KeyWaiting();
  CONSOLE_SCREEN_BUFFER_INFOEX colours{};
  colours.cbSize = sizeof colours;
  ASSERT_TRUE(GetConsoleScreenBufferInfoEx(own, &colours));
  // A COLORREF holds blue in its high byte and red in its low one, so 0xAA0000 below is the blue
  // of colour 1, which the test left as it was.
  EXPECT_EQ(colours.ColorTable[5], 0xFFFFFFu);
  EXPECT_EQ(colours.ColorTable[6], 0xAAAAAAu);
  EXPECT_EQ(colours.ColorTable[1], 0xAA0000u);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(own, &info));
  // The window's edges are inclusive, so 79 means 80 columns. Windows reads them as exclusive when
  // the table is set, and handing them back unchanged would lose a column and a row.
  EXPECT_EQ(info.srWindow.Right - info.srWindow.Left, 79);  // setting the table left the window whole
  EXPECT_EQ(info.srWindow.Bottom - info.srWindow.Top, 24);
  host.Finish(m);
  CloseHandle(own);
  ExpectGivenBack();
}

TEST_F(ConsoleHostTest, InputRecordsBecomeKeysAndTheMouseInTheDriversCoordinates) {
  WindowsConsoleHost host;
  Machine m(host);
  ASSERT_TRUE(host.Start(m));
  // Key releases and Alt on its own must give no key; Alt held with F gives one extended key. The
  // eight key records thus come to four keys.
  Type({KeyRecord(true, 'A', 30, L'a'), KeyRecord(false, 'A', 30, L'a'),
        KeyRecord(true, VK_MENU, 56, 0, LEFT_ALT_PRESSED), KeyRecord(true, 'F', 33, L'f', LEFT_ALT_PRESSED),
        KeyRecord(false, 'F', 33, L'f', LEFT_ALT_PRESSED), KeyRecord(false, VK_MENU, 56, 0),
        KeyRecord(true, VK_F1, 0, 0),  // no scan code: the host asks the keyboard layout
        KeyRecord(true, VK_ESCAPE, 1, 0), MouseRecord(9, 4, FROM_LEFT_1ST_BUTTON_PRESSED), MouseRecord(9, 4, 0),
        MouseRecord(40, 12, 0)});
  // Reading until no key is left also takes in the mouse records queued behind the keys, before
  // the mouse is asked for.
  std::vector<Key> keys;
  while (auto k = m.ReadKey()) keys.push_back(*k);
  EXPECT_EQ(keys, (std::vector{Char('a'), Ext(scan::kAltF), Ext(scan::kF1), Char(ascii::kEscape)}));
  // The click is over before the poll: it is reported once, where it happened.
  const MouseReport click = m.MouseQuery();
  EXPECT_EQ(click.buttons, 1);
  // A cell is 8 units each way: column 9 gives 72 and row 4 gives 32.
  EXPECT_EQ(click.x, 72);
  EXPECT_EQ(click.y, 32);
  // With the click reported, the second query gives the last position: 40 * 8 = 320 and 12 * 8 =
  // 96.
  const MouseReport after = m.MouseQuery();
  EXPECT_EQ(after.buttons, 0);
  EXPECT_EQ(after.x, 320);
  EXPECT_EQ(after.y, 96);
  host.Finish(m);
  ExpectGivenBack();
}

TEST_F(ConsoleHostTest, APauseKeepsWhatIsTypedMeanwhileAndDoesNotSpin) {
  WindowsConsoleHost host;
  Machine m(host);
  ASSERT_TRUE(host.Start(m));
  Type({KeyRecord(true, VK_RETURN, 28, L'\r')});
  auto cpuSeconds = [] {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    // A FILETIME counts units of 100 ns in two halves, so the joined value over 1e7 is seconds.
    auto value = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7; };
    return value(kernel) + value(user);
  };
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  m.Pause(0.5);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  EXPECT_GE(wall, 0.5);
  EXPECT_LT(cpuSeconds() - cpuStart, 0.25);  // a pause that polled without waiting would burn it all
  // The Enter was queued before the pause, which must neither end early because of it nor swallow
  // it.
  EXPECT_EQ(m.ReadKey(), Char(ascii::kEnter));
  host.Finish(m);
}

TEST_F(ConsoleHostTest, TheDrivesAreTheSystemsLetters) {
  WindowsConsoleHost host;
  Machine m(host);
  ASSERT_TRUE(host.Start(m));
  const DWORD drives = GetLogicalDrives();
  wchar_t dir[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, dir);
  EXPECT_EQ(m.CurrentDrive(), static_cast<char>(towupper(dir[0])));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Bit 0 of the mask is A, so C is bit 2. Letters without a drive must be refused.
    EXPECT_EQ(m.SelectDisk(letter), ((drives >> (letter - 'A')) & 1) != 0) << letter;
  }
  host.Finish(m);
}

TEST_F(ConsoleHostTest, LeftWithoutFinishTheConsoleIsGivenBackAnyway) {
  {
    // Leaving the block destroys the machine first and the host after it, so the host's destructor
    // has to restore the console and its last picture with the machine already gone.
    WindowsConsoleHost host;
    Machine m(host);
    ASSERT_TRUE(host.Start(m));
    m.WriteAt(1, 1, "Left behind");
    m.KeyWaiting();
  }
  ExpectGivenBack();
  EXPECT_EQ(Row(user_, 10, 11), u"Left behind");
}

// The program started again as a child on the same console, where it takes
// the console and crashes (HostAndCrash below).
DWORD RunChildThatCrashes() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // The quotes keep a path with spaces in one argument, so that the switch is argv[1].
  // CreateProcessW may write to the command line, hence a string of its own and not a literal.
  std::wstring command = L"\"" + std::wstring(self) + L"\" " + std::wstring(kCrashChild.begin(), kCrashChild.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
    return GetLastError();
  DWORD code = 0;
  // A child still running after a minute is ended with code 0, which the caller's check does not
  // accept.
  if (WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(child.hProcess, &code);
  else
    TerminateProcess(child.hProcess, code);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  return code;
}

TEST_F(ConsoleHostTest, ACrashGivesTheConsoleBackWithTheLastPicture) {
  // A process ended by an unhandled exception has the exception's code as its exit code. A 3 would
  // mean that the host did not start, a 4 that the write to null went through.
  EXPECT_EQ(RunChildThatCrashes(), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  ExpectGivenBack();
  EXPECT_EQ(Row(user_, 10, 15), u"The last screen");
}

int HostAndCrash() {
  WindowsConsoleHost host;
  Machine m(host);
  if (!host.Start(m)) return 3;
  m.WriteAt(1, 1, "The last screen");
  // Puts the picture on the console before the crash, so that there is a last screen to give back.
  m.KeyWaiting();
  *static_cast<volatile int*>(nullptr) = 1;
  return 4;
}

}  // namespace
}  // namespace ra

int main(int argc, char** argv) {
  // Decided before GoogleTest starts: a child that ran the tests would reach the crash test and
  // start another child in turn.
  if (argc == 2 && argv[1] == ra::kCrashChild) return ra::HostAndCrash();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
