#pragma once
// A deterministic catalogue and key file of any size, for benchmarks, the
// fuzz corpus and trying the program on a large library. The same options
// and seed give the same bytes on every machine (no library distributions).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ra::tools {

struct CatalogueOptions {
  uint64_t records = 1000;
  uint64_t seed = 1;
  uint64_t volumes = 0;        // 0: one volume for every 20,000 records, at least 3
  unsigned dittoPercent = 60;  // of the records that repeat the path before them
  bool quoted = true;          // every field between double quotes, as the tape program writes them
};

class CatalogueGenerator {
 public:
  explicit CatalogueGenerator(const CatalogueOptions& options) : o_(options), state_(options.seed) {
    if (o_.volumes == 0) o_.volumes = std::max<uint64_t>(3, o_.records / 20000);
  }

  // murelok.dat: the header line, then o_.records records with CR LF ends.
  // `sink(text)` receives the bytes in pieces of some 64 KB.
  template <typename Sink>
  void WriteCatalogue(Sink&& sink) {
    std::string out;
    out.reserve(1 << 17);
    Field(out, "VOLUME");
    out += ',';
    Field(out, "PATH");
    out += ',';
    Field(out, "FILE");
    out += "\r\n";
    uint64_t written = 0, volume = 1;
    const uint64_t perVolume = (o_.records + o_.volumes - 1) / o_.volumes;
    std::string path, name;
    while (written < o_.records) {
      NewPath(path);
      const uint64_t files = 1 + Next() % 24;
      for (uint64_t i = 0; i < files && written < o_.records; ++i, ++written) {
        if (written > 0 && written % perVolume == 0) volume = std::min(volume + 1, o_.volumes);
        NewName(name);
        Field(out, VolumeKey(volume));
        out += ',';
        if (i > 0 && Next() % 100 < o_.dittoPercent) {
          Field(out, std::string(1, '\x18'));
        } else {
          Field(out, path);
        }
        out += ',';
        Field(out, name);
        out += "\r\n";
        if (out.size() >= (1 << 16)) {
          sink(out);
          out.clear();
        }
      }
    }
    sink(out);
  }

  // murelok.key: the header line, then one record for every volume, on tapes
  // of one to six volumes each; to `sink` in pieces as the catalogue.
  template <typename Sink>
  void WriteKeyFile(Sink&& sink) {
    std::string out = "\"VOLUME\",\"TAPE\",\"VOL\",\"DATE\",\"TIME\"\r\n";
    uint64_t tape = 1, onTape = 0, tapeSize = 1 + Next() % 6;
    for (uint64_t v = 1; v <= o_.volumes; ++v) {
      if (onTape == tapeSize) {
        ++tape;
        onTape = 0;
        tapeSize = 1 + Next() % 6;
      }
      ++onTape;
      char tapeId[16], date[16], time[16];
      std::snprintf(tapeId, sizeof tapeId, tape % 4 == 0 ? "MONTHLY%u" : "WEEKLY%02u",
                    static_cast<unsigned>(tape % 4 == 0 ? tape / 4 % 10 : tape % 100));
      std::snprintf(date, sizeof date, "%02u-%02u-%04u", static_cast<unsigned>(1 + Next() % 12),
                    static_cast<unsigned>(1 + Next() % 28), static_cast<unsigned>(1990 + Next() % 8));
      std::snprintf(time, sizeof time, "%02u:%02u:%02u", static_cast<unsigned>(Next() % 24),
                    static_cast<unsigned>(Next() % 60), static_cast<unsigned>(Next() % 60));
      Field(out, VolumeKey(v));
      out += ',';
      Field(out, tapeId);
      out += ',';
      Field(out, std::to_string(onTape));
      out += ',';
      Field(out, date);
      out += ',';
      Field(out, time);
      out += "\r\n";
      if (out.size() >= (1 << 16)) {
        sink(out);
        out.clear();
      }
    }
    sink(out);
  }

  static std::string VolumeKey(uint64_t volume) {
    char key[24];
    std::snprintf(key, sizeof key, "V%05llu", static_cast<unsigned long long>(volume));
    return key;
  }

 private:
  uint64_t Next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  template <std::size_t N>
  const char* Pick(const char* const (&words)[N]) {
    return words[Next() % N];
  }

  void Field(std::string& out, const std::string& text) const {
    if (o_.quoted) out += '"';
    out += text;
    if (o_.quoted) out += '"';
  }

  void NewPath(std::string& path) {
    static constexpr const char* kDirs[] = {
        "DOS",      "WINDOWS",  "SYSTEM",   "UTIL",    "DOCS",    "ACCOUNTS", "1993",      "1994",    "QUARTER1",
        "QUARTER2", "QUARTER3", "QUARTER4", "REPORTS", "LETTERS", "PROJECTS", "SOURCE",    "BIN",     "DATA",
        "BACKUP",   "GAMES",    "WP51",     "LOTUS",   "DBASE",   "TEMP",     "MAIL",      "CLIENTS", "PAYROLL",
        "INVOICES", "ARCHIVE",  "DRIVERS",  "FONTS",   "NETWORK", "SALES",    "MARKETING", "HR",      "LEGAL"};
    path.assign(1, '\\');
    const uint64_t depth = Next() % 6;  // the root itself now and then
    for (uint64_t i = 0; i < depth; ++i) {
      const char* dir = Pick(kDirs);
      path += dir;
      if (dir[0] > '9' && Next() % 5 == 0) path += std::to_string(Next() % 100);
      path += '\\';
    }
  }

  void NewName(std::string& name) {
    static constexpr const char* kBases[] = {"README", "SUMMARY", "REPORT", "COMMAND", "CONFIG", "AUTOEXEC",
                                             "LETTER", "INVOICE", "MEMO",   "BUDGET",  "SETUP",  "INSTALL",
                                             "MAIN",   "UTILS",   "INDEX",  "NOTES",   "PLAN",   "LEDGER"};
    static constexpr const char* kExts[] = {"TXT", "DOC", "EXE", "COM", "SYS", "BAT", "DAT", "WK1",
                                            "DBF", "C",   "H",   "OBJ", "BAK", "INI", "",    "ME"};
    name = Pick(kBases);
    if (Next() % 3 != 0) {
      name.resize(std::min<std::size_t>(name.size(), 6));
      name += std::to_string(Next() % 100);
    }
    const char* ext = Pick(kExts);
    if (*ext) {
      name += '.';
      name += ext;
    }
  }

  CatalogueOptions o_;
  uint64_t state_;
};

}  // namespace ra::tools
