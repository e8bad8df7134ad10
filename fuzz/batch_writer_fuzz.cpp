// The restore batch writer on random search results and options: a file or
// path search's name or path, up to four finds (directory, tape, volume number, in
// the key file or not), the drive, restore-to path, switches and extra
// parameters -- every byte allowed, as a catalogue or a key file can bring.
// Checks, against the batch rules stated plainly: each find's command is
// the one the rules build; it is refused exactly when the rules refuse it,
// for the reason they give; its line doubles every %. Then a whole restore
// run over a range of the finds, every question answered YES: restorqx.bat
// holds "@echo off", the line of each find up to the first refused one and
// "pause" only when none was; a first find refused leaves the old file as
// it was, and a refusal shows its window with the find's number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/key_file.h"
#include "fuzz_host.h"
#include "fuzz_support.h"
#include "platform/machine.h"
#include "platform/test_host.h"
#include "reference_batch.h"
#include "reference_layouts.h"
#include "restore/restore_batch.h"
#include "restore/restore_records.h"
#include "state/app_state.h"
#include "state/find_table.h"
#include "state/screens.h"

namespace {

using namespace ra::fuzz;

bool TextAt(const ra::Machine& m, int row, int col, const std::string& text) {
  return m.video().RowText(row).compare(static_cast<std::size_t>(col - 1), text.size(), text) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A flags byte (bit 0 /S, bit 1 /O, bit 2 confirm, bits 3-4 finds - 1,
  // bit 5 a whole run), then the texts, then each find, then the range.
  Bytes in(data, size);
  const uint8_t flags = in.Byte();
  const int findCount = 1 + ((flags >> 3) & 3);
  const std::string fileSpec(in.Text()), pathSpec(in.Text());
  BatchOptions o;
  o.subdirSwitch = (flags & 1) ? "/S" : "/-S";
  o.overwriteSwitch = (flags & 2) ? "/O" : "/-O";
  o.restoreDrive = static_cast<char>(in.Byte());
  o.restoreToPath = in.Text();
  o.extraParameters = in.Text();

  ra::AppState s;
  s.fileSpec = fileSpec;
  s.pathSpec = pathSpec;
  s.maxFinds = findCount;
  ra::CreateFindTable(s);
  std::vector<BatchFind> finds(findCount + 1);  // from 1, as the table
  for (int i = 1; i <= findCount; ++i) {
    const std::string dir(in.Text());
    const bool inKeyFile = !in.Bit();
    ra::VolumeRecord record{"K" + std::to_string(i), std::string(in.Text()), std::string(in.Text()), "01-01-1990",
                            "00:00:00"};
    const ra::FindVolume volume = ra::MakeFindVolume(record.volumeKey, inKeyFile ? &record : nullptr);
    s.findCount = i;
    if (fileSpec.empty())
      ra::StorePathFind(s, dir, "NAME.EXT", volume);
    else
      ra::StoreFileFind(s, dir, fileSpec, volume);
    finds[i] = {dir, inKeyFile ? PadTo(record.volumeNumber, 4) : std::string(4, ' '), inKeyFile};
  }
  s.findCount = findCount;

  ra::RestoreOptions options;
  options.restoreDrive = o.restoreDrive;
  options.restoreToPath = o.restoreToPath;
  options.subdirSwitch = o.subdirSwitch;
  options.overwriteSwitch = o.overwriteSwitch;
  options.extraParameters = o.extraParameters;
  options.confirmCommands = (flags & 4) ? "Y" : "N";
  const ra::RestoreRun run = ra::FixRestoreRun(options);
  FUZZ_CHECK(run.RestoreTo().Joined() == o.RestoreTo());
  FUZZ_CHECK(run.overwriteOn == (o.overwriteSwitch == "/O"));

  std::vector<Verdict> verdicts(findCount + 1);
  std::vector<std::string> lines(findCount + 1);
  for (int i = 1; i <= findCount; ++i) {
    const std::string want = CommandOf(fileSpec, pathSpec, finds[i], o);
    const std::string command = ra::BuildRestoreCommand(s, options, run, i);
    FUZZ_CHECK(command == want);
    verdicts[i] = VerdictOf(fileSpec, pathSpec, finds[i], o);
    const ra::CommandFault fault = ra::CheckRestoreCommand(s, options, run, i, command);
    if (verdicts[i] == Verdict::kWritten) FUZZ_CHECK(fault == ra::CommandFault::kNone);
    if (verdicts[i] == Verdict::kNotInKeyFile) FUZZ_CHECK(fault == ra::CommandFault::kNotInKeyFile);
    if (verdicts[i] == Verdict::kUnsafe)
      FUZZ_CHECK(fault != ra::CommandFault::kNone && fault != ra::CommandFault::kNotInKeyFile);
    lines[i] = BatchLineOf(want);
    FUZZ_CHECK(ra::BatchFileLine(command) == lines[i]);
  }

  if (!(flags & 32)) return 0;
  ra::RestoreSelection selection;
  selection.firstFind = 1 + in.Byte() % findCount;
  selection.lastFind = selection.firstFind + in.Byte() % (findCount - selection.firstFind + 1);
  selection.isRange = selection.lastFind > selection.firstFind;

  ClearScratch();
  const std::string old = "REM left by an earlier run\r\n";
  PutFile("restorqx.bat", old);
  ra::Script script;
  script.Type(std::string(2 * findCount + 2, 'Y'));  // the tape, the command, the refusal's key
  FuzzHost host(std::move(script), false, 1000, 1000);
  ra::Machine m(host);
  m.SetWorkingDirectory(ScratchDir());
  s.mouseAvailable = false;

  std::string want = "@echo off\r\n";
  std::optional<int64_t> refused;
  for (int64_t i = selection.firstFind; i <= selection.lastFind && !refused; ++i) {
    if (verdicts[i] != Verdict::kWritten)
      refused = i;
    else
      want += lines[i] + "\r\n";
  }
  if (!refused) want += "pause\r\n";
  if (refused == selection.firstFind) want = old;

  const ra::Screen next = ra::RunRestore(m, s, selection, options);
  FUZZ_CHECK(next == (refused ? ra::Screen::kMainMenu : ra::Screen::kEnd));
  FUZZ_CHECK(GetFile("restorqx.bat") == want);
  if (refused) {
    // The window's title on row 5, centred in its 60 columns from column 10.
    FUZZ_CHECK(TextAt(m, 5, 32, "Restore Stopped!"));
    FUZZ_CHECK(TextAt(m, 7, 12, "Find # " + std::to_string(*refused) + " cannot be restored."));
    FUZZ_CHECK(TextAt(m, 9, 12, "Its volume has no record in the key file.") ==
               (verdicts[*refused] == Verdict::kNotInKeyFile));
  }
  return 0;
}
