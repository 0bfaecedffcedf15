#include "framework/core/header_digest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/settings/path_key.h"

namespace castflow {

std::string HeaderDigest(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string start(kHeaderDigestSpan, '\0');
  std::size_t got = 0;
  while (got < start.size()) {
    const ssize_t n = ::read(fd, start.data() + got, start.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  start.resize(got);
  // The "*END*" line, at the file's start or after a line end, ended by LF or CR LF.
  for (std::size_t at = start.find("*END*"); at != std::string::npos; at = start.find("*END*", at + 1)) {
    if (at != 0 && start[at - 1] != '\n') continue;
    std::size_t end = at + 5;
    if (end < start.size() && start[end] == '\r') ++end;
    if (end < start.size() && start[end] == '\n') return PathKey(std::string_view(start).substr(0, end + 1));
  }
  return {};
}

}  // namespace castflow
