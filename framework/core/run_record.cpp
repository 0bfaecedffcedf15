#include "framework/core/run_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "framework/core/header_digest.h"
#include "platform/files/file_replacer.h"
#include "platform/settings/path_key.h"

namespace castflow {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFirstLine = "castflow record of finished files 1";
constexpr const char* kSumField = "sum\t";

// Fields are separated by tabs and lines by line feeds: both, and the backslash, are
// written as escapes inside a path.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(Unescape(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string IdentityText(const FileIdentity& id) {
  return std::to_string(id.device) + '\t' + std::to_string(id.inode) + '\t' + std::to_string(id.size) + '\t' +
         std::to_string(id.mtime_ns);
}

bool ParseNumber(const std::string& text, std::uint64_t* value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  *value = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0;
}

bool ParseIdentity(const std::vector<std::string>& f, std::size_t at, FileIdentity* id) {
  std::uint64_t mtime = 0;
  if (!ParseNumber(f[at], &id->device) || !ParseNumber(f[at + 1], &id->inode) || !ParseNumber(f[at + 2], &id->size) ||
      !ParseNumber(f[at + 3], &mtime))
    return false;
  id->mtime_ns = static_cast<std::int64_t>(mtime);
  return true;
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

bool Fail(std::string* problem, const std::string& text) {
  if (problem != nullptr) *problem = text;
  return false;
}

// How the file `path`, with identity `id`, is the output of `e`: with an identity it had
// (put in place, or taken since), or touched since one of those (only its modification
// time changed: same device, inode and size, and the same header, which holds the
// processing lines of the run that wrote it). `header` keeps the file's digest once read.
// Whether `id` is an identity the output of `e` had: put in place, or taken since.
bool HadIdentity(const RecordEntry& e, const FileIdentity& id) {
  return id == e.output_id ||
         std::any_of(e.later.begin(), e.later.end(), [&](const LaterOutput& l) { return l.id == id; });
}

enum class OutputProof { kNone, kIdentity, kTouched };
OutputProof ProveOutput(const RecordEntry& e, const FileIdentity& id, const std::string& path,
                        std::optional<std::string>* header) {
  if (HadIdentity(e, id)) return OutputProof::kIdentity;
  auto touched = [&](const FileIdentity& was, const std::string& digest) {
    if (digest.empty() || was.device != id.device || was.inode != id.inode || was.size != id.size) return false;
    if (!*header) *header = HeaderDigest(path);
    return **header == digest;
  };
  if (touched(e.output_id, e.header_digest) ||
      std::any_of(e.later.begin(), e.later.end(), [&](const LaterOutput& l) { return touched(l.id, l.header_digest); }))
    return OutputProof::kTouched;
  return OutputProof::kNone;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::string RecordedPath(const std::string& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec || resolved.empty() ? path : resolved.string();
}

RunRecord::RunRecord(const std::string& setupPath, const std::string& outputDir) {
  if (setupPath.empty() || outputDir.empty()) return;
  setup_ = RecordedPath(setupPath);
  // Hidden; named after the setup for people, and after its whole path so that two setups
  // of the same name keep two records.
  file_ = fs::path(RecordedPath(outputDir)) /
          (".castflow-record." + fs::path(setup_).filename().string() + "." + PathKey(setup_));
}

bool RunRecord::Load(std::string* problem) {
  entries_.clear();
  listed_.clear();
  if (file_.empty()) return true;
  std::error_code ec;
  if (fs::exists(file_, ec) && !fs::is_regular_file(file_, ec)) return Fail(problem, "it is not a plain file");
  // A link whose file is gone is no record that is not there: what it recorded is unknown.
  if (fs::is_symlink(fs::symlink_status(file_, ec)) && !fs::exists(file_, ec))
    return Fail(problem, "it is a link to a file that is not there");
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    if (!fs::exists(file_, ec) && !ec) return true;  // nothing recorded
    return Fail(problem, std::string("it cannot be opened (") + std::strerror(errno) + ")");
  }
  std::ostringstream whole;
  whole << in.rdbuf();
  if (in.bad()) return Fail(problem, "it cannot be read");
  const std::string text = whole.str();
  if (text.empty()) return Fail(problem, "it is empty");
  // The last line holds the checksum of everything before it: a record cut short, or
  // changed by anything but a run, does not pass.
  const std::size_t sumAt = text.rfind(kSumField);
  if (sumAt == std::string::npos || (sumAt != 0 && text[sumAt - 1] != '\n') || text.back() != '\n')
    return Fail(problem, "it is cut short or is no record of finished files");
  const std::string body = text.substr(0, sumAt);
  if (text.substr(sumAt + std::strlen(kSumField)) != PathKey(body) + "\n")
    return Fail(problem, "its checksum does not match its content");
  std::istringstream lines(body);
  std::string line;
  if (!std::getline(lines, line) || line != kFirstLine) return Fail(problem, "it is no record of finished files");
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f[0] == "setup" && f.size() == 2) {
      if (setup_.empty()) setup_ = f[1];  // a record found in the folder, not opened by its setup
      continue;
    }
    if (f[0] == "listed" && f.size() == 3) {
      listed_.push_back({f[1], f[2]});
      continue;
    }
    if (f[0] == "later" && (f.size() == 5 || f.size() == 6) && !entries_.empty()) {
      LaterOutput& later = entries_.back().later.emplace_back();
      if (f.size() == 6) later.header_digest = f[5];
      if (ParseIdentity(f, 1, &later.id)) continue;
    }
    if (f[0] == "with" && f.size() == 7 && !entries_.empty()) {
      RecordedOutput companion;
      companion.path = f[1];
      companion.temporary = f[6];
      if (ParseIdentity(f, 2, &companion.id)) {
        entries_.back().companions.push_back(std::move(companion));
        continue;
      }
    }
    // (Records written before outputs were noted with their temporaries have 14 fields; an
    // entry with the header digest of an in-place output has 16.)
    if (f[0] == "file" && f.size() >= 14 && f.size() <= 16 && f[1].size() == 1) {
      RecordEntry e;
      e.state = static_cast<RecordEntry::State>(f[1][0]);
      e.fingerprint = f[2];
      e.input = f[3];
      e.output = f[8];
      e.in_place = f[13] == "1";
      if (f.size() >= 15) e.output_temporary = f[14];
      if (f.size() == 16) e.header_digest = f[15];
      if ((e.state == RecordEntry::State::kDone || e.state == RecordEntry::State::kCommitting ||
           e.state == RecordEntry::State::kCompleted) &&
          ParseIdentity(f, 4, &e.input_id) && ParseIdentity(f, 9, &e.output_id)) {
        entries_.push_back(std::move(e));
        continue;
      }
    }
    return Fail(problem, "a line of it cannot be read");
  }
  return true;
}

