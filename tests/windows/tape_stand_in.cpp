// TAPE.EXE for the tests: a stand-in for the tape program that appends the
// command line it was started with, as UTF-8 and one line each, to tape.log
// in its current directory.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  const wchar_t* line = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8.data(), size, nullptr, nullptr);
  std::FILE* log = std::fopen("tape.log", "ab");
  if (!log) return 1;
  std::fprintf(log, "%s\n", utf8.c_str());
  return std::fclose(log) == 0 ? 0 : 1;
}
