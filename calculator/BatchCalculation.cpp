#include "calculator/BatchCalculation.h"

#include "calculator/CsvFile.h"
#include "calculator/FormNumbers.h"
#include "text/UText.h"

#include <QHash>
#include <QIODevice>

#include <array>

namespace {

// The titles of the window's choices, in the order of their codes.
const QStringList kBaremes = {QStringLiteral("Barème kilométrique"), QStringLiteral("Barème carburant")};
const QStringList kVehicules = {QStringLiteral("Automobile"), QStringLiteral("Motocyclette"),
                                QStringLiteral("Cyclomoteur")};
const QStringList kCarburants = {QStringLiteral("Gazole"), QStringLiteral("Super sans plomb"), QStringLiteral("GPL")};
const QStringList kUnites = {QStringLiteral("CV"), QStringLiteral("cm³")};
// The electric box, unticked or ticked.
const QStringList kNonOui = {QStringLiteral("Non"), QStringLiteral("Oui")};

constexpr qsizetype kOutputChunk = 1 << 16;
constexpr qint64 kRowsPerProgress = 4096;

// Case, accents and spacing aside; compatibility forms too, so that "cm3" is "cm³".
QString folded(const QString& text)
{
    const QString simple = text.simplified();
    bool ascii = true;
    for (const QChar character : simple)
        ascii = ascii && character.unicode() < 0x80;
    if (ascii)
        return simple.toLower();
    QString decomposed = simple.normalized(QString::NormalizationForm_KD);
    decomposed.removeIf([](QChar character) { return character.category() == QChar::Mark_NonSpacing; });
    return decomposed.toCaseFolded();
}

// Finds a choice by its title, the exact title first since it is what most files hold.
class Choices
{
public:
    explicit Choices(const QStringList& titles)
    {
        for (qsizetype code = 0; code < titles.size(); ++code) {
            _codes.insert(titles[code], code);
            _codes.insert(folded(titles[code]), code);
        }
    }