std::vector<int> RunRecord::Match(const std::vector<ListedInput>& list, const std::string& fingerprint,
                                  bool completedCounts) {
  std::vector<int> matches(list.size(), -1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::optional<FileIdentity> input = IdentityOf(list[i].input);
    if (!input) continue;
    std::optional<std::string> header;  // the listed file's header digest, read once when needed
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      RecordEntry& e = entries_[k];
      if ((!fingerprint.empty() && e.fingerprint != fingerprint) ||
          (e.state == RecordEntry::State::kCompleted && !completedCounts))
        continue;
      // Written onto itself: the file there now is the output, wherever it was renamed to.
      // Otherwise the input is as it was, and the output it made is still in place.
      // (Or the identity it took since, when another setup processed it in place.)
      // (A file written onto itself may have been touched since: see ProveOutput.)
      OutputProof proof = OutputProof::kNone;
      if (e.in_place) {
        proof = ProveOutput(e, *input, list[i].input, &header);
      } else if (*input == e.input_id) {
        // An output written elsewhere is known by its identity alone.
        const std::optional<FileIdentity> output = IdentityOf(e.output);
        if (output && HadIdentity(e, *output)) proof = OutputProof::kIdentity;
      }
      // An entry noted before its renames counts once the disk shows them all made.
      const bool proven = proof != OutputProof::kNone &&
                          std::all_of(e.companions.begin(), e.companions.end(), [](const RecordedOutput& c) {
                            return IdentityOf(c.path) == std::optional(c.id);
                          });
      if (proven) {
        // Known by its new identity from the record's next write on.
        if (proof == OutputProof::kTouched) e.later.push_back({*input, *header});
        matches[i] = static_cast<int>(k);
        break;
      }
    }
  }
  return matches;
}

std::vector<std::string> RunRecord::GoneInputs(const std::vector<ListedInput>& list,
                                               const std::string& fingerprint) const {
  std::vector<std::string> gone;
  std::error_code ec;
  for (const Listed& l : listed_) {
    if (l.fingerprint != fingerprint) continue;
    const bool inList = std::any_of(list.begin(), list.end(), [&](const ListedInput& f) { return f.input == l.input; });
    if (!inList && !fs::exists(l.input, ec)) gone.push_back(NameOf(l.input));
  }
  return gone;
}

