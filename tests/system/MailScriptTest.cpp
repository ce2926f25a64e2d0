#include "platform/UserDefaults.h"
#include "support/Isolation.h"
#include "system/UFile.h"

#include <QSettings>

#include <string>

namespace {

// One message for every client: three addresses with an empty piece between them, a body with quotes,
// an ampersand, angle brackets and a line feed.
const QString kRecipients = "a@x.fr, b@y.fr ,, c@z.fr";
const QString kSubject = "Devis";
const QString kBody = "Bonjour \"Ann\",\nA & B <ok>";
const QStringList kOneFile = {"/tmp/devis.pdf"};
const QStringList kTwoFiles = {"/tmp/devis.pdf", "/tmp/plan.png"};

const std::string kSubjectLine = "set theSubject to \"Devis\"\n";
const std::string kPlainBody = "set theBody to \"Bonjour \" & quote & \"Ann\" & quote & \",\nA & B <ok>\"\n";
const std::string kReturnBody = "set theBody to \"Bonjour \" & quote & \"Ann\" & quote & \",\rA & B <ok>\"\n";
const std::string kHtmlBody = "set theBody to \"Bonjour \" & quote & \"Ann\" & quote & \",<br>A &amp; B &lt;ok&gt;\"\n";
const std::string kParagraphBody =
    "set theBody to \"<p>Bonjour \" & quote & \"Ann\" & quote & \",<br>A &amp; B &lt;ok&gt;</p>\"\n";
const std::string kOnePath = "set thePath to \"/tmp/devis.pdf\"\n"
                             "set theAttachment to POSIX file thePath as alias\n";
const std::string kTwoPaths = "set thePath0 to \"/tmp/devis.pdf\"\n"
                              "set theAttachment0 to POSIX file thePath0 as alias\n"
                              "set thePath1 to \"/tmp/plan.png\"\n"
                              "set theAttachment1 to POSIX file thePath1 as alias\n";
const std::string kShow = "set theDisplay to true\n";
const std::string kSend = "set theDisplay to false\n";

const std::string kMailStart = "tell application \"Mail\"\n"
                               "activate\n"
                               "set newMessage to make new outgoing message with properties {subject:theSubject,  "
                               "content:theBody & return & return}\n"
                               "tell newMessage\n"
                               "set visible to theDisplay\n";
const std::string kNamedRecipients =
    "make new to recipient at end of to recipients with properties {name:\"a@x.fr\", address:\"a@x.fr\"}\n"
    "make new to recipient at end of to recipients with properties {name:\"b@y.fr\", address:\"b@y.fr\"}\n"
    "make new to recipient at end of to recipients with properties {name:\"c@z.fr\", address:\"c@z.fr\"}\n";
const std::string kMailEnd = "end tell\n"
                             "if theDisplay then\n"
                             "activate\n"
                             "else\n"
                             "send newMessage\n"
                             "end if\n"
                             "end tell\n";

const std::string kEntourageStart = "set theAddress to \"a@x.fr, b@y.fr ,, c@z.fr\"\n"
                                    "tell application \"Microsoft Entourage\"\n"
                                    "activate\n"
                                    "set newMessage to make new draft window with properties {to "
                                    "recipients:theAddress, subject:theSubject, content:theBody}\n";
const std::string kOneFileAtMessage = "make new attachment at newMessage with properties {file:theAttachment}\n";
const std::string kTwoFilesAtMessage = "make new attachment at newMessage with properties {file:theAttachment0}\n"
                                       "make new attachment at newMessage with properties {file:theAttachment1}\n";
const std::string kEntourageEnd = "if theDisplay then\n"
                                  "activate\n"
                                  "else\n"
                                  "send newMessage\n"
                                  "end if\n"
                                  "end tell\n";

const std::string kOutlookStart =
    "tell application \"Microsoft Outlook\"\n"
    "activate\n"
    "set newMessage to make new outgoing message with properties {subject:theSubject, content:theBody}\n"
    "make new to recipient at newMessage with properties {email address:{address:\"a@x.fr\"}}\n"
    "make new to recipient at newMessage with properties {email address:{address:\"b@y.fr\"}}\n"
    "make new to recipient at newMessage with properties {email address:{address:\"c@z.fr\"}}\n";
const std::string kOutlookEnd = "open newMessage\n" + kEntourageEnd;

const std::string kSparrowMessage = "activate\n"
                                    "set newMessage to make new outgoing message with properties "
                                    "{subject:theSubject, content:theBody & return & return}\n"
                                    "tell newMessage\n" +
                                    kNamedRecipients;
const std::string kOneMailAttachment = "make new mail attachment with properties {filename:theAttachment}\n";
const std::string kTwoMailAttachments = "make new mail attachment with properties {filename:theAttachment0}\n"
                                        "make new mail attachment with properties {filename:theAttachment1}\n";
const std::string kSparrowEnd = "end tell\n"
                                "if theDisplay then\n"
                                "compose newMessage\n"
                                "else\n"
                                "sendmessage newMessage\n"
                                "end if\n"
                                "end tell\n";

const std::string kPostboxStart = "set theAddress to \"a@x.fr, b@y.fr ,, c@z.fr\"\n"
                                  "tell application \"Postbox\"\n"
                                  "activate\n"
                                  "send message recipients theAddress subject theSubject body (theBody & return & "
                                  "return) ";

const std::string kAirmailStart =
    "tell application \"Airmail\"\n"
    "activate\n"
    "set newMessage to make new outgoing message with properties {subject:theSubject, htmlcontent:theBody}\n"
    "tell newMessage\n"
    "make new to recipient with properties {name:\"a@x.fr\", address:\"a@x.fr\"}\n"
    "make new to recipient with properties {name:\"b@y.fr\", address:\"b@y.fr\"}\n"
    "make new to recipient with properties {name:\"c@z.fr\", address:\"c@z.fr\"}\n";
const std::string kAirmailEnd = "end tell\n"
                                "if theDisplay then\n"
                                "compose newMessage\n"
                                "activate\n"
                                "else\n"
                                "sendmessage newMessage\n"
                                "end if\n"
                                "end tell\n";

struct ScriptCase
{
    const char* name;
    qint64 client; // Mail's rows leave "MailSoftware" unset: Mail is the client by default
    QStringList files;
    bool send;
    std::string script;
};

const ScriptCase kScriptCases[] = {
    {"Mail_NoFile_Show", 0, {}, false, kSubjectLine + kPlainBody + kShow + kMailStart + kNamedRecipients + kMailEnd},
    {"Mail_OneFile_Show", 0, kOneFile, false,
     kSubjectLine + kPlainBody + kOnePath + kShow + kMailStart + kNamedRecipients +
         "tell content\n"
         "make new attachment with properties {file name:theAttachment} at after the last paragraph\n"
         "end tell\n" +
         kMailEnd},
    {"Mail_TwoFiles_Send", 0, kTwoFiles, true,
     kSubjectLine + kPlainBody + kTwoPaths + kSend + kMailStart + kNamedRecipients +
         "tell content\n"
         "make new attachment with properties {file name:theAttachment0} at after the last paragraph\n"
         "make new attachment with properties {file name:theAttachment1} at after the last paragraph\n"
         "end tell\n" +
         kMailEnd},

    {"Entourage_OneFile_Show", 1, kOneFile, false,
     kSubjectLine + kReturnBody + kOnePath + kShow + kEntourageStart + kOneFileAtMessage + kEntourageEnd},
    {"Entourage_TwoFiles_Send", 1, kTwoFiles, true,
     kSubjectLine + kReturnBody + kTwoPaths + kSend + kEntourageStart + kTwoFilesAtMessage + kEntourageEnd},

    {"Outlook_OneFile_Show", 2, kOneFile, false,
     kSubjectLine + kPlainBody + kOnePath + kShow + kOutlookStart + kOneFileAtMessage + kOutlookEnd},
    {"Outlook_TwoFiles_Send", 2, kTwoFiles, true,
     kSubjectLine + kPlainBody + kTwoPaths + kSend + kOutlookStart + kTwoFilesAtMessage + kOutlookEnd},
    {"OutlookHtml_OneFile_Show", 3, kOneFile, false,
     kSubjectLine + kParagraphBody + kOnePath + kShow + kOutlookStart + kOneFileAtMessage + kOutlookEnd},
    {"OutlookHtml_TwoFiles_Send", 3, kTwoFiles, true,
     kSubjectLine + kParagraphBody + kTwoPaths + kSend + kOutlookStart + kTwoFilesAtMessage + kOutlookEnd},
    {"Unlisted9_OneFile_Show", 9, kOneFile, false,
     kSubjectLine + kPlainBody + kOnePath + kShow + kOutlookStart + kOneFileAtMessage + kOutlookEnd},
    {"Unlisted9_TwoFiles_Send", 9, kTwoFiles, true,
     kSubjectLine + kPlainBody + kTwoPaths + kSend + kOutlookStart + kTwoFilesAtMessage + kOutlookEnd},

    {"Sparrow_OneFile_Show", 4, kOneFile, false,
     kSubjectLine + kPlainBody + kOnePath + kShow + "tell application \"Sparrow\"\n" + kSparrowMessage +
         kOneMailAttachment + kSparrowEnd},
    {"Sparrow_TwoFiles_Send", 4, kTwoFiles, true,
     kSubjectLine + kPlainBody + kTwoPaths + kSend + "tell application \"Sparrow\"\n" + kSparrowMessage +
         kTwoMailAttachments + kSparrowEnd},
    {"SparrowLite_OneFile_Show", 5, kOneFile, false,
     kSubjectLine + kPlainBody + kOnePath + kShow + "tell application \"Sparrow Lite\"\n" + kSparrowMessage +
         kOneMailAttachment + kSparrowEnd},
    {"SparrowLite_TwoFiles_Send", 5, kTwoFiles, true,
     kSubjectLine + kPlainBody + kTwoPaths + kSend + "tell application \"Sparrow Lite\"\n" + kSparrowMessage +
         kTwoMailAttachments + kSparrowEnd},

    {"Postbox_NoFile_Show", 6, {}, false, kSubjectLine + kPlainBody + kShow + kPostboxStart + "with args\nend tell\n"},
    {"Postbox_OneFile_Show", 6, kOneFile, false,
     kSubjectLine + kPlainBody + kOnePath + kShow + kPostboxStart + "attachment theAttachment with args\nend tell\n"},
    {"Postbox_TwoFiles_Send", 6, kTwoFiles, true,
     kSubjectLine + kPlainBody + "set theAttachment to \"/tmp/devis.pdf:/tmp/plan.png\"\n" + kSend + kPostboxStart +
         "attachment theAttachment with args\nend tell\n"},

    {"Airmail_OneFile_Show", 7, kOneFile, false,
     kSubjectLine + kHtmlBody + kOnePath + kShow + kAirmailStart + kOneMailAttachment + kAirmailEnd},
    {"Airmail_TwoFiles_Send", 7, kTwoFiles, true,
     kSubjectLine + kHtmlBody + kTwoPaths + kSend + kAirmailStart + kTwoMailAttachments + kAirmailEnd},
};

class MailScripts : public IsolatedTest, public ::testing::WithParamInterface<ScriptCase>
{
};

// Compared line by line, so that a difference names its line.
TEST_P(MailScripts, AreTheClientsOwnLines)
{
    const ScriptCase& row = GetParam();
    if (row.client != 0)
        platform::userDefaults()->setValue("MailSoftware", row.client);

    EXPECT_TRUE(UFile::sendEmail(kRecipients, kSubject, kBody, row.files, row.send, false));
    ASSERT_EQ(scripts->scripts.size(), 1);
    const QStringList lines = scripts->scripts.first().split('\n');
    const QStringList expected = QString::fromStdString(row.script).split('\n');
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines.value(i), expected.value(i)) << "line " << i + 1;
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(System, MailScripts, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What Mail's script takes from the settings and from the system's accessibility grant.
struct MailOptionCase
{
    const char* name;
    const char* sender; // "EmailSender"; null for none
    bool sendAsHtml;    // "SendEmailAsHtml" set
    bool trusted;
    bool send;
    const char* senderLines; // null when the script names no sender
    bool plainTextLines;
};

const char* const kPlainTextLines = "delay 1\n"
                                    "tell application \"System Events\" to tell process \"Mail\"\n"
                                    "if title of last menu item of menu 1 of menu bar item \"Format\" of menu bar 1 "
                                    "= \"Convertir au format Texte\" then\n"
                                    "keystroke \"t\" using {shift down, command down}\n"
                                    "end if\n"
                                    "end tell    \n";

const MailOptionCase kMailOptionCases[] = {
    {"Untrusted_Shown", nullptr, false, false, false, nullptr, false},
    {"Trusted_Shown_PlainText", nullptr, false, true, false, nullptr, true},
    {"Trusted_Sent_NoConversion", nullptr, false, true, true, nullptr, false},
    {"Trusted_Shown_KeptRich", nullptr, true, true, false, nullptr, false},
    {"EmptySender_NoneSet", "", false, false, false, nullptr, false},
    {"Sender", "moi@x.fr", false, false, true, "set theSender to \"moi@x.fr\"\n", false},
    // A quote in the setting would end the script's text early.
    {"SenderWithQuote_Escaped", "\"Moi\" <moi@x.fr>", false, false, true,
     "set theSender to \"\" & quote & \"Moi\" & quote & \" <moi@x.fr>\"\n", false},
};

class MailOptions : public IsolatedTest, public ::testing::WithParamInterface<MailOptionCase>
{
};

TEST_P(MailOptions, ShapeMailsScript)
{
    const MailOptionCase& row = GetParam();
    {
        const auto defaults = platform::userDefaults();
        if (row.sender)
            defaults->setValue("EmailSender", QString::fromUtf8(row.sender));
        if (row.sendAsHtml)
            defaults->setValue("SendEmailAsHtml", false);
    }
    system->trustedForAccessibility = row.trusted;

    EXPECT_TRUE(UFile::sendEmail("a@x.fr", "Devis", "Bonjour", QStringList(), row.send, false));
    ASSERT_EQ(scripts->scripts.size(), 1);
    const QString script = scripts->scripts.first();
    const QString start = "set theSubject to \"Devis\"\nset theBody to \"Bonjour\"\n" +
                          QString(row.send ? "set theDisplay to false\n" : "set theDisplay to true\n") +
                          QString::fromUtf8(row.senderLines ? row.senderLines : "") + "tell application \"Mail\"\n";
    EXPECT_TRUE(script.startsWith(start)) << script.toStdString();
    EXPECT_EQ(script.contains("{subject:theSubject, sender:theSender, content:theBody"), row.senderLines != nullptr);
    EXPECT_EQ(script.endsWith(QString("send newMessage\nend if\nend tell\n") + kPlainTextLines), row.plainTextLines)
        << script.toStdString();
    EXPECT_TRUE(row.plainTextLines || script.endsWith("send newMessage\nend if\nend tell\n")) << script.toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, MailOptions, ::testing::ValuesIn(kMailOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
