#pragma once

// The layout check of an assembly image before the managed runtime opens it. The runtime trusts
// the image's headers, stream headers, table sizes and the indices in table rows, and ends the
// process (a failed assertion or a read past its copy) on a damaged one. The check walks what it
// reads at opening and when it builds classes: the PE and CLI headers and the section that holds
// the metadata, the metadata root and its stream headers, the tables stream's row counts against
// its size, and every heap index, table index, coded index and member list of every row.

#include <cstddef>
#include <cstdint>
#include <string>

// What is wrong with the image, in words for a log line; empty when nothing is.
std::string CheckAssemblyImage(const uint8_t* data, size_t size);
