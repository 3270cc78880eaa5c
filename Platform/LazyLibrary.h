#pragma once

// Shared libraries bound when a feature first needs them instead of at the program's start: the
// dynamic loader then does not bind them, nor the libraries they bring, before main.

// One function to find: its name and where its address goes (a function pointer's storage).
struct LazyLibraryFunction
{
    const char* name;
    void** address;
    int file; // index into the files
};

// Opens the files in order (each by its file name, as the dynamic loader finds it) and fills in
// every function's address. False, with one error line that names the feature and what is missing,
// when a file does not open or a function is not in its file; the addresses are then unusable.
// The files stay open for the life of the process.
bool BindLazyLibrary(const char* feature, const char* const* files, int fileCount, const LazyLibraryFunction* functions,
                     int functionCount);
