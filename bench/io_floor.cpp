// The I/O floor of a whole run: a process that does only the input and output of the
// job and nothing else. It reads its keys (standard input) and the data file, then writes
// as many report bytes into the report file and as many transcript bytes onto standard
// output as the real program does, in large blocks. The report file must be new, as the
// program's is: a file truncated instead would add the freeing of its old pages.
//
//   io_floor DATA_FILE REPORT_FILE REPORT_BYTES TRANSCRIPT_BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kBlock = 65536;
char g_block[kBlock];

bool ReadAll(int fd) {
  ssize_t got;
  while ((got = read(fd, g_block, kBlock)) > 0) {
  }
  return got == 0;
}

bool WriteBytes(int fd, size_t count) {
  while (count > 0) {
    const size_t part = count < kBlock ? count : kBlock;
    const ssize_t written = write(fd, g_block, part);
    if (written <= 0) return false;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  if (!ReadAll(STDIN_FILENO)) return 1;
  const int data = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (data < 0 || !ReadAll(data) || close(data) != 0) return 1;
  std::memset(g_block, ' ', kBlock);
  const int report = open(argv[2], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (report < 0 || !WriteBytes(report, std::strtoull(argv[3], nullptr, 10))) return 1;
  if (close(report) != 0) return 1;
  return WriteBytes(STDOUT_FILENO, std::strtoull(argv[4], nullptr, 10)) ? 0 : 1;
}
