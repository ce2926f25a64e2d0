#include "base/Console.h"
#include "base/DisplayError.h"
#include "platform/DialogPresenter.h"
#include "platform/ScriptEngine.h"
#include "platform/SystemFacts.h"
#include "platform/UserDefaults.h"
#include "system/BVSharingServiceDelegate.h"
#include "system/MailHandOver.h"
#include "system/MailScript.h"
#include "system/UFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

constexpr qint64 kErrorSharingServiceFailed = 12901; // the compose-e-mail service did not take the message

struct MailSettings
{
    qint64 client = mailScript::kMail;
    mailScript::MailOptions options;
};

// Read at every call: the user may change them between two messages.
MailSettings readMailSettings()
{
    const std::unique_ptr<QSettings> defaults = platform::userDefaults();
    MailSettings settings;
    settings.client = defaults->value(QStringLiteral("MailSoftware"), mailScript::kMail).toLongLong();
    settings.options.sender = defaults->value(QStringLiteral("EmailSender")).toString();
    settings.options.keepRichFormat = defaults->contains(QStringLiteral("SendEmailAsHtml"));
    // Asked for Mail only: the question may bring up the system's request to grant the access.
    if (settings.client == mailScript::kMail)
        settings.options.accessibilityTrusted = platform::SystemFacts::current().accessibilityTrusted(true);
    return settings;
}

void logLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        logConsole("%@", line);
}

// What the user's support needs to tell why the message did not leave: the script, why it failed and
// which attachments were there.
void reportFailure(const QString& script, const QString& error, const QStringList& files)
{
    platform::DialogPresenter::current().beep();
    logLines(script);
    logLines(error);
    for (const QString& file : files)
        logConsole("%@: %@", file, QFileInfo::exists(file) ? QStringLiteral("YES") : QStringLiteral("NO"));
}

QList<QUrl> fileUrls(const QStringList& files)
{
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    return urls;
}

// The desktop's client reads the attachments after the hand-over: they go later.
void removeAfterHandOver(const QStringList& files)
{
    BVSharingServiceDelegate::sharedObject().sharingServiceDidShareItems(fileUrls(files));
}

bool sendThroughSharingService(const QString& recipients, const QString& subject, const QString& body,
                               const QStringList& files, bool deleteFiles)
{
    // The addresses go unescaped: no script reads them.
    if (!UFile::_sendEmailUsingSharingServiceWithRecipientAddresses(recipients.split(QLatin1Char(',')), subject, body,
                                                                    files)) {
        displayError(kErrorSharingServiceFailed);
        return false;
    }
    if (deleteFiles)
        removeAfterHandOver(files);
    return true;
}

} // namespace

bool UFile::sendEmail(const QString& recipients, const QString& subject, const QString& body, const QStringList& files,
                      bool send, bool deleteFiles)
{
    const MailSettings settings = readMailSettings();
    if (settings.client == mailScript::kSharingService)
        return sendThroughSharingService(recipients, subject, body, files, deleteFiles);

    const mailScript::Message message{recipients, subject, body, files, send};
    const QString script = mailScript::script(message, settings.client, settings.options);
    const platform::ScriptOutcome outcome = platform::ScriptEngine::current().run(script);
    const bool removing = deleteFiles && mailScript::removesAttachments(settings.client);
    switch (outcome.status) {
    case platform::ScriptOutcome::Status::Succeeded:
        if (removing) {
            for (const QString& file : files)
                removeItemAtPath(file);
        }
        return true;
    case platform::ScriptOutcome::Status::Failed:
        reportFailure(script, outcome.error, files);
        return false;
    case platform::ScriptOutcome::Status::NoEngine:
        break;
    }

    // Without scripts, the desktop's own mail client stands for every client; it always shows the message.
    if (!_sendEmailUsingSharingServiceWithRecipientAddresses(mailScript::addresses(recipients), subject, body, files)) {
        reportFailure(QString(), QString(), files);
        return false;
    }
    if (removing)
        removeAfterHandOver(files);
    return true;
}

bool UFile::sendEmail(const QString& recipients, const QString& subject, const QString& body, const QString& file,
                      bool send, bool deleteFiles)
{
    return sendEmail(recipients, subject, body, file.isNull() ? QStringList() : QStringList{file}, send, deleteFiles);
}

bool UFile::_sendEmailUsingSharingServiceWithRecipientAddresses(const QStringList& addresses, const QString& subject,
                                                                const QString& body, const QStringList& files)
{
    const QString failure = mailHandOver::toDesktopClient(addresses, subject, body, files);
    if (failure.isNull())
        return true;
    logConsole("*** Failed to send e-mail with xdg-email: %@, with “%@”", failure,
               (addresses + files).join(QStringLiteral(", ")));
    return false;
}
