/*
 * Gives a fuzz process its own scratch directory and the checks that stop it. Initialize must run
 * first: it sets the paths the other helpers build on, clears folders left by dead processes and
 * installs a message box handler that answers without a user. A target then writes its input with
 * WriteScratchFile, runs the code under test and hands results to Require or RequireReadable. The
 * last box text is kept in a shared string, so a failing Require can print it just before
 * aborting.
 */
#include "tests/fuzz/fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/pages/input_header_check.h"
#include "platform/msgbox/message_box.h"

namespace castflow::fuzz {

namespace {
std::filesystem::path g_scratch;
std::filesystem::path g_kept;
std::string g_last_box;  // the text of the last box, told when a promise breaks

constexpr std::string_view kScratchPrefix = "castflow-fuzz-";

// The process id of a scratch directory's name, or 0.
pid_t OwnerOf(const std::filesystem::path& dir) {
  const std::string name = dir.filename().string();
  if (name.compare(0, kScratchPrefix.size(), kScratchPrefix) != 0) return 0;
  const std::string digits = name.substr(kScratchPrefix.size());
  // Nine digits at most keep std::stol and the cast in range, as 999999999 fits in 32 bits. The
  // name castflow-fuzz-4711 gives 4711; castflow-fuzz-12a gives 0 and its folder is left alone.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// A crash, a timeout or a broken promise ends a process without its exit handlers; with
// -fork or -jobs thousands of them may run. Their folders are removed here.
void RemoveScratchOfEndedProcesses(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const pid_t owner = OwnerOf(entry.path());
    if (owner <= 0 || owner == ::getpid() || !entry.is_directory(ec)) continue;
    // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH proves it
    // gone; a live process of another user fails with EPERM, and its folder must stay.
    if (::kill(owner, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(g_scratch, ec);
}
}  // namespace

void Initialize() {
  // temp_directory_path is the folder TMPDIR names (else /tmp).
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  RemoveScratchOfEndedProcesses(base);
  g_scratch = base / (std::string(kScratchPrefix) + std::to_string(::getpid()));
  g_kept = g_scratch / "kept";
  std::filesystem::create_directories(g_scratch / "settings");
  std::filesystem::create_directories(g_kept);
  // Exit handlers run in reverse order of registration, so this one runs before g_scratch,
  // constructed earlier, is destroyed.
  std::atexit(RemoveScratch);
  ::setenv("CASTFLOW_HOME", (g_scratch / "settings").c_str(), 1);
  SetMessageBoxHandler([](const MessageBoxRequest& request) {
    g_last_box = request.caption + ": " + request.text;
    return DefaultMessageBoxAnswer(request.type);
  });
}

const std::filesystem::path& ScratchDir() { return g_scratch; }

const std::filesystem::path& KeptDir() { return g_kept; }

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::filesystem::path path = g_scratch / name;
  // Truncating replaces an earlier input of the same name. The stream closes on return, so the
  // bytes are flushed before the caller opens the path.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_scratch, ec)) {
    if (entry.path().filename() != "settings" && entry.path() != g_kept) std::filesystem::remove_all(entry.path(), ec);
  }
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s (last box: %s)\n", what, g_last_box.c_str());
  std::abort();
}

LRESULT QuietPage::HandleSentMessage(UINT, WPARAM, LPARAM) { return 0; }

int ReadInt32(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  // Starts at the highest byte, so the result doesn't depend on the machine's byte order: 01 02 00
  // 00 gives 513. The copy below keeps the bit pattern, so four FF bytes give -1.
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  int result;
  std::memcpy(&result, &value, sizeof result);
  return result;
}

void SplitAtCutLine(std::string_view bytes, std::string_view* first, std::string_view* second) {
  constexpr std::string_view kCut = "\n--8<--\n";
  // Without a cut line, at is npos and the first part takes everything. Both parts are views into
  // the caller's bytes, which must outlive them.
  const std::size_t at = bytes.find(kCut);
  *first = bytes.substr(0, at);
  *second = at == std::string_view::npos ? std::string_view() : bytes.substr(at + kCut.size());
}

void RequireReadable(const std::string& path) {
  CnvInput in;
  Require(in.Open(path), "a written file cannot be opened");
  CnvHeader header;
  std::string error;
  // Stored as the last box so that the Require below, which tests the error text, prints the
  // reader's own reason.
  if (!ReadCnvHeader(in, &header, &error)) g_last_box = error;
  Require(error.empty(), "the engines' reader refuses a written header");
  std::vector<double> values(static_cast<std::size_t>(header.nquan > 0 ? header.nquan : 1));
  long rows = 0;
  // 1 means a row was read and keeps the loop going; of the values that end it, only 0 passes as
  // the end of the data.
  int r = 0;
  while ((r = GetValues(values.data(), header.variables.data(), header.nquan,
                        header.binary ? CNV_BINARY_ROWS : CNV_TEXT_ROWS, in)) == 1)
    ++rows;
  Require(r == 0, "a written row cannot be read");
  Require(rows == header.nvalues, "a written file holds another number of rows than its header says");
  // A file without rows is refused by the next module's check on purpose ("nvalues must be > 0").
  if (rows > 0) Require(CheckCnvHeader(path) == 1, "the next module's check refuses a written file");
}

}  // namespace castflow::fuzz

// Every target starts the same way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  castflow::fuzz::Initialize();
  return 0;
}
