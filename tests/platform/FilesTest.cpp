/*
 * Checks the file helpers on temporary folders: FindFiles pattern listing, FileSizeOf,
 * WriteFileAtomically, SaveDocumentFile and TFileStream. Atomic writes must leave no temporary
 * file and keep the old content when writing fails; document saves must follow symbolic links,
 * write hard-linked files in place after a "~" backup, keep owner and mode, and refuse read-only
 * files, raising EFileError with messages that name the path.
 */
#include "platform/FileStream.h"
#include "platform/Files.h"
#include "platform/ProgramFile.h"
#include "platform/StringList.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <functional>

namespace qm {
namespace {

namespace fs = std::filesystem;

TEST(FileListing, FindFilesListsMatchingFilesOfOneFolder) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  for (const char* name : {"b.aff", "a.aff", "c.dic", "ab.dic", ".hidden.aff", "x.affix", "A.AFF"})
    test::WriteFile(folder + name, "x");
  fs::create_directory(folder + "folder.aff");
  fs::create_directory(folder + "sub");
  test::WriteFile(folder + "sub/d.aff", "x");
  fs::create_symlink(folder + "a.aff", folder + "link.aff");

  TStringList list;
  list.Add("kept");
  FindFiles(folder + "*.aff", list);
  // The list is appended to, so "kept" stays; matching is case-sensitive and skips hidden names,
  // folders, subfolders and longer extensions, keeps a link to a file, and comes out in name
  // order.
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"kept", folder + "a.aff", folder + "b.aff", folder + "link.aff"}));

  list.Clear();
  // "?" stands for exactly one character, so ab.dic is left out.
  FindFiles(folder + "?.dic", list);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{folder + "c.dic"}));

  list.Clear();
  FindFiles(folder + "missing/*.aff", list);
  EXPECT_TRUE(list.Empty());
}

TEST(FileListing, FindFilesWithoutFolderLooksBesideTheProgram) {
  // The process id keeps the name apart from other runs, and the file is removed before the check
  // so a failure leaves nothing beside the program.
  const std::string name = "qm-find-" + std::to_string(::getpid()) + ".probe";
  test::WriteFile(ProgramFileFolder() + name, "x");
  TStringList list;
  FindFiles("qm-find-*.probe", list);
  fs::remove(ProgramFileFolder() + name);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{ProgramFileFolder() + name}));
}

TEST(FileListing, FileSizeOfAnswersMinusOneForWhatCannotBeOpened) {
  test::TempDir dir;
  test::WriteFile(dir.File("five"), "12345");
  test::WriteFile(dir.File("empty"), "");
  EXPECT_EQ(FileSizeOf(dir.File("five")), 5);
  EXPECT_EQ(FileSizeOf(dir.File("empty")), 0);
  EXPECT_EQ(FileSizeOf(dir.File("missing")), -1);
  EXPECT_EQ(FileSizeOf(dir.Path().string()), -1);  // a folder is no file
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_EQ(FileSizeOf(dir.File("pipe")), 0);  // answers without waiting for a writer
}

TEST(AtomicWrite, ReplacesContentAndKeepsPermissions) {
  test::TempDir dir;
  const std::string path = dir.File("config.dat");
  test::WriteFile(path, "old content that is longer");
  ::chmod(path.c_str(), 0640);

  // The old content is longer, so a write that only overwrote in place would leave its tail
  // behind.
  WriteFileAtomically(path, "new");
  EXPECT_EQ(test::ReadFile(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicWrite, FailedWriteLeavesTheOldFileUntouched) {
  test::TempDir dir;
  const std::string path = dir.File("config.dat");
  test::WriteFile(path, "old content");
  // A file-size limit makes the write fail part-way, like a full disk.
  ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, passing the limit makes the write fail with an error instead of ending
  // the process; the 16-byte limit is under the 100 bytes written and is restored before the
  // checks.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(WriteFileAtomically(path, std::string(100, 'x')), EFileError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(test::ReadFile(path), "old content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicWrite, LongFileNamesAreFine) {
  test::TempDir dir;
  const std::string path = dir.File(std::string(250, 'n'));
  WriteFileAtomically(path, "x");
  EXPECT_EQ(test::ReadFile(path), "x");
}

TEST(AtomicWrite, MissingFolderIsAFileError) {
  test::TempDir dir;
  EXPECT_THROW(WriteFileAtomically(dir.File("no/such/file"), "x"), EFileError);
}

// ---- Saving a user's document ---------------------------------------------

struct stat StatOf(const std::string& path) {
  // A failed stat is recorded as a test failure, and the zeroed struct is still returned.
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// Only EFileError is caught; any other exception passes through to the test.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const EFileError& e) {
    return e.what();
  }
  return "no error";
}

TEST(DocumentSave, ALinkIsFollowedAndStaysALink) {
  test::TempDir dir;
  fs::create_directory(dir.File("real"));
  const std::string real = dir.File("real/file.c"), link = dir.File("link.c"), chain = dir.File("chain.c");
  test::WriteFile(real, "old");
  fs::create_symlink("real/file.c", link);  // relative to the link's folder
  fs::create_symlink(link, chain);          // a link to a link

  SaveDocumentFile(link, "via link");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadFile(real), "via link");
  SaveDocumentFile(chain, "via chain");
  EXPECT_TRUE(fs::is_symlink(chain));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadFile(real), "via chain");
  EXPECT_FALSE(fs::exists(real + "~"));  // an ordinary file needs no backup
  // Only file.c remains in real, so the save left no temporary file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("real")), {}), 1);
}

