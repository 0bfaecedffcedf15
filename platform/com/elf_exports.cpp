/*
 * Answers whether a library file exports a function by reading its ELF headers and dynamic symbols
 * as plain data. FindElfExport checks the file header, walks the section headers to the dynamic
 * symbol table, loads that table with its string table and compares names. FileReader does all the
 * reading and refuses ranges outside the file, so damaged offsets end in kNotLibrary.
 */
#include "platform/com/elf_exports.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace castflow {
namespace {

// Reads ranges of a file with pread: a library replaced or truncated while it is being
// looked at gives a short read, never a fault.
class FileReader {
 public:
  explicit FileReader(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // When the open fails or the path is not a regular file, size_ stays 0 and every read of at
    // least one byte fails.
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<std::uint64_t>(st.st_size);
  }
  ~FileReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // `length` bytes at `offset` into `out`; false when they are not all inside the file.
  bool Read(std::uint64_t offset, std::uint64_t length, std::vector<unsigned char>& out) const {
    // The order matters: once offset is known to be at most size_, the subtraction cannot wrap, as
    // offset + length could. With size_ 100 and offset 90, a length of 10 passes and 11 fails.
    if (fd_ < 0 || offset > size_ || length > size_ - offset || length > kMaxRead) return false;
    out.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      // pread gives 0 at the end of the file, so a file that shrank after fstat leaves the loop
      // here instead of repeating forever.
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  template <class T>
  bool ReadStruct(std::uint64_t offset, T& out) const {
    std::vector<unsigned char> bytes;
    if (!Read(offset, sizeof(T), bytes)) return false;
    std::memcpy(&out, bytes.data(), sizeof(T));
    return true;
  }

 private:
  static constexpr std::uint64_t kMaxRead = 256u << 20;  // far beyond any symbol table
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

}  // namespace

ElfExport FindElfExport(const std::filesystem::path& file, std::string_view function) {
  FileReader reader(file);
  ElfW(Ehdr) header;
  if (!reader.ReadStruct(0, header)) return ElfExport::kNotLibrary;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass ||
      header.e_ident[EI_DATA] != kNativeData || header.e_type != ET_DYN) {
    return ElfExport::kNotLibrary;
  }
  // The symbols are reached through section headers, so without them the answer is open, not a no.
  if (header.e_shoff == 0 || header.e_shnum == 0) return ElfExport::kUnknown;
  if (header.e_shentsize != sizeof(ElfW(Shdr))) return ElfExport::kNotLibrary;

  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    ElfW(Shdr) symbols;
    if (!reader.ReadStruct(header.e_shoff + i * sizeof(ElfW(Shdr)), symbols)) return ElfExport::kNotLibrary;
    if (symbols.sh_type != SHT_DYNSYM) continue;
    ElfW(Shdr) strings;
    // sh_link is the index of the string table that holds this table's names; it is range-checked
    // before it is turned into a file offset.
    if (symbols.sh_entsize != sizeof(ElfW(Sym)) || symbols.sh_link >= header.e_shnum ||
        !reader.ReadStruct(header.e_shoff + symbols.sh_link * sizeof(ElfW(Shdr)), strings)) {
      return ElfExport::kNotLibrary;
    }
    std::vector<unsigned char> names, table;
    if (!reader.Read(strings.sh_offset, strings.sh_size, names) || !reader.Read(symbols.sh_offset, symbols.sh_size, table)) {
      return ElfExport::kNotLibrary;
    }
    const std::size_t count = table.size() / sizeof(ElfW(Sym));
    for (std::size_t k = 0; k < count; ++k) {
      ElfW(Sym) sym;
      std::memcpy(&sym, table.data() + k * sizeof sym, sizeof sym);
      // An undefined entry is a function the library imports, so merely calling it does not count
      // as exporting it.
      if (sym.st_shndx == SHN_UNDEF || sym.st_name >= names.size()) continue;
      const unsigned char type = ELF64_ST_TYPE(sym.st_info);
      const unsigned char bind = ELF64_ST_BIND(sym.st_info);
      const unsigned char visibility = ELF64_ST_VISIBILITY(sym.st_other);
      if (type != STT_FUNC && type != STT_GNU_IFUNC) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
      if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
      const char* name = reinterpret_cast<const char*>(names.data() + sym.st_name);
      const std::size_t room = names.size() - sym.st_name;
      const std::size_t length = strnlen(name, room);
      // strnlen returns room when it meets no terminator, so a name running off the end of the
      // string table never matches.
      if (length < room && std::string_view(name, length) == function) return ElfExport::kExported;
    }
    // The first dynamic symbol table settles the answer; later sections are not read.
    return ElfExport::kNotExported;
  }
  return ElfExport::kNotExported;  // no dynamic symbols at all
}

}  // namespace castflow
