/*
 * Runs a countdown as a coroutine driven by the manager, while the timer keeps the state both
 * share: currentSecond, isStop and the routine's id. CountDown fills that state and starts the
 * routine, which reads it afresh on each pass, so changes made from outside take effect at the
 * next second.
 */
#include "toolkit/Widgets/Timer.h"

#include <string>

#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/Datas/DateTimeExtension.h"

namespace OrvikExtension::GUI {

std::string Timer::Format(int second) const {
    switch (type) {
        case TimerType::hour:
            return DateTimeExtension::GetHourFormat(second);
        case TimerType::minute:
            return DateTimeExtension::GetMinuteFormat(second);
        default:
            return std::to_string(second);
    }
}

void Timer::CountDown(int second, std::function<void()> finish) {
    if (!countDownText) countDownText.Reset(GetComponent<engine::ui::Text>());
    currentSecond = second;
    OrvikEManager* manager = OrvikEManager::Ins();
    // Stopped first, so two routines never decrement the same counter.
    manager->StopCoroutine(ieCountDown);
    ieCountDown = manager->StartCoroutine(IECountDown(engine::WeakRef<Timer>(this), std::move(finish)));
}

void Timer::StopCountDown(bool completely) {
    if (!completely) {
        isStop = true;
        return;
    }
    if (OrvikEManager::HasInstance()) OrvikEManager::Ins()->StopCoroutine(ieCountDown);
    ieCountDown = 0;
}

void Timer::OnDestroy() {
    // The routine lives on the manager; it must not outlive the timer it shows.
    if (OrvikEManager::HasInstance()) OrvikEManager::Ins()->StopCoroutine(ieCountDown);
}

engine::Routine Timer::IECountDown(engine::WeakRef<Timer> self, std::function<void()> finish) {
    while (true) {
        Timer* timer = self.Get();
        if (!timer) co_return;
        if (timer->currentSecond <= 0) break;
        if (engine::ui::Text* text = timer->countDownText.Get())
            text->text = timer->Format(timer->currentSecond);
        // Counted down before the wait: while 5 is shown the field holds 4, so AddSecond(10) makes
        // the next text 14.
        --timer->currentSecond;
        co_await engine::WaitForSecondsRealtime(1.0);
        auto running = [self] {
            const Timer* t = self.Get();
            // A destroyed timer ends the wait too, letting the next pass exit.
            return !t || !t->isStop;
        };
        co_await engine::WaitUntil(running);
    }
    if (finish) finish();
}

}  // namespace OrvikExtension::GUI
