#pragma once

#include <string>

// Where the player writes a file the user names on the command line or a script asks for (a
// screenshot, the recorded mix): a plain file name in the user's documents folder, which is made
// when missing. Empty, with the reason in problem, for a documents folder that is a link, an empty
// name, one with a '/' or '\', one containing "..", or one that resolves outside the folder
// (through a link already there). The reasons read "the documents folder "<folder>" is a link" and
// ""<name>" is not a plain file name inside the documents folder".
std::string DocumentsFilePath(const char* fileName, std::string& problem);
