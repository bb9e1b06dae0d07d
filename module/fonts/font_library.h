#pragma once
// The font library: the font files the user imported, in a folder of the module's inside the app's
// Library/Preferences, and what the page shows of each.
#include <string>
#include <vector>

#include "platform/files/error.h"

namespace zn::fonts {

struct LibraryEntry {
    std::string filename;
    std::string path;
    std::string displayName;  // the file name without its extension, "未知文件" when nothing is left
    std::string psName;       // empty when the file reads as no font
    double date = 0;          // modification date, seconds since 1970
};

// Created with its parents when missing.
std::string libraryFolder();
// The .ttf and .otf files (any letter case), newest first.
std::vector<LibraryEntry> listLibrary();
// Copies the file in under its own name, replacing a file of that name only once the copy is whole.
bool importFont(const std::string& source, files::Error* error = nullptr);

}  // namespace zn::fonts
