#include "enemy_field.h"

namespace {

class DestroyListeners : public EnemyField {
protected:
    DestroyProbe& Probe() {
        return *game.World().CreateEntity("Probe").AddComponent<DestroyProbe>();
    }
    EnemyDestroyDelegate& ListenersOf(Enemy& e) {
        return *e.GetEntity().GetComponent<EnemyDestroyDelegate>();
    }
};

// Removes itself and a second probe's listener while being told, and hurts the enemy again.
struct Meddler : platform::Component {
    EnemyDestroyDelegate* listeners = nullptr;
    DestroyProbe* other = nullptr;
    int calls = 0;
    void OnEnemyDestroy(platform::Entity& enemy) {
        ++calls;
        listeners->Remove(EnemyDelegate::Of<&Meddler::OnEnemyDestroy>(*this));
        listeners->Remove(EnemyDelegate::Of<&DestroyProbe::OnEnemyDestroy>(*other));
        EnemyOf(enemy)->CaculateDamage(1000);
    }
};

}  // namespace

TEST_F(DestroyListeners, AddedTwiceIsCalledTwiceAndRemovalTakesOneEntry) {
    Enemy& e = Spawn(EnemyTypes::Runner);
    DestroyProbe& a = Probe();
    DestroyProbe& b = Probe();
    EnemyDestroyDelegate& listeners = ListenersOf(e);
    listeners.DisableGO();  // none registered: nothing happens
    a.ListenTo(e);
    a.ListenTo(e);
    b.ListenTo(e);
    listeners.Remove(EnemyDelegate::Of<&DestroyProbe::OnEnemyDestroy>(b));
    listeners.Remove(EnemyDelegate::Of<&DestroyProbe::OnEnemyDestroy>(b));  // absent: nothing
    listeners.DisableGO();
    EXPECT_EQ(a.told.size(), 2u);
    EXPECT_TRUE(b.told.empty());
    EXPECT_EQ(a.told[0], &e.GetEntity());
    listeners.Remove(EnemyDelegate::Of<&DestroyProbe::OnEnemyDestroy>(a));
    EXPECT_EQ(listeners.Count(), 1u);
}

TEST_F(DestroyListeners, ListenersStayAcrossLivesOfThePooledEnemy) {
    Enemy& e = Spawn(EnemyTypes::Runner);
    DestroyProbe& a = Probe();
    a.ListenTo(e);
    e.GetEntity().SetActive(false);
    EXPECT_EQ(a.told.size(), 1u);
    Enemy& again = Spawn(EnemyTypes::Runner);
    ASSERT_EQ(&again, &e);
    again.GetEntity().SetActive(false);
    EXPECT_EQ(a.told.size(), 2u);
}

TEST_F(DestroyListeners, AListenerWhoseOwnerIsDestroyedIsNeverCalled) {
    Enemy& e = Spawn(EnemyTypes::Runner);
    DestroyProbe& gone = Probe();
    DestroyProbe& stays = Probe();
    gone.ListenTo(e);
    stays.ListenTo(e);
    gone.GetEntity().Destroy();
    Run(1);  // destroyed at the end of the frame
    ListenersOf(e).DisableGO();
    EXPECT_EQ(stays.told.size(), 1u);
    EXPECT_EQ(ListenersOf(e).Count(), 1u);
}

TEST_F(DestroyListeners, ACallWorksOnTheListAsItWasWhenItStarted) {
    Enemy& e = Spawn(EnemyTypes::Runner);
    auto* meddler = game.World().CreateEntity("Meddler").AddComponent<Meddler>();
    DestroyProbe& after = Probe();
    meddler->listeners = &ListenersOf(e);
    meddler->other = &after;
    ListenersOf(e).Add(EnemyDelegate::Of<&Meddler::OnEnemyDestroy>(*meddler));
    after.ListenTo(e);
    e.CaculateDamage(1);  // not fatal: nobody is told
    ListenersOf(e).DisableGO();
    // The meddler's fatal hit called the listeners again (without itself) inside the first
    // call; the first call still told the probe it had removed.
    EXPECT_EQ(meddler->calls, 1);
    EXPECT_EQ(after.told.size(), 1u);
    EXPECT_EQ(ListenersOf(e).Count(), 0u);
    EXPECT_EQ(e.State(), EnemyStates::Die);
}
