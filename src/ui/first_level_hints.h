#pragma once

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"

class WaveManager;
class ButtonManager;

// Short hints for a new player on the first level, each shown once: drag a tower onto a spot,
// call the wave early for mana, tap a tower to upgrade it. A hint ends when the player has done
// what it says (the last also after a while, for a player who would rather not); the number of
// hints seen is kept in the preferences store, so a hint never comes back. The hint is a label that
// takes no pointer and pauses nothing, so it is never in the way.
class FirstLevelHints : public platform::Component {
public:
    platform::EntityRef hint;  // a panel with a label; shown while a hint is up

    static constexpr const char* SEEN_KEY = "HintsSeen";
    static constexpr int HINT_COUNT = 3;
    static constexpr float LAST_HINT_SECONDS = 20.0f;

    void Update() override;

private:
    // Whether hint i is done now; it is shown until then.
    bool Done(int i, const WaveManager& level, const ButtonManager& hud);
    void StartLevel(WaveManager& level);
    void Show(int i);
    void Hide();

    platform::ComponentRef<WaveManager> level_;  // the level the state below belongs to
    int seen_ = 0;                               // hints seen, as stored
    int shown_ = -1;                             // the hint on screen, -1 for none
    bool rewardSeen_ = false;
    double lastHintFrom_ = -1.0;
    int menusBeforeLastHint_ = 0;  // tower menus opened before the last hint came up
};

void RegisterFirstLevelHints();
