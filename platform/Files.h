// Whole-file helpers on POSIX: existence, size, listing a folder, reading,
// atomic replacement, and the saving of a user's document.
#pragma once

#include "platform/StringList.h"

#include <cstdint>
#include <string>

namespace qm {

bool FileExists(const std::string& path);

// The whole file; raises EFileError when it cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

// The file's size in bytes; -1 when it cannot be opened for reading (it is
// opened without waiting, so a FIFO answers at once).
int64_t FileSizeOf(const std::string& path);

// Appends to list folder + name for every regular file of one folder whose
// name matches the pattern part of mask ("*" and "?"); an empty folder part
// means the program's folder. Folders and hidden (dot) files are skipped,
// sub-folders are not searched, the names come in byte order, and errors end
// the listing silently. The list is not cleared first.
void FindFiles(const std::string& mask, TStringList& list);

// Replace path's content with bytes so that readers see the old file or the
// new one, never a part: the bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over path. An existing file keeps its
// permission bits. Raises EFileError and leaves path untouched on failure.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// Saves a document the user opened as path, so that the edit reaches the
// file the user means and nothing else changes:
// - A symbolic link is followed at save time (relative targets from the
//   link's folder, links to links too) and the link stays; a link whose
//   target is gone gets a new file at the target.
// - A read-only file (no write bit for its owner, or one this process may
//   not write) is refused with "... is read-only", even for root.
// - A file with several hard links, or owned by another user or group, is
//   written in place, so the links, owner and mode stay; its old content is
//   first copied next to it as path + "~" (a backup that cannot be written
//   stops the save).
// - Any other file is replaced atomically (WriteFileAtomically).
// Raises EFileError naming the file and the reason.
void SaveDocumentFile(const std::string& path, const std::string& bytes);

// The file behind path once every symbolic link is followed; path itself
// when it is no link. Raises EFileError for a loop of links.
std::string ResolveLinks(const std::string& path);

}  // namespace qm
