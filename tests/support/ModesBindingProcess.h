#pragma once
// A program started so that file modes bind it even when the tests run as root: no capability
// survives its start (the "no root" secure bit), so a folder of mode 0555 is read-only to it.
// When the tests do not run as root, modes bind anyway and the bit is not needed.

#include <QProcess>
#include <linux/securebits.h>
#include <sys/prctl.h>

namespace vq::test {

inline void startBoundByModes(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED); });
    process.start(program, arguments);
}

}  // namespace vq::test
