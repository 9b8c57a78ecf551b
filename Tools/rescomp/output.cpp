/*
 * Writes a run's files in two phases and finds files of earlier runs that are no longer produced.
 * WriteTogether first drops the files whose bytes are already on disk, then writes the rest to
 * temporary names, and starts renaming only after the last of them is closed without error.
 * LeftOver only reads and reports.
 */
#include "output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace rescomp {
namespace {

namespace fs = std::filesystem;

bool Holds(const fs::path& aPath, const std::string& aBytes) {
  std::error_code error;
  // The size is compared first, so contents are read only when they could match.
  if (!fs::is_regular_file(aPath, error) || fs::file_size(aPath, error) != aBytes.size())
    return false;
  std::ifstream in(aPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str() == aBytes;
}

fs::path Temporary(const fs::path& aPath) {
  fs::path partial = aPath;
  partial += ".partial";
  return partial;
}

} // namespace

WriteCount WriteTogether(const std::vector<StagedFile>& aFiles) {
  std::vector<const StagedFile*> changed;
  for (const StagedFile& file : aFiles)
    if (!Holds(file.Path, file.Bytes))
      changed.push_back(&file);

  std::vector<fs::path> written;
  // Removes the temporaries opened so far and returns the error for the caller to throw.
  auto fail = [&](const StagedFile& aFile, const std::string& aReason) {
    for (const fs::path& partial : written) {
      std::error_code ignored;
      fs::remove(partial, ignored);
    }
    return InputError(aFile.At, "cannot write " + aFile.Path + " (" + aReason + ")");
  };
  for (const StagedFile* file : changed) {
    const fs::path path = file->Path;
    std::error_code error;
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path(), error);
    if (error)
      throw fail(*file, error.message());
    // A folder in the file's place is caught here, before the renaming starts.
    if (fs::exists(path, error) && !fs::is_regular_file(path, error))
      throw fail(*file, "not a file");
    const fs::path partial = Temporary(path);
    // Cleared so that an older error is not reported as the reason for this one.
    errno = 0;
    std::ofstream out(partial, std::ios::binary);
    // Noted once it is open, so a half-written file is removed too.
    if (out)
      written.push_back(partial);
    out << file->Bytes;
    // Closing flushes the buffer, so a full disk may show only here; the check has to come after
    // it.
    out.close();
    if (!out)
      throw fail(*file, errno ? std::strerror(errno) : "write failed");
  }
  for (const StagedFile* file : changed) {
    std::error_code error;
    fs::rename(Temporary(file->Path), file->Path, error);
    if (error)
      throw fail(*file, error.message());
  }
  return {changed.size(), aFiles.size()};
}

std::vector<std::string> LeftOver(const std::vector<StagedFile>& aFiles,
                                  const std::string& aFolder, const std::string& aMark) {
  // Normalised on both sides, so that "out/./a" and "out/a" compare equal.
  std::set<fs::path> produced;
  for (const StagedFile& file : aFiles)
    produced.insert(fs::path(file.Path).lexically_normal());
  std::vector<std::string> left;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(aFolder, error)) {
    if (produced.count(entry.path().lexically_normal()) || !entry.is_regular_file())
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string first;
    std::getline(in, first);
    if (first.rfind(aMark, 0) == 0)
      left.push_back(entry.path().string());
  }
  std::sort(left.begin(), left.end());
  return left;
}

} // namespace rescomp
