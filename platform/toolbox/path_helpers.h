// Path helpers of the suite's pages and modules. Paths use "/" and keep every name
// exactly as the file system spells it; nothing here changes letter case.
#pragma once

#include <string>
#include <string_view>

using BOOL = int;

// A path as the user typed it, tidied: blanks around it and one pair of enclosing double
// quotes removed, repeated "/" and "." components dropped, no trailing "/" (except "/").
std::string FixPath(std::string_view path);

// The path as seen from the root, without "." and ".." steps; the text as it stands when
// it is empty or cannot be made absolute.
std::string AbsolutePath(const std::string& path);

// TRUE when the path names something that exists (a file or a directory).
BOOL IsPathValid(std::string_view path);
// TRUE when the path names an existing directory (symbolic links followed).
BOOL IsDirectory(std::string_view path);
// TRUE when the path names an existing regular file (symbolic links followed).
BOOL IsFile(std::string_view path);

// The part before the last "/" ("/" for a file in the root, "" when there is no "/").
std::string ExtractDirectory(std::string_view path);
// The part after the last "/"; with withoutExtension set, also without its extension.
std::string ExtractFileName(std::string_view path, int withoutExtension = 0);
// The file name's text after its last ".", without the dot; "" when it has none.
std::string ExtractExtension(std::string_view path);
// The path with the file name's extension replaced by extension (given with or without
// its dot); an empty extension removes it.
std::string SetExtension(std::string_view path, std::string_view extension);
