/*
 * Steps through a conversation with three pieces of state: conversationIndex picks the line,
 * isTexting separates typing from waiting, and timeFinish starts the wait. NextSpeech makes each
 * step, called by StartConversation, by Update once the wait is over, and by a click on a finished
 * line. The typing animation cuts its text from line_ at the offsets in ends_, so both are rebuilt
 * before it starts.
 */
#include "game/screens/Speech.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/ValueTweens.h"

std::string Speech::Shown(const std::string& line) {
    std::string shown = line;
    std::replace(shown.begin(), shown.end(), '_', '\n');
    return shown;
}

void Speech::Start() {
    if (engine::ui::Button* b = mainButton.Get()) listeners() += b->onClick.Subscribe([this] { OnClick(); });
}

void Speech::StartConversation(std::vector<std::string> contents, std::function<void()> finish) {
    conversationContents = std::move(contents);
    onFinishConversation = std::move(finish);
    conversationIndex = -1;
    gameObject()->SetActive(true);
    NextSpeech();
}

void Speech::NextSpeech() {
    ++conversationIndex;
    if (conversationIndex >= static_cast<int>(conversationContents.size())) {
        FinishConversation();
        return;
    }
    line_ = Shown(conversationContents[conversationIndex]);
    // Type by code points, so a multi-byte character never shows half-drawn.
    ends_.clear();
    for (std::size_t i = 0; i < line_.size(); ++i)
        if (i + 1 == line_.size() || (static_cast<unsigned char>(line_[i + 1]) & 0xC0) != 0x80)
            ends_.push_back(i + 1);

    isTexting = true;
    // The previous animation must stop first, or it would go on writing into the box.
    textingTween.Kill(false);
    engine::ui::Text* text = speechText.Get();
    if (text) text->text.clear();
    // Ten characters at 0.03 give 0.3 seconds. An empty line or a time of 0 or less gives 0, and
    // the line then finishes without an animation.
    const float duration = std::max(timeDoText, 0.f) * static_cast<float>(ends_.size());
    const auto finished = [this] {
        isTexting = false;
        timeFinish = engine::Time::unscaledTime();
        if (engine::ui::Text* t = speechText.Get()) t->text = line_;
    };
    if (duration <= 0.f) {
        finished();
        return;
    }
    textingTween =
        engine::tween::Float(0.f, static_cast<float>(ends_.size()), duration,
                             [this](float typed) {
                                 // With the ends 1 and 3, a typed value of 1.5 gives count 1 and
                                 // shows 1 byte; 2 shows all 3.
                                 const auto count = static_cast<std::size_t>(std::floor(typed));
                                 if (engine::ui::Text* t = speechText.Get())
                                     t->text = line_.substr(
                                         0, count == 0 ? 0 : ends_[std::min(count, ends_.size()) - 1]);
                             })
            .SetEase(engine::tween::Ease::Linear)
            .SetUnscaled()
            .SetTarget(gameObject())
            .OnComplete(finished);
}

void Speech::Update() {
    if (isTexting || conversationIndex < 0 ||
        conversationIndex >= static_cast<int>(conversationContents.size()))
        return;
    if (engine::Time::unscaledTime() > timeFinish + maxTimeWait) NextSpeech();
}

void Speech::OnClick() {
    if (!isTexting) {
        NextSpeech();
        return;
    }
    textingTween.Kill(false);
    // The wait for the next line counts from this click, not from when typing would have ended.
    timeFinish = engine::Time::unscaledTime();
    isTexting = false;
    if (engine::ui::Text* text = speechText.Get()) text->text = line_;
}

void Speech::FinishConversation() {
    textingTween.Kill(false);
    isTexting = false;
    // Calls a copy, so the running action stays alive even if it assigns onFinishConversation.
    std::function<void()> finish = onFinishConversation;
    if (finish) finish();
    gameObject()->SetActive(false);
}

void Speech::OnDestroy() {
    // The animation's callbacks capture this object, so they must not outlive it.
    textingTween.Kill(false);
}
