// Reading and writing instrument configuration (.con) files; the format is described
// in con_format.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/rigsetup/ctd.h"

namespace castflow {

// Reads a .con file. On success the configuration; on failure null and *error says why,
// as "<path>, line <n>: <reason>" (or "<path>: <reason>" when no line is to blame).
// Nothing is half-loaded: a file is taken whole or not at all.
std::unique_ptr<CCTD> ReadConFile(const std::string& path, std::string* error);

// The same from text; errors read "line <n>: <reason>".
std::unique_ptr<CCTD> ParseConText(std::string_view text, std::string* error);

// The text of a configuration in the .con format. Texts of serial numbers and
// calibration dates are written without surrounding blanks.
std::string FormatConText(const CCTD& ctd);

// Writes the configuration to path through a temporary file and a rename, so the old
// file stays whole when anything fails. A configuration that CCTD::Validate refuses is
// not written. False with *error set on failure.
bool WriteConFile(const std::string& path, const CCTD& ctd, std::string* error);

}  // namespace castflow
