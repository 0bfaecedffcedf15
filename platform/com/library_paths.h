// Where code lives on disk: the file of a loaded library and the folders that hold the
// suite's programs.
#pragma once

#include <filesystem>
#include <vector>

namespace castflow {

// The absolute path of the loaded file (program or shared library) that contains
// `address`; empty when none does.
std::filesystem::path LibraryPathOf(const void* address);

// The folders searched for module libraries that are not in the registration file, in
// this order and without repeats: the folder of the running program (/proc/self/exe),
// then the folder of the class registry library itself.
std::vector<std::filesystem::path> ProgramDirectories();

}  // namespace castflow
