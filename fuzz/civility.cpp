#include "strings/Civility.h"
#include "fuzz/FuzzSupport.h"
#include "strings/CharSet.h"
#include "strings/NameTitle.h"

// A civility gives a code from 1 to 3. A name text split into title, name and first name gives a
// name without surrounding white space, and (without a first name in it) a title the trimmed text
// begins with, followed by a space.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::text(data, size);
    const qint64 code = StringUtil::codeFromMMmeMlle(text);
    FUZZ_CHECK(code >= 1 && code <= 3);

    QString titre;
    QString nom;
    QString prenom;
    StringUtil::explodeTitre(text, &titre, &nom, &prenom);
    const CharSet& white = CharSet::whitespaces();
    FUZZ_CHECK(nom.isEmpty() || (!white.contains(nom.front()) && !white.contains(nom.back())));
    if (!titre.isEmpty() && !text.contains(QChar(u'\u27EA'))) {
        qsizetype start = 0;
        while (white.contains(text.at(start)))
            ++start;
        FUZZ_CHECK(text.sliced(start).startsWith(titre + QStringLiteral(" ")));
    }
    StringUtil::explodeTitre(text, &titre, &nom);
    return 0;
}
