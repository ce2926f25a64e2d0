#include "shell/PreferenceFile.h"

#include "base/TextFormat.h"
#include "platform/Application.h"
#include "platform/DialogPresenter.h"
#include "platform/PropertyList.h"
#include "platform/SystemFacts.h"
#include "system/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <sys/stat.h>

namespace preferenceFile {
namespace {

// The property-list reader takes at most this many bytes; a larger file is refused before it is loaded.
constexpr qint64 kLargestDocument = std::numeric_limits<uint32_t>::max();

void alertAndQuit(const QString& title, const QString& message)
{
    platform::DialogRequest request;
    request.kind = platform::DialogKind::LegacyPanel;
    request.messageText = title;
    request.informativeText = text::formatText("%@", message);
    request.buttons = {{QStringLiteral("Quitter")}};
    platform::DialogPresenter::current().runModal(request);
    platform::terminateApplication();
}

void alertUnparsable(const QString& path, const QString& reason)
{
    alertAndQuit(QStringLiteral("Erreur"),
                 text::formatText(QStringLiteral("Problème avec le fichier “%@”.\n\n%@"), path, reason));
}

void alertUnreadable(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (folder.fileName() == QLatin1String("Desktop") && !folder.isReadable()) {
        const QString settings = platform::SystemFacts::current().macOSVersion().major >= 13
                                     ? QStringLiteral("Réglages")
                                     : QStringLiteral("Préférences");
        const QString hint = text::formatText(
            QStringLiteral("\nPour résoudre ce problème, allez dans %@ Système ➤ Sécurité et confidentialité ➤ "
                           "Fichiers et dossiers, et autorisez l'accès au Bureau pour BRENVIK."),
            settings);
        alertAndQuit(QStringLiteral("Impossible d'accèder au Bureau"),
                     text::formatText(QStringLiteral("L'autorisation de lecture du Bureau est refusée. Il est donc "
                                                     "impossible de lire le contenu du fichier “%@” nécessaire à "
                                                     "la configuration de BRENVIK.\n%@"),
                                      file.fileName(), hint));
        return;
    }
    alertAndQuit(QStringLiteral("Fichier protégé en lecture"),
                 text::formatText(QStringLiteral("Impossible de lire le contenu du fichier “%@”.\n"), path));
}

} // namespace

QVariantMap read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isFile() && info.size() > kLargestDocument) {
        alertUnparsable(path, QStringLiteral("Le fichier est trop grand pour être une liste de propriétés."));
        return {};
    }
    QFile file(path);
    QByteArray bytes;
    const bool loaded = file.open(QIODevice::ReadOnly) && (bytes = file.readAll(), file.error() == QFile::NoError);
    if (!loaded) {
        if (!info.isReadable())
            alertUnreadable(path);
        return {};
    }
    const QVariant root = platform::readPropertyList(bytes);
    if (!root.isValid()) {
        alertUnparsable(path, QStringLiteral("Les données ne sont pas une liste de propriétés valide."));
        return {};
    }
    // Another root would be lost by the next write, which puts a dictionary in its place.
    if (root.metaType().id() != QMetaType::QVariantMap) {
        alertUnparsable(path, QStringLiteral("La liste de propriétés ne contient pas de dictionnaire."));
        return {};
    }
    return root.toMap();
}

bool writeOwnerOnly(const QString& path, const QVariantMap& dictionary, QString* error)
{
    const QByteArray document = platform::writeXmlPropertyList(dictionary);
    if (document.isEmpty()) {
        *error = QStringLiteral("a value has no property-list form");
        return false;
    }
    // The file holds a password that is only scrambled. The replacement takes the old file's mode, so
    // that is narrowed first; a new file is made owner-only from the start rather than narrowed after
    // it has been seen.
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const mode_t previousMask = ::umask(S_IRWXG | S_IRWXO);
    const bool written = fileReplacement::writeReplacing(path, document, error);
    ::umask(previousMask);
    if (written)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return written;
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace preferenceFile
