#pragma once

#include "support/Isolation.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>

// An isolated test that works on real files in its temporary home.
class FileTest : public IsolatedTest
{
protected:
    // Answers the file's path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(home() + '/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        file.write(bytes);
        return file.fileName();
    }

    // Runs a Python script on the given files; answers what it printed, or its errors.
    static QString python(const QString& script, const QStringList& files)
    {
        QProcess process;
        process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + files);
        EXPECT_TRUE(process.waitForFinished(30000)) << process.errorString().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
        return file.readAll();
    }

    // The error numbers that displayError wrote to the console, in order.
    QList<qint64> reportedErrors() const
    {
        static const QRegularExpression errorLine(QStringLiteral("^Error (\\d+)$"));
        QList<qint64> numbers;
        for (const QString& line : console) {
            const QRegularExpressionMatch match = errorLine.match(line);
            if (match.hasMatch())
                numbers.append(match.captured(1).toLongLong());
        }
        return numbers;
    }
};