std::vector<std::string> RunRecord::NewInputs(const std::vector<ListedInput>& list, const std::string& fingerprint,
                                              const std::vector<int>& matches) const {
  std::vector<std::string> added;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (matches[i] >= 0) continue;
    const bool listedBefore = std::any_of(listed_.begin(), listed_.end(), [&](const Listed& l) {
      return l.fingerprint == fingerprint && l.input == list[i].input;
    });
    if (!listedBefore) added.push_back(list[i].name);
  }
  return added;
}

bool RunRecord::Begin(const std::vector<ListedInput>& list, const std::string& fingerprint,
                      const std::vector<int>& kept, std::string* problem) {
  std::vector<char> keep(entries_.size(), 0);
  own_inputs_.clear();
  for (const ListedInput& f : list) own_inputs_.insert(f.input);
  for (int k : kept) {
    if (k < 0 || k >= static_cast<int>(entries_.size())) continue;
    keep[static_cast<std::size_t>(k)] = 1;
    own_inputs_.insert(entries_[static_cast<std::size_t>(k)].input);
  }
  // What the list's files were recorded as, and is not taken now, is done again.
  std::vector<RecordEntry> entries;
  for (std::size_t k = 0; k < entries_.size(); ++k)
    if (keep[k] != 0 || own_inputs_.count(entries_[k].input) == 0) entries.push_back(entries_[k]);
  entries_ = std::move(entries);
  std::error_code ec;
  std::erase_if(listed_, [&](const Listed& l) { return own_inputs_.count(l.input) != 0 || !fs::exists(l.input, ec); });
  for (const ListedInput& f : list) listed_.push_back({fingerprint, f.input});
  std::error_code exists;
  if (!entries_.empty() || fs::exists(file_, exists)) return Write(problem);
  // Nothing recorded yet: the record is written with the first file done, so that a run
  // that finishes none leaves none. Whether it can be written is known now all the same.
  FileReplacer probe;
  if (!probe.Begin(file_.string())) return Fail(problem, "it cannot be written (" + probe.error() + ")");
  return true;  // the probe's temporary goes with it
}

std::vector<std::string> RunRecord::FinishPendingRenames(const std::string& fingerprint) {
  std::vector<std::string> finished;
  for (const RecordEntry& e : entries_) {
    if (e.state != RecordEntry::State::kCommitting || e.fingerprint != fingerprint) continue;
    // The outputs in the order they were to be renamed, the main one last.
    std::vector<RecordedOutput> outputs = e.companions;
    outputs.push_back({e.output, e.output_id, e.output_temporary});
    // Only the outputs of the input as it was when they were made: an input changed since
    // is new work, and one written onto itself is the unprocessed file until renamed.
    if (IdentityOf(e.input) != std::optional(e.input_id)) continue;
    bool pending = false, whole = true;
    for (const RecordedOutput& out : outputs) {
      if (IdentityOf(out.path) == std::optional(out.id)) continue;  // renamed already
      const bool waiting = !out.temporary.empty() && IdentityOf(out.temporary) == std::optional(out.id);
      pending = pending || waiting;
      whole = whole && waiting;
    }
    if (!pending || !whole) continue;
    bool renamed = true;
    for (const RecordedOutput& out : outputs) {
      if (out.temporary.empty() || IdentityOf(out.temporary) != std::optional(out.id)) continue;
      if (::rename(out.temporary.c_str(), out.path.c_str()) != 0) {
        renamed = false;
        break;
      }
      SyncParentDirectory(out.path);
    }
    if (renamed) finished.push_back(NameOf(e.input));
  }
  return finished;
}

RecordEntry CommittingEntry(const RecordEntry& processing, const CommitNotice& notice) {
  RecordEntry entry = processing;
  entry.state = RecordEntry::State::kCommitting;
  entry.companions.clear();
  // The output is the file written onto the input, else the last renamed.
  std::size_t main = notice.files.empty() ? 0 : notice.files.size() - 1;
  for (std::size_t i = 0; i < notice.files.size(); ++i)
    if (notice.files[i].replaces_input) main = i;
  for (std::size_t i = 0; i < notice.files.size(); ++i) {
    const CommittedFile& file = notice.files[i];
    const FileIdentity id{static_cast<std::uint64_t>(file.device), static_cast<std::uint64_t>(file.inode),
                          static_cast<std::uint64_t>(file.size), static_cast<std::int64_t>(file.mtime_ns)};
    if (i == main) {
      entry.output = RecordedPath(file.target);
      entry.output_id = id;
      entry.output_temporary = file.temporary;
      entry.in_place = file.replaces_input;
      // Read from the finished temporary before it is renamed onto the input.
      if (file.replaces_input) entry.header_digest = HeaderDigest(file.temporary);
    } else {
      entry.companions.push_back({RecordedPath(file.target), id, file.temporary});
    }
  }
  return entry;
}

