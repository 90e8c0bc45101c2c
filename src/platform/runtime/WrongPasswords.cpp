#include "platform/runtime/WrongPasswords.h"

#include <QHash>
#include <algorithm>
#include <thread>

namespace vq {

namespace {

struct Count {
    int total = 0;
    QHash<QString, int> byPrompt;
    PasswordWait wait;
};

Count& count()
{
    static Count c;
    return c;
}

}  // namespace

std::chrono::milliseconds waitAfterWrongPassword(int n)
{
    const int doublings = std::clamp(n - 1, 0, 4);
    return std::min(std::chrono::milliseconds(1000 << doublings), std::chrono::milliseconds(10000));
}

int noteWrongPassword(const QString& prompt)
{
    Count& c = count();
    const auto wait = waitAfterWrongPassword(++c.total);
    if (c.wait) c.wait(wait);
    else std::this_thread::sleep_for(wait);
    return ++c.byPrompt[prompt];
}

void setPasswordWait(PasswordWait wait) { count().wait = std::move(wait); }

void forgetWrongPasswords()
{
    count().total = 0;
    count().byPrompt.clear();
}

}  // namespace vq
