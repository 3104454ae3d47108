#include <cmath>
#include <numbers>

#include "core/game_controller.h"
#include "enemies/enemy.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"
#include "platform/ui/sprite_renderer.h"
#include "waves/path_seeker.h"
#include "waves/wave_manager.h"

// Walking the route, asking for routes and showing them.

namespace {

// Moves toward the target by at most maxStep, stopping on it rather than passing it.
platform::Vec3 MoveTowards(platform::Vec3 from, platform::Vec3 to, float maxStep) {
    const platform::Vec3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d * (maxStep / length);
}

const std::vector<platform::Vec3>& NoRoute() {
    static const std::vector<platform::Vec3> none;
    return none;
}

}  // namespace

const std::vector<platform::Vec3>& Enemy::Waypoints() const {
    return waypoints ? *waypoints : NoRoute();
}

void Enemy::SetWaypoints(std::vector<platform::Vec3> points) {
    waypoints = std::make_shared<const std::vector<platform::Vec3>>(std::move(points));
}

void Enemy::Update() {
    // A dying enemy's bar goes with it at once, not 0.35 s later with its body.
    if (enemyState == EnemyStates::Die) ReleaseHealthBar();
    if (isPause || enemyState == EnemyStates::Die) return;
    const std::vector<platform::Vec3>& route = Waypoints();
    const std::size_t next = static_cast<std::size_t>(currentWaypoint) + 1;
    if (currentWaypoint < 0 || next >= route.size()) return;  // bad data: no target to walk to
    const platform::Vec3 target = route[next];
    platform::Entity& self = GetEntity();
    platform::Vec3 at = self.Position();
    if (!Stunning) {
        FaceTowards(target.x - at.x);
        at = MoveTowards(at, target, speed * speedMultiply * platform::Time().deltaTime);
        self.SetPosition(at);
    }
    if (platform::Entity* bar = healthBar.Get())
        bar->SetPosition({at.x, at.y + HealthBarHeight(), bar->Position().z});
    if (!(at == target)) return;
    if (next < route.size() - 1) {
        currentWaypoint += 1;
        return;
    }
    // The end of the road: one health, no reward.
    if (GameController::instance != nullptr) GameController::instance->DecreaseHealth();
    self.SetActive(false);
}

void Enemy::FaceTowards(float dx) {
    // The pictures look right; walking left mirrors them. Straight up or down keeps the last look.
    constexpr float TURN = 1e-4f;
    platform::SpriteRenderer* picture = body_.Get();
    if (picture == nullptr || (dx < TURN && dx > -TURN)) return;
    picture->flipX = dx < 0.0f;
}

void Enemy::RequestPath(platform::Vec3 start, platform::Vec3 end) {
    auto* seeker = GetEntity().GetComponent<PathSeeker>();
    if (seeker == nullptr) return;
    seeker->StartPath(start, end, [this](const Path& path) { OnPathComplete(path); });
}

void Enemy::OnPathComplete(const Path& path) {
    if (!path.error) {
        waypoints = std::make_shared<const std::vector<platform::Vec3>>(path.vectorPath);
        if (FirstOne) ShowRoute();
    }
    // After an error the enemy keeps its route and heads again for its point 1.
    currentWaypoint = 0;
}

void Enemy::OnTowerConstruct() {
    if (!AutoFindPath) {
        ShowRoute();
        return;
    }
    const std::vector<platform::Vec3>& route = Waypoints();
    if (!route.empty()) RequestPath(GetEntity().Position(), route.back());
}

void Enemy::ShowRoute() const {
    if (WaveManager* level = CurrentWaveManager()) level->DrawPath(Waypoints());
}

void Enemy::RotateIntoMoveDirection() {
    const std::vector<platform::Vec3>& route = Waypoints();
    const std::size_t next = static_cast<std::size_t>(currentWaypoint) + 1;
    platform::Entity* sprite = GetEntity().FindChild("Sprite");
    if (sprite == nullptr || currentWaypoint < 0 || next >= route.size()) return;
    const platform::Vec3 d = route[next] - route[next - 1];
    sprite->Local().rotation = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}
