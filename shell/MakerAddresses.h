#pragma once

#include <QString>
#include <QUrl>

// The maker's addresses, shared by every application of the family.
namespace maker {

// A page of the maker's web site; "/" is the home page.
inline QUrl webPage(const QString& page)
{
    return QUrl(QStringLiteral("https://www.brenvik.fr") + page);
}

inline QString supportEmail()
{
    return QStringLiteral("support@brenvik.fr");
}

// Bundle identifiers are this prefix followed by the application's key.
inline QString bundleIdentifierPrefix()
{
    return QStringLiteral("com.brenvik.");
}

} // namespace maker
