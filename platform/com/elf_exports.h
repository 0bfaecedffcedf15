// Whether a shared library file exports a function, read from its dynamic symbol table
// without loading it, so that looking for module libraries never runs the start-up code
// of unrelated libraries.
#pragma once

#include <filesystem>
#include <string_view>

namespace castflow {

enum class ElfExport {
  kExported,     // a defined, visible function of that name is in the dynamic symbols
  kNotExported,  // the file is a library of this machine without such a function
  kUnknown,      // a library of this machine whose symbols cannot be listed (no section table)
  kNotLibrary,   // not an ELF file of this machine, or damaged
};

ElfExport FindElfExport(const std::filesystem::path& file, std::string_view function);

}  // namespace castflow
