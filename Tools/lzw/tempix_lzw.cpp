// tempix_lzw: compresses a file into the firmware's LZW stream.
//
//   tempix_lzw [--sized] [--c-array NAME] [-o OUTPUT] INPUT
//
// Writes the stream's words little-endian to OUTPUT (default: standard
// output), or with --c-array as a constant array of unsigned int named NAME
// with external linkage. Bad arguments exit with 2, unreadable input or an
// unwritable output with 1.
// --sized puts a word with the input size first, as string tables store it.
// INPUT "-" reads standard input.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "lzw.h"

namespace {

struct Options {
  bool sized = false;
  std::string arrayName;
  std::string output;
  std::string input;
};

int Usage(const std::string& aProblem) {
  std::cerr
      << "tempix_lzw: " << aProblem << "\n"
      << "usage: tempix_lzw [--sized] [--c-array NAME] [-o OUTPUT] INPUT\n";
  return 2;
}

bool IsIdentifier(const std::string& aName) {
  if (aName.empty() || std::isdigit((unsigned char)aName[0])) return false;
  for (char c : aName)
    if (!std::isalnum((unsigned char)c) && c != '_') return false;
  return true;
}

std::string AsCArray(const std::vector<uint32_t>& aWords,
                     const std::string& aName, size_t aInputSize) {
  std::ostringstream text;
  text << "// " << aInputSize << " bytes compressed into " << aWords.size()
       << " words.\n"
       << "extern const unsigned int " << aName << "[" << aWords.size()
       << "] = {";
  char word[16];
  for (size_t i = 0; i < aWords.size(); i++) {
    std::snprintf(word, sizeof word, "0x%08X", (unsigned)aWords[i]);
    text << (i % 6 == 0 ? "\n  " : " ") << word << ",";
  }
  text << "\n};\n";
  return text.str();
}

std::string AsBytes(const std::vector<uint32_t>& aWords) {
  std::string bytes;
  for (uint32_t word : aWords)
    for (int shift = 0; shift < 32; shift += 8)
      bytes += (char)(word >> shift);
  return bytes;
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--sized") {
      options.sized = true;
    } else if (arg == "--c-array" || arg == "-o") {
      if (i + 1 >= argc) return Usage(arg + " needs a value");
      (arg == "-o" ? options.output : options.arrayName) = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (options.input.empty()) {
      options.input = arg;
    } else {
      return Usage("more than one input");
    }
  }
  if (options.input.empty()) return Usage("no input");
  if (!options.arrayName.empty() && !IsIdentifier(options.arrayName))
    return Usage("not a C identifier: " + options.arrayName);

  std::string data;
  if (options.input == "-") {
    data.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(options.input, std::ios::binary);
    if (!in) {
      std::cerr << "tempix_lzw: cannot read " << options.input << "\n";
      return 1;
    }
    data.assign(std::istreambuf_iterator<char>(in), {});
  }

  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data());
  std::vector<uint32_t> words = options.sized
                                    ? lzw_compress_sized(bytes, data.size())
                                    : lzw_compress(bytes, data.size());
  std::string result = options.arrayName.empty()
                           ? AsBytes(words)
                           : AsCArray(words, options.arrayName, data.size());

  if (options.output.empty()) {
    std::cout.write(result.data(), (std::streamsize)result.size());
    return std::cout ? 0 : 1;
  }
  std::ofstream out(options.output, std::ios::binary);
  out.write(result.data(), (std::streamsize)result.size());
  if (!out) {
    std::cerr << "tempix_lzw: cannot write " << options.output << "\n";
    return 1;
  }
  return 0;
}
