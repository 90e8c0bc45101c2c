#pragma once
// Talking to the system's print service without holding up the windows. Every question to the
// service runs on a thread of its own while the window's thread waits for the answer at most a
// short while (kServiceAnswerWait), keeping the windows painted. The user's input meanwhile is
// ignored, not kept for later (a second press of Print while the first waits does nothing),
// except while a CancelWatch is in force (a progress window with Cancel): then input is served
// and the watch's Cancel ends the wait within kCancelledAnswerWait: an answer that comes by then
// (a job the service was taking, taken) is the answer. A question that is not answered in time
// (or whose wait was cancelled) is given up: its thread ends by itself as soon as its connection
// notices that `givenUp` is set, and nothing it finds is used.
//
//   auto answer = std::make_shared<int>(0);
//   switch (askOffThread([answer](const std::atomic<bool>& givenUp) { *answer = talk(givenUp); })) {
//   case WaitEnd::Answered: use(*answer); break;   // a failure the talk threw is thrown here
//   case WaitEnd::TimedOut: ...                    // the service does not answer
//   case WaitEnd::Cancelled: ...                   // cancelled, and no answer came in the moment after
//   }

#include <atomic>
#include <chrono>
#include <functional>

namespace vq::report {

// How long the window waits for one answer of the print service.
constexpr std::chrono::milliseconds kServiceAnswerWait{5000};
// How long an answer is still waited for once the wait was cancelled.
constexpr std::chrono::milliseconds kCancelledAnswerWait{1000};

enum class WaitEnd { Answered, TimedOut, Cancelled };

// Runs `talk` on a thread of its own and waits for it as told above. What `talk` throws is thrown
// here once it answered in time. Whatever `talk` writes must be owned by it (a shared pointer),
// since a question given up goes on for a while after this returns.
WaitEnd askOffThread(std::function<void(const std::atomic<bool>& givenUp)> talk,
                     std::chrono::milliseconds wait = kServiceAnswerWait);

// While one lives (a run of many prints, such as Print Batch, or one print-out), a print service
// that did not answer once is not asked again: every later question ends at once as not
// answered. One may live inside another: silence noted under the inner one holds for the outer
// too, and silence the outer one heard holds inside.
class SilenceRemembered {
public:
    SilenceRemembered();
    ~SilenceRemembered();
    SilenceRemembered(const SilenceRemembered&) = delete;
    SilenceRemembered& operator=(const SilenceRemembered&) = delete;

    // The service did not answer a question asked under those in force.
    static void note();
    static bool heard();

private:
    bool silent_ = false;
    SilenceRemembered* outer_;
};

// While one lives, a wait for the print service serves the user's input (the progress window's
// Cancel) and ends as soon as `cancelled` says so.
class CancelWatch {
public:
    explicit CancelWatch(std::function<bool()> cancelled);
    ~CancelWatch();
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

    // The watch in force, or nullptr.
    static const CancelWatch* current();
    bool cancelled() const { return cancelled_(); }

private:
    std::function<bool()> cancelled_;
    const CancelWatch* outer_;
};

}  // namespace vq::report
