#pragma once

#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// An isolated test that reads the alerts an identifier check showed, and asks Python, a peer that
// knows the rules on its own, for numbers built by them.
class IdentifierTest : public IsolatedTest
{
protected:
    struct Alert
    {
        QString title;
        QString message;
        QStringList buttons;
    };

    // Every dialog shown so far, which must all be legacy panels.
    QList<Alert> alerts() const
    {
        QList<Alert> shown;
        for (const platform::DialogRequest& request : dialogs->requests) {
            EXPECT_EQ(request.kind, platform::DialogKind::LegacyPanel);
            QStringList buttons;
            for (const platform::DialogButton& button : request.buttons)
                buttons.append(button.title);
            shown.append({request.messageText, request.informativeText, buttons});
        }
        return shown;
    }

    // The lines the script printed.
    static QStringList python(const QString& script)
    {
        QProcess process;
        process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
        EXPECT_TRUE(process.waitForFinished(30000)) << process.errorString().toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

template <typename Row> std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}
