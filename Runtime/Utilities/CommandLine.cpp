/*
 * Keeps a single process-wide copy of the arguments, which the query functions read without a
 * lock. StoreCommandLine fills it and works out the two switches behind IsInteractiveRun once, so
 * that query scans nothing; the switch and value queries search the stored list.
 */
#include "Runtime/Utilities/CommandLine.h"

#include "Runtime/Utilities/Word.h"

namespace
{
    struct CommandLine
    {
        std::vector<std::string> arguments;
        bool batchMode = false;
        bool automated = false;
    };

    CommandLine& StoredCommandLine()
    {
        static CommandLine commandLine;
        return commandLine;
    }

    bool IsSwitch(const std::string& argument, const char* name)
    {
        return !argument.empty() && argument[0] == '-' && CompareIgnoringCase(argument.c_str() + 1, name) == 0;
    }

    bool HasSwitch(const std::vector<std::string>& arguments, const char* name)
    {
        for (const std::string& argument : arguments)
        {
            if (IsSwitch(argument, name))
                return true;
        }
        return false;
    }
}

void StoreCommandLine(int argc, const char* const* argv)
{
    CommandLine& commandLine = StoredCommandLine();
    commandLine.arguments.clear();
    // A null entry is stored as an empty string, so later arguments keep their index; a null argv
    // gives an empty list.
    for (int i = 0; i < argc && argv != nullptr; ++i)
        commandLine.arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    commandLine.batchMode = HasSwitch(commandLine.arguments, "batchmode");
    commandLine.automated = HasSwitch(commandLine.arguments, "automated");
}

const std::vector<std::string>& GetCommandLineArguments()
{
    return StoredCommandLine().arguments;
}

bool HasCommandLineSwitch(const char* name)
{
    return HasSwitch(StoredCommandLine().arguments, name);
}

bool IsInteractiveRun()
{
    const CommandLine& commandLine = StoredCommandLine();
    return !commandLine.batchMode && !commandLine.automated;
}

std::vector<std::string> GetCommandLineValues(const char* name)
{
    const std::vector<std::string>& arguments = StoredCommandLine().arguments;
    std::vector<std::string> values;
    size_t i = 0;
    while (i < arguments.size() && !IsSwitch(arguments[i], name))
        ++i;
    // Starts one past the switch; when it was not found, i is already beyond the end and the
    // result is empty. For "run", the arguments -run a b -x c give a and b. A value such as -5
    // ends the list too, while an empty argument counts as a value.
    for (++i; i < arguments.size() && (arguments[i].empty() || arguments[i][0] != '-'); ++i)
        values.push_back(arguments[i]);
    return values;
}

std::string GetFirstCommandLineValue(const char* name)
{
    std::vector<std::string> values = GetCommandLineValues(name);
    return values.empty() ? std::string() : values.front();
}
