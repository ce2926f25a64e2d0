#include "system/MailScript.h"

#include "base/TextFormat.h"
#include "system/UFile.h"
#include "text/UText.h"

namespace mailScript {

namespace {

// The escaped texts of the message, as the client reads them.
struct Escaped
{
    Escaped(const Message& message, qint64 client)
        : recipients(UFile::appleScriptString(message.recipients, client)),
          subject(UFile::appleScriptString(message.subject, client)),
          body(client == kOutlookHtml || client == kAirmail ? UFile::appleScriptHTMLString(message.body, client)
                                                            : UFile::appleScriptString(message.body, client))
    {
        for (const QString& path : message.attachments)
            attachments.append(UFile::appleScriptString(path, client));
    }

    QString recipients;
    QString subject;
    QString body;
    QStringList attachments;
};

class Script
{
public:
    void line(const QString& text) { _text += text + QLatin1Char('\n'); }
    template <typename... Arguments> void line(const char* format, const Arguments&... arguments)
    {
        line(text::formatText(format, arguments...));
    }
    // Part of a line that the next one goes on.
    void part(const QString& text) { _text += text; }
    void lines(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            line(QString::fromUtf8(text));
    }
    QString text() const { return _text; }

private:
    QString _text;
};

// How the common lines name the attachments: one alone, or numbered from 0.
QStringList attachmentNames(qsizetype count)
{
    if (count == 1)
        return {QStringLiteral("theAttachment")};
    QStringList names;
    for (qsizetype i = 0; i < count; ++i)
        names.append(text::formatText("theAttachment%ld", qint64(i)));
    return names;
}

void commonLines(Script& script, const Escaped& escaped, qint64 client, bool send)
{
    script.line("set theSubject to \"%@\"", escaped.subject);
    script.line("set theBody to \"%@\"", escaped.body);
    const QStringList& paths = escaped.attachments;
    if (paths.size() == 1) {
        script.line("set thePath to \"%@\"", paths.first());
        script.line("set theAttachment to POSIX file thePath as alias");
    } else if (paths.size() > 1 && client == kPostbox) {
        // The paths were escaped one by one: ":" is not touched by escaping, so this is the joined text
        // escaped.
        script.line("set theAttachment to \"%@\"", paths.join(QLatin1Char(':')));
    } else {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            script.line("set thePath%ld to \"%@\"", qint64(i), paths.at(i));
            script.line("set theAttachment%ld to POSIX file thePath%ld as alias", qint64(i), qint64(i));
        }
    }
    script.line(send ? "set theDisplay to false" : "set theDisplay to true");
}

void mail(Script& script, const Escaped& escaped, const Message& message, const MailOptions& options)
{
    QString senderProperty = QStringLiteral("");
    if (!options.sender.isEmpty()) {
        // Escaped like every other text, so that a quote in the setting cannot break the script.
        script.line("set theSender to \"%@\"", UFile::appleScriptString(options.sender, kMail));
        senderProperty = QStringLiteral("sender:theSender,");
    }
    script.lines({"tell application \"Mail\"", "activate"});
    script.line("set newMessage to make new outgoing message with properties {subject:theSubject, %@ "
                "content:theBody & return & return}",
                senderProperty);
    script.lines({"tell newMessage", "set visible to theDisplay"});
    for (const QString& address : addresses(escaped.recipients))
        script.line("make new to recipient at end of to recipients with properties {name:\"%@\", address:\"%@\"}",
                    address, address);
    const QStringList names = attachmentNames(escaped.attachments.size());
    if (!escaped.attachments.isEmpty()) {
        script.line("tell content");
        for (const QString& name : names)
            script.line("make new attachment with properties {file name:%@} at after the last paragraph", name);
        script.line("end tell");
    }
    script.lines({"end tell", "if theDisplay then", "activate", "else", "send newMessage", "end if", "end tell"});
    // Mail shows a new message in rich text: where the system lets us, its Format menu turns it into plain
    // text, unless the user wants it rich.
    if (!message.send && options.accessibilityTrusted && !options.keepRichFormat) {
        script.lines({"delay 1", "tell application \"System Events\" to tell process \"Mail\"",
                      "if title of last menu item of menu 1 of menu bar item \"Format\" of menu bar 1 = \"Convertir "
                      "au format Texte\" then",
                      "keystroke \"t\" using {shift down, command down}", "end if", "end tell    "});
    }
}

void attachmentsAtNewMessage(Script& script, const QStringList& names)
{
    for (const QString& name : names)
        script.line("make new attachment at newMessage with properties {file:%@}", name);
}

void mailAttachments(Script& script, const QStringList& names)
{
    for (const QString& name : names)
        script.line("make new mail attachment with properties {filename:%@}", name);
}

void entourage(Script& script, const Escaped& escaped)
{
    script.line("set theAddress to \"%@\"", escaped.recipients);
    script.lines({"tell application \"Microsoft Entourage\"", "activate",
                  "set newMessage to make new draft window with properties {to recipients:theAddress, "
                  "subject:theSubject, content:theBody}"});
    attachmentsAtNewMessage(script, attachmentNames(escaped.attachments.size()));
    script.lines({"if theDisplay then", "activate", "else", "send newMessage", "end if", "end tell"});
}

void outlook(Script& script, const Escaped& escaped)
{
    script.lines({"tell application \"Microsoft Outlook\"", "activate",
                  "set newMessage to make new outgoing message with properties {subject:theSubject, content:theBody}"});
    for (const QString& address : addresses(escaped.recipients))
        script.line("make new to recipient at newMessage with properties {email address:{address:\"%@\"}}", address);
    attachmentsAtNewMessage(script, attachmentNames(escaped.attachments.size()));
    script.lines(
        {"open newMessage", "if theDisplay then", "activate", "else", "send newMessage", "end if", "end tell"});
}

void sparrow(Script& script, const Escaped& escaped, qint64 client)
{
    script.line(client == kSparrow ? "tell application \"Sparrow\"" : "tell application \"Sparrow Lite\"");
    script.lines({"activate",
                  "set newMessage to make new outgoing message with properties {subject:theSubject, "
                  "content:theBody & return & return}",
                  "tell newMessage"});
    for (const QString& address : addresses(escaped.recipients))
        script.line("make new to recipient at end of to recipients with properties {name:\"%@\", address:\"%@\"}",
                    address, address);
    mailAttachments(script, attachmentNames(escaped.attachments.size()));
    script.lines({"end tell", "if theDisplay then", "compose newMessage", "else", "sendmessage newMessage", "end if",
                  "end tell"});
}

void postbox(Script& script, const Escaped& escaped)
{
    script.line("set theAddress to \"%@\"", escaped.recipients);
    script.lines({"tell application \"Postbox\"", "activate"});
    script.part(
        QStringLiteral("send message recipients theAddress subject theSubject body (theBody & return & return) "));
    if (!escaped.attachments.isEmpty())
        script.part(QStringLiteral("attachment theAttachment "));
    script.lines({"with args", "end tell"});
}

void airmail(Script& script, const Escaped& escaped)
{
    script.lines({"tell application \"Airmail\"", "activate",
                  "set newMessage to make new outgoing message with properties {subject:theSubject, "
                  "htmlcontent:theBody}",
                  "tell newMessage"});
    for (const QString& address : addresses(escaped.recipients))
        script.line("make new to recipient with properties {name:\"%@\", address:\"%@\"}", address, address);
    mailAttachments(script, attachmentNames(escaped.attachments.size()));
    script.lines({"end tell", "if theDisplay then", "compose newMessage", "activate", "else", "sendmessage newMessage",
                  "end if", "end tell"});
}

} // namespace

QString script(const Message& message, qint64 client, const MailOptions& options)
{
    if (client == kSharingService)
        return QString();
    const Escaped escaped(message, client);
    Script script;
    commonLines(script, escaped, client, message.send);
    switch (client) {
    case kMail:
        mail(script, escaped, message, options);
        break;
    case kEntourage:
        entourage(script, escaped);
        break;
    case kSparrow:
    case kSparrowLite:
        sparrow(script, escaped, client);
        break;
    case kPostbox:
        postbox(script, escaped);
        break;
    case kAirmail:
        airmail(script, escaped);
        break;
    default:
        outlook(script, escaped);
        break;
    }
    return script.text();
}

QStringList addresses(const QString& recipients)
{
    QStringList pieces;
    for (const QString& piece : recipients.split(QLatin1Char(','))) {
        const QString address = UText::trim(piece);
        if (!address.isEmpty())
            pieces.append(address);
    }
    return pieces;
}

bool removesAttachments(qint64 client)
{
    return client == kMail || client == kAirmail || client == kSharingService;
}

} // namespace mailScript
