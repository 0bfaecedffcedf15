// Binary archive of the old program setup files (.psu): little-endian values and the
// class library's length-prefixed strings, counts and string arrays.
//
// Loading never reads past the end: a value, string or count that the remaining bytes
// cannot hold throws castflow::ArchiveException (endOfFile), before anything is allocated
// for it. Storing to a file writes a temporary file beside it that Close() renames over
// the target, so an archive that fails half-way leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/archive_exception.h"

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // An archive over a file. Throws ArchiveException(genericException) when the file cannot
  // be opened (for loading) or the temporary file cannot be created (for storing).
  CArchive(const std::filesystem::path& path, Mode mode);
  // Loads from bytes in memory; `name` is reported in exceptions.
  explicit CArchive(std::vector<std::uint8_t> bytes, std::string name = {});
  // Stores into memory; TakeBytes() returns what was written.
  CArchive();
  // A storing file archive that was not closed discards its temporary file.
  ~CArchive();
  CArchive(CArchive&&) noexcept;
  CArchive& operator=(CArchive&&) noexcept;
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const;
  bool IsStoring() const;
  // The file the archive reads or writes (or the name given for memory).
  const std::string& GetFileName() const;

  // Raw bytes. Read returns how many bytes it could copy (fewer at the end, no exception).
  std::size_t Read(void* buffer, std::size_t size);
  void Write(const void* buffer, std::size_t size);

  // Storing: writes out buffered bytes; for a file, also moves the finished file into place.
  // Loading: nothing to do. Further operations after Close throw.
  void Close();
  void Flush();
  // The stored bytes of a memory archive (empties it).
  std::vector<std::uint8_t> TakeBytes();

  // Bytes not yet read (loading).
  std::uint64_t GetRemaining() const;
  // Throws ArchiveException(endOfFile) unless count items of itemSize bytes each remain;
  // for readers about to allocate an array whose count came from the file.
  void RequireRemaining(std::uint64_t count, std::uint64_t itemSize) const;

  // Numbers: little-endian, fixed widths (int and LONG are 32 bits, as on the original
  // platform; a BOOL is stored as an int).
  CArchive& operator<<(std::uint8_t value);
  CArchive& operator<<(std::int8_t value);
  CArchive& operator<<(char value);
  CArchive& operator<<(std::uint16_t value);
  CArchive& operator<<(std::int16_t value);
  CArchive& operator<<(std::uint32_t value);
  CArchive& operator<<(std::int32_t value);
  CArchive& operator<<(float value);
  CArchive& operator<<(double value);
  CArchive& operator>>(std::uint8_t& value);
  CArchive& operator>>(std::int8_t& value);
  CArchive& operator>>(char& value);
  CArchive& operator>>(std::uint16_t& value);
  CArchive& operator>>(std::int16_t& value);
  CArchive& operator>>(std::uint32_t& value);
  CArchive& operator>>(std::int32_t& value);
  CArchive& operator>>(float& value);
  CArchive& operator>>(double& value);
  // long is 64 bits here but 32 in the file format: say int32_t (LONG) or int instead.
  CArchive& operator<<(long) = delete;
  CArchive& operator<<(unsigned long) = delete;
  CArchive& operator>>(long&) = delete;
  CArchive& operator>>(unsigned long&) = delete;
  CArchive& operator<<(bool) = delete;
  CArchive& operator>>(bool&) = delete;

  // Strings: a length prefix, then the characters, no terminator. The prefix is one byte
  // below 255; else 0xFF and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit
  // length. On loading, 0xFF 0xFFFE marks a UTF-16 string (its length in characters
  // follows in the same forms); it is converted to UTF-8.
  CArchive& operator<<(const std::string& text);
  CArchive& operator<<(const char* text);
  CArchive& operator>>(std::string& text);

  // Counts: 16 bits below 0xFFFF; else 0xFFFF and 32 bits.
  DWORD ReadCount();
  void WriteCount(DWORD count);

  // String arrays: a count, then the strings.
  CArchive& operator<<(const std::vector<std::string>& strings);
  CArchive& operator>>(std::vector<std::string>& strings);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
