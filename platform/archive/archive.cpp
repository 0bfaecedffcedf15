/*
 * Reads and writes the archive's binary format through one byte buffer in Impl. When loading, the
 * typed operators pull bytes through ReadExact and ReadSome, which refill the buffer from the
 * descriptor when it runs dry; when storing, they go through Append, which flushes full buffers to
 * a FileReplacer. A memory archive uses the same paths with neither descriptor nor replacer, so
 * its buffer holds the whole content. Close must be called to put a stored file in place, and
 * public operations that transfer data check the mode and the closed flag first.
 */
#include "platform/archive/archive.h"

#include "platform/files/file_replacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace castflow {
namespace {

// Serves both as the size of one file read and as the fill level at which stored data is flushed.
constexpr std::size_t kBufferSize = 4096;
// Returned by Remaining when the end is not known yet; Require then lets the request through and
// leaves it to the read to fail.
constexpr std::uint64_t kUnknownSize = std::numeric_limits<std::uint64_t>::max();

// Call it straight after the failing system call, before another call can change errno.
std::string ErrnoText() { return std::strerror(errno); }

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three-byte form: 0x20AC gives E2 82 AC, from its top 4, middle 6 and low 6 bits.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16LE units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      // The low half is used up here; without this step it would be taken for an unpaired
      // surrogate.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace
}  // namespace castflow

using castflow::ArchiveException;

// State behind every kind of archive. fd is 0 or more only while loading from a file, and out is
// set only while storing to one; with neither, bytes is the whole archive.
struct CArchive::Impl {
  Mode mode = load;
  std::string name;
  bool closed = false;

  // Loading from memory, or the read buffer of a file.
  std::vector<std::uint8_t> bytes;
  // Next byte to read; those before it are consumed. It never exceeds bytes.size().
  std::size_t pos = 0;
  // Loading from a file: descriptor, and bytes of the file not yet pulled into `bytes`.
  int fd = -1;
  std::uint64_t unread_in_file = 0;
  // False for an input that is not a regular file, until a read reports the end.
  bool size_known = true;

  // Storing to a file: the target, written through a temporary file beside it that
  // replaces the target only on Close (an archive given up early leaves the old file).
  std::filesystem::path target;
  std::unique_ptr<castflow::FileReplacer> out;

  // Also covers a constructor that throws after opening the file, since impl_ is already built and
  // is destroyed then.
  ~Impl() {
    if (fd >= 0) ::close(fd);
  }

  [[noreturn]] void Fail(ArchiveException::Cause cause, const std::string& detail = {}) const {
    throw ArchiveException(cause, name, detail);
  }

  void CheckUsable(Mode wanted) const {
    // Checked before the mode, so a closed archive reports that it is closed whichever operation
    // is tried.
    if (closed) Fail(ArchiveException::genericException, "the archive is closed");
    if (mode != wanted) Fail(wanted == load ? ArchiveException::writeOnly : ArchiveException::readOnly);
  }

  std::uint64_t Remaining() const {
    if (fd >= 0 && !size_known) return castflow::kUnknownSize;
    // Buffered bytes count too: for a 10000-byte file, after one refill of 4096 and 100 bytes
    // consumed, this is 3996 + 5904 = 9900.
    return (bytes.size() - pos) + unread_in_file;
  }

