#pragma once
// A helper program beside the test that answers one line for each line it is given (a clerk
// saving, a second program writing settings): started with its arguments, it says "ready"
// first, and "quit" ends it.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace vq::test {

class LineProgram {
public:
    LineProgram(const QString& program, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationDirPath() + "/" + program, arguments);
        EXPECT_TRUE(process_.waitForStarted()) << program.toStdString();
        EXPECT_EQ(answer(), "ready");
    }
    ~LineProgram()
    {
        process_.write("quit\n");
        process_.waitForFinished(30000);
    }
    LineProgram(const LineProgram&) = delete;
    LineProgram& operator=(const LineProgram&) = delete;

    // The program's first line ("ready", or what it says instead when it cannot start its work),
    // the program then told to quit.
    static QString firstAnswer(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationDirPath() + "/" + program, arguments);
        if (!process.waitForStarted()) return QStringLiteral("(not started)");
        while (!process.canReadLine())
            if (!process.waitForReadyRead(30000)) return QStringLiteral("(no answer)");
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        process.write("quit\n");
        process.waitForFinished(30000);
        return line;
    }

    // Sends one line; its answer.
    QString ask(const QString& line)
    {
        process_.write((line + "\n").toUtf8());
        return answer();
    }

    // Sends one line without waiting; answerLine() reads its answer later (two programs asked at
    // once).
    void send(const QString& line) { process_.write((line + "\n").toUtf8()); process_.waitForBytesWritten(); }
    QString answerLine() { return answer(); }
    // Whether the program has ended by a signal (SIGBUS, say).
    bool endedBySignal()
    {
        if (process_.state() != QProcess::NotRunning) process_.waitForFinished(5000);
        return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::CrashExit;
    }

private:
    QString answer()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000)) return QStringLiteral("(no answer)");
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QProcess process_;
};

}  // namespace vq::test
