/*
 * Holds one setup's record in memory and mirrors it to a text file of tab-separated lines. Load
 * parses that file and settles a commit left pending, and Plan compares the result with a new
 * list. Begin, NoteCommitting, NoteFinished and MarkCompleted change the members first and then
 * rewrite the whole file through Write. An empty file_ means there is no record, and these calls
 * then return false.
 */
#include "framework/core/run_progress.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/files/file_replacer.h"
#include "platform/settings/path_key.h"
#include "platform/settings/settings_directory.h"

namespace castflow {

namespace fs = std::filesystem;

namespace {

// Load accepts a record only when its first line equals this text exactly, so changing it makes
// existing records count as none.
constexpr const char* kFirstLine = "castflow run progress 1";

// Fields are separated by tabs and records by line feeds: both, and the backslash, are
// written as escapes inside a path.
std::string Escape(const std::string& text) {
  // Works character by character, so a backslash it writes is not escaped again: a name holding a
  // backslash and a t is stored as two backslashes and a t, and reads back unchanged.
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
    // A backslash at the very end has nothing after it to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Splits before unescaping, so a tab inside a path, stored as a backslash and a t, is not taken
// for a separator. Even an empty line yields one empty field, so Load may read the first field
// unchecked.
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

std::string ResolvedPath(const std::string& path) {
  std::error_code ec;
  // The weak form also accepts a path whose last parts do not exist yet, such as an output still
  // to be written.
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec || resolved.empty() ? path : resolved.string();
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

FileIdentity IdentifyFile(const std::string& inputPath, const std::string& outputPath) {
  return {ResolvedPath(inputPath), ResolvedPath(outputPath)};
}

RunProgress::RunProgress(const std::string& setupPath) {
  if (setupPath.empty()) return;
  const fs::path settings = SettingsDirectory();
  if (settings.empty()) return;
  // Named after the setup for people, and after its whole path so that two setups of the
  // same name keep two records.
  const std::string setup = ResolvedPath(setupPath);
  file_ = settings / "runs" / (fs::path(setup).filename().string() + "-" + PathKey(setup) + ".progress");
}

bool RunProgress::Load(bool completedCounts) {
  loaded_ = false;
  completed_ = false;
  listed_.clear();
  finished_.clear();
  committing_.reset();
  if (file_.empty()) return false;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kFirstLine) return false;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitTabs(line);
    // A line counts only with its exact number of fields: "done" followed by a single path has 2
    // fields instead of 3 and is passed over, as is an unknown word.
    if (f[0] == "list" && f.size() == 3) {
      listed_.push_back({f[1], f[2]});
    } else if (f[0] == "done" && f.size() == 3) {
      finished_.push_back({f[1], f[2]});
    } else if (f[0] == "committing" && f.size() == 7) {
      committing_ = Committing{{f[1], f[2]}, f[3], std::strtoull(f[4].c_str(), nullptr, 10),
                             std::strtoull(f[5].c_str(), nullptr, 10), f[6] == "1"};
    } else if (f[0] == "completed") {
      completed_ = true;
    }
  }
  loaded_ = true;
  if (completed_ && !completedCounts) {
    // As if cleared: what is left is other folders' files.
    ForgetFolders(listed_);
    // Cleared only after ForgetFolders, which takes from this list the folders to forget.
    listed_.clear();
    committing_.reset();
    completed_ = false;
  }
  if (committing_) {
    // Killed between the rename and the record of the finished file? The rename put the
    // noted file in place; an output still holding anything else was never replaced.
    // Only an output written onto its input must not be done twice: any other output is
    // made again from its unchanged input, together with every companion file.
    struct stat st {};
    // Device and inode are compared together because an inode number is unique only within one
    // device.
    if (committing_->replaces_input && ::stat(committing_->target.c_str(), &st) == 0 &&
        static_cast<unsigned long long>(st.st_dev) == committing_->device &&
        static_cast<unsigned long long>(st.st_ino) == committing_->inode &&
        !IsFinished(committing_->file))
      finished_.push_back(committing_->file);
    // Settled in memory only; the file keeps its committing line until the next Write.
    committing_.reset();
  }
  return true;
}

bool RunProgress::IsFinished(const FileIdentity& file) const {
  return std::find(finished_.begin(), finished_.end(), file) != finished_.end();
}

ResumePlan RunProgress::Plan(const std::vector<FileIdentity>& list) const {
  ResumePlan plan;
  plan.finished.assign(list.size(), 0);
  // Without a loaded record there is nothing to compare with, so the files are not reported as
  // added.
  if (!loaded_) return plan;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (IsFinished(list[i])) {
      plan.finished[i] = 1;
      ++plan.count;
    }
  }
  // Compares inputs alone, while IsFinished compares the output too. With a and b recorded and b
  // and c in the list, c is added and a is gone; a mere change of output folder reports neither,
  // yet the files no longer count as finished.
  auto has = [](const std::vector<FileIdentity>& files, const std::string& input) {
    return std::any_of(files.begin(), files.end(), [&](const FileIdentity& f) { return f.input == input; });
  };
  for (const FileIdentity& file : list)
    if (!has(listed_, file.input)) plan.added.push_back(NameOf(file.input));
  for (const FileIdentity& file : listed_)
    if (!has(list, file.input)) plan.gone.push_back(NameOf(file.input));
  return plan;
}

// Forgets the finished files whose outputs went to a folder `list` writes to; what the
// setup's runs finished in other folders stays recorded for their own resumes.
void RunProgress::ForgetFolders(const std::vector<FileIdentity>& list) {
  std::vector<fs::path> folders;
  for (const FileIdentity& f : list) folders.push_back(fs::path(f.output).parent_path());
  // Only the direct parent folder counts: a list writing to /out/a forgets /out/a/1.dat but keeps
  // /out/b/1.dat and /out/a/x/1.dat.
  std::erase_if(finished_, [&](const FileIdentity& f) {
    return std::find(folders.begin(), folders.end(), fs::path(f.output).parent_path()) != folders.end();
  });
}

bool RunProgress::Begin(const std::vector<FileIdentity>& list, const std::vector<char>& skipped) {
  if (file_.empty()) return false;
  // A run that skips nothing does its files again, so old entries for its folders would wrongly
  // show them as done if it were stopped early.
  if (std::find(skipped.begin(), skipped.end(), 1) == skipped.end()) ForgetFolders(list);
  listed_ = list;
  // Files beyond the end of a shorter `skipped` count as not skipped.
  for (std::size_t i = 0; i < list.size() && i < skipped.size(); ++i)
    if (skipped[i] != 0 && !IsFinished(list[i])) finished_.push_back(list[i]);
  committing_.reset();
  completed_ = false;
  loaded_ = true;
  return Write();
}

bool RunProgress::NoteCommitting(const FileIdentity& file, const CommitNotice& notice) {
  if (file_.empty()) return false;
  committing_ = Committing{file, notice.target, static_cast<unsigned long long>(notice.device),
                           static_cast<unsigned long long>(notice.inode), notice.replaces_input};
  return Write();
}

bool RunProgress::NoteFinished(const FileIdentity& file) {
  if (file_.empty()) return false;
  if (!IsFinished(file)) finished_.push_back(file);
  // The done line appears and the committing line goes in the same write, so the file on disk is
  // not left without both.
  committing_.reset();
  return Write();
}

bool RunProgress::MarkCompleted() {
  if (file_.empty()) return false;
  committing_.reset();
  // The list stays, since Erase and a later Load need its folders to know which finished files to
  // forget.
  completed_ = true;
  return Write();
}

void RunProgress::Erase() {
  if (file_.empty()) return;
  ForgetFolders(listed_);
  listed_.clear();
  committing_.reset();
  completed_ = false;
  if (!finished_.empty()) {
    Write();
    return;
  }
  std::error_code ec;
  fs::remove(file_, ec);
  // With the file removed, Plan marks nothing until another Load or Begin.
  loaded_ = false;
}

bool RunProgress::Write() const {
  std::ostringstream text;
  text << kFirstLine << '\n';
  for (const FileIdentity& f : listed_) text << "list\t" << Escape(f.input) << '\t' << Escape(f.output) << '\n';
  for (const FileIdentity& f : finished_) text << "done\t" << Escape(f.input) << '\t' << Escape(f.output) << '\n';
  if (committing_) {
    text << "committing\t" << Escape(committing_->file.input) << '\t' << Escape(committing_->file.output) << '\t'
         << Escape(committing_->target) << '\t' << committing_->device << '\t' << committing_->inode << '\t'
         << (committing_->replaces_input ? 1 : 0) << '\n';
  }
  if (completed_) text << "completed\n";
  // The error of creating the folder is not looked at; the result is that of ReplaceFileContents
  // alone.
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  return ReplaceFileContents(file_, text.str());
}

void EraseCompletedRun(const fs::path& record) {
  if (record.empty()) return;
  RunProgress progress;
  progress.file_ = record;
  // Load must run with its default here: with completedCounts false it would reset completed_, and
  // this test could not succeed.
  if (progress.Load() && progress.completed_) progress.Erase();
}

}  // namespace castflow
