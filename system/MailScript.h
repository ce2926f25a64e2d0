#pragma once

#include <QString>
#include <QStringList>

// The AppleScript that hands a message to each mail client of the product family, as text: nothing
// runs here, so every client's script can be read and compared.
namespace mailScript {

// The numbers of the "MailSoftware" setting; any other number drives Outlook as kOutlook does.
enum Client : qint64
{
    kMail = 0,
    kEntourage = 1,
    kOutlook = 2,
    kOutlookHtml = 3,
    kSparrow = 4,
    kSparrowLite = 5,
    kPostbox = 6,
    kAirmail = 7,
    kSharingService = 8
};

struct Message
{
    QString recipients; // addresses separated by ","
    QString subject;
    QString body; // plain text
    QStringList attachments;
    bool send = false; // sent at once instead of shown to the user
};

// What Mail's script depends on besides the message.
struct MailOptions
{
    QString sender;                    // "EmailSender"; empty for none
    bool keepRichFormat = false;       // "SendEmailAsHtml" is set
    bool accessibilityTrusted = false; // the system lets us press Mail's menu keys
};

// The script for the client, each line ended by a line feed; null for the sharing service, which takes
// no script. Every text of the message is escaped for the client.
QString script(const Message& message, qint64 client, const MailOptions& options);

// The recipient text cut at "," into trimmed addresses, empty pieces skipped.
QStringList addresses(const QString& recipients);

// YES for the clients whose attachments are removed once they have the message, when the caller asks.
bool removesAttachments(qint64 client);

} // namespace mailScript
