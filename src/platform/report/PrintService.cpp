#include "platform/report/PrintService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace vq::report {

namespace {

// What the asking thread and the talking thread share; it lives as long as either needs it.
struct Question {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr failure;
    std::atomic<bool> givenUp{false};
};

const CancelWatch* watchInForce = nullptr;
SilenceRemembered* silenceInForce = nullptr;

// How often the waiting thread looks at the windows' events.
constexpr std::chrono::milliseconds kPaintInterval{20};

// While one lives, the user's keys, clicks and wheel turns are dropped wherever they go.
class InputIgnored final : public QObject {
public:
    InputIgnored() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputIgnored() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: return true;
        default: return false;
        }
    }
};

}  // namespace

WaitEnd askOffThread(std::function<void(const std::atomic<bool>& givenUp)> talk, std::chrono::milliseconds wait)
{
    if (SilenceRemembered::heard()) return WaitEnd::TimedOut;
    auto question = std::make_shared<Question>();
    std::thread([question, talk = std::move(talk)] {
        std::exception_ptr failure;
        try {
            talk(question->givenUp);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(question->mutex);
        question->failure = failure;
        question->done = true;
        question->finished.notify_all();
    }).detach();

    auto deadline = std::chrono::steady_clock::now() + wait;
    WaitEnd end = WaitEnd::TimedOut;
    for (;;) {
        {
            std::unique_lock lock(question->mutex);
            if (question->finished.wait_for(lock, kPaintInterval, [&] { return question->done; })) {
                if (question->failure) std::rethrow_exception(question->failure);
                return WaitEnd::Answered;
            }
        }
        const CancelWatch* watch = CancelWatch::current();
        if (end != WaitEnd::Cancelled && watch && watch->cancelled()) {
            // A service that answers ends what it was given (a job it is taking) within the
            // moment still granted, and the answer counts: what it took is what was printed.
            end = WaitEnd::Cancelled;
            deadline = std::min(deadline, std::chrono::steady_clock::now() + kCancelledAnswerWait);
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (!QCoreApplication::instance()) continue;
        if (watch) {
            QCoreApplication::processEvents();
        } else {
            // Input given while the window waits is not kept for later: a second press of the
            // command that asks would run it again once the first is done.
            const InputIgnored ignored;
            QCoreApplication::processEvents();
        }
    }
    question->givenUp = true;
    if (end == WaitEnd::TimedOut) SilenceRemembered::note();
    return end;
}

SilenceRemembered::SilenceRemembered() : outer_(silenceInForce)
{
    silenceInForce = this;
}

SilenceRemembered::~SilenceRemembered()
{
    silenceInForce = outer_;
}

void SilenceRemembered::note()
{
    for (SilenceRemembered* s = silenceInForce; s; s = s->outer_) s->silent_ = true;
}

bool SilenceRemembered::heard()
{
    for (const SilenceRemembered* s = silenceInForce; s; s = s->outer_)
        if (s->silent_) return true;
    return false;
}

CancelWatch::CancelWatch(std::function<bool()> cancelled) : cancelled_(std::move(cancelled)), outer_(watchInForce)
{
    watchInForce = this;
}

CancelWatch::~CancelWatch()
{
    watchInForce = outer_;
}

const CancelWatch* CancelWatch::current()
{
    return watchInForce;
}

}  // namespace vq::report
