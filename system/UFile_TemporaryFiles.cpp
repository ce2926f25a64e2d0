#include "system/UFile.h"

#include "base/Console.h"
#include "platform/SystemFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The temporary folder is shared with every user: a file there is only ever created anew (never through
// a link someone planted, never one that someone else made) and kept to its owner.
bool createExclusively(QFile& file)
{
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

bool UFile::checkTempFolder()
{
    const QString folder = platform::SystemFacts::current().sharedTemporaryFolder();
    if (!QFileInfo::exists(folder))
        return true;
    const QString probe = folder + QStringLiteral("/com.brenvik.test");
    if (checkOldVersion(probe)) {
        QFile::remove(probe);
        // Another user's probe cannot be removed, yet it shows the folder takes files.
        if (checkOldVersion(probe))
            return true;
    }
    QFile file(probe);
    const bool written = createExclusively(file) && file.write("text") == 4 && file.flush();
    // A probe another user made in the meantime shows as much as ours would.
    if (!file.isOpen() && checkOldVersion(probe))
        return true;
    if (!written)
        logConsole("### the temporary folder %@ does not take files: %@", folder, file.errorString());
    if (file.isOpen())
        file.remove();
    return written;
}

QString UFile::temporaryFile()
{
    return temporaryFileWithExtension(QString());
}

QString UFile::temporaryFileWithExtension(const QString& extension)
{
    const QString stem = QDir::tempPath() + QStringLiteral("/BRENVIK");
    for (qint64 number = 1;; ++number) {
        QFile file(stem + QString::number(number) + extension);
        if (createExclusively(file))
            return file.fileName();
        if (!checkOldVersion(file.fileName())) {
            logConsole("### no temporary file can be made as %@: %@", file.fileName(), file.errorString());
            return {};
        }
    }
}
