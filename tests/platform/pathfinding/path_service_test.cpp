#include "platform/pathfinding/path_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pathfinding/grid_fixtures.h"

namespace {

using platform::PathService;
using platform::Vec2;
using platform::WorldBox;

struct Answer {
    std::string who;
    bool error;
    std::vector<Vec2> points;
};

// Records every answer; `Callback("a")` is the callback of a requester named "a".
struct AnswerLog {
    std::vector<Answer> answers;

    PathService::PathCallback Callback(std::string who) {
        return [this, who](bool error, const std::vector<Vec2>& points) {
            answers.push_back({who, error, points});
        };
    }
};

double PolylineLength(const std::vector<Vec2>& points) {
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += static_cast<double>(platform::Distance(points[i - 1], points[i]));
    }
    return length;
}

// Cells of half a unit with the grid's corner at (-2, -1), world y up:
// a wall at x = 4 (world 0.0..0.5) from y = 1 upwards, and a closed pocket at the top right.
PathService MakeService() {
    // clang-format off
    DrawnGrid drawn = DrawGrid({"....#..#.",
                                "....#..#.",
                                "....#..##",
                                "....#....",
                                "........."});
    // clang-format on
    platform::GridGraph graph(9, 5, 0.5f, {-2.0f, -1.0f});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) graph.SetWalkable({x, y}, drawn.graph.IsWalkable({x, y}));
    }
    return PathService(std::move(graph));
}

TEST(PathService, AnswersOnlyAtDeliverPendingFromExactStartToExactGoal) {
    PathService service = MakeService();
    AnswerLog log;
    const Vec2 start{-1.9f, 1.4f};  // cell (0, 4)
    const Vec2 goal{0.9f, 1.1f};    // cell (5, 4)
    service.RequestPath(1, start, goal, log.Callback("a"));
    EXPECT_TRUE(log.answers.empty());
    EXPECT_TRUE(service.HasPending(1));
    service.DeliverPending();
    ASSERT_EQ(log.answers.size(), 1u);
    const Answer& a = log.answers[0];
    EXPECT_FALSE(a.error);
    ASSERT_GE(a.points.size(), 4u);
    EXPECT_EQ(a.points.front(), start);
    EXPECT_EQ(a.points[1], service.Graph().CellCentre({0, 4}));
    EXPECT_EQ(a.points[a.points.size() - 2], service.Graph().CellCentre({5, 4}));
    EXPECT_EQ(a.points.back(), goal);
    // Between the two cell centres: three diagonals and a step down to the row under the wall's
    // foot, two steps along it (no corner may be cut there) and four steps up, in cells of 0.5.
    const double cells = PolylineLength({a.points.begin() + 1, a.points.end() - 1});
    EXPECT_NEAR(cells, 0.5 * (3 * 1.41421356 + 7), 1e-4);
    EXPECT_FALSE(service.HasPending(1));
    service.DeliverPending();
    EXPECT_EQ(log.answers.size(), 1u);
}

TEST(PathService, UnreachableGoalReportsAnErrorWithNoPoints) {
    PathService service = MakeService();
    AnswerLog log;
    service.RequestPath(4, {-1.9f, -0.9f}, {2.4f, 1.4f}, log.Callback("pocket"));
    service.DeliverPending();
    ASSERT_EQ(log.answers.size(), 1u);
    EXPECT_TRUE(log.answers[0].error);
    EXPECT_TRUE(log.answers[0].points.empty());
}

TEST(PathService, ANewRequestOrACancelDropsThePendingOneAndOrderIsKept) {
    PathService service = MakeService();
    AnswerLog log;
    const Vec2 a{-1.9f, -0.9f};
    const Vec2 b{2.4f, -0.9f};
    service.RequestPath(1, a, b, log.Callback("first of 1"));
    service.RequestPath(2, a, b, log.Callback("2"));
    service.RequestPath(3, a, b, log.Callback("3"));
    service.RequestPath(1, b, a, log.Callback("second of 1"));
    service.Cancel(3);
    service.Cancel(99);  // nothing pending: no effect
    EXPECT_EQ(service.PendingCount(), 2u);
    service.DeliverPending();
    ASSERT_EQ(log.answers.size(), 2u);
    EXPECT_EQ(log.answers[0].who, "2");
    EXPECT_EQ(log.answers[1].who, "second of 1");
    EXPECT_EQ(log.answers[1].points.front(), b);
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST(PathService, CallbacksThatRequestOrCancelDuringDeliveryAreHonoured) {
    PathService service = MakeService();
    AnswerLog log;
    const Vec2 a{-1.9f, -0.9f};
    const Vec2 b{2.4f, -0.9f};
    // Requester 1 asks again from its callback (answered next time) and cancels requester 3,
    // whose request was made before this delivery began.
    service.RequestPath(1, a, b, [&](bool, const std::vector<Vec2>&) {
        log.answers.push_back({"1", false, {}});
        service.RequestPath(1, b, a, log.Callback("1 again"));
        service.Cancel(3);
    });
    service.RequestPath(2, a, b, [&](bool, const std::vector<Vec2>&) {
        log.answers.push_back({"2", false, {}});
        service.RequestPath(2, b, a, log.Callback("2 again"));
        service.RequestPath(2, a, a, log.Callback("2 third"));  // replaces "2 again"
    });
    service.RequestPath(3, a, b, log.Callback("3"));
    service.DeliverPending();
    ASSERT_EQ(log.answers.size(), 2u);
    EXPECT_EQ(log.answers[0].who, "1");
    EXPECT_EQ(log.answers[1].who, "2");
    EXPECT_TRUE(service.HasPending(1));
    EXPECT_FALSE(service.HasPending(3));
    service.DeliverPending();
    ASSERT_EQ(log.answers.size(), 4u);
    EXPECT_EQ(log.answers[2].who, "1 again");
    EXPECT_EQ(log.answers[3].who, "2 third");
    EXPECT_EQ(log.answers[3].points, (std::vector<Vec2>{a}));  // start and goal are one point
}

TEST(PathService, RoutesAroundABoxAddedByUpdateBoxAndBackWhenItGoes) {
    PathService service = MakeService();
    std::vector<WorldBox> obstacles;
    const auto isBlocked = [&obstacles](Vec2 min, Vec2 max) {
        for (const WorldBox& b : obstacles) {
            if (b.min.x < max.x && min.x < b.max.x && b.min.y < max.y && min.y < b.max.y)
                return true;
        }
        return false;
    };
    const Vec2 a{-1.75f, -0.25f};  // centre of cell (0, 1)
    const Vec2 b{-0.25f, -0.25f};  // centre of cell (3, 1)
    std::vector<Vec2> points;
    ASSERT_TRUE(service.FindPath(a, b, points));
    EXPECT_NEAR(PolylineLength(points), 1.5, 1e-5);
    EXPECT_EQ(points.size(), 2u);

    // A tower covering cells (1..2, 0..1) stands in the way: up, along row 2 and down, with no
    // diagonal past the tower's corners.
    const WorldBox tower{{-1.5f, -1.0f}, {-0.5f, 0.0f}};
    obstacles.push_back(tower);
    service.Graph().UpdateBox(tower, isBlocked);
    ASSERT_TRUE(service.FindPath(a, b, points));
    EXPECT_NEAR(PolylineLength(points), 0.5 * 5, 1e-5);
    EXPECT_EQ(points.size(), 4u);

    obstacles.clear();
    service.Graph().UpdateBox(tower, isBlocked);
    ASSERT_TRUE(service.FindPath(a, b, points));
    EXPECT_NEAR(PolylineLength(points), 1.5, 1e-5);
}

}  // namespace
