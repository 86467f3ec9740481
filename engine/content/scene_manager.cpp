/*
 * Loads scenes by name in stages: read the file, build the objects, write their fields, then wait
 * to be activated. loadAsync queues a SceneLoad and frameStart moves each unfinished one on by a
 * stage per frame, while load drives a private one through the same advance on the spot. Either
 * path ends in activate, which swaps the scene, or in fail, which discards what was built. The
 * queue is in start order, and only its front may activate.
 */
#include "engine/content/scene_manager.h"

#include "engine/content/assets.h"
#include "engine/content/object_builder.h"
#include "engine/core/runtime.h"

namespace qv {

namespace {
// Progress after each stage; 0.9 is "built, waiting for activation".
constexpr float kReadProgress = 0.3f;
constexpr float kBuildProgress = 0.6f;
constexpr float kReadyProgress = 0.9f;
}  // namespace

SceneLoad::SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
SceneLoad::~SceneLoad() = default;

SceneManager& SceneManager::of(Runtime& rt) {
    if (auto* s = rt.system<SceneManager>()) return *s;
    return rt.addSystem<SceneManager>(rt);
}

SceneManager::SceneManager(Runtime& rt) : rt_(rt) {
    Assets::of(rt);
}
SceneManager::~SceneManager() = default;

const std::string& SceneManager::activeSceneName() const {
    return rt_.activeSceneName();
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>(std::string(name));
    loads_.push_back(op);
    return op;
}

bool SceneManager::load(std::string_view name) {
    SceneLoad op{std::string(name)};
    // Three calls of advance reach Ready; a failure sets done_ and ends the loop sooner.
    while (op.stage_ != SceneLoad::Stage::Ready && !op.done_)
        advance(op);
    if (op.failed_) return false;
    activate(op);
    return true;
}

bool SceneManager::reload() {
    return load(std::string(activeSceneName()));
}

void SceneManager::frameStart() {
    // Each waiting load gains one stage per call, so one queued before a frame is Ready in the
    // third frameStart and, if it is at the front and allowed, activates in that same call.
    for (auto& op : loads_)
        if (!op->done_ && op->stage_ != SceneLoad::Stage::Ready) advance(*op);
    // Only the oldest load may activate; a held one keeps the later ones waiting.
    while (!loads_.empty() && loads_.front()->done_)
        loads_.pop_front();
    if (loads_.empty()) return;
    // Keeps the load alive after the pop, even when the caller has let go of its own pointer.
    std::shared_ptr<SceneLoad> front = loads_.front();
    if (front->stage_ == SceneLoad::Stage::Ready && front->allowSceneActivation) {
        loads_.pop_front();
        activate(*front);
    }
}

void SceneManager::advance(SceneLoad& op) {
    Assets& assets = Assets::of(rt_);
    switch (op.stage_) {
        case SceneLoad::Stage::Read: {
            std::filesystem::path file = assets.sceneFile(op.sceneName_);
            if (file.empty()) {
                // Added before fail, which logs the new errors of the report.
                assets.report().add({"", "", "", "no scene named \"" + op.sceneName_ + "\""});
                return fail(op);
            }
            op.builder_ = std::make_unique<ObjectBuilder>(rt_, assets, file);
            if (!op.builder_->read()) return fail(op);
            op.stage_ = SceneLoad::Stage::Build;
            op.progress_ = kReadProgress;
            break;
        }
        case SceneLoad::Stage::Build:
            op.builder_->buildScene();
            op.stage_ = SceneLoad::Stage::Fields;
            op.progress_ = kBuildProgress;
            break;
        case SceneLoad::Stage::Fields:
            op.builder_->writeFields();
            if (op.builder_->failed()) return fail(op);
            op.stage_ = SceneLoad::Stage::Ready;
            op.progress_ = kReadyProgress;
            break;
        case SceneLoad::Stage::Ready:
            break;
    }
    assets.logNewErrors();
}

// builder_ is still null when no scene file was found. Setting done_ as well as failed_ is what
// ends the loop in load and lets frameStart drop the entry.
void SceneManager::fail(SceneLoad& op) {
    if (op.builder_) op.builder_->destroyBuilt();
    op.builder_.reset();
    op.failed_ = true;
    op.done_ = true;
    Assets::of(rt_).logNewErrors();
}

// Needs a Ready load, since builder_ is used unchecked. The roots are copied out before the
// builder goes, and are woken last, when the scene has begun and the load already reads as done.
void SceneManager::activate(SceneLoad& op) {
    std::vector<GameObject*> roots = op.builder_->roots();
    op.builder_.reset();
    rt_.beginScene(op.sceneName_);
    op.progress_ = 1;
    op.done_ = true;
    rt_.wake(roots);
}

}  // namespace qv
