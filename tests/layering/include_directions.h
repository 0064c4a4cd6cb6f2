#pragma once
// The layering guard: which folder may include which, read from the table
// under the heading "## Include directions", checked against every
// #include "x/..." of the source tree and against the link lines of the
// folders' CMakeLists.txt. Paths are relative to the project root and use "/".

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Folder -> the other folders its files may include (its own is always allowed).
using LayerTable = std::map<std::string, std::set<std::string>>;

// Reads the table from the developers' notes (docs/developers.md). Each row names its folder and then
// the folders it may include, each in backquotes; text outside backquotes is a
// comment. Returns false (and a reason in `error`) when the heading, the table
// or a row's folder is missing, or a folder has two rows.
bool ReadLayerTable(std::string_view readme, LayerTable& table, std::string& error);

// Every include of every .cpp and .h under `root`, except those under tests/,
// bench/, build*/ and hidden folders, that the table does not allow:
// "file:line includes X, which layer Y may not use". Also one line for each
// folder holding sources without a row, and for each row naming no folder.
// Empty when the tree keeps the table.
std::vector<std::string> CheckIncludeDirections(const std::filesystem::path& root, const LayerTable& table);

// Every folder whose CMakeLists.txt calls vostrane_library(vNAME PUBLIC ... PRIVATE ...)
// links exactly the libraries of the folders its files include (folder a/b is
// library vab; kit/qt is part of vkit), PUBLIC where one of its headers includes
// the folder and PRIVATE where only its .cpp files do. One line per difference;
// empty when every link line matches.
std::vector<std::string> CheckLibraryLinks(const std::filesystem::path& root);
