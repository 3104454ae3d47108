/*
 * Loads whole scenes from the data directory and checks the result: field values, references,
 * placed templates, progress, and what survives when one scene replaces another. LoadAsync returns
 * a SceneLoad at once, and the work advances as frames are stepped, so the tests run frames until
 * it reports done. The new scene wakes as the load completes, after the old one has been
 * destroyed. Persistent entities stay, along with handles to them, while handles into the old
 * scene turn empty.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine_fixture.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace platform::enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SceneLoading : public EngineTest {
protected:
    SceneLoading() {
        std::string error;
        EXPECT_TRUE(engine->Scenes().LoadList(error)) << error;
    }

    // Runs frames until the load is done; the progress after each frame goes to `progress`.
    SceneLoad* Load(const std::string& name, std::vector<float>* progress = nullptr) {
        SceneLoad* load = engine->Scenes().LoadAsync(name);
        if (load == nullptr) return nullptr;
        // The limit keeps a stuck load from hanging the test, so the load returned may still be
        // unfinished.
        for (int i = 0; i < 100 && !load->IsDone(); ++i) {
            Frames(1);
            if (progress != nullptr) progress->push_back(load->Progress());
        }
        return load;
    }
    Entity* At(const std::string& path) { return TheWorld().FindPath(path); }
    EntityRef RefAt(const std::string& path) {
        Entity* e = At(path);
        // A path that finds nothing gives an empty ref, so a missing entity shows up as a failed
        // comparison and not as a crash.
        return e != nullptr ? e->Ref() : EntityRef{};
    }
};

TEST_F(SceneLoading, ReadsFieldsOfEveryKind) {
    SceneLoad* load = Load("good");
    // A null load is tested before it is used, in the condition and again in the message.
    ASSERT_TRUE(load != nullptr && !load->Failed()) << (load ? load->Error() : "");
    Entity* root = At("/Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Level");
    const auto* p = root->GetComponent<FieldProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->text, "Wave 1");
    EXPECT_EQ(p->shade, Shade::Dusk);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(p->offset, (Vec2{1.5f, -2.0f}));
    EXPECT_EQ(p->spot, (Vec3{1, 2, 3}));
    // The green channel is the byte value 128 scaled to the range 0 to 1, about 0.502, and so not
    // quite 0.5.
    EXPECT_EQ(p->tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(p->tintList, (Color{0.0f, 0.5f, 1.0f, 0.25f}));
    EXPECT_THAT(p->numbers, ElementsAre(3, 1, 4));
    EXPECT_EQ(p->stats.hp, 10);
    EXPECT_FLOAT_EQ(p->stats.speed, 1.5f);
    EXPECT_EQ(p->stats.title, "Boss");
    ASSERT_EQ(p->waves.size(), 2u);
    EXPECT_EQ(p->waves[0].hp, 1);
    EXPECT_EQ(p->waves[0].title, "");
    EXPECT_EQ(p->waves[1].title, "second");
    EXPECT_EQ(p->spawn.name, "turret");
    EXPECT_TRUE(engine->Templates().Has("turret"));

    // References by absolute path, relative path, up the tree, and into a later root.
    EXPECT_EQ(p->absolute, RefAt("/Root/Child"));
    EXPECT_EQ(p->relative, RefAt("/Root/Child"));
    EXPECT_EQ(p->later, RefAt("/Late/Deep"));
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target.Get(), At("/Late/Deep")->GetComponent<Target>());
    EXPECT_EQ(p->target->value, 3);
    const auto* s = At("/Root/Sibling")->GetComponent<FieldProbe>();
    EXPECT_EQ(s->sibling, RefAt("/Root/Child"));
    EXPECT_EQ(s->relative, RefAt("/Root/Child/Grand"));
    EXPECT_FALSE(s->absolute);

    const Entity* child = At("/Root/Child");
    EXPECT_EQ(child->Local().position, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(child->Local().rotation, 90.0f);
    EXPECT_EQ(child->Local().scale, (Vec3{2, 2, 2}));
    EXPECT_EQ(At("/Root/Child/Grand")->Layer(), 5);
    EXPECT_FALSE(At("/Root/Off")->ActiveSelf());
    // Off was loaded inactive, so nothing on it has been woken.
    EXPECT_THAT(LogOf("Off"), IsEmpty());
}

TEST_F(SceneLoading, PlacedTemplatesTakeTheirOverridesAndKeepTheirOwnReferences) {
    SceneLoad* load = Load("good");
    ASSERT_TRUE(load != nullptr && !load->Failed()) << (load ? load->Error() : "");
    Entity* placed = At("/Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Tag(), "Placed");
    EXPECT_EQ(placed->Local().position, (Vec3{5, 0, 0}));
    ASSERT_NE(placed->FindChild("Barrel"), nullptr);
    // A component the template already has takes the scene's fields; a new one is added.
    std::vector<Target*> targets;
    placed->GetComponentsInChildren(targets);
    // A single Target means that the scene's fields went into the component from the template. A
    // count of 2 would mean that another had been added beside it.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->value, 9);
    EXPECT_THAT(LogOf("extra"), ElementsAre("extra.Awake", "extra.OnEnable"));
    // "~/Barrel" in the template names each copy's own child.
    EXPECT_EQ(placed->GetComponent<FieldProbe>()->absolute, RefAt("/Placed/Barrel"));
    EXPECT_EQ(placed->GetComponent<FieldProbe>()->relative, RefAt("/Placed/Barrel"));

    Entity* hidden = At("/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetComponent<Target>()->value, 4);
    // References are bound by the load and not on waking, so an inactive copy has them too, and
    // they lead to its own Barrel and not to the one under Placed.
    EXPECT_EQ(hidden->GetComponent<FieldProbe>()->absolute, RefAt("/Hidden/Barrel"));
    EXPECT_THAT(LogOf("Hidden"), IsEmpty());
}

TEST_F(SceneLoading, RunsInTheBackgroundWithRisingProgressAndWakesOnlyWhenDone) {
    std::vector<float> progress;
    SceneLoad* load = engine->Scenes().LoadAsync("good");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->Progress(), 0.0f);
    while (!load->IsDone() && progress.size() < 100) {
        // Checked before each frame while the load is unfinished, so Root must not wake ahead of
        // the frame that completes it.
        EXPECT_THAT(LogOf("Root"), IsEmpty());
        Frames(1);
        progress.push_back(load->Progress());
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed()) << load->Error();
    EXPECT_GE(progress.size(), 4u);  // one root per frame
    // With less_equal as the comparison, is_sorted rejects equal neighbours as well, so progress
    // must rise strictly: 0.25, 0.5 passes and 0.5, 0.5 fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end(), std::less_equal<float>()))
        << ::testing::PrintToString(progress);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(engine->Scenes().CurrentScene(), 0);
    EXPECT_THAT(LogOf("Root"), ElementsAre("Root.Awake", "Root.OnEnable"));
    Frames(1);
    EXPECT_THAT(LogOf("Root"),
                ElementsAre("Root.Awake", "Root.OnEnable", "Root.Start", "Root.Update"));
}

TEST_F(SceneLoading, ReplacesTheOldSceneButKeepsPersistentEntitiesAndEmptiesRefsIntoTheOld) {
    ASSERT_FALSE(Load("keeper")->Failed());
    Keeper* keeper = Keeper::instance;
    ASSERT_NE(keeper, nullptr);
    // The keeper persists, but this ref leads into the scene about to be replaced. It must turn
    // empty while its owner lives on.
    keeper->level = At("/Level")->GetRef<Recorder>();
    const EntityRef part = RefAt("/Controller/Part");
    Frames(1);
    Log().clear();

    ASSERT_FALSE(Load("second")->Failed());
    EXPECT_FALSE(keeper->level);  // the wave manager of an unloaded level
    EXPECT_EQ(keeper->level.Get(), nullptr);
    EXPECT_EQ(Keeper::instance, keeper);
    // Part is a child of the persistent Controller and survives along with it.
    EXPECT_TRUE(part);
    EXPECT_EQ(At("/Level"), nullptr);
    ASSERT_NE(At("/Other"), nullptr);
    // The old scene goes before the new one wakes.
    EXPECT_THAT(HooksOf(""),
                ElementsAre("Level.OnDisable", "Level.OnDestroy", "Other.Awake", "Other.OnEnable"));

    // Loading the controller's scene again makes a duplicate that removes itself.
    Log().clear();
    ASSERT_FALSE(Load("keeper")->Failed());
    Frames(1);
    EXPECT_EQ(Keeper::instance, keeper);
    // Other woke in the last frame of the previous load, so its Start comes first here. The
    // duplicate Controller destroys itself in Awake, but the destroy waits for the end of the
    // frame, so Level is woken in between. Level.Start then needs the extra frame above.
    EXPECT_THAT(HooksOf(""), ElementsAre("Other.Start", "Other.OnDisable", "Other.OnDestroy",
                                         "Controller.Awake", "Level.Awake", "Level.OnEnable",
                                         "Controller.OnDestroy", "Level.Start"));
    std::size_t controllers = 0;
    // The comparison adds 1 for each root with that name and 0 for the others.
    for (const auto& ref : TheWorld().Roots()) controllers += ref.Get()->Name() == "Controller";
    EXPECT_EQ(controllers, 1u);
    // The same handle shows that the original Controller stayed and the newly loaded one went.
    EXPECT_EQ(At("/Controller/Part")->Ref(), part);

    // A scene may refer to entities that survive loads.
    ASSERT_FALSE(Load("uses_keeper")->Failed());
    EXPECT_EQ(At("/User")->GetComponent<FieldProbe>()->absolute, part);
}

// Loads a scene from a routine and waits for it, as the controller's load routine does.
class Loader : public Component {
public:
    // Zero means not resumed yet; the test's loop relies on this, since the frame count is above 0
    // by the time the wait can end.
    long long resumedAt = 0;
    bool doneWhenResumed = false;
    float progressWhenResumed = 0.0f;
    // The name is taken by value so that the coroutine frame owns a copy. The caller's temporary
    // string is gone after the first wait, and a reference to it would dangle.
    Routine LoadAndWait(std::string scene) {
        SceneLoad* load = Scenes()->LoadAsync(scene);
        co_await WaitFor{load};
        resumedAt = Time().frameCount;
        doneWhenResumed = load->IsDone();
        progressWhenResumed = load->Progress();
    }
};

TEST_F(SceneLoading, WaitForResumesARoutineOnceTheLoadIsDone) {
    ASSERT_FALSE(Load("keeper")->Failed());
    // Controller persists across loads. On an entity of the old scene the routine would be stopped
    // when that scene is destroyed, before it could resume.
    auto* loader = At("/Controller")->AddComponent<Loader>();
    loader->StartRoutine("load", loader->LoadAndWait("good"));
    long long doneAt = 0;
    for (int i = 0; i < 50 && loader->resumedAt == 0; ++i) {
        Frames(1);
        // Records the first frame after which the new Root is active, which is when the scene has
        // woken.
        if (doneAt == 0 && At("/Root") != nullptr && At("/Root")->ActiveInHierarchy())
            doneAt = FrameNumber();
    }
    ASSERT_NE(doneAt, 0);
    // The waiting routine sees the finished load one frame later: if Root is active after frame 7,
    // the routine resumes in frame 8.
    EXPECT_EQ(loader->resumedAt, doneAt + 1);
    EXPECT_TRUE(loader->doneWhenResumed);
    EXPECT_EQ(loader->progressWhenResumed, 1.0f);
}

}  // namespace
}  // namespace platform::enginetest