  // Refills the read buffer from the file; false at the end.
  bool Refill() {
    if (fd < 0) return false;
    // Drops only the consumed bytes; any unread tail moves to the front and the new data goes
    // behind it.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pos));
    pos = 0;
    std::size_t old = bytes.size();
    bytes.resize(old + castflow::kBufferSize);
    ssize_t got;
    do {
      got = ::read(fd, bytes.data() + old, castflow::kBufferSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      // Takes back the space added for the read, so the buffer never shows bytes that were not
      // read.
      bytes.resize(old);
      Fail(ArchiveException::genericException, castflow::ErrnoText());
    }
    bytes.resize(old + static_cast<std::size_t>(got));
    // Clamped because a file can grow after its size was taken; a plain subtraction would wrap the
    // unsigned count round to a huge value.
    unread_in_file -= std::min<std::uint64_t>(unread_in_file, static_cast<std::uint64_t>(got));
    if (got == 0) {
      unread_in_file = 0;
      size_known = true;  // we have reached the end; what is buffered is all there is
    }
    return got > 0;
  }

  // Copies across as many refills as needed and returns less than size only at the end of the
  // data.
  std::size_t ReadSome(void* buffer, std::size_t size) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < size) {
      // A successful refill adds at least one byte, so each pass makes progress and the loop ends.
      if (pos == bytes.size() && !Refill()) break;
      std::size_t take = std::min(size - done, bytes.size() - pos);
      std::memcpy(out + done, bytes.data() + pos, take);
      pos += take;
      done += take;
    }
    return done;
  }

  // For values that must be complete. The bytes that were there are already consumed when this
  // throws.
  void ReadExact(void* buffer, std::size_t size) {
    if (ReadSome(buffer, size) != size) Fail(ArchiveException::endOfFile);
  }

  void Require(std::uint64_t count, std::uint64_t itemSize) const {
    std::uint64_t remaining = Remaining();
    if (remaining == castflow::kUnknownSize) return;
    // Dividing avoids the overflow that count * itemSize could have. With 10 bytes left and 4-byte
    // items, 10 / 4 = 2, so 2 items pass and 3 fail.
    if (itemSize != 0 && count > remaining / itemSize) Fail(ArchiveException::endOfFile);
  }

  void Append(const void* data, std::size_t size) {
    const auto* in = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), in, in + size);
    // Only a file archive flushes here; a memory archive keeps growing until TakeBytes.
    if (out && bytes.size() >= castflow::kBufferSize) FlushBuffer();
  }

  void FlushBuffer() {
    if (!out) return;
    const std::string_view chunk(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!out->Write(chunk)) Fail(ArchiveException::genericException, out->error());
    // Reached only after a successful write, so a failed one leaves the bytes in the buffer.
    bytes.clear();
  }

  // Writes the low byte first whatever the byte order of the machine: 0x1234 is stored as 34 12. U
  // must be unsigned so that the shifts are plain bit moves.
  template <typename U>
  void Put(U value) {
    std::uint8_t b[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Append(b, sizeof(U));
  }

  template <typename U>
  U Get() {
    std::uint8_t b[sizeof(U)];
    ReadExact(b, sizeof(U));
    U value = 0;
    // The inner cast widens the byte before the shift; for a 64-bit U the shift reaches 56, too
    // far for an int.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
    return value;
  }

  // Reads one length prefix; returns false for the UTF-16 marker.
  bool ReadLength(std::uint64_t& length) {
    std::uint8_t b = Get<std::uint8_t>();
    if (b < 0xFF) {
      length = b;
      return true;
    }
    std::uint16_t word = Get<std::uint16_t>();
    if (word == 0xFFFE) return false;
    // The bytes FF 2C 01 give length 300; FF FF FF means that a 32-bit length follows.
    length = word < 0xFFFF ? word : Get<std::uint32_t>();
    return true;
  }

  // Reads `size` bytes in steps, so that a stream of unknown size that ends early is
  // found out before a large buffer is allocated for it.
  void ReadBlock(std::string& out, std::uint64_t size) {
    // With a known size, a length that is too large fails here, before the output is cleared or
    // grown.
    Require(size, 1);
    out.clear();
    while (out.size() < size) {
      std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(size - out.size(), 65536));
      std::size_t old = out.size();
      out.resize(old + step);
      ReadExact(out.data() + old, step);
    }
  }
};

CArchive::CArchive(const std::filesystem::path& path, Mode mode) : impl_(std::make_unique<Impl>()) {
  impl_->mode = mode;
  impl_->name = path.string();
  if (mode == load) {
    int fd;
    // Opening can be interrupted by a signal, which is no failure, so it is tried again.
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) impl_->Fail(ArchiveException::genericException, castflow::ErrnoText());
    impl_->fd = fd;
    struct stat st {};
    // Opening a directory read-only succeeds on POSIX systems, so it has to be refused here to
    // give a clear error.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      impl_->Fail(ArchiveException::genericException, "is a directory");
    }
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      impl_->unread_in_file = static_cast<std::uint64_t>(st.st_size);
    } else {
      // Pipes and devices have no useful st_size, so the end is found by reading.
      impl_->size_known = false;
    }
    return;
  }
  impl_->target = path;
  impl_->out = std::make_unique<castflow::FileReplacer>();
  if (!impl_->out->Begin(path.string())) {
    // The text is copied first because the reset destroys the object that holds it.
    const std::string error = impl_->out->error();
    impl_->out.reset();
    impl_->Fail(ArchiveException::genericException, error);
  }
}

CArchive::CArchive(std::vector<std::uint8_t> bytes, std::string name) : impl_(std::make_unique<Impl>()) {
  impl_->mode = load;
  impl_->name = std::move(name);
  // fd stays -1, so Refill reports the end as soon as these bytes are used up.
  impl_->bytes = std::move(bytes);
}

CArchive::CArchive() : impl_(std::make_unique<Impl>()) { impl_->mode = store; }

