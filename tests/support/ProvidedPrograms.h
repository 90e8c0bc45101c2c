#pragma once
// Programs a test provides itself, so that no test depends on what happens to be installed: a
// stand-in calculator on a PATH of the test's own while the object lives.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vq::test {

class CalculatorOnPath {
public:
    CalculatorOnPath() : savedPath_(qgetenv("PATH"))
    {
        QFile program(QDir(bin_.path()).filePath(QStringLiteral("xcalc")));
        if (program.open(QIODevice::WriteOnly)) program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        path_ = program.fileName();
        qputenv("PATH", QFile::encodeName(bin_.path()));
    }
    ~CalculatorOnPath() { qputenv("PATH", savedPath_); }
    CalculatorOnPath(const CalculatorOnPath&) = delete;
    CalculatorOnPath& operator=(const CalculatorOnPath&) = delete;

    const QString& program() const { return path_; }

private:
    QTemporaryDir bin_;
    QByteArray savedPath_;
    QString path_;
};

}  // namespace vq::test
