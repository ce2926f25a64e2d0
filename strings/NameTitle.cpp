/*
 * Splits a name line into title, name and first name, filling only the outputs given.
 */
#include "strings/NameTitle.h"

#include "strings/CharSet.h"
#include "strings/FirstNameMarks.h"
#include "strings/OutReference.h"
#include "strings/TitleTable.h"
#include "strings/TrimAndTruncate.h"

namespace StringUtil {

void explodeTitre(const QString& text, QString* titre, QString* nom, QString* prenom)
{
    setOut(titre, QString());
    if (!nom)
        return;
    setOut(nom, QString());
    setOut(prenom, QString());

    QString name = trimmedOf(text, CharSet::whitespaces());
    if (prenom) {
        const QString firstName = takeFirstName(name);
        // Without marks, prenom keeps the "" set above.
        if (!firstName.isNull())
            *prenom = firstName;
    }
    const qsizetype title = titre ? titlePrefixLength(name) : 0;
    // The counted prefix takes in the space after the title: "SARL Nomtest Frères" counts 5, so
    // titre gets the first 4 units and the name starts at 5.
    if (title > 0)
        setOut(titre, name.first(title - 1));
    setOut(nom, trimmedOf(name.sliced(title), CharSet::whitespaces()));
}

void explodeTitre(const QString& text, QString* titre, QString* nom)
{
    explodeTitre(text, titre, nom, nullptr);
}

} // namespace StringUtil
