#include "calculator/BaremeEngine.h"

#include "base/TextFormat.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

struct BaremeRow
{
    double a;
    double b;
    double c;
    double r;
};

// Car mileage allowance by fiscal horsepower: up to 3, 4, 5, 6, 7 and more; brackets 5000 / 20000 km.
constexpr std::array<qint64, 5> kAutoPuissanceMax = {3, 4, 5, 6, 7};
constexpr std::array<BaremeRow, 5> kAutoBareme = {{
    {0.529, 0.316, 0.370, 1065},
    {0.606, 0.340, 0.407, 1330},
    {0.636, 0.357, 0.427, 1395},
    {0.665, 0.374, 0.447, 1457},
    {0.697, 0.394, 0.470, 1515},
}};
constexpr double kAutoKmBoundary1 = 5000;
constexpr double kAutoKmBoundary2 = 20000;

// Motorcycle mileage allowance: 1 and 2 CV, 3 to 5 CV, 6 CV and more; brackets 3000 / 6000 km.
constexpr std::array<BaremeRow, 3> kMotoBareme = {{
    {0.395, 0.099, 0.248, 891},
    {0.468, 0.082, 0.275, 1158},
    {0.606, 0.079, 0.343, 1583},
}};
constexpr BaremeRow kCyclomoteurBareme = {0.315, 0.079, 0.198, 711};
constexpr double kDeuxRouesKmBoundary1 = 3000;
constexpr double kDeuxRouesKmBoundary2 = 6000;

// Car fuel rates in euros per kilometre, fuel row after fuel row, by the lowest power of each column.
constexpr std::array<qint64, 5> kCarburantPuissanceMin = {1, 5, 8, 10, 12};
constexpr std::array<double, 15> kCarburantAuto = {
    0.102, 0.126, 0.150, 0.169, 0.188, // fuel kind 0
    0.118, 0.145, 0.173, 0.195, 0.217, // fuel kind 1
    0.063, 0.078, 0.093, 0.104, 0.116, // fuel kind 2
};
constexpr double kCarburantMotoPetiteCV = 0.098;
constexpr double kCarburantMotoGrandeCV = 0.136;
constexpr double kCarburantMotoCC = 0.078;
constexpr double kCarburantCyclomoteur = 0.038;

constexpr double kBonusElectrique = 1.2;

