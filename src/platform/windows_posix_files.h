#pragma once
// What the POSIX file calls of the DOS file layer need to build and behave on
// Windows, where the C runtime has open, read, write and close but neither
// fcntl nor the flags it sets. Included after the system's headers.
#include <fcntl.h>
#include <sys/stat.h>

#ifndef O_BINARY
#define O_BINARY 0  // POSIX files are bytes already
#endif

#ifdef _WIN32
#include <io.h>

// The C runtime's counterpart of close-on-exec: no child process inherits the file.
#define O_CLOEXEC _O_NOINHERIT
// Windows has no FIFO that an open could wait on.
#define O_NONBLOCK 0
#define F_GETFL 0
#define F_SETFL 0
inline int fcntl(int, int, ...) { return 0; }
// The C runtime reports no quota of its own; a number it never gives.
#define EDQUOT 122
// Windows files are never sockets or block devices.
#ifndef S_ISSOCK
#define S_ISSOCK(mode) false
#endif
#ifndef S_ISBLK
#define S_ISBLK(mode) false
#endif
#endif
