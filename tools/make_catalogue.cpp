// make_catalogue: writes a deterministic murelok.dat and murelok.key.
//   make_catalogue [--seed S] [--volumes V] [--ditto PERCENT] [--unquoted] RECORDS DIR
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue_generator.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: make_catalogue [--seed S] [--volumes V] [--ditto PERCENT] [--unquoted] RECORDS DIR\n");
  return 2;
}

// Succeeds only if the number reaches the end of the text: "12x" stops at the x and "" consumes
// nothing, so both fail. `value` is overwritten even then.
bool ParseNumber(const char* text, uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end && end != text && *end == '\0';
}

bool WriteFile(const std::string& path, auto&& write) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  bool ok = true;
  // After one short write `ok` stays false and later pieces are dropped, though `write` still runs
  // to its end.
  write([&](const std::string& bytes) { ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
  // Closing comes first in the expression so that it happens even after a failed write; it also
  // flushes, so its result counts.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::fprintf(stderr, "%s: write failed\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  ra::tools::CatalogueOptions options;
  const char* positional[2] = {};
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    uint64_t value = 0;
    if (!std::strcmp(argv[i], "--unquoted")) {
      options.quoted = false;
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--seed") && ParseNumber(argv[i + 1], value)) {
      options.seed = value, ++i;
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--volumes") && ParseNumber(argv[i + 1], value)) {
      options.volumes = value, ++i;
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--ditto") && ParseNumber(argv[i + 1], value) && value <= 100) {
      options.dittoPercent = static_cast<unsigned>(value), ++i;
    } else if (argv[i][0] != '-' && count < 2) {
      positional[count++] = argv[i];
    } else {
      // An option with a missing or bad number ends here too: "--ditto 101" fails its range test,
      // and its dash keeps it from being positional.
      return Usage();
    }
  }
  if (count != 2 || !ParseNumber(positional[0], options.records)) return Usage();
  std::string dir = positional[1];
  // An empty DIR stays empty, giving paths relative to the current directory.
  if (!dir.empty() && dir.back() != '/') dir += '/';

  // Both files share this generator's random state, so writing the key file first would change the
  // bytes of both.
  ra::tools::CatalogueGenerator generator(options);
  if (!WriteFile(dir + "murelok.dat", [&](auto&& sink) { generator.WriteCatalogue(sink); })) return 1;
  if (!WriteFile(dir + "murelok.key", [&](auto&& sink) { generator.WriteKeyFile(sink); })) return 1;
  return 0;
}
