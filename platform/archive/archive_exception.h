// The error an archive reports when a .psu or other archive cannot be read or written.
#pragma once

#include <stdexcept>
#include <string>

namespace castflow {

// Modelled on the class library's archive exception: a cause code and the name of the
// file (or, for a bad schema, of the class) involved.
class ArchiveException : public std::runtime_error {
 public:
  enum Cause {
    none,
    genericException,  // could not open, read or write; malformed content
    readOnly,          // a store operation on an archive opened for loading
    endOfFile,         // the archive ended before the value (a truncated file)
    writeOnly,         // a load operation on an archive opened for storing
    badIndex,
    badClass,
    badSchema,  // a stored object is of an unsupported version
  };

  explicit ArchiveException(Cause cause, std::string fileName = {}, const std::string& detail = {});

  Cause cause() const noexcept { return cause_; }
  const std::string& fileName() const noexcept { return file_name_; }

  // A short English name of a cause, for messages and test output.
  static const char* CauseName(Cause cause) noexcept;

 private:
  Cause cause_;
  std::string file_name_;
};

}  // namespace castflow
