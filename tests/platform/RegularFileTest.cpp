/*
 * Tests IsRegularFile and ReadRegularFile. Only a regular file, reached through any links, is
 * read. A path of any other kind throws ENotRegularFile naming the path, and a missing file throws
 * an EFileError of another kind. An optional byte limit throws EFileTooLarge once the file is
 * longer than the limit.
 */
#include "platform/RegularFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

// What each kind of path raises; a FIFO with no writer and the endless
// devices would block or fill memory if they were opened and read.
TEST(RegularFile, OnlyRegularFilesAreRead) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = dir.File("sock");
  // Binding a Unix-domain socket creates a socket file at socketPath, giving a path that exists
  // but is neither a file nor a folder.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // copy stops one byte short of sun_path's size, so the zero-filled address keeps a terminating
  // NUL even for a long temporary path.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  for (const std::string& path : {fifo, socketPath, dir.Path().string(), std::string("/dev/zero"),
                                  std::string("/dev/urandom"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(IsRegularFile(path));
    try {
      // -1 is passed as the limit, the same value that reads a regular file with no limit in the
      // next test.
      ReadRegularFile(path, -1);
      ADD_FAILURE() << "read";
    } catch (const ENotRegularFile& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  ::close(fd);
}

TEST(RegularFile, LimitAllowsExactlyThatManyBytes) {
  TempDir dir;
  const std::string path = dir.File("ten.txt");
  WriteFile(path, "0123456789");
  EXPECT_TRUE(IsRegularFile(path));
  EXPECT_EQ(ReadRegularFile(path, 10), "0123456789");
  EXPECT_EQ(ReadRegularFile(path, -1), "0123456789");
  EXPECT_EQ(ReadRegularFile(path, 0 + 10 * 1024), "0123456789");
  // The file has 10 bytes, so a limit of 10 reads it while 9 and 0 throw. The limit is the largest
  // size allowed.
  EXPECT_THROW(ReadRegularFile(path, 9), EFileTooLarge);
  EXPECT_THROW(ReadRegularFile(path, 0), EFileTooLarge);
}

TEST(RegularFile, MissingOrUnreadableFilesNameTheFile) {
  TempDir dir;
  const std::string missing = dir.File("gone.txt");
  try {
    ReadRegularFile(missing);
    ADD_FAILURE() << "read";
  } catch (const ENotRegularFile&) {
    ADD_FAILURE() << "a missing file is not a wrong kind of file";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
  EXPECT_FALSE(IsRegularFile(missing));
}

// A link is followed to what it names.
TEST(RegularFile, LinksAreFollowed) {
  TempDir dir;
  WriteFile(dir.File("real.txt"), "text");
  ASSERT_EQ(::symlink(dir.File("real.txt").c_str(), dir.File("link.txt").c_str()), 0);
  // A link to a device is judged by the device it names, so it is refused just like /dev/zero
  // itself.
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero").c_str()), 0);
  EXPECT_EQ(ReadRegularFile(dir.File("link.txt")), "text");
  EXPECT_THROW(ReadRegularFile(dir.File("zero")), ENotRegularFile);
}

}  // namespace
}  // namespace qm
