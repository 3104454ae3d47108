// pathbench MAP SCEN: runs every query of a grid benchmark scenario file through the path
// service's search, checks each route against the listed optimal length (within 0.01) and prints
// one line: queries N optimal N mean_us X median_us X p95_us X. Each query is timed five times
// after a warm-up pass and its median counts, which keeps one noisy run from moving the figures.
// Exit code 1, with the reason on stderr, for an unreadable or malformed file or a route that is
// missing or longer than the optimum; 2 for bad arguments.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "maps/grid_benchmark_files.h"
#include "platform/pathfinding/path_service.h"

namespace {

using platform::GridScenario;
using platform::Vec2;

constexpr int REPEATS = 5;
constexpr double TOLERANCE = 0.01;
constexpr int MAX_REPORTED_FAILURES = 10;

double PolylineLength(const std::vector<Vec2>& points) {
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = static_cast<double>(points[i].x) - static_cast<double>(points[i - 1].x);
        const double dy = static_cast<double>(points[i].y) - static_cast<double>(points[i - 1].y);
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    const auto index =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

bool CheckScenarios(const std::vector<GridScenario>& scenarios, const platform::GridMapFile& map,
                    const std::string& scenFile) {
    for (const GridScenario& s : scenarios) {
        const std::string where = scenFile + ":" + std::to_string(s.line) + ": ";
        if (s.mapWidth != map.width || s.mapHeight != map.height) {
            std::fprintf(stderr, "%sthe query is for a %dx%d map, the map is %dx%d\n",
                         where.c_str(), s.mapWidth, s.mapHeight, map.width, map.height);
            return false;
        }
        if (!map.IsPassable(s.start.x, s.start.y) || !map.IsPassable(s.goal.x, s.goal.y)) {
            std::fprintf(stderr, "%sthe start or goal cell is blocked on the map\n", where.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MAP SCEN\n", argc > 0 ? argv[0] : "pathbench");
        return 2;
    }
    const std::string mapFile = argv[1];
    const std::string scenFile = argv[2];
    platform::GridMapFile map;
    std::vector<GridScenario> scenarios;
    std::string error;
    if (!platform::LoadGridMapFile(mapFile, map, error) ||
        !platform::LoadGridScenarioFile(scenFile, scenarios, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!CheckScenarios(scenarios, map, scenFile)) return 1;

    platform::PathService service(platform::MakeGridGraph(map));
    const platform::GridGraph& graph = service.Graph();
    std::vector<Vec2> points;
    int optimal = 0;
    int reported = 0;
    for (const GridScenario& s : scenarios) {
        const bool found =
            service.FindPath(graph.CellCentre(s.start), graph.CellCentre(s.goal), points);
        const double length = found ? PolylineLength(points) : -1.0;
        if (found && std::abs(length - s.optimalLength) <= TOLERANCE) {
            ++optimal;
        } else if (reported++ < MAX_REPORTED_FAILURES) {
            std::fprintf(stderr, "%s:%d: route length %.5f, optimal %.5f\n", scenFile.c_str(),
                         s.line, length, s.optimalLength);
        }
    }

    std::vector<double> micros;
    micros.reserve(scenarios.size());
    std::vector<double> runs(REPEATS);
    for (const GridScenario& s : scenarios) {
        const Vec2 start = graph.CellCentre(s.start);
        const Vec2 goal = graph.CellCentre(s.goal);
        for (double& run : runs) {
            const auto begin = std::chrono::steady_clock::now();
            service.FindPath(start, goal, points);
            const auto end = std::chrono::steady_clock::now();
            run = std::chrono::duration<double, std::micro>(end - begin).count();
        }
        std::nth_element(runs.begin(), runs.begin() + REPEATS / 2, runs.end());
        micros.push_back(runs[REPEATS / 2]);
    }
    std::sort(micros.begin(), micros.end());
    double sum = 0.0;
    for (const double us : micros) sum += us;
    const double mean = micros.empty() ? 0.0 : sum / static_cast<double>(micros.size());
    const double median = micros.empty() ? 0.0 : Percentile(micros, 0.5);
    const double p95 = micros.empty() ? 0.0 : Percentile(micros, 0.95);
    std::printf("queries %zu optimal %d mean_us %.2f median_us %.2f p95_us %.2f\n",
                scenarios.size(), optimal, mean, median, p95);
    return optimal == static_cast<int>(scenarios.size()) ? 0 : 1;
}
