// The shipped templates hold what the code addresses: the tower's parts by index and name, the
// looks its code plays, the projectiles' children, and effects that give themselves back.
#include <algorithm>
#include <string>
#include <vector>

#include "battlefield.h"
#include "platform/animation/animator.h"
#include "platform/colliders/colliders.h"
#include "platform/scene/entity_builder.h"
#include "platform/scene/template_library.h"
#include "platform/ui/sprite_renderer.h"
#include "towers/tower.h"

namespace {

using TowerDefend::Tower;

// What one tower template must offer: its name in the template library, its kind, and the
// animation states that are looked up by name.
struct Shape {
    const char* file;
    TowerTypes kind;
    std::vector<std::string> states;  // looks the code plays on the body
};

// This list has to stay above SHAPES, which copies it. Objects in one source file are initialised
// in the order of their definitions.
const std::vector<std::string> BRANCH_STATES{"Shoot",         "NormalLevel2",   "NormalLevel20",
                                             "NormalLevel21", "NormalLevel200", "NormalLevel210"};

// The block has no states to list, and it is also the kind without a range collider.
const Shape SHAPES[] = {
    {"towers/normal",
     TowerTypes::Normal,
     {"Shoot", "NormalFrozenLevelOne", "NormalFrozenLevelTwo", "NormalFireLevelOne",
      "NormalFireLevelTwo"}},
    {"towers/canon", TowerTypes::Canon, BRANCH_STATES},
    {"towers/long_range", TowerTypes::LongRange, BRANCH_STATES},
    {"towers/magic", TowerTypes::Magic, BRANCH_STATES},
    {"towers/soul", TowerTypes::Soul, BRANCH_STATES},
    {"towers/block", TowerTypes::Block, {}},
};

// Runs once for each entry of SHAPES. The templates are instantiated directly, without a pool, so
// the checks see them as they are shipped.
class ShippedTemplates : public Battlefield, public ::testing::WithParamInterface<Shape> {
protected:
    platform::Entity& Make(const std::string& name) {
        std::string error;
        platform::Entity* e = platform::Templates()->Instantiate(name, nullptr, error);
        // ASSERT_NE works only in functions returning void, so this can only report the error. The
        // template has to exist for the reference returned next.
        EXPECT_NE(e, nullptr) << error;
        return *e;
    }
};

TEST_P(ShippedTemplates, TowersHaveTheirPartsWhereTheCodeLooks) {
    const Shape& shape = GetParam();
    platform::Entity& root = Make(shape.file);
    EXPECT_FALSE(root.ActiveSelf());  // a pooled root waits inactive
    EXPECT_TRUE(root.CompareTag("Tower"));
    const Tower* tower = root.GetComponent<Tower>();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->towerType, shape.kind);
    const auto* range = root.GetComponent<platform::CircleCollider2D>();
    // Comparing the two booleans checks both directions: each shooting kind has a range collider,
    // and the block has none.
    EXPECT_EQ(range != nullptr, shape.kind != TowerTypes::Block);
    if (range != nullptr) {
        EXPECT_TRUE(range->isTrigger);
    }

    // Parts are found by their place among the children, so reordering a template breaks the code
    // even if all the names stay: 0 is the body and 2 the footprint.
    platform::Entity* body = root.Child(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), "Body");
    if (shape.kind != TowerTypes::Block) {
        EXPECT_EQ(body->Child(0)->Name(), "AOESprite");
    }
    const auto* anim = body->GetComponent<platform::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->Controller(), nullptr);
    for (const std::string& state : shape.states) {
        // FindState gives NO_STATE for a name the controller does not hold. The state name is
        // printed to show which look failed.
        EXPECT_NE(anim->Controller()->FindState(state), platform::NO_STATE) << state;
    }

    platform::Entity* footprint = root.Child(2);
    ASSERT_NE(footprint, nullptr);
    const auto* box = footprint->GetComponent<platform::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);  // presses reach the body
    EXPECT_EQ(footprint->Layer(), platform::LayerFromName("Obstacle"));
    platform::Entity* buff = root.FindChild("BuffEffect");
    ASSERT_NE(buff, nullptr);
    EXPECT_FALSE(buff->ActiveSelf());
    if (shape.kind == TowerTypes::Magic) {
        // Child 1 is checked only for the magic tower, where it is the ball.
        EXPECT_EQ(root.Child(1)->Name(), "Ball");
    }
    if (shape.kind == TowerTypes::Soul) {
        platform::Entity* frozen = body->FindChild("Frozen");
        ASSERT_NE(frozen, nullptr);
        EXPECT_FALSE(frozen->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTower, ShippedTemplates, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             // The generated part of a test name has to be made of letters and
                             // digits. "towers/" is 7 characters long, so "towers/long_range"
                             // becomes "longrange".
                             std::string name = p.param.file + 7;  // after "towers/"
                             std::erase(name, '_');
                             return name;
                         });

