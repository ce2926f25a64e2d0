#include "strings/ContactBlock.h"

#include "strings/CharSet.h"
#include "strings/CharSetRuns.h"
#include "strings/NameTitle.h"
#include "strings/OutReference.h"
#include "strings/StreetNumber.h"
#include "strings/TrimAndTruncate.h"
#include "text/UText.h"

#include <QStringList>

#include <initializer_list>

namespace StringUtil {

namespace {

struct ContactFields
{
    QString* titre;
    QString* nom;
    QString* prenom;
    QString* qualite;
    QString* num;
    QString* voie;
    QString* compad1;
    QString* compad2;
    QString* cp;
    QString* ville;
    QString* pays;
    QString* tel;
    QString* fax;
    QString* email;

    bool asksForTheAddress() const { return num && voie && compad1 && compad2 && cp && ville; }
};

// Where the post code stands: the line, the index of its first digit, its width.
struct PostCode
{
    qsizetype line = -1;
    qsizetype at = -1;
    qsizetype width = 0;
};

QString trimmed(const QString& line)
{
    return trimmedOf(line, CharSet::whitespaces());
}

QString withoutSpacesAndCommas(const QString& line)
{
    static const CharSet spaceAndComma = CharSet::fromCharacters(u" ,");
    return trimmedOf(line, spaceAndComma);
}

QString lineAt(const QStringList& lines, qsizetype index)
{
    return index < lines.size() ? lines.at(index) : QString();
}

// A French post code first; a four-digit one (Belgium, Switzerland...) only when no line has five.
PostCode findPostCode(const QStringList& lines, qsizetype from)
{
    for (const qsizetype width : {5, 4}) {
        for (qsizetype line = from; line < lines.size(); ++line) {
            const qint64 at = firstCharInCharSet(lines.at(line), CharSet::decimalDigits(), width,
                                                 CharSet::whitespaces(), true, CharSet::whitespaces(), false);
            if (at >= 0)
                return {line, at, width};
        }
    }
    return {};
}

// Takes the street number out of the first line that holds one; answers that line's index, or -1.
qsizetype readStreetNumber(const QStringList& addressLines, const ContactFields& out)
{
    for (qsizetype index = 0; index < addressLines.size(); ++index) {
        const QString line = trimmed(addressLines.at(index));
        qint64 start = 0;
        qint64 end = 0;
        if (numVoieDebut(line, &start, &end)) {
            setOut(out.num, line.sliced(start, end - start));
            setOut(out.voie, withoutSpacesAndCommas(line.sliced(end)));
            setOut(out.compad1, withoutSpacesAndCommas(line.first(start)));
            return index;
        }
    }
    return -1;
}

// Reads the address lines from the given one; answers the index of the first line after them.
qsizetype readAddress(const QStringList& lines, qsizetype from, const ContactFields& out)
{
    const PostCode postCode = findPostCode(lines, from);
    if (postCode.line < 0) {
        setOut(out.voie, lineAt(lines, from));
        setOut(out.ville, lineAt(lines, from + 1));
        return from + 2;
    }
    const QString& postCodeLine = lines.at(postCode.line);
    setOut(out.cp, postCodeLine.sliced(postCode.at, postCode.width));
    setOut(out.ville, trimmed(postCodeLine.sliced(postCode.at + postCode.width)));

    // What comes before the code on its line is the last address line ("12 rue X 75002 Paris").
    QStringList addressLines = lines.mid(from, postCode.line - from);
    addressLines.append(postCodeLine.first(postCode.at));
    const qsizetype numberLine = readStreetNumber(addressLines, out);
    for (qsizetype index = 0; index < addressLines.size(); ++index) {
        if (index == numberLine)
            continue;
        const QString line = withoutSpacesAndCommas(addressLines.at(index));
        for (QString* field : {out.voie, out.compad1, out.compad2}) {
            if (field->isEmpty()) {
                setOut(field, line);
                break;
            }
        }
    }
    return postCode.line + 1;
}

// Fills the field with the line after the prefix that begins it; false when the field is not asked for
// or no prefix begins the line.
bool readPrefixed(const QString& line, const QStringList& prefixes, Qt::CaseSensitivity sensitivity, QString* field)
{
    if (!field)
        return false;
    for (const QString& prefix : prefixes) {
        if (line.startsWith(prefix, sensitivity)) {
            setOut(field, line.sliced(prefix.size()));
            return true;
        }
    }
    return false;
}

QStringList telephonePrefixes()
{
    const QString localized = UText::localizedString(QStringLiteral("kTel"));
    return {QStringLiteral("T "),    QStringLiteral("T. "),           QStringLiteral("Tel "),
            QStringLiteral("Tel. "), localized + QStringLiteral(" "), localized + QStringLiteral(". ")};
}

void readRemainingLines(const QStringList& lines, qsizetype from, const ContactFields& out)
{
    static const QStringList faxPrefixes = {QStringLiteral("F "), QStringLiteral("F. "), QStringLiteral("Fax ")};
    static const QStringList emailPrefixes = {QStringLiteral("E "), QStringLiteral("Email ")};
    const QStringList telPrefixes = telephonePrefixes();
    // A caller that does not ask for the street reads the town from these lines instead.
    const bool townLinesAreFree = !(out.num && out.voie) && out.ville;
    for (qsizetype index = from; index < lines.size(); ++index) {
        const QString line = trimmed(lines.at(index));
        if (readPrefixed(line, telPrefixes, Qt::CaseInsensitive, out.tel) ||
            readPrefixed(line, faxPrefixes, Qt::CaseSensitive, out.fax) ||
            readPrefixed(line, emailPrefixes, Qt::CaseSensitive, out.email))
            continue;
        if (townLinesAreFree) {
            if (out.cp && out.cp->isEmpty()) {
                const qsizetype space = line.indexOf(u' ');
                if (space >= 0) {
                    setOut(out.cp, line.first(space));
                    setOut(out.ville, line.sliced(space + 1));
                }
            } else if (out.ville->isEmpty()) {
                setOut(out.ville, line);
            }
        } else if (out.pays && out.pays->isEmpty()) {
            setOut(out.pays, line);
        }
    }
}

} // namespace

void explodeWithSep(const QString& text, const QString& sep, QString* titre, QString* nom, QString* prenom,
                    QString* qualite, QString* num, QString* voie, QString* compad1, QString* compad2, QString* cp,
                    QString* ville, QString* pays, QString* tel, QString* fax, QString* email)
{
    const ContactFields out{titre, nom, prenom, qualite, num, voie, compad1, compad2, cp, ville, pays, tel, fax, email};
    for (QString* field : {titre, nom, prenom, qualite, num, voie, compad1, compad2, cp, ville, pays, tel, fax, email})
        setOut(field, QString());
    if (text.isNull() || sep.isNull())
        return;

    // Splitting at an empty separator would cut between every two characters.
    const QStringList lines = sep.isEmpty() ? QStringList{text} : text.split(sep);
    qsizetype next = 0;
    if (nom || prenom) {
        explodeTitre(lines.at(0), titre, nom, prenom);
        next = 1;
    }
    if (qualite)
        setOut(qualite, trimmed(lineAt(lines, next++)));
    if (out.asksForTheAddress())
        next = readAddress(lines, next, out);
    readRemainingLines(lines, next, out);
}

void explodeWithSep(const QString& text, const QString& sep, QString* titre, QString* nom, QString* qualite,
                    QString* num, QString* voie, QString* compad1, QString* compad2, QString* cp, QString* ville,
                    QString* pays, QString* tel, QString* fax, QString* email)
{
    explodeWithSep(text, sep, titre, nom, nullptr, qualite, num, voie, compad1, compad2, cp, ville, pays, tel, fax,
                   email);
}

} // namespace StringUtil
