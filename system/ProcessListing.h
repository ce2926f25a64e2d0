#pragma once

#include <QString>
#include <QStringList>

// The process lister's table: a header line, then one line per process, its identifier (right-aligned)
// followed by a space and its command.
namespace processListing {

// The process lister, run by its path.
const QString& listerPath();

// The lister's arguments for every process of the machine, under a header whose command column reads
// "COMMAND": the executable's name only (short form), or the command line with its path (fullPath).
QStringList arguments(bool fullPath);

// The name as the short form can show it: the kernel keeps only the first 15 characters of an
// executable's name, so a longer name would never be found whole.
QString shortFormName(const QString& name);

// The identifier on the first line that holds the name anywhere (the header included, whose first piece
// reads 0), or -1 when no line does.
qint64 firstProcessId(const QString& listing, const QString& name);

// The first piece, as written, of every line that holds the name.
QStringList processIds(const QString& listing, const QString& name);

} // namespace processListing
