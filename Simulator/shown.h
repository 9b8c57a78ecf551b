// Bad input as the front end's messages show it: control bytes and bytes
// that are not UTF-8 escaped as \xHH, and cut after a sensible length, so
// that a message never carries escape sequences or megabytes.
#pragma once

#include <string>

// At most 200 characters of aText, then "..." and its size in bytes.
std::string Shown(const std::string& aText);
// Shown(aText) in double quotes.
std::string Quoted(const std::string& aText);
