#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes a data folder as a whole or not at all. The files go into a new folder beside the target
// (same parent, hidden name); Commit then moves what the old folder holds besides data files (its
// "Managed" folder, say) into the new one and swaps the two folders in one rename, and the old one
// is removed. Until Commit succeeds the target is untouched; a failed or abandoned write removes the
// new folder again.
//
// A data file may lie in a data folder of its own ("Resources/<file>"), which is made in the new
// folder and replaced with it; the predicate answers for the folder's name with '/' appended.
//
// Nothing is written through a link: a target that is a symbolic link, or a data file of the old
// folder that is a link or not a regular file (not a folder, for a data folder), is refused before anything is written; the new folder
// is made by this writer, and its files are created exclusively, never following a link.
class DataFolderWriter
{
public:
    // Names of the files this writer may replace or drop in the old folder.
    using DataFileNamePredicate = std::function<bool(const std::string& name)>;

    DataFolderWriter() = default;
    ~DataFolderWriter();
    DataFolderWriter(const DataFolderWriter&) = delete;
    DataFolderWriter& operator=(const DataFolderWriter&) = delete;

    // Checks the target and makes the new folder; false with the reasons in errors.
    bool Begin(const std::string& folder, const DataFileNamePredicate& isDataFileName, std::vector<std::string>& errors);
    // A new file in the new folder; false with the reason in errors.
    bool WriteFile(const std::string& name, const void* data, size_t size, std::vector<std::string>& errors);
    // Puts the new folder in the target's place. A failure to remove the old folder afterwards is
    // only a warning: the new data is in place.
    bool Commit(std::vector<std::string>& errors, std::vector<std::string>& warnings);

    // The new folder while the write is open (empty before Begin and after Commit).
    const std::string& GetStagingFolder() const { return m_Staging; }

private:
    void Abandon();

    std::string m_Target;
    std::string m_Staging;
    bool m_TargetExists = false;
    uint32_t m_TargetMode = 0755;
    DataFileNamePredicate m_IsDataFileName;
    // The old folder's entries that are not data files: carried into the new folder.
    std::vector<std::string> m_Carried;
};
