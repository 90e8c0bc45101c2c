#pragma once
// What a benchmark does after a click or a listing: lets the shown windows handle and draw what
// is pending, as the event loop would before the clerk's next key.

#include <QCoreApplication>

namespace vq::bench {

inline void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace vq::bench
