// Path searches and nearest-polygon queries on a 64 x 64-cell mesh in 16 tiles of 16 x 16 cells
// with a wall in each (written by the data builder's navigation importer), each against the
// same work done the plainest way in the same run:
//   - 1,000 searches between random pairs of polygons through the sliced search (begin, continue,
//     finish), against a plain A* over the same polygon graph: neighbours from the mesh's links,
//     polygon centroids as positions, the same 0.999-scaled distance heuristic, a
//     std::priority_queue; and, as the floor of the engine's geometry, the same plain A* with the
//     engine's heuristic (each polygon's point nearest the end, with its height, once a search:
//     plain_nearest_ms, ratio_to_plain_nearest); the expansions of each are counted;
//   - 10,000 nearest-polygon queries at random points, against a scan of every polygon's fan for
//     the nearest point (the answers' distances must agree: "mismatches" counts those that do not).
// Counters: engine_ms, plain_ms and ratio (engine / plain) of each iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Common/BenchmarkRatio.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Tools/DataBuilder/NavMeshImporter.h"

namespace
{
const int kCells = 64;
const int kSearches = 1000;
const int kNearestQueries = 10000;

// A wall of 12 cells across the middle of each tile, across and along in turn: every cell stays
// reachable, and most searches have to go round a wall.
std::vector<uint8_t> WriteLevel()
{
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    for (int ty = 0; ty < kCells / 16; ++ty)
        for (int tx = 0; tx < kCells / 16; ++tx)
            for (int i = 2; i < 14; ++i)
            {
                const bool across = (tx + ty) % 2 == 0;
                const int r = ty * 16 + (across ? 8 : i), c = tx * 16 + (across ? i : 8);
                rows[size_t(r)][size_t(c)] = '#';
            }
    nlohmann::json description = {{"origin", {0, 0, 0}}, {"cellSize", 1}, {"tileCells", 16}, {"height", 2}, {"rows", rows}};
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    WriteNavMeshData(description, "navMesh", data, errors);
    return data;
}

struct Level
{
    TiledNavMesh mesh;
    NavQuery* query = nullptr;
    std::vector<PolygonRef> polygons;
    std::vector<Vector3f> centroids;
    std::unordered_map<PolygonRef, int> indexOf;
    std::vector<std::vector<int>> neighbours;

    Level()
    {
        const std::vector<uint8_t> data = WriteLevel();
        mesh.InitFromMeshData(data.data(), data.size());
        query = CreateNavQuery(&mesh, 2048);
        for (int s = 0; s < mesh.GetSlotCount(); ++s)
        {
            const NavTile* tile = mesh.GetTile(s);
            for (int i = 0; tile->header != nullptr && i < tile->header->offMeshBase; ++i)
            {
                const NavPolygon& p = tile->polygons[i];
                Vector3f c(0, 0, 0);
                for (int v = 0; v < p.vertexCount; ++v)
                    c += tile->Vertex(p, v);
                indexOf[mesh.PolygonRefBase(tile) | PolygonRef(i)] = int(polygons.size());
                polygons.push_back(mesh.PolygonRefBase(tile) | PolygonRef(i));
                centroids.push_back(c / float(p.vertexCount));
            }
        }
        neighbours.resize(polygons.size());
        for (size_t k = 0; k < polygons.size(); ++k)
        {
            const NavTile* tile;
            const NavPolygon* polygon;
            mesh.ResolvePolygonRef(polygons[k], &tile, &polygon);
            for (uint32_t l = polygon->firstLink; l != uint32_t(kNavNoLink); l = tile->links[l].next)
                neighbours[k].push_back(indexOf.at(tile->links[l].target));
        }
    }
    ~Level() { DeleteNavQuery(query); }

