#pragma once

#include <string>
#include <vector>

#include "platform/engine/draw_system.h"
#include "platform/engine/engine.h"
#include "platform/entity/component.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/math/vec.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/load_checks.h"
#include "platform/scene/template_ref.h"
#include "platform/time/game_time.h"

namespace platform::enginetest {

// Every hook and routine step of the test components lands here, as "label.What".
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// The entries that start with the prefix, in order.
inline std::vector<std::string> LogOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Log()) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

// Like LogOf, without the per-frame updates.
inline std::vector<std::string> HooksOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : LogOf(prefix)) {
        if (line.find(".Update") == std::string::npos) out.push_back(line);
    }
    return out;
}

// Logs each lifecycle hook under its label (the entity's name unless set).
class Recorder : public Component {
public:
    std::string label;
    int updates = 0;
    int fixedUpdates = 0;

    void Note(const std::string& what) {
        Log().push_back((label.empty() ? GetEntity().Name() : label) + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// The single-instance pattern of the game controller: the first one survives scene loads, a
// later duplicate destroys its own entity in Awake.
class Keeper : public Recorder {
public:
    static inline Keeper* instance = nullptr;
    ComponentRef<Recorder> level;  // set by tests, like the controller's wave manager

    void Awake() override {
        Recorder::Awake();
        if (instance != nullptr && instance != this) {
            GetEntity().Destroy();
            return;
        }
        instance = this;
        GetEntity().GetWorld().MarkPersistent(GetEntity());
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (instance == this) instance = nullptr;
    }
};

// A component type that only other components point at.
class Target : public Component {
public:
    int value = 0;
};

enum class Shade { Light = 0, Dark = 1, Dusk = 2 };

struct Stats {
    int hp = 0;
    float speed = 0.0f;
    std::string title;
    template <class V>
    void Visit(V& v) {
        v("hp", hp);
        v("speed", speed);
        v("title", title);
    }
};

// One field of every kind the scene files can set.
class FieldProbe : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string text;
    Shade shade = Shade::Light;
    Vec2 offset;
    Vec3 spot;
    Color tint;
    Color tintList;
    std::vector<int> numbers;
    Stats stats;
    std::vector<Stats> waves;
    EntityRef absolute;
    EntityRef relative;
    EntityRef sibling;
    EntityRef later;
    ComponentRef<Target> target;
    TemplateRef spawn;
};

// Counts the calls of its operations, which delayed calls reach by name.
class Caller : public Component {
public:
    int pings = 0;
    int pongs = 0;
    std::vector<double> pingTimes;
    void Ping() {
        ++pings;
        pingTimes.push_back(Time().time);
    }
    void Pong() { ++pongs; }
};

// Writes "draw" into the log whenever the draw system collects the frame.
class Painter : public Component, public Drawable {
public:
    void OnEnable() override { GetEngine().Drawing().Add(*this); }
    void OnDisable() override { GetEngine().Drawing().Remove(*this); }
    void Draw(DrawList&) override { Log().push_back("draw"); }
};

// A component whose type checks at load that its first child is a Target and that the
// operations it calls later exist.
class Needy : public Component {
public:
    void Ping() {}
};
class Forgetful : public Needy {};

inline void RegisterTestComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    Register<Recorder>("Recorder").Field("label", &Recorder::label);
    Register<Keeper>("Keeper").Base<Recorder>();
    Register<Target>("Target").Field("value", &Target::value);
    Register<FieldProbe>("FieldProbe")
        .Field("count", &FieldProbe::count)
        .Field("speed", &FieldProbe::speed)
        .Field("flag", &FieldProbe::flag)
        .Field("text", &FieldProbe::text)
        .Field("shade", &FieldProbe::shade)
        .Field("offset", &FieldProbe::offset)
        .Field("spot", &FieldProbe::spot)
        .Field("tint", &FieldProbe::tint)
        .Field("tintList", &FieldProbe::tintList)
        .Field("numbers", &FieldProbe::numbers)
        .Field("stats", &FieldProbe::stats)
        .Field("waves", &FieldProbe::waves)
        .Field("absolute", &FieldProbe::absolute)
        .Field("relative", &FieldProbe::relative)
        .Field("sibling", &FieldProbe::sibling)
        .Field("later", &FieldProbe::later)
        .Field("target", &FieldProbe::target)
        .Field("spawn", &FieldProbe::spawn);
    Register<Caller>("Caller").Op("Ping", &Caller::Ping).Op("Pong", &Caller::Pong);
    Register<Painter>("Painter");
    Register<Needy>("Needy")
        .Op("Ping", &Needy::Ping)
        .Invokes("Ping")
        .Needs([](const Needy& n, std::string& error) {
            return NeedChildWith<Target>(&n.GetEntity(), 0, error) != nullptr;
        });
    Register<Forgetful>("Forgetful").Base<Needy>().Invokes("Ping", "Pnog");
}

}  // namespace platform::enginetest
