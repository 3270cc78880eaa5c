/*
 * Opens all the files first, then looks each function up in the handle its file index selects,
 * stopping at the first failure. No handle is closed, so addresses already written stay valid
 * after the local list goes.
 */
#include "Platform/LazyLibrary.h"

#include <dlfcn.h>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"

bool BindLazyLibrary(const char* feature, const char* const* files, int fileCount, const LazyLibraryFunction* functions,
                     int functionCount)
{
    std::vector<void*> handles(size_t(fileCount), nullptr);
    for (int i = 0; i < fileCount; ++i)
    {
        handles[size_t(i)] = dlopen(files[i], RTLD_NOW | RTLD_LOCAL);
        if (handles[size_t(i)] == nullptr)
        {
            const char* problem = dlerror();
            ConsolePrintfError("The libraries for %s cannot be loaded (%s)\n", feature, problem != nullptr ? problem : files[i]);
            return false;
        }
    }
    for (int k = 0; k < functionCount; ++k)
    {
        const LazyLibraryFunction& function = functions[k];
        // An index outside the files, such as 2 with a fileCount of 2, ends in the same error as a
        // missing symbol.
        void* address = function.file >= 0 && function.file < fileCount ? dlsym(handles[size_t(function.file)], function.name) : nullptr;
        if (address == nullptr)
        {
            ConsolePrintfError("The libraries for %s lack %s\n", feature, function.name);
            return false;
        }
        *function.address = address;
    }
    return true;
}
