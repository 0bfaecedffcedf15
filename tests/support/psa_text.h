// Program setup files (.psa) in the tests: one written from a module's changed setup, its
// text edited in place, and the order of its elements.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>

#include "tests/support/temp_home.h"

namespace castflow::test {

// Writes to `path` the .psa of a TModule whose setup `change` has changed.
template <class TModule, class TChange>
void WriteChangedPsa(const std::filesystem::path& path, TChange change) {
  TModule writer;
  change(writer.Setup());
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
}

// Replaces the file's text by `edit` of it.
inline void EditFileText(const std::filesystem::path& path, const std::function<std::string(std::string)>& edit) {
  WriteWholeFile(path, edit(ReadWholeFile(path)));
}

// Replaces every match of the regular expression `pattern` in the file by `with`.
inline void ReplaceInFile(const std::filesystem::path& path, const std::string& pattern, const std::string& with) {
  EditFileText(path, [&](const std::string& text) { return std::regex_replace(text, std::regex(pattern), with); });
}

// Every one of `elements` is in `text`, each after the one before (the first not at 0).
inline void ExpectInOrder(const std::string& text, std::initializer_list<const char*> elements) {
  std::size_t at = 0;
  for (const char* element : elements) {
    const std::size_t next = text.find(element);
    ASSERT_NE(next, std::string::npos) << element;
    EXPECT_GT(next, at) << element;
    at = next;
  }
}

}  // namespace castflow::test
