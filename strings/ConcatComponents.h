#pragma once

#include <QString>
#include <QVariantList>

namespace BXAdditions {

// The elements one after the other, without separator: a text as it is; a character (and a boolean,
// a character too: true gives U+0001) as itself when it is ASCII; an integer in decimal; a real with
// "%g" (1234567.0 gives "1.23457e+06"); anything else as its description.
QString bxConcatComponents(const QVariantList& components);

} // namespace BXAdditions