TEST(DocumentSave, ALinkWhoseTargetIsGoneGetsTheTargetBack) {
  test::TempDir dir;
  const std::string link = dir.File("link.c");
  fs::create_symlink("gone.c", link);
  // The missing target is created beside the link, which stays a link.
  SaveDocumentFile(link, "back");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadFile(dir.File("gone.c")), "back");
}

TEST(DocumentSave, ALoopOfLinksIsAnError) {
  test::TempDir dir;
  fs::create_symlink("b", dir.File("a"));
  fs::create_symlink("a", dir.File("b"));
  // A loop of links has no target to save to; the message quotes the name as given.
  EXPECT_NE(ErrorOf([&] { SaveDocumentFile(dir.File("a"), "x"); }).find("\"" + dir.File("a") + "\""),
            std::string::npos);
}

TEST(DocumentSave, AHardLinkedFileIsWrittenInPlaceAfterABackup) {
  test::TempDir dir;
  const std::string file = dir.File("file.c"), other = dir.File("other.c");
  test::WriteFile(file, "old");
  fs::create_hard_link(file, other);

  // Replacing the file would split the two names, so it is written in place, as the shared content
  // and the link count of 2 show.
  SaveDocumentFile(file, "new");
  EXPECT_EQ(test::ReadFile(other), "new");  // still one file
  EXPECT_EQ(StatOf(file).st_nlink, 2u);
  EXPECT_EQ(test::ReadFile(file + "~"), "old");
}

TEST(DocumentSave, AnotherUsersFileKeepsItsOwnerAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  test::TempDir dir;
  const std::string file = dir.File("file.c");
  test::WriteFile(file, "old");
  ASSERT_EQ(::chown(file.c_str(), 4321, 4321), 0);
  ::chmod(file.c_str(), 0604);

  // The owner 4321 and mode 0604 set above must survive the save, along with a backup holding the
  // old content.
  SaveDocumentFile(file, "new");
  const struct stat st = StatOf(file);
  EXPECT_EQ(test::ReadFile(file), "new");
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4321u);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(test::ReadFile(file + "~"), "old");
}

TEST(DocumentSave, AReadOnlyFileIsRefusedEvenForRoot) {
  test::TempDir dir;
  const std::string file = dir.File("file.c"), link = dir.File("link.c");
  test::WriteFile(file, "old");
  ::chmod(file.c_str(), 0444);
  fs::create_symlink(file, link);

  // Both the file and a link to it are refused with "read-only" and the quoted name as given, and
  // neither the content nor a backup changes.
  for (const std::string& name : {file, link}) {
    const std::string error = ErrorOf([&] { SaveDocumentFile(name, "new"); });
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_NE(error.find("\"" + name + "\""), std::string::npos) << error;
  }
  EXPECT_EQ(test::ReadFile(file), "old");
  EXPECT_FALSE(fs::exists(file + "~"));
}

TEST(DocumentSave, SomethingOtherThanAFileAndAMissingFolderAreErrors) {
  test::TempDir dir;
  fs::create_directory(dir.File("folder"));
  EXPECT_NE(ErrorOf([&] { SaveDocumentFile(dir.File("folder"), "x"); }).find("not a regular file"), std::string::npos);
  // A missing folder is an error naming the path, not a folder that gets created.
  EXPECT_NE(ErrorOf([&] { SaveDocumentFile(dir.File("gone/file.c"), "x"); }).find("gone/file.c"), std::string::npos);
}

TEST(FileStream, ReadsWritesSeeksAndReportsMissingFiles) {
  test::TempDir dir;
  const std::string path = dir.File("f.bin");
  {
    TFileStream out(path, FileMode::Create);
    out.WriteString("hello world");
    // out is closed at the end of this block, before the file is reopened for reading.
    EXPECT_EQ(out.Size(), 11);
  }
  TFileStream in(path, FileMode::OpenRead);
  EXPECT_EQ(in.Seek(6, soBeginning), 6);
  char word[5];
  in.ReadBuffer(word, 5);
  EXPECT_EQ(std::string(word, 5), "world");
  // After "world" the position is at the end of the 11 bytes, so one more byte raises EReadError.
  EXPECT_THROW(in.ReadBuffer(word, 1), EReadError);
  EXPECT_EQ(in.SetPosition(0, 7), -1);

  try {
    // The constructor throws EFileError naming the file, so FAIL runs only if opening succeeds.
    TFileStream missing(dir.File("missing"), FileMode::OpenRead);
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
  }
}

}  // namespace
}  // namespace qm
