/*
 * Picks root tweens by text id, object id or target and kills, completes, pauses, resumes or
 * queries them. A control call builds a small matcher over TweenCore and hands it to one of four
 * templates, which pass it with an action to the manager's ForEachRoot; the count that comes back
 * is the result. No state is kept here: pool, runner and tweens are reached through
 * TweenManager::Get(), to which the remaining calls forward directly.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/detail/TweenManager.h"

namespace engine::tween {

using detail::TweenCore;
using detail::TweenManager;

namespace {

// The flag is tested before the text, so whatever idText holds in a tween without a text id cannot
// match. The view is captured without copying its characters, so the matcher must not outlive the
// caller's string.
auto MatchText(std::string_view id) {
    return [id](const TweenCore& c) { return c.more().hasTextId && c.more().idText == id; };
}
// A null id matches nothing. Tweens without an object id hold null in idObject, so without this
// test Kill(nullptr) would hit all of them.
auto MatchObject(const Object* id) {
    return [id](const TweenCore& c) { return id != nullptr && c.more().idObject == id; };
}
auto MatchTarget(const Object* target) {
    return [target](const TweenCore& c) { return target != nullptr && c.more().targetObject == target; };
}

template <class Match>
int KillMatching(Match match, bool complete) {
    auto& m = TweenManager::Get();
    return m.ForEachRoot(match, [&](std::uint32_t i) { m.runner().Kill(i, complete); });
}
template <class Match>
int CompleteMatching(Match match) {
    auto& m = TweenManager::Get();
    return m.ForEachRoot(match, [&](std::uint32_t i) { m.runner().Complete(i); });
}
// Only the flag changes: position and epoch stay, so a paused tween resumes where it stood. The
// matcher ignores the current state, so tweens already in the wanted state are selected too.
template <class Match>
int SetPlaying(Match match, bool playing) {
    auto& m = TweenManager::Get();
    return m.ForEachRoot(match, [&](std::uint32_t i) { m.pool()[i].playing = playing; });
}
// The state test is folded into the matcher and the action is empty, so the count alone answers
// the question.
template <class Match>
bool AnyPlaying(Match match) {
    auto& m = TweenManager::Get();
    return m.ForEachRoot([&](const TweenCore& c) { return match(c) && c.playing && !c.complete; },
                         [](std::uint32_t) {}) > 0;
}

}  // namespace

void Tweens::Init() {
    TweenManager::Get();
}

int Tweens::Kill(std::string_view id, bool complete) {
    return KillMatching(MatchText(id), complete);
}
int Tweens::Kill(const Object* id, bool complete) {
    return KillMatching(MatchObject(id), complete);
}
int Tweens::KillTarget(const Object* target, bool complete) {
    return KillMatching(MatchTarget(target), complete);
}
int Tweens::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

int Tweens::Complete(std::string_view id) {
    return CompleteMatching(MatchText(id));
}
int Tweens::Complete(const Object* id) {
    return CompleteMatching(MatchObject(id));
}
int Tweens::Pause(std::string_view id) {
    return SetPlaying(MatchText(id), false);
}
int Tweens::Pause(const Object* id) {
    return SetPlaying(MatchObject(id), false);
}
int Tweens::Play(std::string_view id) {
    return SetPlaying(MatchText(id), true);
}
int Tweens::Play(const Object* id) {
    return SetPlaying(MatchObject(id), true);
}
bool Tweens::IsTweening(std::string_view id) {
    return AnyPlaying(MatchText(id));
}
bool Tweens::IsTweening(const Object* id) {
    return AnyPlaying(MatchObject(id));
}

int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}
std::size_t Tweens::PoolCapacity() {
    return TweenManager::Get().pool().capacity();
}
std::size_t Tweens::PoolInUse() {
    return TweenManager::Get().pool().inUse();
}

void Tweens::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    TweenManager::Get().Update(type, deltaTime, unscaledDeltaTime);
}

void Tweens::Reset() {
    TweenManager::Get().Reset();
}

}  // namespace engine::tween
