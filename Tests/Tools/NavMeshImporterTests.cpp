// The navigation importer's refusals, each naming the field; what it writes is read back in the
// navigation tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Tools/DataBuilder/NavMeshImporter.h"

// Runs each faulty description through the importer and compares the first error word for word,
// path included. Later errors are not looked at, so a case may cause more than one.
TEST(NavMeshImporter, RefusesNamingTheField)
{
    // The range cases turn on float limits: 3e38 plus two cells of 1e38 is 5e38, above the largest
    // float of about 3.4e38, and the reciprocal of 1e-45 overflows as well. In the link cases
    // tiles are one cell wide, so x = 0.5 and x = 2.5 lie in tiles 0 and 2, which are not
    // neighbours, and x = -0.5 is left of the origin.
    const struct
    {
        const char* description;
        const char* error;
    } cases[] = {
        {R"({"cellSize": 1, "tileCells": 1, "rows": ["."], "height": 2})", "navMesh.origin: must be three numbers"},
        {R"({"origin": [0, 0, 0], "cellSize": 0, "tileCells": 1, "rows": ["."], "height": 2})", "navMesh.cellSize: must be a number above 0"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 0, "rows": ["."], "height": 2})", "navMesh.tileCells: must be a whole number from 1 to 8191"},
        {R"({"origin": [0, 0, 0], "cellSize": 1e-45, "tileCells": 1, "rows": ["."], "height": 2})",
         "navMesh.cellSize: the cells and the origin must give finite positions"},
        {R"({"origin": [3e38, 0, 0], "cellSize": 1e38, "tileCells": 1, "rows": [".."], "height": 2})",
         "navMesh.cellSize: the cells and the origin must give finite positions"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": ["..", "."], "height": 2})",
         "navMesh.rows[1]: must be as long as the first row (2 cells)"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": [".x"], "height": 2})",
         "navMesh.rows[0]: 'x' is not a cell ('.' walkable, '#' blocked, a digit an area)"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": ["."], "height": 2, "colour": 1})",
         "navMesh.colour: not a key of a navigation mesh"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": [".#"], "height": 2,
             "offMeshLinks": [{"start": [0.5, 0, 0.5], "end": [1.5, 0, 0.5], "radius": 0.5}]})",
         "navMesh.offMeshLinks[0].end: not over a walkable cell of the mesh"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": ["..."], "height": 2,
             "offMeshLinks": [{"start": [-0.5, 0, 0.5], "end": [1.5, 0, 0.5], "radius": 0.5}]})",
         "navMesh.offMeshLinks[0].start: not over a walkable cell of the mesh"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": ["..."], "height": 2,
             "offMeshLinks": [{"start": [0.5, 0, 0.5], "end": [2.5, 0, 0.5], "radius": 0.5}]})",
         "navMesh.offMeshLinks[0].end: must lie in the start's tile or a neighbouring one"},
        {R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": [".."], "height": 2,
             "offMeshLinks": [{"start": [0.5, 0, 0.5], "end": [1.5, 0, 0.5], "radius": 0.5, "area": 32}]})",
         "navMesh.offMeshLinks[0].area: must be a whole number from 0 to 31"},
    };
    for (const auto& c : cases)
    {
        // Starts with one byte so the last check can tell an untouched buffer from one that was
        // cleared.
        std::vector<uint8_t> data = {1};
        std::vector<std::string> errors;
        EXPECT_FALSE(WriteNavMeshData(nlohmann::json::parse(c.description), "navMesh", data, errors)) << c.description;
        // Must stop the test, since errors[0] is read next.
        ASSERT_FALSE(errors.empty()) << c.description;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(data, std::vector<uint8_t>{1}) << "nothing is written on an error";
    }
}

// Builds the largest mesh that fits, then adds a single tile to it and expects the refusal.
TEST(NavMeshImporter, RefusesMoreTilesAndPolygonsThanTheReferenceBitsHold)
{
    // 4096 tiles (12 bits) of up to 1024 polygons (10 bits) leave 10 salt bits; one more tile
    // column takes a thirteenth tile bit.
    auto description = [](int columns) {
        // A tile of 32 x 32 cells has 1024 cells, the most polygons that 10 bits can number.
        nlohmann::json d = {{"origin", {0, 0, 0}}, {"cellSize", 1}, {"tileCells", 32}, {"height", 2}};
        std::string row(size_t(columns) * 32, '#');
        // One walkable cell in the corner of each tile is enough to make the tile count, and keeps
        // the mesh small.
        for (int c = 0; c < columns; ++c)
            row[size_t(c) * 32] = '.';
        d["rows"] = nlohmann::json::array();
        // 64 rows of tiles, 2048 rows of cells. Just the first row of each tile has walkable
        // cells, so 64 columns give 64 * 64 = 4096 tiles.
        for (int r = 0; r < 64 * 32; ++r)
            d["rows"].push_back(r % 32 == 0 ? row : std::string(row.size(), '#'));
        return d;
    };
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    // One full tile of 1024 polygons keeps the polygon bits at 10.
    nlohmann::json fits = description(64);
    // Opens the whole first tile, rows 0 to 31 and columns 0 to 31, which gives 1024 walkable
    // cells.
    for (int r = 0; r < 32; ++r)
    {
        std::string row = fits["rows"][size_t(r)].get<std::string>();
        row.replace(0, 32, std::string(32, '.'));
        fits["rows"][size_t(r)] = row;
    }
    EXPECT_TRUE(WriteNavMeshData(fits, "navMesh", data, errors)) << (errors.empty() ? "" : errors[0]);
    nlohmann::json tooMany = fits;
    // Widens the mesh by a column of blocked tiles. They do not count as tiles: the error expected
    // below speaks of 4097, not 4160.
    for (auto& row : tooMany["rows"])
        row = row.get<std::string>() + std::string(32, '#');
    // Column 64 * 32 = 2048 is the first cell of the added column, so exactly one new tile gets a
    // walkable cell.
    tooMany["rows"][0] = tooMany["rows"][0].get<std::string>().replace(64 * 32, 1, ".");
    // The vector is shared with the first call, and errors[0] below has to come from the second.
    errors.clear();
    EXPECT_FALSE(WriteNavMeshData(tooMany, "navMesh", data, errors));
    ASSERT_FALSE(errors.empty());
    // 4097 tiles take 13 bits and 1024 polygons take 10, together 23, one more than the 22
    // allowed.
    EXPECT_EQ(errors[0], "navMesh.rows: 4097 tiles of up to 1024 polygons need more than 22 bits of a polygon reference; use larger or fewer tiles");
}
