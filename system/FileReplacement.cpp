#include "system/FileReplacement.h"

#include <QFileInfo>

#include <new>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace fileReplacement {

bool writeReplacing(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

StreamedReplacement::StreamedReplacement(const QString& path) : _path(path), _file(path), _gathering(&_gathered) {}

bool StreamedReplacement::open(QString* error)
{
    // Unbuffered: the caller writes large pieces, which need no second copy in a buffer of the device.
    if (_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    if (QFileInfo(QFileInfo(_path).absolutePath()).isWritable()) {
        if (error)
            *error = _file.errorString();
        return false;
    }
    _direct = true;
    return _gathering.open(QIODevice::WriteOnly);
}

bool StreamedReplacement::write(const char* bytes, qsizetype size, QString* error)
{
    QIODevice& device = _direct ? static_cast<QIODevice&>(_gathering) : _file;
    try {
        if (device.write(bytes, size) == size) {
            startWriteback(size);
            return true;
        }
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("not enough memory to gather the new content");
        return false;
    }
    if (error)
        *error = device.errorString();
    return false;
}

void StreamedReplacement::startWriteback(qsizetype size)
{
    if (_direct)
        return;
#ifdef Q_OS_LINUX
    // The commit waits until the new file is on disk: starting each piece's writeback as soon as it is
    // written lets the disk work while the next pieces are made, instead of all at once at the end.
    ::sync_file_range(_file.handle(), _written, size, SYNC_FILE_RANGE_WRITE);
#endif
    _written += size;
}

bool StreamedReplacement::commit(QString* error)
{
    if (_direct)
        return writeReplacing(_path, _gathered, error);
    if (_file.commit())
        return true;
    if (error)
        *error = _file.errorString();
    return false;
}

} // namespace fileReplacement
