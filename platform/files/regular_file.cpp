/*
 * Opens a path without waiting, checks the type on the open descriptor rather than on the name,
 * and then restores blocking reads.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace castflow {

int OpenRegularFile(const char* path, std::string* error) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = std::system_category().message(errno);
    return -1;
  }
  // Zeroed so that a mode still 0 after fstat marks a failed call, whose errno is then the reason
  // reported.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int why = errno;
    *error = S_ISDIR(st.st_mode) ? std::system_category().message(EISDIR)
             : st.st_mode == 0   ? std::system_category().message(why)
                                 : "Not a regular file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace castflow
