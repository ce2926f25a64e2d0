#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the form asks: the codes are the positions of the choices in the calculator's form.
struct CalculationRequest
{
    qint64 bareme = 0;         // 0 mileage-allowance scale, 1 fuel scale
    qint64 typeVehicule = 0;   // 0 car, 1 motorcycle, 2 moped
    qint64 unite = 0;          // 0 fiscal horsepower, 1 engine displacement in cm³
    quint64 typeCarburant = 0; // row of the car fuel table
    qint64 puissance = 0;
    qint64 kilometres = 0;
    bool vehiculeElectrique = false;
};

// The bracket of a scale that applies to a distance: the amount is the distance times the rate,
// plus the fixed part.
struct Tranche
{
    double taux = 0;     // euros per kilometre
    double partFixe = 0; // euros; only the middle bracket of the mileage-allowance scale has one
};

// How the amount of a request was reached, worked out by the computation of the amount itself.
struct MontantDetail
{
    qint64 kilometres = 0;
    // None when no scale applies: unknown scale or vehicle, power or fuel kind outside the tables.
    std::optional<Tranche> tranche;
    double montantExact = 0;   // before any truncation
    qint64 montantTronque = 0; // the exact amount truncated toward zero to whole euros
    // The electric factor applied to the truncated amount, when it applies, and its product before the
    // second truncation.
    std::optional<double> bonusElectrique;
    double montantBonifieExact = 0;
    qint64 montant = 0; // what montantWithRequest answers
};

// The French BNC vehicle-expense scales: the mileage-allowance scale (three distance brackets) and
// the fuel scale (a rate per kilometre). Stateless and widget-free; the calculator window inherits
// these operations. All arithmetic is in double precision, truncated to whole euros at the very end.
class BaremeEngine
{
public:
    // The displacements a motorcycle may have on the fuel scale, in cm³; a moped's is the lowest.
    static constexpr qint64 kCylindreeMin = 50;
    static constexpr qint64 kCylindreeMax = 125;

    double BNCAutoWithPuissance(qint64 puissance, double kilometres) const;
    double BNCMotoCVWithPuissance(qint64 puissance, double kilometres) const;
    double BNCCyclomoteurWithKilometres(double kilometres) const;
    double _computeBaremeWithA(double a, double b, double c, double r, double kmBoundary1, double kmBoundary2,
                               double kilometres) const;

    double carburantAutoWithPuissance(qint64 puissance, quint64 typeCarburant, double kilometres) const;
    double carburantMotoCVWithPuissance(qint64 puissance, double kilometres) const;
    double carburantMotoCCWithKilometres(double kilometres) const;
    double carburantCyclomoteurWithKilometres(double kilometres) const;

    // The amount of a valid request in whole euros, the electric bonus applied to the truncated
    // mileage-allowance amount.
    qint64 montantWithRequest(const CalculationRequest& request) const;
    // The same amount with the terms it comes from.
    MontantDetail montantDetailWithRequest(const CalculationRequest& request) const;

    // The error lines for the input, each ended by a line feed; empty when the input is valid.
    QString validate(qint64 kilometres, quint64 typeVehicule, quint64 unite, qint64 puissance) const;
};