// Each level's look shows its own picture.
TEST_F(Battlefield, EveryLevelOfEveryFamilyLooksDifferent) {
    std::vector<std::string> seen;
    for (const Shape& shape : SHAPES) {
        std::string error;
        platform::Entity* root = platform::Templates()->Instantiate(shape.file, nullptr, error);
        ASSERT_NE(root, nullptr) << error;
        const platform::AnimatorController* c =
            root->Child(0)->GetComponent<platform::Animator>()->Controller();
        for (const std::string& state : shape.states) {
            // "Shoot" is a firing animation and not the look of a level, so it stays out of the
            // count.
            if (state == "Shoot") continue;
            // The result of FindState is used directly as an index, so every listed state has to
            // exist in the controller.
            const auto& frames = c->states[static_cast<std::size_t>(c->FindState(state))].frames;
            ASSERT_FALSE(frames.empty()) << state;
            // A look is represented by its first frame only: the frame holds an index into the
            // controller's list of sprite names.
            seen.push_back(c->spriteNames[static_cast<std::size_t>(frames[0].first)]);
        }
        // The idle look stands for the tower as it is first bought, and it is the only look of the
        // block.
        const auto& idle = c->states[static_cast<std::size_t>(c->FindState("Idle"))].frames;
        ASSERT_FALSE(idle.empty()) << shape.file;
        seen.push_back(c->spriteNames[static_cast<std::size_t>(idle[0].first)]);
    }
    std::vector<std::string> unique = seen;
    // std::unique removes only neighbouring duplicates, so the names are sorted first.
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    // The basic tower adds 4 levels and its idle look, the four branching families 5 levels and an
    // idle look each: 5 + 4 x 6 = 29, and the block's idle look makes 30. A new level has to
    // change this number.
    EXPECT_EQ(seen.size(), 30u);  // 29 forms of the five families, and the block
    EXPECT_EQ(unique.size(), seen.size());
}

TEST_F(Battlefield, EffectsGiveThemselvesBackToTheirPools) {
    using M = ObjectPoolerManager;
    for (PoolField pool :
         {&M::bloodEffectPooler, &M::mortarExplodePooler, &M::soulUpgradePooler,
          &M::longRangeUpgradePooler, &M::magicUpgradePooler, &M::canonUpgradePooler}) {
        platform::Entity* effect = (Pools().*pool)->GetPooledObject();
        effect->SetActive(true);
        // One second has to be longer than the longest of these effects. Nothing else here
        // deactivates them.
        Seconds(1.0f);
        EXPECT_FALSE(effect->ActiveSelf()) << effect->Name();
        // The pool hands out the same object again, so the effect really is free and the pool did
        // not have to take another one.
        EXPECT_EQ((Pools().*pool)->GetPooledObject(), effect);  // taken again next time
    }
}

TEST_F(Battlefield, ProjectilesCarryTheirLooks) {
    std::string error;
    platform::Entity* arrow =
        platform::Templates()->Instantiate("projectiles/arrow", nullptr, error);
    ASSERT_NE(arrow, nullptr) << error;
    // The arrow's "Sprite" child is drawn pointing up before it is turned.
    platform::Entity* picture = arrow->FindDescendant("Sprite/Picture");
    ASSERT_NE(picture, nullptr);
    // The turn sits on the inner picture, which leaves the rotation of the outer "Sprite" free.
    EXPECT_FLOAT_EQ(picture->Local().rotation, 90.0f);
    EXPECT_NE(picture->FindChild("Trail"), nullptr);
    platform::Entity* shell =
        platform::Templates()->Instantiate("projectiles/mortar", nullptr, error);
    ASSERT_NE(shell, nullptr) << error;
    EXPECT_NE(shell->FindChild("Shadow"), nullptr);
    const auto* body = shell->GetComponent<platform::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // The body has to be dynamic, because the shell's arc comes from its launch velocity and
    // gravity.
    EXPECT_EQ(body->bodyType, platform::RigidbodyType::Dynamic);
    const auto* splash = shell->GetComponent<platform::CircleCollider2D>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isTrigger);
}

}  // namespace
