#include "base/DisplayError.h"
#include "strings/OutReference.h"
#include "text/UText.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

// A field held line feeds, so the address had more lines than the two (or three) lines of a form can
// take: the caller's data, reported, and the lines left empty.
constexpr qint64 kErrorTooManyLinesForTwo = 16379;
constexpr qint64 kErrorTooManyLinesForThree = 16380;

// The most lines a form's lines can take, two of them on each line after the first.
constexpr qsizetype kMostLines = 5;

void addLine(QString& block, const QString& line)
{
    if (line.isEmpty())
        return;
    if (!block.isEmpty())
        block += u'\n';
    block += line;
}

// The pieces of a line joined by a space, the empty ones left out.
QString lineOf(std::initializer_list<QString> pieces)
{
    QString line;
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!line.isEmpty())
            line += u' ';
        line += piece;
    }
    return line;
}

QString townLine(const QString& cp, const QString& ville, const QString& cedex)
{
    return lineOf({cp, ville, cedex.isEmpty() ? QString() : QStringLiteral("CEDEX ") + cedex});
}

// Each output takes as many lines as its count, the last one every line left; lines sharing an output
// are joined by ", ".
void distribute(const QStringList& lines, std::initializer_list<qsizetype> counts,
                std::initializer_list<QString*> outputs)
{
    qsizetype next = 0;
    const qsizetype* count = counts.begin();
    for (auto output = outputs.begin(); output != outputs.end(); ++output) {
        const qsizetype taken = output + 1 == outputs.end() ? lines.size() - next : *count++;
        StringUtil::setOut(*output, lines.mid(next, taken).join(QStringLiteral(", ")));
        next += taken;
    }
}

bool endsWithDigit(const QString& line)
{
    return !line.isEmpty() && line.back() >= u'0' && line.back() <= u'9';
}

} // namespace

QString UText::stringWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                 const QString& compad2, const QString& cp, const QString& ville, const QString& cedex,
                                 const QString& pays, bool forEDI)
{
    QString block = QStringLiteral("");
    if (!forEDI)
        addLine(block, compad1);
    addLine(block, lineOf({address, voie}));
    if (forEDI)
        addLine(block, compad1);
    addLine(block, compad2);
    addLine(block, townLine(cp, ville, cedex));
    addLine(block, pays);
    return block;
}

QString UText::stringWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                 const QString& compad2, const QString& cp, const QString& ville, const QString& cedex,
                                 const QString& pays)
{
    return stringWithAddress(address, voie, compad1, compad2, cp, ville, cedex, pays, false);
}

QString UText::stringWithShortAddress(const QString& address, const QString& voie, const QString& compad1,
                                      const QString& cp, const QString& ville, const QString& cedex)
{
    QString block = compad1.isNull() ? QStringLiteral("") : compad1;
    addLine(block, lineOf({address, voie}));
    addLine(block, townLine(cp, ville, cedex));
    for (qsizetype lines = block.count(u'\n') + 1; lines < 3; ++lines)
        block += u'\n';
    return block;
}

void UText::convertWithAddress(const QString& address, const QString& voie, const QString& compad1,
                               const QString& compad2, const QString& cp, const QString& ville, const QString& cedex,
                               const QString& pays, QString* line1, bool forEDI)
{
    const QStringList lines =
        stringWithAddress(address, voie, compad1, compad2, cp, ville, cedex, pays, forEDI).split(u'\n');
    bool withComma = lines.size() >= 3;
    if (lines.size() == 2 && forEDI) {
        const bool onlyTownAndCountry = address.isEmpty() && voie.isEmpty() && compad1.isEmpty() && compad2.isEmpty() &&
                                        !cp.isEmpty() && !ville.isEmpty() && !pays.isEmpty();
        withComma = endsWithDigit(lines.front()) || onlyTownAndCountry;
    }
    StringUtil::setOut(line1, lines.join(withComma ? QStringLiteral(", ") : QStringLiteral(" ")));
}

void UText::convertWithAddress(const QString& address, const QString& voie, const QString& compad1,
                               const QString& compad2, const QString& cp, const QString& ville, const QString& cedex,
                               QString* line1, QString* line2)
{
    StringUtil::setOut(line1, QString());
    StringUtil::setOut(line2, QString());
    const QStringList lines =
        stringWithAddress(address, voie, compad1, compad2, cp, ville, cedex, QString(), true).split(u'\n');
    if (lines.size() > kMostLines) {
        displayError(kErrorTooManyLinesForTwo);
        return;
    }
    // One line on the first line while the second has room, then up to three.
    static constexpr qsizetype kOnFirstLine[kMostLines] = {1, 1, 2, 3, 3};
    distribute(lines, {kOnFirstLine[lines.size() - 1]}, {line1, line2});
}

void UText::convertWithAddress(const QString& address, const QString& voie, const QString& compad1,
                               const QString& compad2, const QString& cp, const QString& ville, const QString& cedex,
                               QString* line1, QString* line2, QString* line3)
{
    StringUtil::setOut(line1, QString());
    StringUtil::setOut(line2, QString());
    StringUtil::setOut(line3, QString());
    const QStringList lines =
        stringWithAddress(address, voie, compad1, compad2, cp, ville, cedex, QString(), false).split(u'\n');
    if (lines.size() > kMostLines) {
        displayError(kErrorTooManyLinesForThree);
        return;
    }
    static constexpr qsizetype kOnSecondLine[kMostLines] = {0, 1, 1, 2, 2};
    distribute(lines, {1, kOnSecondLine[lines.size() - 1]}, {line1, line2, line3});
}
