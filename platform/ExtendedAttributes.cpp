#include "platform/ExtendedAttributes.h"

#include <QFile>

#include <cerrno>
#include <sys/xattr.h>

namespace platform {
namespace {

// Four bytes of a code, or one of a flag: anything longer is not ours.
constexpr ssize_t kLongestMark = 64;

bool unsupported(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

} // namespace

QString fileMarkName(FileMark mark)
{
    switch (mark) {
    case FileMark::ExtensionHidden:
        return QStringLiteral("user.com.brenvik.extension-hidden");
    case FileMark::Creator:
        return QStringLiteral("user.com.brenvik.creator");
    case FileMark::Type:
        return QStringLiteral("user.com.brenvik.type");
    }
    return {};
}

std::optional<QByteArray> fileMark(const QString& path, FileMark mark)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray name = fileMarkName(mark).toLatin1();
    QByteArray value(kLongestMark, Qt::Uninitialized);
    const ssize_t length = lgetxattr(file.constData(), name.constData(), value.data(), value.size());
    if (length < 0)
        return std::nullopt;
    value.truncate(length);
    return value;
}

FileMarkOutcome setFileMark(const QString& path, FileMark mark, const QByteArray& value)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray name = fileMarkName(mark).toLatin1();
    int result = 0;
    if (value.isEmpty()) {
        result = lremovexattr(file.constData(), name.constData());
        if (result != 0 && errno == ENODATA)
            return FileMarkOutcome::Done;
    } else {
        result = lsetxattr(file.constData(), name.constData(), value.constData(), value.size(), 0);
    }
    if (result == 0)
        return FileMarkOutcome::Done;
    return unsupported(errno) ? FileMarkOutcome::Unsupported : FileMarkOutcome::Failed;
}

} // namespace platform