// Truncates toward zero; amounts beyond the 64-bit range (no real distance gets there) are clamped.
qint64 truncatedEuros(double amount)
{
    if (std::isnan(amount))
        return 0;
    constexpr double kLimit = 9.2233720368547758e18;
    if (amount >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (amount <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(amount);
}

} // namespace

double BaremeEngine::_computeBaremeWithA(double a, double b, double c, double r, double kmBoundary1, double kmBoundary2,
                                         double kilometres) const
{
    if (kilometres <= kmBoundary1)
        return a * kilometres;
    if (kilometres <= kmBoundary2)
        return b * kilometres + r;
    return c * kilometres;
}

double BaremeEngine::BNCAutoWithPuissance(qint64 puissance, double kilometres) const
{
    if (puissance < 1)
        return 0.0;
    std::size_t row = 0;
    while (row + 1 < kAutoPuissanceMax.size() && kAutoPuissanceMax[row] < puissance)
        ++row;
    const BaremeRow& bareme = kAutoBareme[row];
    return _computeBaremeWithA(bareme.a, bareme.b, bareme.c, bareme.r, kAutoKmBoundary1, kAutoKmBoundary2, kilometres);
}

double BaremeEngine::BNCMotoCVWithPuissance(qint64 puissance, double kilometres) const
{
    if (puissance < 1)
        return 0.0;
    const BaremeRow& bareme = kMotoBareme[puissance < 3 ? 0 : puissance < 6 ? 1 : 2];
    return _computeBaremeWithA(bareme.a, bareme.b, bareme.c, bareme.r, kDeuxRouesKmBoundary1, kDeuxRouesKmBoundary2,
                               kilometres);
}

double BaremeEngine::BNCCyclomoteurWithKilometres(double kilometres) const
{
    const BaremeRow& bareme = kCyclomoteurBareme;
    return _computeBaremeWithA(bareme.a, bareme.b, bareme.c, bareme.r, kDeuxRouesKmBoundary1, kDeuxRouesKmBoundary2,
                               kilometres);
}

double BaremeEngine::carburantAutoWithPuissance(qint64 puissance, quint64 typeCarburant, double kilometres) const
{
    if (puissance < 1 || typeCarburant > 2)
        return 0.0;
    std::size_t column = kCarburantPuissanceMin.size() - 1;
    while (column > 0 && kCarburantPuissanceMin[column] > puissance)
        --column;
    return kilometres * kCarburantAuto[typeCarburant * kCarburantPuissanceMin.size() + column];
}

double BaremeEngine::carburantMotoCVWithPuissance(qint64 puissance, double kilometres) const
{
    return kilometres * (puissance >= 6 ? kCarburantMotoGrandeCV : kCarburantMotoPetiteCV);
}

double BaremeEngine::carburantMotoCCWithKilometres(double kilometres) const
{
    return kilometres * kCarburantMotoCC;
}

double BaremeEngine::carburantCyclomoteurWithKilometres(double kilometres) const
{
    return kilometres * kCarburantCyclomoteur;
}

qint64 BaremeEngine::montantWithRequest(const CalculationRequest& request) const
{
    const auto kilometres = static_cast<double>(request.kilometres);
    switch (request.bareme) {
    case 0:
        return mileageAllowanceAmount(request, kilometres);
    case 1:
        return fuelAmount(request, kilometres);
    default:
        return 0;
    }
}

qint64 BaremeEngine::fuelAmount(const CalculationRequest& request, double kilometres) const
{
    switch (request.typeVehicule) {
    case 0:
        return truncatedEuros(carburantAutoWithPuissance(request.puissance, request.typeCarburant, kilometres));
    case 1:
        if (request.unite == 1)
            return truncatedEuros(carburantMotoCCWithKilometres(kilometres));
        if (request.unite == 0)
            return truncatedEuros(carburantMotoCVWithPuissance(request.puissance, kilometres));
        return truncatedEuros(carburantCyclomoteurWithKilometres(kilometres));
    case 2:
        return truncatedEuros(carburantCyclomoteurWithKilometres(kilometres));
    default:
        return 0;
    }
}

qint64 BaremeEngine::mileageAllowanceAmount(const CalculationRequest& request, double kilometres) const
{
    double amount = 0;
    switch (request.typeVehicule) {
    case 0:
        amount = BNCAutoWithPuissance(request.puissance, kilometres);
        break;
    case 1:
        amount = BNCMotoCVWithPuissance(request.puissance, kilometres);
        break;
    case 2:
        amount = BNCCyclomoteurWithKilometres(kilometres);
        break;
    default:
        return 0;
    }
    const qint64 euros = truncatedEuros(amount);
    if (!request.vehiculeElectrique)
        return euros;
    return truncatedEuros(static_cast<double>(euros) * kBonusElectrique);
}

QString BaremeEngine::validate(qint64 kilometres, quint64 typeVehicule, quint64 unite, qint64 puissance) const
{
    QString lines = QStringLiteral("");
    const auto append = [&lines](const QString& line) {
        lines = text::formatText("%@%@%@", lines, line, QStringLiteral("\n"));
    };
    if (kilometres <= 0)
        append(QStringLiteral("Le kilométrage doit être supérieur à 0."));
    if (unite == 0 && puissance <= 0)
        append(QStringLiteral("La puissance fiscale doit être supérieure à 0."));
    else if (typeVehicule == 1 && unite == 1 && (puissance < kCylindreeMin || puissance > kCylindreeMax))
        append(QStringLiteral("La cylindrée doit être comprise entre 50cm³ et 125cm³."));
    return lines;
}
