#include <utility>

#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "platform/scene/template_library.h"

namespace platform::enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = EngineTest;

TEST_F(Lifecycle, AwakeOnEnableStartThenOneUpdatePerFrame) {
    Make("A").AddComponent<Recorder>();
    EXPECT_THAT(Log(), ElementsAre("A.Awake", "A.OnEnable"));
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"));
}

// Components that leave some per-frame hooks alone: one that only starts, one that only runs
// late, and one that starts and updates, made in that order, some started later than others.
class OnlyStarts : public Component {
public:
    void Start() override { Log().push_back(GetEntity().Name() + ".Start"); }
};
class OnlyLate : public Component {
public:
    void LateUpdate() override { Log().push_back(GetEntity().Name() + ".LateUpdate"); }
};

TEST_F(Lifecycle, ComponentsWithoutSomeHooksStillStartInOrderAndRunTheHooksTheyHave) {
    Make("A").AddComponent<OnlyStarts>();
    Make("B").AddComponent<OnlyLate>();
    Entity& c = Make("C");
    c.AddComponent<Recorder>();
    Entity& late = Make("D");
    late.SetActive(false);
    late.AddComponent<OnlyStarts>();
    Log().clear();
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("A.Start", "C.Start", "C.Update", "B.LateUpdate", "C.Update",
                                   "B.LateUpdate"));
    Log().clear();
    late.SetActive(true);
    c.Destroy();
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("D.Start", "B.LateUpdate", "C.OnDisable", "C.OnDestroy",
                                   "B.LateUpdate"));
}

TEST_F(Lifecycle, InactiveEntityWakesOnlyWhenActivatedAndAwakeRunsEvenWhileDisabled) {
    Entity& e = Make("A");
    e.SetActive(false);
    auto* first = e.AddComponent<Recorder>();
    auto* second = e.AddComponent<Recorder>();
    first->label = "first";
    second->label = "second";
    second->SetEnabled(false);
    Frames(2);
    EXPECT_THAT(Log(), IsEmpty());

    e.SetActive(true);
    // A disabled component is woken with its entity, but OnEnable waits for it to be enabled.
    EXPECT_THAT(Log(), ElementsAre("first.Awake", "first.OnEnable", "second.Awake"));
    Frames(1);
    second->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(LogOf("second"),
                ElementsAre("second.Awake", "second.OnEnable", "second.Start", "second.Update"));
    // These come from the two single frames after activation; the two frames run while the entity
    // was inactive add nothing.
    EXPECT_EQ(first->updates, 2);
}

TEST_F(Lifecycle, ActivatingEnablesTheSubtreeInChildOrderAndReactivatingSkipsAwakeAndStart) {
    Entity& root = Make("Root");
    root.SetActive(false);
    Entity& a = Make("A", &root);
    Entity& b = Make("B", &root);
    Entity& b1 = Make("B1", &b);
    Entity& c = Make("C", &root);
    // C has its own flag off as well, so activating Root must leave it asleep.
    c.SetActive(false);
    for (Entity* e : {&root, &a, &b, &b1, &c}) e->AddComponent<Recorder>();
    EXPECT_THAT(Log(), IsEmpty());

    root.SetActive(true);
    // Parents come before children, and an entity gets both hooks before the next one is touched.
    // Root's OnEnable therefore runs while A is still asleep.
    EXPECT_THAT(Log(), ElementsAre("Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable",
                                   "B.Awake", "B.OnEnable", "B1.Awake", "B1.OnEnable"));
    Frames(1);
    Log().clear();

    root.SetActive(false);
    EXPECT_THAT(Log(), ElementsAre("Root.OnDisable", "A.OnDisable", "B.OnDisable", "B1.OnDisable"));
    // ActiveSelf is the entity's own flag, which the change to Root leaves set; this is why B1
    // comes back along with Root.
    EXPECT_TRUE(b1.ActiveSelf());
    EXPECT_FALSE(b1.ActiveInHierarchy());
    Frames(1);
    EXPECT_EQ(b1.GetComponent<Recorder>()->updates, 1);

    Log().clear();
    root.SetActive(true);
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("Root.OnEnable", "A.OnEnable", "B.OnEnable", "B1.OnEnable",
                                   "Root.Update", "A.Update", "B.Update", "B1.Update"));
    EXPECT_EQ(c.GetComponent<Recorder>()->updates, 0);
}

// Two recorders on one entity, logging as "x" and "y".
std::pair<Recorder*, Recorder*> TwoRecorders(Entity& e) {
    auto* x = e.AddComponent<Recorder>();
    auto* y = e.AddComponent<Recorder>();
    x->label = "x";
    y->label = "y";
    return {x, y};
}

TEST_F(Lifecycle, DisablingOneComponentLeavesTheOthersAlone) {
    Entity& e = Make("E");
    auto [x, y] = TwoRecorders(e);
    Frames(1);
    Log().clear();

    x->SetEnabled(false);
    Frames(2);
    x->SetEnabled(true);
    EXPECT_THAT(Log(), ElementsAre("x.OnDisable", "y.Update", "y.Update", "x.OnEnable"));
    EXPECT_TRUE(y->IsActiveAndEnabled());
}

// The frame passes over components that are not enabled by flags kept beside its lists; after a
// destroy closes the gaps in the lists, each flag must still belong to its own component.
TEST_F(Lifecycle, EnablingAndDisablingAfterADestroyReachesTheRightComponents) {
    Entity& gone = Make("Gone");
    gone.AddComponent<Recorder>();
    Entity& e = Make("E");
    auto [x, y] = TwoRecorders(e);
    Frames(1);
    gone.Destroy();
    y->SetEnabled(false);
    Frames(1);
    Log().clear();

    Frames(1);
    x->SetEnabled(false);
    y->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("x.Update", "x.OnDisable", "y.OnEnable", "y.Update"));
}

