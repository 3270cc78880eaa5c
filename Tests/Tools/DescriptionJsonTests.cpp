/*
 * Checks ParseDescriptionJson against nlohmann's own json::parse, which supplies the expected
 * value or error text for the same input. The first test covers texts the library accepts and
 * texts it refuses. The second covers texts that are valid JSON but repeat a key within one
 * object, which the library accepts and the description parser refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Tools/DataBuilder/DescriptionJson.h"

using nlohmann::json;

TEST(DescriptionJson, GivesTheLibrarysOwnValueAndItsParseErrors)
{
    const char* const valid[] = {
        R"({ "levels": [ { "gameObjects": [ { "name": "a" }, { "name": "b", "children": [ [], {}, [1, -2, 3.5e2] ] } ] } ] })",
        R"([ 18446744073709551615, -9223372036854775808, 0.1, true, false, null, "t\u00e9xt\n\"" ])",
        R"("a string alone")",
        R"({ "a": { "b": { "c": [ { "d": [ [ { "e": 1 } ] ] } ] } } })",
    };
    for (const char* text : valid)
    {
        json value;
        std::string error;
        ASSERT_TRUE(ParseDescriptionJson(text, "description", value, error)) << text << ": " << error;
        EXPECT_EQ(value, json::parse(text)) << text;
        // The library's equality treats 1 and 1.0 as equal; the dumped text tells them apart, so a
        // number that changed its type is caught here.
        EXPECT_EQ(value.dump(), json::parse(text).dump()) << text;
    }

    const char* const invalid[] = {"{ \"levels\": [ ", "", "[1, 2,]", "{ \"a\" 1 }", "[1] [2]", "{ \"a\": tru }", "\"\\x\""};
    for (const char* text : invalid)
    {
        std::string expected;
        try
        {
            (void)json::parse(text);
        }
        catch (const json::exception& exception)
        {
            expected = exception.what();
        }
        // The library must refuse the text itself, or there would be no message to compare with.
        ASSERT_FALSE(expected.empty()) << text;
        for (const std::string root : {"description", ""})
        {
            // The 7 is a marker that no parse of these texts could leave behind.
            json value = 7;
            std::string error;
            EXPECT_FALSE(ParseDescriptionJson(text, root, value, error)) << text;
            // With the root "description" the message starts "description: not valid JSON: "; an
            // empty root drops the name together with its colon.
            EXPECT_EQ(error, (root.empty() ? "" : root + ": ") + "not valid JSON: " + expected) << text;
            EXPECT_EQ(value, json(7)) << "a failed parse leaves the value: " << text;
        }
    }
}

TEST(DescriptionJson, NamesTheFirstRepeatedKeyByItsPath)
{
    struct Case
    {
        const char* text;
        const char* root;
        const char* error; // empty: accepted
    };
    // The root appears in the path only when the repeat is in the outermost object. In
    // l[1][1].m.x, l[1] is the inner array, its element 1 is the object after the 5, and x repeats
    // within that object's m.
    const Case cases[] = {
        {R"({ "levels": [], "levels": [] })", "description", "description.levels: the key 'levels' is given twice"},
        {R"({ "levels": [], "levels": [] })", "", "levels: the key 'levels' is given twice"},
        {R"({ "l": [ { "n": 1 }, [ 5, { "n": 2, "m": { "x": 1, "x": 2 } } ] ] })", "d", "l[1][1].m.x: the key 'x' is given twice"},
        {R"([ { "a": 1 }, { "a": [ {}, { "b": 1, "c": 2, "b": 3 } ] } ])", "d", "[1].a[1].b: the key 'b' is given twice"},
        // The first repeat is named, not a later one.
        {R"({ "a": { "z": 1, "z": 2 }, "a": 3 })", "d", "a.z: the key 'z' is given twice"},
        // The same key in sibling objects, or at two depths, is no repeat.
        {R"([ { "a": 1 }, { "a": 2 }, { "a": { "a": { "a": 3 } } } ])", "d", ""},
    };
    for (const Case& test : cases)
    {
        json value;
        std::string error;
        const bool accepted = ParseDescriptionJson(test.text, test.root, value, error);
        EXPECT_EQ(accepted, *test.error == '\0') << test.text;
        EXPECT_EQ(error, test.error) << test.text;
        // The value is still the parse, as the library keeps the last of a repeated key.
        EXPECT_EQ(value, json::parse(test.text)) << test.text;
    }
}
