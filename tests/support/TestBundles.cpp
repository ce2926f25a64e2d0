#include "support/TestBundles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString writeBundle(const QString& folder, const QString& name, const QMap<QString, QString>& infoTexts)
{
    const QString bundle = folder + "/" + name + ".app";
    QDir().mkpath(bundle + "/Contents/Resources");
    QString plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n<dict>\n";
    for (auto entry = infoTexts.cbegin(); entry != infoTexts.cend(); ++entry)
        plist += "\t<key>" + entry.key().toHtmlEscaped() + "</key>\n\t<string>" + entry.value().toHtmlEscaped() +
                 "</string>\n";
    plist += "</dict>\n</plist>\n";
    QFile file(bundle + "/Contents/Info.plist");
    if (file.open(QIODevice::WriteOnly))
        file.write(plist.toUtf8());
    return bundle;
}

QString copyProgram(const QString& path, const QString& program)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!QFile::copy(program, path))
        return {};
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