// Defined here, where Impl is complete; unique_ptr cannot delete the type that the header only
// declares.
CArchive::~CArchive() = default;
CArchive::CArchive(CArchive&&) noexcept = default;
CArchive& CArchive::operator=(CArchive&&) noexcept = default;

bool CArchive::IsLoading() const { return impl_->mode == load; }
bool CArchive::IsStoring() const { return impl_->mode == store; }
const std::string& CArchive::GetFileName() const { return impl_->name; }

std::size_t CArchive::Read(void* buffer, std::size_t size) {
  impl_->CheckUsable(load);
  return impl_->ReadSome(buffer, size);
}

void CArchive::Write(const void* buffer, std::size_t size) {
  impl_->CheckUsable(store);
  impl_->Append(buffer, size);
}

void CArchive::Flush() {
  // Does nothing, rather than throwing, on a closed or loading archive. For a file, the data
  // reaches only the temporary file; the target changes in Close.
  if (impl_->closed || impl_->mode != store) return;
  impl_->FlushBuffer();
}

void CArchive::Close() {
  Impl& a = *impl_;
  if (a.closed) return;
  if (a.mode == store && a.out) {
    // The last partial buffer must be written before Commit, or the new file would lack its end.
    a.FlushBuffer();
    const bool committed = a.out->Commit();
    // Saved before the reset, as the replacer owns the text; the reset comes before the throw, so
    // the replacer is gone in either case.
    const std::string error = a.out->error();
    a.out.reset();
    if (!committed) a.Fail(ArchiveException::genericException, error);
  } else if (a.fd >= 0) {
    ::close(a.fd);
    a.fd = -1;
  }
  a.closed = true;
}

std::vector<std::uint8_t> CArchive::TakeBytes() {
  // Testing the target as well refuses a file archive after Close, when out is already null.
  if (impl_->mode != store || impl_->out || !impl_->target.empty()) {
    impl_->Fail(ArchiveException::genericException, "not a memory archive for storing");
  }
  std::vector<std::uint8_t> out = std::move(impl_->bytes);
  // A moved-from vector has no guaranteed content; clearing it lets the archive start again from
  // empty.
  impl_->bytes.clear();
  return out;
}

std::uint64_t CArchive::GetRemaining() const {
  impl_->CheckUsable(load);
  return impl_->Remaining();
}

void CArchive::RequireRemaining(std::uint64_t count, std::uint64_t itemSize) const {
  impl_->CheckUsable(load);
  impl_->Require(count, itemSize);
}

// Defines the storing and loading operator for one integer type. T is the caller's type and U the
// unsigned type of the same width that Put and Get shift: an int32 of -2 is stored as FE FF FF FF
// and cast back on loading.
#define CF_ARCHIVE_INTEGER(T, U)                          \
  CArchive& CArchive::operator<<(T value) {               \
    impl_->CheckUsable(store);                            \
    impl_->Put<U>(static_cast<U>(value));          \
    return *this;                                         \
  }                                                       \
  CArchive& CArchive::operator>>(T& value) {              \
    impl_->CheckUsable(load);                             \
    value = static_cast<T>(impl_->Get<U>());         \
    return *this;                                         \
  }

CF_ARCHIVE_INTEGER(std::uint8_t, std::uint8_t)
CF_ARCHIVE_INTEGER(std::int8_t, std::uint8_t)
CF_ARCHIVE_INTEGER(char, std::uint8_t)
CF_ARCHIVE_INTEGER(std::uint16_t, std::uint16_t)
CF_ARCHIVE_INTEGER(std::int16_t, std::uint16_t)
CF_ARCHIVE_INTEGER(std::uint32_t, std::uint32_t)
CF_ARCHIVE_INTEGER(std::int32_t, std::uint32_t)
#undef CF_ARCHIVE_INTEGER

CArchive& CArchive::operator<<(float value) {
  impl_->CheckUsable(store);
  std::uint32_t bits;
  // Copies the bit pattern, so the value is stored unrounded and then takes the same byte order as
  // an integer.
  std::memcpy(&bits, &value, sizeof bits);
  impl_->Put<std::uint32_t>(bits);
  return *this;
}

CArchive& CArchive::operator>>(float& value) {
  impl_->CheckUsable(load);
  std::uint32_t bits = impl_->Get<std::uint32_t>();
  std::memcpy(&value, &bits, sizeof bits);
  return *this;
}

CArchive& CArchive::operator<<(double value) {
  impl_->CheckUsable(store);
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  impl_->Put<std::uint64_t>(bits);
  return *this;
}

