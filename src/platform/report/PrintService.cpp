#include "platform/report/PrintService.h"

#include <QCoreApplication>
#include <QEventLoop>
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

// How often the waiting thread looks at the windows' events.
constexpr std::chrono::milliseconds kPaintInterval{20};

}  // namespace

WaitEnd askOffThread(std::function<void(const std::atomic<bool>& givenUp)> talk, std::chrono::milliseconds wait)
{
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

    const auto deadline = std::chrono::steady_clock::now() + wait;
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
        if (watch && watch->cancelled()) {
            end = WaitEnd::Cancelled;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(watch ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    question->givenUp = true;
    return end;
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
