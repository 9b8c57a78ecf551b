// tempix_rescomp DESCRIPTION --out FOLDER [--review FOLDER]
#include <iostream>

#include "compiler.h"

int main(int argc, char** argv) {
  return rescomp::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
