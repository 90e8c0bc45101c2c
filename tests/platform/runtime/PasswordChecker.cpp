// Another program that checks a wrong password of an account on the machine folder of
// $VEQUANT_HOME: it takes its turn, and is answered as a wrong password. The waits are not
// slept but said, so that many of these started at once show their turns at once:
//   vq_password_checker ACCOUNT
// prints "checked ASKED TURN" (milliseconds since the epoch: when it asked, when its turn came)
// or "refused ASKED REASON".

#include "platform/runtime/WrongPasswords.h"

#include <QCoreApplication>
#include <QDateTime>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::cerr << "usage: vq_password_checker ACCOUNT\n";
        return 2;
    }
    // The turn comes the wait after the moment it is said (no wait is said for a turn that is
    // now).
    qint64 turn = 0;
    vq::setPasswordWait([&turn](std::chrono::milliseconds wait) {
        if (turn == 0) turn = QDateTime::currentMSecsSinceEpoch() + wait.count();
    });
    const qint64 asked = QDateTime::currentMSecsSinceEpoch();
    const QString refused = vq::awaitPasswordTurn(args[1]);
    if (!refused.isEmpty()) {
        std::cout << "refused " << asked << ' ' << refused.toStdString() << std::endl;
        return 0;
    }
    if (turn == 0) turn = QDateTime::currentMSecsSinceEpoch();
    std::cout << "checked " << asked << ' ' << turn << std::endl;
    vq::setPasswordWait([](std::chrono::milliseconds) {});
    vq::noteWrongPassword(QStringLiteral("vq_password_checker"), args[1]);
    return 0;
}
