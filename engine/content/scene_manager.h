#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/system.h"

namespace qv {

class ObjectBuilder;
class Runtime;

// A scene loading in the background. The load is spread over a few frames; once built it
// waits at progress 0.9 until allowSceneActivation is set, then replaces the current scene in
// the next frame (progress 1, done).
class SceneLoad {
  public:
    explicit SceneLoad(std::string sceneName);
    ~SceneLoad();

    const std::string& sceneName() const { return sceneName_; }
    // 0 to 0.9 while loading or held back; 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The scene could not be loaded (the problems are logged); done, and nothing changed.
    bool failed() const { return failed_; }

    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    enum class Stage { Read, Build, Fields, Ready };
    std::string sceneName_;
    Stage stage_ = Stage::Read;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::unique_ptr<ObjectBuilder> builder_;
};

// Loads scenes by name from content/scenes. A load replaces the scene (rt.beginScene):
// objects kept across loads stay, templates stay, everything else is destroyed.
class SceneManager : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::SceneManager;
    static SceneManager& of(Runtime& rt);
    explicit SceneManager(Runtime& rt);
    ~SceneManager() override;

    // Loads at once; false (and the problems logged) when the scene cannot be loaded, in
    // which case nothing changes. Call it between frames or at start-up: it destroys the
    // current scene on the spot, the caller's own object included. Components load with
    // loadAsync.
    bool load(std::string_view name);
    // Starts a background load. Set allowSceneActivation to false right away to hold it.
    // Several loads activate in the order they were started.
    std::shared_ptr<SceneLoad> loadAsync(std::string_view name);
    // Loads the active scene again (at once, like load).
    bool reload();
    const std::string& activeSceneName() const;

    void frameStart() override;

  private:
    void advance(SceneLoad& op);
    void activate(SceneLoad& op);
    void fail(SceneLoad& op);

    Runtime& rt_;
    std::deque<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace qv
