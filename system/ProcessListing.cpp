#include "system/ProcessListing.h"

#include <QStringView>

namespace processListing {

namespace {

#ifdef Q_OS_LINUX
constexpr qsizetype kKernelNameLength = 15;
#endif

// A line's first piece once trimmed of spaces and tabs: the process identifier.
QStringView firstPiece(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    const QStringView trimmed = line.sliced(begin, end - begin);
    const qsizetype space = trimmed.indexOf(u' ');
    return space < 0 ? trimmed : trimmed.first(space);
}

// Every line of the listing that holds the name, in order.
// An empty name names no process.
template <typename Visit> void forEachLineHolding(const QString& listing, const QString& name, Visit visit)
{
    if (name.isEmpty())
        return;
    for (const QStringView line : QStringView(listing).split(u'\n')) {
        if (line.contains(name) && !visit(line))
            return;
    }
}

} // namespace

const QString& listerPath()
{
    static const QString path = QStringLiteral("/bin/ps");
    return path;
}

QStringList arguments(bool fullPath)
{
#ifdef Q_OS_LINUX
    // "-ww": COLUMNS in the environment would otherwise cut the command lines. The command column's title
    // is set, so that the header reads the same whatever the lister's version.
    return {QStringLiteral("-e"), QStringLiteral("-ww"),
            QStringLiteral("-o"), QStringLiteral("pid"),
            QStringLiteral("-o"), fullPath ? QStringLiteral("args=COMMAND") : QStringLiteral("comm=COMMAND")};
#else
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("pid command"), QStringLiteral("-a"),
                          QStringLiteral("-x")};
    if (!fullPath)
        arguments.prepend(QStringLiteral("-c"));
    return arguments;
#endif
}

QString shortFormName(const QString& name)
{
#ifdef Q_OS_LINUX
    return name.left(kKernelNameLength);
#else
    return name;
#endif
}

qint64 firstProcessId(const QString& listing, const QString& name)
{
    qint64 identifier = -1;
    forEachLineHolding(listing, name, [&](QStringView line) {
        // The header's "PID" is no number and reads 0.
        identifier = firstPiece(line).toLongLong();
        return false;
    });
    return identifier;
}

QStringList processIds(const QString& listing, const QString& name)
{
    QStringList identifiers;
    forEachLineHolding(listing, name, [&](QStringView line) {
        identifiers.append(firstPiece(line).toString());
        return true;
    });
    return identifiers;
}

} // namespace processListing