    // -1 when no choice has that title.
    qint64 codeOf(const QString& text) const
    {
        const auto exact = _codes.constFind(text);
        if (exact != _codes.cend())
            return *exact;
        return _codes.value(folded(text), -1);
    }

private:
    QHash<QString, qint64> _codes;
};

const Choices& baremes()
{
    static const Choices choices(kBaremes);
    return choices;
}

const Choices& vehicules()
{
    static const Choices choices(kVehicules);
    return choices;
}

const Choices& carburants()
{
    static const Choices choices(kCarburants);
    return choices;
}

const Choices& unites()
{
    static const Choices choices(kUnites);
    return choices;
}

const Choices& nonOui()
{
    static const Choices choices(kNonOui);
    return choices;
}

const Choices& columns()
{
    static const Choices choices(BatchCalculation::kColumnTitles);
    return choices;
}

QString unknownValue(BatchCalculation::Column column, const QString& value)
{
    return UText::locString(QStringLiteral("kLotValeurInconnue"), BatchCalculation::kColumnTitles[column],
                            value.trimmed());
}

// The window's lines, each ended by a line feed, as one cell.
QString oneLine(const QString& lines)
{
    return lines.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool isBlank(const QStringList& fields)
{
    for (const QString& field : fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

const QStringList BatchCalculation::kColumnTitles = {
    QStringLiteral("Barème"),    QStringLiteral("Véhicule"),   QStringLiteral("Carburant"),  QStringLiteral("Unité"),
    QStringLiteral("Puissance"), QStringLiteral("Kilomètres"), QStringLiteral("Électrique"),
};

qint64 BatchCalculation::numberOf(const QString& text) const
{
    return formInteger(_formatter, text);
}

BatchRowResult BatchCalculation::evaluate(const QStringList& values) const
{
    QStringList problems;
    const auto code = [&](Column column, const Choices& choices) {
        const qint64 found = choices.codeOf(values.value(column));
        if (found < 0)
            problems.append(unknownValue(column, values.value(column)));
        return found;
    };

    CalculationRequest request;
    request.bareme = code(Bareme, baremes());
    request.typeVehicule = code(Vehicule, vehicules());
    const QString electrique = values.value(Electrique);
    // The box is unticked unless the file says otherwise.
    request.vehiculeElectrique = !electrique.trimmed().isEmpty() && code(Electrique, nonOui()) == 1;
    request.kilometres = numberOf(values.value(Kilometres));
    if (!problems.isEmpty())
        return {-1, problems.join(QLatin1Char(' '))};

    const bool fuelScale = request.bareme == 1;
    if (request.typeVehicule == 2) {
        // The window fixes a moped's displacement and never reads it.
        request.unite = 1;
        request.puissance = kCylindreeMin;
    } else {
        const QString unite = values.value(Unite);
        request.unite = unite.trimmed().isEmpty() ? 0 : code(Unite, unites());
        // Only a motorcycle on the fuel scale may be measured in cm³: elsewhere the window reads the
        // horsepower field, and a displacement read as horsepower would give a wrong amount.
        if (request.unite == 1 && !(request.typeVehicule == 1 && fuelScale))
            problems.append(UText::localizedString(QStringLiteral("kLotUniteCV")));
        request.puissance = numberOf(values.value(Puissance));
    }
    if (request.typeVehicule == 0 && fuelScale)
        request.typeCarburant = static_cast<quint64>(code(Carburant, carburants()));
    // The window disables the box on the fuel scale.
    request.vehiculeElectrique = request.vehiculeElectrique && !fuelScale;
    if (!problems.isEmpty())
        return {-1, problems.join(QLatin1Char(' '))};

    const QString lines = validate(request.kilometres, static_cast<quint64>(request.typeVehicule),
                                   static_cast<quint64>(request.unite), request.puissance);
    if (!lines.isEmpty())
        return {-1, oneLine(lines)};
    return {montantWithRequest(request), QString()};
}

BatchSummary BatchCalculation::run(QIODevice& input, const Output& output, const Progress& progress) const
{
    BatchSummary summary;
    CsvReader reader(input);
    QStringList header;
    if (!reader.readRow(&header)) {
        summary.error = reader.errorString().isNull() ? UText::localizedString(QStringLiteral("kLotFichierVide"))
                                                      : reader.errorString();
        return summary;
    }
    std::array<qsizetype, ColumnCount> positions;
    positions.fill(-1);
    for (qsizetype position = 0; position < header.size(); ++position) {
        const qint64 column = columns().codeOf(header[position]);
        if (column >= 0 && positions[column] < 0)
            positions[column] = position;
    }
    QStringList missing;
    for (int column = 0; column < ColumnCount; ++column) {
        if (positions[column] < 0)
            missing.append(kColumnTitles[column]);
    }
    if (!missing.isEmpty()) {
        summary.error = UText::locString(QStringLiteral("kLotColonnesManquantes"), UText::stringWithArray(missing));
        return summary;
    }

    const char16_t separator = reader.separator();
    const QByteArray lineEnding = reader.lineEnding();
    QByteArray pending = QByteArrayLiteral("\xEF\xBB\xBF");
    const auto flush = [&](qsizetype atLeast) {
        if (pending.size() < atLeast)
            return true;
        const bool written = output(pending, &summary.error);
        pending.clear();
        return written;
    };
    const auto writeRow = [&](const QStringList& fields) {
        pending.append(csv::row(fields, separator).toUtf8());
        pending.append(lineEnding);
        return flush(kOutputChunk);
    };

    const qsizetype width = header.size();
    if (!writeRow(header + QStringList{UText::localizedString(QStringLiteral("kLotMontant")),
                                       UText::localizedString(QStringLiteral("kLotMessage"))}))
        return summary;
    QStringList fields;
    QStringList values(ColumnCount);
    qint64 rows = 0;
    while (reader.readRow(&fields)) {
        if (progress && ++rows % kRowsPerProgress == 0)
            progress(input.pos(), input.size());
        if (isBlank(fields)) {
            pending.append(lineEnding);
            continue;
        }
        for (int column = 0; column < ColumnCount; ++column)
            values[column] = fields.value(positions[column]);
        const BatchRowResult result = evaluate(values);
        (result.montant < 0 ? summary.invalid : summary.computed) += 1;
        while (fields.size() < width)
            fields.append(QString());
        fields.append(result.montant < 0 ? QString() : QString::number(result.montant));
        fields.append(result.message);
        if (!writeRow(fields))
            return summary;
    }
    if (!reader.errorString().isNull()) {
        summary.error = reader.errorString();
        return summary;
    }
    flush(0);
    if (progress)
        progress(input.size(), input.size());
    return summary;
}