bool RunRecord::Note(const RecordEntry& entry, std::string* problem) {
  std::erase_if(entries_, [&](const RecordEntry& e) { return e.input == entry.input; });
  entries_.push_back(entry);
  own_inputs_.insert(entry.input);
  return Write(problem);
}

bool RunRecord::Complete(const std::vector<ListedInput>& list, bool markOnly, std::string* problem) {
  for (const ListedInput& f : list) own_inputs_.insert(f.input);
  std::erase_if(listed_, [&](const Listed& l) { return own_inputs_.count(l.input) != 0; });
  if (markOnly) {
    for (RecordEntry& e : entries_)
      if (own_inputs_.count(e.input) != 0) e.state = RecordEntry::State::kCompleted;
  } else {
    std::erase_if(entries_, [&](const RecordEntry& e) { return own_inputs_.count(e.input) != 0; });
  }
  return Write(problem);
}

std::vector<RunRecord> RunRecord::OthersIn(const std::string& outputDir, const fs::path& own) {
  std::vector<RunRecord> others;
  std::error_code ec;
  for (fs::directory_iterator it(outputDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(".castflow-record.", 0) != 0 || name == own.filename().string()) continue;
    RunRecord other;
    other.file_ = own.parent_path() / name;
    if (other.Load(nullptr)) others.push_back(std::move(other));
  }
  return others;
}

bool RunRecord::CarryOver(const std::string& path, const FileIdentity& before, const FileIdentity& after,
                          const std::string& afterHeader, std::string* problem) {
  bool took = false;
  std::optional<std::string> header;
  for (RecordEntry& e : entries_) {
    const bool proves = ProveOutput(e, before, path, &header) != OutputProof::kNone;
    if (proves && std::none_of(e.later.begin(), e.later.end(), [&](const LaterOutput& l) { return l.id == after; })) {
      e.later.push_back({after, afterHeader});
      took = true;
    }
  }
  return !took || Write(problem);
}

bool RunRecord::RemoveCompleted(std::string* problem) {
  std::erase_if(entries_, [&](const RecordEntry& e) {
    return e.state == RecordEntry::State::kCompleted && own_inputs_.count(e.input) != 0;
  });
  return Write(problem);
}

bool RunRecord::Write(std::string* problem) {
  if (file_.empty()) return true;  // a run without an output folder (plots) has nothing to record
  if (entries_.empty() && listed_.empty()) {
    // Nothing left to resume in this folder: no record at all.
    if (::unlink(file_.c_str()) != 0 && errno != ENOENT)
      return Fail(problem, std::string("it cannot be removed (") + std::strerror(errno) + ")");
    SyncParentDirectory(file_);
    return true;
  }
  std::string text = std::string(kFirstLine) + "\nsetup\t" + Escape(setup_) + "\n";
  for (const Listed& l : listed_) text += "listed\t" + Escape(l.fingerprint) + '\t' + Escape(l.input) + '\n';
  for (const RecordEntry& e : entries_) {
    text += "file\t" + std::string(1, static_cast<char>(e.state)) + '\t' + Escape(e.fingerprint) + '\t' +
            Escape(e.input) + '\t' + IdentityText(e.input_id) + '\t' + Escape(e.output) + '\t' +
            IdentityText(e.output_id) + '\t' + (e.in_place ? "1" : "0") + '\t' + Escape(e.output_temporary) +
            (e.header_digest.empty() ? "" : '\t' + e.header_digest) + '\n';
    for (const RecordedOutput& c : e.companions)
      text += "with\t" + Escape(c.path) + '\t' + IdentityText(c.id) + '\t' + Escape(c.temporary) + '\n';
    for (const LaterOutput& later : e.later)
      text += "later\t" + IdentityText(later.id) + (later.header_digest.empty() ? "" : '\t' + later.header_digest) + '\n';
  }
  text += kSumField + PathKey(text) + "\n";
  // Through the one way files are replaced here, so that a temporary left by a killed run
  // is swept away like any other.
  FileReplacer record;
  if (!record.Begin(file_.string()) || !record.Commit(text))
    return Fail(problem, "it cannot be written (" + record.error() + ")");
  return true;
}

}  // namespace castflow
