#include "platform/shell/DrivePath.h"

#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vq::shell {

QString driveFolder()
{
    const QString folder = machinePath(QStringLiteral("drive_c"));
    ensurePrivateFolder(folder);  // made, or tightened, like every folder of the machine folder
    return folder;
}

namespace {

bool inside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root + u'/');
}

}  // namespace

std::optional<QString> mapDrivePath(const QString& windowsPath)
{
    if (windowsPath.size() < 3 || windowsPath[0].toLower() != u'c' || windowsPath[1] != u':' ||
        (windowsPath[2] != u'\\' && windowsPath[2] != u'/'))
        return std::nullopt;
    const QStringList levels = windowsPath.mid(3).split(QRegularExpression(QStringLiteral("[\\\\/]")));
    QStringList kept;
    for (const QString& level : levels) {
        if (level.isEmpty() || level == u'.') continue;
        if (level == QStringLiteral("..") || level.contains(u':') || level.contains(QChar(0))) return std::nullopt;
        kept.append(level);
    }
    const QString root = driveFolder();
    const QString mapped = kept.isEmpty() ? root : root + u'/' + kept.join(u'/');

    // The deepest part that exists must resolve to a place inside the drive folder.
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    QString probe = mapped;
    while (!QFileInfo::exists(probe) && probe != root) probe = QFileInfo(probe).path();
    // A dangling link is not followed by exists(): treat it as leading out.
    if (QFileInfo(mapped).isSymLink() && !QFileInfo::exists(mapped)) return std::nullopt;
    if (!inside(QFileInfo(probe).canonicalFilePath(), realRoot)) return std::nullopt;
    return mapped;
}

}  // namespace vq::shell