// Destroys its target in its own Update, before the target's turn in the same frame.
class Destroyer : public Component {
public:
    // Empty until a test sets it. Get gives null then, and again once the target is gone, so
    // Update does nothing in those frames.
    EntityRef target;
    void Update() override {
        if (Entity* t = target.Get()) t->Destroy();
    }
};

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndOldHandlesStayEmpty) {
    Entity& killer = Make("Killer");
    Entity& victim = Make("Victim");
    Entity& child = Make("Child", &victim);
    // Components update in the order they were made: the killer's first.
    auto* destroyer = killer.AddComponent<Destroyer>();
    victim.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    const EntityRef victimRef = victim.Ref();
    const EntityRef childRef = child.Ref();
    const ComponentRef<Recorder> recorderRef = victim.GetRef<Recorder>();
    Frames(1);
    // Set after the first frame, so that the victim has started and updated once before it is
    // destroyed.
    destroyer->target = victimRef;
    Frames(1);
    // Killer updates first: the victim and its child get no Update in the frame of the Destroy.
    EXPECT_THAT(LogOf("Victim"),
                ElementsAre("Victim.Awake", "Victim.OnEnable", "Victim.Start", "Victim.Update",
                            "Victim.OnDisable", "Victim.OnDestroy"));
    EXPECT_THAT(LogOf("Child"), ElementsAre("Child.Awake", "Child.OnEnable", "Child.Start",
                                            "Child.Update", "Child.OnDisable", "Child.OnDestroy"));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);

    // The freed slots are reused under a new generation; the old handles stay empty.
    Entity& reborn = Make("Reborn");
    Entity& reborn2 = Make("Reborn2");
    // Two slots were freed, the victim's and the child's, and either may be handed out first. With
    // two new entities, one of them must land in the victim's slot.
    EXPECT_TRUE(reborn.Ref().index == victimRef.index || reborn2.Ref().index == victimRef.index);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(reborn.Ref().Get(), &reborn);
}

TEST_F(Lifecycle, DestroyedFromOutsideTheFrameStillReadsUntilTheFrameEndsButGetsNoUpdate) {
    Entity& e = Make("E");
    e.AddComponent<Recorder>();
    Frames(1);
    const EntityRef ref = e.Ref();
    e.Destroy();
    // Outside a frame, Destroy just marks the entity, so the handle still resolves until the next
    // frame finishes.
    EXPECT_EQ(ref.Get(), &e);
    EXPECT_TRUE(e.IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_THAT(Log(), ElementsAre("E.Awake", "E.OnEnable", "E.Start", "E.Update", "E.OnDisable",
                                   "E.OnDestroy"));
}

TEST_F(Lifecycle, DuplicateSingletonDestroysItselfInAwakeAndGetsNoOnEnableOrStart) {
    Entity& first = Make("First");
    first.AddComponent<Keeper>();
    Entity& second = Make("Second");
    second.AddComponent<Keeper>();
    auto* sibling = second.AddComponent<Recorder>();
    sibling->label = "sibling";
    Frames(2);
    EXPECT_EQ(Keeper::instance, first.GetComponent<Keeper>());
    // The second Keeper was never enabled, so no OnDisable comes before its OnDestroy. If the
    // sibling had been woken inside AddComponent, before its label was set, a second Awake would
    // appear under this name.
    EXPECT_THAT(LogOf("Second"), ElementsAre("Second.Awake", "Second.OnDestroy"));
    // The other components of the doomed entity are never woken.
    EXPECT_THAT(LogOf("sibling"), IsEmpty());
    EXPECT_THAT(LogOf("First"), ElementsAre("First.Awake", "First.OnEnable", "First.Start",
                                            "First.Update", "First.Update"));
}

// Instantiates a template that was never loaded before, in its Update, once asked to.
class Spawner : public Component {
public:
    bool go = false;
    std::string made;
    void Update() override {
        // Once made holds text, be it a name or an error, the work counts as done and the template
        // is not instantiated again.
        if (!go || !made.empty()) return;
        std::string error;
        Entity* e = Templates()->Instantiate("turret", nullptr, error);
        made = e != nullptr ? e->Name() : error;
    }
};

TEST_F(Lifecycle, DestroyStaysDeferredWhenATemplateIsFirstLoadedInTheSameFrame) {
    auto* destroyer = Make("Killer").AddComponent<Destroyer>();
    auto* spawner = Make("Spawner").AddComponent<Spawner>();
    Entity& victim = Make("Victim");
    victim.AddComponent<Recorder>();
    // Made after the victim, so its Update separates the spawner's load from the end of the frame.
    // A destroy carried out during the load would be logged before Last.Update.
    auto* last = Make("Last").AddComponent<Recorder>();
    Frames(1);
    Log().clear();

    destroyer->target = victim.Ref();
    spawner->go = true;
    Frames(1);
    // The template is called turret and its root entity Turret. If the load fails, made holds the
    // error text, which the failed comparison then prints.
    EXPECT_EQ(spawner->made, "Turret");
    // The victim goes at the end of the frame, after every other component had its Update.
    EXPECT_THAT(Log(), ElementsAre("Turret.Awake", "Turret.OnEnable", "Last.Update",
                                   "Victim.OnDisable", "Victim.OnDestroy"));
    Frames(1);
    // One update for each of the three frames run, so the load in mid-frame cost this component
    // none.
    EXPECT_EQ(last->updates, 3);
}

}  // namespace
}  // namespace platform::enginetest
