#pragma once
// The per-user settings file "ZOLT.INI": window geometry, last directory and
// project, import column defaults, view and print flags, axis captions with
// their heights and offsets, line width, printed-text font and the
// organisation name. Read once at start-up, written once at shut-down.

#include <string>

#include "core/fixed_text.h"

// The settings file to use: $XDG_CONFIG_HOME/Vostrane/ZOLT.INI (XDG_CONFIG_HOME
// defaults to ~/.config; a relative one is ignored). Never a machine-wide file.
// With makeDir the per-user folder is created when missing.
std::string FindSettingsFilePath(bool makeDir);

// Fills ViewFlags, WindowGeometry, PrintSelectionFlags, ImportColumnDefaults,
// PrintFontSettings, PreparedForName and AxisTitleTable from the file;
// Lines are read whole. "LastDir=" (the whole path, however long) becomes the
// current directory when it exists, else the current directory stays;
// startupProjectName gets "Last File=" whole, trailing blanks dropped (a full
// path, or a bare name in older files; empty when none).
// A key standing in column 1 is taken before one found elsewhere in the line
// (a caption may hold another key's text). A file that cannot be opened or is
// empty is reported; a line whose value cannot be read (a real beyond single
// precision, an integer outside its key's range) is skipped silently, its field
// keeps its value, and the reading goes on with the next line. The integer ranges:
// window and dialog X and Y -32768 to 32767 and W and H 0 to 32767 (screen pixels),
// window states 0 to 2, import columns 0 up, First and Last Row any but the least
// 32-bit integer, Line Width 0 to 100 (the View Properties spin's), IFont 101 to
// 103 and IStyle 0 to 3. Numbers are read whole, however wide. Only the first
// megabyte of the file is looked at.
void ReadSettingsFile(std::string& startupProjectName);

// Writes every setting, with "Last File=" from lastFileName, through a part
// file renamed over the old file (ReplaceFileText: through a link, to the file it
// leads to, with that file's permissions; a read-only file, or a link this user
// may not follow, is left as it is). Returns "" when written, else the message
// for the user: "THE SETTINGS WERE NOT SAVED", CR LF and ReplaceFileText's
// message; a failure leaves the old file whole. Paths are written whole
// ("LastDir=" padded to 80 characters, "Last File=" to 24, when shorter); a
// blank directory leaves the "LastDir=" line out. Integers are written in 5
// characters and reals as F10.4 or 1PE13.4, each field widened for a value that
// does not fit it, so every value reads back.
std::string WriteSettingsFile(const std::string& lastFileName);

// The text of the settings file as WriteSettingsFile writes it (currentDir is
// the "LastDir=" value).
std::string FormatSettingsText(const std::string& lastFileName, const std::string& currentDir);

// Reads settings from text (as ReadSettingsFile does after opening the file).
// Directory changes are applied; returns false when the text is empty.
bool ParseSettingsText(const std::string& text, std::string& startupProjectName);
