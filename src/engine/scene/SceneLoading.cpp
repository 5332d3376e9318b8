/*
 * Runs scene loads and unloads as queued operations that finish in the engine's SceneLoad frame
 * phase. A request only adds an entry and, for a scene file, starts a worker that reads and parses
 * it. OnSceneLoadStep takes the entries in request order and does the work on scenes: CompleteLoad
 * checks, builds and announces a scene, CompleteUnload removes one. Success and failure both reach
 * the caller through the AsyncOperation.
 */
#include "engine/scene/SceneLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"

#include <exception>
#include <future>
#include <string>
#include <vector>

namespace engine
{

namespace
{
// An empty Error means the description is complete.
struct ParseResult
{
    SceneDescription Description;
    std::string Error;
};

// Read's result can be ignored because its failures set Error. Exceptions become an Error too;
// otherwise the future would rethrow them from get() in CompleteLoad, outside its try block.
ParseResult ParseInBackground(const std::filesystem::path& path, const std::string& label)
{
    ParseResult result;
    try
    {
        SceneFile::Read(path, label, result.Description, result.Error);
    }
    catch (const std::exception& e)
    {
        result.Error = label + ": " + e.what();
    }
    return result;
}
} // namespace

// One queued request. A load has at most one of Error, Builder and Parse set; an unload uses none
// of them.
struct SceneLoading::Pending
{
    bool IsLoad = true;
    std::string Name;
    LoadSceneMode Mode = LoadSceneMode::Additive;
    AsyncOperation Operation;
    std::uint64_t StartFrame = 0;
    std::string Error;     // known at the start (a bad name)
    SceneBuilder Builder;  // a scene made in code, or
    std::string FileLabel; // a scene file parsed in the background
    std::future<ParseResult> Parse;
};

SceneLoading::SceneLoading(Engine& engine)
    : m_Engine(engine), m_Hook(Action::Bind(this, &SceneLoading::OnSceneLoadStep))
{
    m_Engine.AddFrameHook(FramePhase::SceneLoad, m_Hook);
}

SceneLoading::~SceneLoading()
{
    // Unhooked before the queue is cleared, so no step runs on it during teardown.
    m_Engine.RemoveFrameHook(FramePhase::SceneLoad, m_Hook);
    // Unfinished operations are dropped; the futures wait for their workers.
    m_Pending.clear();
}

AsyncOperation SceneLoading::LoadSceneAsync(std::string name, LoadSceneMode mode)
{
    auto pending = std::make_unique<Pending>();
    pending->IsLoad = true;
    pending->Mode = mode;
    pending->Operation = AsyncOperation::Start();
    pending->StartFrame = m_Engine.GetTime().FrameCount();
    // A bad name is not reported at once: it waits in the queue and fails through the operation,
    // as other errors do.
    pending->Error = SceneLibrary::ValidateName(name);
    if (pending->Error.empty())
    {
        if (const SceneBuilder* builder = m_Library.FindBuilder(name))
        {
            // A copy, so unregistering or replacing the builder before this load's turn does not
            // affect it.
            pending->Builder = *builder;
        }
        else
        {
            pending->FileLabel = "scenes/" + name + ".json";
            // The async policy matters: a deferred task would not start by itself, wait_for would
            // not report ready, and the queue would stall behind it.
            pending->Parse = std::async(std::launch::async, ParseInBackground, m_Library.FilePath(name),
                                        pending->FileLabel);
        }
    }
    pending->Name = std::move(name);
    AsyncOperation operation = pending->Operation;
    m_Pending.push_back(std::move(pending));
    return operation;
}

AsyncOperation SceneLoading::UnloadSceneAsync(std::string name)
{
    auto pending = std::make_unique<Pending>();
    pending->IsLoad = false;
    pending->Name = std::move(name);
    pending->Operation = AsyncOperation::Start();
    pending->StartFrame = m_Engine.GetTime().FrameCount();
    AsyncOperation operation = pending->Operation;
    m_Pending.push_back(std::move(pending));
    return operation;
}

void SceneLoading::OnSceneLoadStep()
{
    const std::uint64_t frame = m_Engine.GetTime().FrameCount();
    // Ends even if a callback queues new work, since that entry carries the current frame and
    // stops the loop below. A request from frame 10 is handled in frame 11 at the earliest.
    while (!m_Pending.empty())
    {
        Pending& front = *m_Pending.front();
        // Never within the frame that started it, and in the order started.
        if (front.StartFrame >= frame)
        {
            return;
        }
        // Builders, bad names and unloads have no future and go straight on. An unfinished parse
        // holds back everything queued after it, which keeps the order.
        if (front.Parse.valid())
        {
            if (m_WaitForBackgroundWork)
            {
                front.Parse.wait();
            }
            else if (front.Parse.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            {
                return;
            }
        }
        // Taken out first: completion callbacks may start new operations.
        std::unique_ptr<Pending> pending = std::move(m_Pending.front());
        m_Pending.pop_front();
        if (pending->IsLoad)
        {
            CompleteLoad(*pending);
        }
        else
        {
            CompleteUnload(*pending);
        }
    }
}

void SceneLoading::Fail(Pending& pending, std::string message)
{
    Log::Error((pending.IsLoad ? "loading scene '" : "unloading scene '") + pending.Name +
               "' failed: " + message);
    pending.Operation.Complete(std::move(message));
}

// Refusals that can be known early come before other scenes are unloaded, so a broken file or an
// unknown type leaves them alone. A fault while building comes too late for that: in Single mode
// the others are already gone.
bool SceneLoading::CompleteLoad(Pending& pending)
{
    if (!pending.Error.empty())
    {
        Fail(pending, pending.Error);
        return false;
    }
    SceneDescription description;
    if (pending.Parse.valid())
    {
        ParseResult parsed = pending.Parse.get();
        if (!parsed.Error.empty())
        {
            Fail(pending, parsed.Error);
            return false;
        }
        description = std::move(parsed.Description);
        std::string error;
        if (!SceneFile::CheckTypes(description, pending.FileLabel, error))
        {
            Fail(pending, error);
            return false;
        }
    }
    pending.Operation.SetProgress(0.9f);
    SceneManager& scenes = m_Engine.Scenes();
    // Tested before the Single mode unloads, so loading a name that is still present fails in
    // either mode.
    if (scenes.Find(pending.Name) != nullptr)
    {
        Fail(pending, "a scene named '" + pending.Name + "' is already loaded");
        return false;
    }
    if (pending.Mode == LoadSceneMode::Single)
    {
        // By name, each looked up again: the handlers of one unload may unload another.
        std::vector<std::string> names;
        for (const Scene* other : scenes.LoadedScenes())
        {
            if (other != &scenes.PersistentScene())
            {
                names.push_back(other->Name());
            }
        }
        for (const std::string& name : names)
        {
            if (Scene* other = scenes.Find(name); other != nullptr && other->IsLoaded())
            {
                scenes.Unload(*other);
                // Passes the copied name, since the scene it came from has just been unloaded.
                SceneUnloaded.Raise(name);
            }
        }
    }

    Scene& scene = scenes.CreateScene(pending.Name);
    std::string error;
    bool built = false;
    try
    {
        if (pending.Builder)
        {
            pending.Builder(scene);
            built = true;
        }
        else
        {
            built = SceneFile::Instantiate(description, scene, pending.FileLabel, error);
        }
    }
    catch (const std::exception& e)
    {
        error = std::string("the scene could not be built: ") + e.what();
    }
    if (!built)
    {
        // Discards the objects made before the fault. SceneUnloaded is not raised, because
        // SceneLoaded was not raised for this scene either.
        scenes.Unload(scene);
        Fail(pending, error);
        return false;
    }
    if (scene.State() == SceneState::Building) // a builder may have finished it itself
    {
        scenes.FinishBuilding(scene);
    }
    // Raised before the operation completes, so code waiting on the operation runs after the
    // SceneLoaded handlers.
    SceneLoaded.Raise(scene, pending.Mode);
    pending.Operation.Complete();
    return true;
}

// The name is looked up now, not when the request was made, so a load and an unload of the same
// scene can be queued in one frame.
void SceneLoading::CompleteUnload(Pending& pending)
{
    SceneManager& scenes = m_Engine.Scenes();
    Scene* scene = scenes.Find(pending.Name);
    if (scene == nullptr || !scene->IsLoaded())
    {
        Fail(pending, "no loaded scene is named '" + pending.Name + "'");
        return;
    }
    scenes.Unload(*scene);
    SceneUnloaded.Raise(pending.Name);
    pending.Operation.Complete();
}

} // namespace engine
