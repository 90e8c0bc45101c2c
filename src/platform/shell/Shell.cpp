/*
 * shell() returns the shell set by setShell, else a SystemShell built on first use.
 */
#include "platform/shell/Shell.h"

#include "platform/shell/SystemShell.h"

namespace vq::shell {

namespace {
Shell* installed = nullptr;
}

void setShell(Shell* s) { installed = s; }

Shell& shell()
{
    static SystemShell real;
    return installed ? *installed : real;
}

}  // namespace vq::shell
