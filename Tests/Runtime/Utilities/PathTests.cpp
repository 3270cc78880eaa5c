/*
 * Checks the path helpers, mostly by looping over tables of literal inputs and expected results,
 * with the inputs streamed into the failure message so that a broken row can be found. Most cases
 * are pure string work. The last test builds real folders and symbolic links, because its answers
 * depend on what is on disk. The current directory is state shared by the whole process, so the
 * test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Common/TemporaryFolder.h"

#include "Runtime/Utilities/PathNameUtility.h"

TEST(Path, JoinPathPutsOneSeparatorAtTheSeam)
{
    struct Case { const char* a; const char* b; const char* joined; };
    // An empty side adds no separator: "" with "b" gives "b", since "/b" would turn a relative
    // path into an absolute one. A lone "/" is kept as the root.
    const Case cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"}, {"", "b", "b"}, {"a", "", "a"},
        {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"/", "x", "/x"}, {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(Path, ComponentsAndExtensions)
{
    struct Case { const char* path; const char* extension; const char* stripped; const char* parent; const char* last; };
    // Only the last dot of the last component counts, so "a.b/c" has no extension and "a/b.tar.gz"
    // has "gz". An empty extension does not mean there is nothing to strip: "name." still loses
    // its dot. The parent of "/x" is "", so joining parent and last component gives "x", without
    // the root.
    const Case cases[] = {
        {"a.b/c", "", "a.b/c", "a.b", "c"},
        {"dir/file.txt", "txt", "dir/file", "dir", "file.txt"},
        {"a/b.tar.gz", "gz", "a/b.tar", "a", "b.tar.gz"},
        {"file", "", "file", "", "file"},
        {"/x", "", "/x", "", "x"},
        {"dir/", "", "dir/", "dir", ""},
        {"name.", "", "name", "", "name."},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
        EXPECT_EQ(StripExtension(c.path), c.stripped) << c.path;
        EXPECT_EQ(ParentPath(c.path), c.parent) << c.path;
        EXPECT_EQ(LastPathComponent(c.path), c.last) << c.path;
    }
    EXPECT_EQ(AddExtension("shot", "png"), "shot.png");
    EXPECT_EQ(AddExtension("shot", ""), "shot");
}

TEST(Path, IsWithinPathMatchesWholeComponentsIgnoringCase)
{
    struct Case { const char* path; const char* base; bool within; };
    // A plain prefix test would accept "Data/Rawx" under "Data/Raw"; the match has to end at a
    // separator or at the end of the path. A path lies within itself, and an empty base contains
    // everything.
    const Case cases[] = {
        {"Data/Raw/x", "data/raw", true},
        {"Data/Rawx", "Data/Raw", false},
        {"Data/Raw", "DATA/RAW", true},
        {"anything", "", true},
        {"Data/Raw/x", "Data/Raw/", true},
        {"Data/Rawx", "Data/Raw/", false},
        {"Dat", "Data", false},
        {"/a/b", "/a/b/c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWithinPath(c.path, c.base), c.within) << c.path << " in " << c.base;
}

TEST(Path, RelativePathsResolveAgainstTheCurrentDirectory)
{
    EXPECT_FALSE(IsAbsoluteFilePath(""));
    EXPECT_FALSE(IsAbsoluteFilePath("a/b"));
    EXPECT_TRUE(IsAbsoluteFilePath("/a"));

    SetCurrentDirectory("/tmp/base");
    EXPECT_EQ(GetCurrentDirectory(), "/tmp/base");
    EXPECT_EQ(MakeAbsolutePath("x/y"), "/tmp/base/x/y");
    EXPECT_EQ(MakeAbsolutePath("/abs"), "/abs");
    // With no directory set there is nothing to resolve against, so a relative path comes back
    // unchanged.
    ClearCurrentDirectory();
    EXPECT_EQ(MakeAbsolutePath("x/y"), "x/y");
    EXPECT_EQ(ToPlatformPath("a/b"), "a/b");
}

// Engine clean-ups run from atexit and clear the current directory; that must stay valid after the
// static destructors of the process have run (a sanitizer build reports a use-after-free otherwise).
TEST(PathDeathTest, CurrentDirectoryOutlivesStaticDestructionAtExit)
{
    // The threadsafe style runs the test binary again for the child, which therefore starts with
    // its own fresh statics.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers and static destructors run in reverse order of registration. Registering the
    // clean-up before the directory is set makes it run after the destructor of any static which
    // that call creates. The long path forces a std::string onto the heap, where a sanitizer can
    // see a late access.
    EXPECT_EXIT(
        {
            std::atexit([] { ClearCurrentDirectory(); });
            SetCurrentDirectory("/a/current/directory/longer/than/any/short/string/buffer");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Path, PathResolvesInsideFollowsLinksAndDotParts)
{
    TemporaryFolder root("pathinside");
    const std::string folder = root.Path() + "/app";
    std::filesystem::create_directories(folder + "/sub");
    std::filesystem::create_directories(root.Path() + "/outside");
    std::filesystem::create_directory_symlink(root.Path() + "/outside", folder + "/out");
    std::filesystem::create_directory_symlink(folder + "/sub", root.Path() + "/toSub");
    // The two answers, without and with the folder itself allowed, differ only in the rows that
    // resolve to exactly that folder.
    struct Case { std::string path; bool inside; bool orItself; };
    const Case cases[] = {
        {folder + "/sub/file", true, true},
        {folder + "/not-yet/file", true, true},
        {folder + "/sub/../file", true, true},
        {folder + "/../outside/file", false, false},
        {folder + "/out/file", false, false},       // a link inside leading out
        {root.Path() + "/toSub/file", true, true},  // a link outside leading in
        {root.Path() + "/appx/file", false, false}, // a longer name is another folder
        {root.Path() + "/APP/sub", false, false},   // exact comparison
        {folder, false, true},
        {folder + "/", false, true},
        {folder + "/sub/..", false, true},
        {"", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PathResolvesInside(c.path, folder, false), c.inside) << c.path;
        // The base is given with a trailing slash here, which must not change the answer.
        EXPECT_EQ(PathResolvesInside(c.path, folder + "/", true), c.orItself) << c.path;
    }
    // An empty folder contains nothing here, whereas an empty base in IsWithinPath contains
    // everything.
    EXPECT_FALSE(PathResolvesInside(folder + "/sub", "", true));
}
