/*
 * Composes the message of an archive error once, at construction, from the text of the cause, the
 * file name and the detail, and keeps cause and name apart so they can be read back without
 * parsing.
 */
#include "platform/archive/archive_exception.h"

namespace castflow {
namespace {

std::string Describe(ArchiveException::Cause cause, const std::string& fileName, const std::string& detail) {
  std::string text = ArchiveException::CauseName(cause);
  if (!fileName.empty()) text += " (" + fileName + ")";
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace

// The base class is initialised before the members, so Describe reads fileName before it is moved
// into file_name_.
ArchiveException::ArchiveException(Cause cause, std::string fileName, const std::string& detail)
    : std::runtime_error(Describe(cause, fileName, detail)), cause_(cause), file_name_(std::move(fileName)) {}

const char* ArchiveException::CauseName(Cause cause) noexcept {
  switch (cause) {
    case none: return "no error";
    case genericException: return "archive error";
    case readOnly: return "archive opened for loading cannot store";
    case endOfFile: return "unexpected end of archive";
    case writeOnly: return "archive opened for storing cannot load";
    case badIndex: return "bad index in archive";
    case badClass: return "bad class in archive";
    case badSchema: return "unsupported schema in archive";
  }
  // Reached only by a value outside the enumeration, as the switch names every enumerator.
  return "archive error";
}

}  // namespace castflow