    // The plain A* over the polygon graph; the corridor's length. With a query, a polygon's
    // heuristic is the engine's, from its point nearest the end (with the height there), computed
    // once a search; without, from its centroid.
    int PlainSearch(int start, int end, std::vector<float>& cost, std::vector<int>& parent, std::vector<char>& closed, int64_t& expanded,
                    const NavQuery* closest = nullptr, std::vector<float>* heuristics = nullptr) const
    {
        typedef std::pair<float, int> Entry;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        std::fill(cost.begin(), cost.end(), kNavFloatMax);
        std::fill(closed.begin(), closed.end(), 0);
        if (heuristics != nullptr)
            std::fill(heuristics->begin(), heuristics->end(), -1.0f);
        const Vector3f& goal = centroids[size_t(end)];
        auto heuristic = [&](int k) {
            if (closest == nullptr)
                return Magnitude(goal - centroids[size_t(k)]) * 0.999f;
            float& h = (*heuristics)[size_t(k)];
            if (h < 0.0f)
            {
                Vector3f nearest;
                closest->ClosestPointOnPolygon(polygons[size_t(k)], goal, nearest);
                h = k == end ? 0.0f : Magnitude(goal - nearest) * 0.999f;
            }
            return h;
        };
        cost[size_t(start)] = 0.0f;
        parent[size_t(start)] = -1;
        open.push({heuristic(start), start});
        while (!open.empty())
        {
            const int current = open.top().second;
            open.pop();
            if (closed[size_t(current)])
                continue;
            closed[size_t(current)] = 1;
            ++expanded;
            if (current == end)
                break;
            for (int next : neighbours[size_t(current)])
            {
                const float c = cost[size_t(current)] + Magnitude(centroids[size_t(next)] - centroids[size_t(current)]);
                if (c >= cost[size_t(next)])
                    continue;
                cost[size_t(next)] = c;
                parent[size_t(next)] = current;
                open.push({c + heuristic(next), next});
            }
        }
        int length = 0;
        for (int k = end; k != -1 && closed[size_t(end)]; k = parent[size_t(k)])
            ++length;
        return length;
    }
};

void BM_PathSearches1000AgainstPlainAStar(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    Level level;
    std::mt19937 random(17);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kSearches; ++i)
        pairs.push_back({int(random() % level.polygons.size()), int(random() % level.polygons.size())});
    std::vector<float> cost(level.polygons.size());
    std::vector<int> parent(level.polygons.size());
    std::vector<char> closed(level.polygons.size());
    std::vector<float> heuristics(level.polygons.size());
    const PathFilter filter;
    PolygonRef path[1024];
    for (auto _ : state)
    {
        int64_t engineLength = 0, plainLength = 0, complete = 0, engineExpanded = 0, plainExpanded = 0;
        auto start = std::chrono::steady_clock::now();
        for (const auto& pair : pairs)
        {
            const Vector3f& from = level.centroids[size_t(pair.first)];
            const Vector3f& to = level.centroids[size_t(pair.second)];
            level.query->BeginPathSearch(level.polygons[size_t(pair.first)], level.polygons[size_t(pair.second)], from, to, filter);
            int iterations = 0;
            level.query->ContinuePathSearch(1 << 20, &iterations);
            engineExpanded += iterations;
            int count = 0;
            const NavStatus status = level.query->FinishPathSearch(path, &count, 1024);
            complete += (status & (PartialResult | OutOfNodes)) == 0 ? 1 : 0;
            engineLength += count;
        }
        const double engineTime = BenchmarkRatio::MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        for (const auto& pair : pairs)
            plainLength += level.PlainSearch(pair.first, pair.second, cost, parent, closed, plainExpanded);
        BenchmarkRatio::Report(state, "engine_ms", engineTime, "plain_ms", BenchmarkRatio::MillisecondsSince(start));
        // The floor of the engine's geometry: the plain A* with the engine's nearest-point heuristic.
        int64_t nearestExpanded = 0;
        start = std::chrono::steady_clock::now();
        for (const auto& pair : pairs)
            level.PlainSearch(pair.first, pair.second, cost, parent, closed, nearestExpanded, level.query, &heuristics);
        const double nearestTime = BenchmarkRatio::MillisecondsSince(start);
        state.counters["plain_nearest_ms"] = nearestTime;
        state.counters["ratio_to_plain_nearest"] = nearestTime > 0.0 ? engineTime / nearestTime : 0.0;
        state.counters["plain_nearest_expanded"] = double(nearestExpanded);
        state.counters["complete"] = double(complete);
        state.counters["engine_corridor_polygons"] = double(engineLength);
        state.counters["plain_corridor_polygons"] = double(plainLength);
        state.counters["engine_expanded"] = double(engineExpanded);
        state.counters["plain_expanded"] = double(plainExpanded);
    }
    state.counters["polygons"] = double(level.polygons.size());
}
BENCHMARK(BM_PathSearches1000AgainstPlainAStar)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindNearestPolygon10000AgainstPlainScan(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    Level level;
    std::mt19937 random(23);
    std::uniform_real_distribution<float> across(0.0f, float(kCells)), height(-0.5f, 0.5f);
    std::vector<Vector3f> points;
    for (int i = 0; i < kNearestQueries; ++i)
        points.push_back(Vector3f(across(random), height(random), across(random)));
    const PathFilter filter;
    const Vector3f extents(2.0f, 1.0f, 2.0f);
    std::vector<float> engineDistances(points.size()), plainDistances(points.size());
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < points.size(); ++i)
        {
            PolygonRef ref = 0;
            Vector3f nearest;
            level.query->FindNearestPolygon(points[i], extents, filter, &ref, &nearest);
            engineDistances[i] = ref != 0 ? DistanceSquared(nearest, points[i]) : -1.0f;
        }
        const double engineTime = BenchmarkRatio::MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < points.size(); ++i)
        {
            float best = kNavFloatMax;
            for (PolygonRef ref : level.polygons)
            {
                const NavTile* tile;
                const NavPolygon* polygon;
                level.mesh.ResolvePolygonRefUnchecked(ref, &tile, &polygon);
                Vector3f closest;
                level.mesh.ClosestPointOnPolygonFan(tile, int(level.mesh.PolygonIndexOf(ref)), points[i], closest);
                best = std::fmin(best, DistanceSquared(closest, points[i]));
            }
            plainDistances[i] = best;
        }
        BenchmarkRatio::Report(state, "engine_ms", engineTime, "plain_ms", BenchmarkRatio::MillisecondsSince(start));
        int mismatches = 0;
        for (size_t i = 0; i < points.size(); ++i)
            mismatches += std::fabs(engineDistances[i] - plainDistances[i]) > 1e-4f ? 1 : 0;
        state.counters["mismatches"] = mismatches;
    }
}
BENCHMARK(BM_FindNearestPolygon10000AgainstPlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
