#include "system/MailHandOver.h"

#include "base/TextFormat.h"
#include "system/ChildProcess.h"
#include "text/UText.h"

#include <QStandardPaths>
#include <QUrl>

#include <sys/wait.h>

namespace mailHandOver {

namespace {

std::chrono::milliseconds waitLimit{10000};

QString mailtoUri(const QStringList& addresses)
{
    QStringList encoded;
    for (const QString& address : addresses) {
        const QString trimmed = UText::trim(address);
        if (!trimmed.isEmpty())
            encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "@")));
    }
    return encoded.isEmpty() ? QString() : QStringLiteral("mailto:") + encoded.join(QLatin1Char(','));
}

QStringList xdgEmailArguments(const QStringList& addresses, const QString& subject, const QString& body,
                              const QStringList& files)
{
    QStringList arguments{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    for (const QString& file : files)
        arguments << QStringLiteral("--attach") << file;
    const QString recipients = mailtoUri(addresses);
    if (!recipients.isNull())
        arguments << recipients;
    return arguments;
}

} // namespace

QString toDesktopClient(const QStringList& addresses, const QString& subject, const QString& body,
                        const QStringList& files)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty())
        return QStringLiteral("xdg-email is not on the PATH");
    const std::optional<pid_t> child = childProcess::start(tool, xdgEmailArguments(addresses, subject, body, files));
    if (!child)
        return text::formatText("%@ could not be started", tool);
    const std::optional<int> status = childProcess::waitForExit(*child, QDeadlineTimer(waitLimit));
    if (!status) {
        childProcess::collectWhenEnded(*child);
        return QString();
    }
    if (WIFSIGNALED(*status))
        return text::formatText("%@ was stopped by signal %d", tool, WTERMSIG(*status));
    if (WEXITSTATUS(*status) != 0)
        return text::formatText("%@ ended with status %d", tool, WEXITSTATUS(*status));
    return QString();
}

void setWaitLimit(std::chrono::milliseconds limit)
{
    waitLimit = limit;
}

} // namespace mailHandOver
