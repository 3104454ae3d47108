#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scheduler/routine.h"

namespace platform {

class Entity;
class LoadContext;
class TemplateLibrary;

struct SceneInfo {
    int number = 0;
    std::string name;
    std::string file;  // relative to the scenes directory
};

// A scene load that runs across frames: the file is read and its roots are built one per
// frame, inactive, then the old scene is replaced and the new one wakes.
class SceneLoad : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    int SceneNumber() const { return scene_.number; }

private:
    friend class SceneManager;
    SceneInfo scene_;
    nlohmann::json document_;
    std::shared_ptr<LoadContext>
        context_;  // one for the whole file, so roots may refer to each other
    std::vector<Entity*> built_;
    std::size_t next_ = 0;
    bool read_ = false;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    std::string error_;
};

// The scene list (assets/scenes/scenes.json) and the loading of scenes by number or name.
class SceneManager {
public:
    SceneManager(std::string scenesDir, TemplateLibrary& templates);

    bool LoadList(std::string& error);
    const SceneInfo* Find(int number) const;
    const SceneInfo* Find(const std::string& name) const;
    const std::vector<SceneInfo>& Scenes() const { return scenes_; }

    // Starts a background load; nullptr (with a message on stderr) for an unknown scene.
    SceneLoad* LoadAsync(int number);
    SceneLoad* LoadAsync(const std::string& name);
    // Loads at once, replacing the current scene; false with a message on a bad file.
    bool LoadNow(int number, std::string& error);
    // Advances the running loads by one step; called once per frame by the engine.
    void Step();
    bool IsLoading() const;

    int CurrentScene() const { return current_; }
    // The scene that was loaded before the current one; -1 when there was none.
    int PreviousScene() const { return previous_; }
    // Scenes loaded so far: a change tells that a new scene (maybe the same number) is in.
    long long LoadCount() const { return loadCount_; }
    // Set when a load failed, for the program to report and stop.
    const std::string& LastError() const { return lastError_; }

    // Checks a scene file on its own (used by tools and tests): builds it inactive, then removes
    // it.
    static bool CheckFile(const std::string& path, TemplateLibrary& templates, std::string& error);

private:
    SceneLoad* Begin(const SceneInfo& info);
    bool StepLoad(SceneLoad& load);
    void Finish(SceneLoad& load);
    void Fail(SceneLoad& load, const std::string& message);

    std::string dir_;
    TemplateLibrary& templates_;
    std::vector<SceneInfo> scenes_;
    std::vector<std::unique_ptr<SceneLoad>> loads_;
    std::vector<std::unique_ptr<SceneLoad>>
        finished_;  // kept a while so waiting routines can read them
    int current_ = -1;
    int previous_ = -1;
    long long loadCount_ = 0;
    std::string lastError_;
};

SceneManager* Scenes();
void SetScenes(SceneManager* manager);

}  // namespace platform
