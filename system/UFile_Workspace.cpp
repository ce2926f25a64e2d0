/*
 * Opens a typed web address in the platform's browser, fetches the default browser's icon at 32
 * pixels, and makes a random 64-character text for defaultApplication; each method works alone
 * through the platform or text helpers and shares no state.
 */
#include "platform/DefaultBrowser.h"
#include "platform/Workspace.h"
#include "system/UFile.h"
#include "text/UText.h"

#include <QImage>
#include <QUrl>

namespace {

constexpr int kBrowserIconSize = 32;
constexpr quint32 kDefaultApplicationLength = 64;

} // namespace

void UFile::openWebsite(const QString& address)
{
    const QString trimmed = UText::trim(address);
    if (trimmed.isEmpty())
        return;
    const bool hasScheme =
        trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
    // Strict, so that a text with spaces or other characters no address holds opens nothing.
    const QUrl url(hasScheme ? trimmed : QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    if (url.isValid())
        platform::Workspace::current().openUrl(url);
}

QImage UFile::webBrowserIcon()
{
    return platform::defaultBrowserIcon(kBrowserIconSize);
}

QString UFile::defaultApplication()
{
    QString text;
    do
        text = UText::randomStringWithLength(kDefaultApplicationLength);
    while (text.startsWith(QLatin1String("md5")));
    return text;
}

QVariant UFile::prepareFax(const QVariant& fax, const QVariant& otherFax)
{
    Q_UNUSED(fax);
    Q_UNUSED(otherFax);
    return QVariant();
}
