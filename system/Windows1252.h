#pragma once

#include <QByteArrayView>
#include <QString>

// Windows-1252, the 8-bit encoding in which French spreadsheets save their text files.
namespace windows1252 {

// Every byte value decodes: the five bytes the code page leaves unassigned read as the C1 controls
// of the same value, as web browsers read them.
QString decode(QByteArrayView bytes);

} // namespace windows1252