CArchive& CArchive::operator>>(double& value) {
  impl_->CheckUsable(load);
  // Read in full before value is touched, so an archive that ends early leaves the caller's double
  // unchanged.
  std::uint64_t bits = impl_->Get<std::uint64_t>();
  std::memcpy(&value, &bits, sizeof bits);
  return *this;
}

CArchive& CArchive::operator<<(const std::string& text) {
  impl_->CheckUsable(store);
  std::uint64_t length = text.size();
  if (length > 0xFFFFFFFFu) impl_->Fail(ArchiveException::genericException, "string too long for an archive");
  // Length 254 takes one byte, FE; 255 becomes FF FF 00.
  if (length < 0xFF) {
    impl_->Put<std::uint8_t>(static_cast<std::uint8_t>(length));
  } else {
    impl_->Put<std::uint8_t>(0xFF);
    // The limit is 0xFFFE, not 0xFFFF, because the 16-bit value 0xFFFE marks a UTF-16 string.
    // Length 65534 therefore takes the long form: FF FF FF FE FF 00 00.
    if (length < 0xFFFE) {
      impl_->Put<std::uint16_t>(static_cast<std::uint16_t>(length));
    } else {
      impl_->Put<std::uint16_t>(0xFFFF);
      impl_->Put<std::uint32_t>(static_cast<std::uint32_t>(length));
    }
  }
  impl_->Append(text.data(), text.size());
  return *this;
}

// A null pointer is stored as an empty string.
CArchive& CArchive::operator<<(const char* text) { return *this << std::string(text != nullptr ? text : ""); }

CArchive& CArchive::operator>>(std::string& text) {
  impl_->CheckUsable(load);
  std::uint64_t length = 0;
  if (impl_->ReadLength(length)) {
    impl_->ReadBlock(text, length);
    return *this;
  }
  // UTF-16 string: the marker is followed by the length in characters.
  if (!impl_->ReadLength(length)) impl_->Fail(ArchiveException::genericException, "repeated string marker");
  // Checked in characters before the length is doubled. The length comes from at most 32 bits, so
  // the doubling below cannot overflow 64.
  impl_->Require(length, 2);
  std::string raw;
  impl_->ReadBlock(raw, length * 2);
  std::vector<std::uint16_t> units(length);
  for (std::uint64_t i = 0; i < length; ++i) {
    // The casts to unsigned keep a char of 0x80 or more from being sign-extended into the other
    // byte. Low byte first: AC 20 gives 0x20AC.
    units[i] = static_cast<std::uint16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                          (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
  }
  // Assigned only after the whole string was read and converted; a failure earlier in this branch
  // leaves text as it was.
  text = castflow::Utf16ToUtf8(units);
  return *this;
}

DWORD CArchive::ReadCount() {
  impl_->CheckUsable(load);
  std::uint16_t word = impl_->Get<std::uint16_t>();
  // Only 0xFFFF is special here; 0xFFFE is an ordinary count, unlike in a string length.
  if (word != 0xFFFF) return word;
  return impl_->Get<std::uint32_t>();
}

void CArchive::WriteCount(DWORD count) {
  impl_->CheckUsable(store);
  // 65534 is stored as FE FF, 65535 as FF FF FF FF 00 00.
  if (count < 0xFFFF) {
    impl_->Put<std::uint16_t>(static_cast<std::uint16_t>(count));
  } else {
    impl_->Put<std::uint16_t>(0xFFFF);
    impl_->Put<std::uint32_t>(count);
  }
}

CArchive& CArchive::operator<<(const std::vector<std::string>& strings) {
  impl_->CheckUsable(store);
  // WriteCount takes 32 bits, so a larger size would be cut off by the cast below.
  if (strings.size() > 0xFFFFFFFFu) impl_->Fail(ArchiveException::genericException, "too many strings");
  WriteCount(static_cast<DWORD>(strings.size()));
  for (const std::string& s : strings) *this << s;
  return *this;
}

CArchive& CArchive::operator>>(std::vector<std::string>& strings) {
  impl_->CheckUsable(load);
  DWORD count = ReadCount();
  impl_->Require(count, 1);  // every string takes at least its one-byte length
  std::vector<std::string> read;
  // Capped because a string object takes far more memory than the one byte checked above, and with
  // an unknown size the count was not checked at all. A longer list grows as its strings arrive.
  read.reserve(std::min<DWORD>(count, 4096));
  for (DWORD i = 0; i < count; ++i) {
    std::string s;
    *this >> s;
    read.push_back(std::move(s));
  }
  // Replaced only once every string was read, so a throw part-way keeps the caller's list.
  strings = std::move(read);
  return *this;
}
