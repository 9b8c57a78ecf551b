// The files of one run, written together: each to a temporary name beside
// its place first, and only when every one is written are they renamed into
// place. A file whose bytes are already there is left alone, and no file the
// run does not produce is ever removed.
#pragma once

#include <string>
#include <vector>

#include "description.h"

namespace rescomp {

struct StagedFile {
  std::string Path;
  std::string Bytes;
  Location At; // the description line it comes from, for messages
};

struct WriteCount {
  size_t Changed = 0, Total = 0;
};

// Makes the folders of the files if missing. Throws InputError naming the
// file's line and the reason when anything cannot be written; nothing is
// replaced then.
WriteCount WriteTogether(const std::vector<StagedFile>& aFiles);

// The files in aFolder that start with aMark but are not among aFiles, for
// the run to point out.
std::vector<std::string> LeftOver(const std::vector<StagedFile>& aFiles,
                                  const std::string& aFolder,
                                  const std::string& aMark);

} // namespace rescomp
