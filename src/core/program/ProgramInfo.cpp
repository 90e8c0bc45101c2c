/*
 * Returns the program's name and version as fixed string literals.
 */
#include "core/program/ProgramInfo.h"

namespace vq {
QString programName() { return QStringLiteral("Vequant"); }
QString programVersion() { return QStringLiteral("4.1.2"); }
}  // namespace vq
