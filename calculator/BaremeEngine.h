#pragma once

#include <QString>
#include <QtGlobal>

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

    // The error lines for the input, each ended by a line feed; empty when the input is valid.
    QString validate(qint64 kilometres, quint64 typeVehicule, quint64 unite, qint64 puissance) const;

private:
    qint64 fuelAmount(const CalculationRequest& request, double kilometres) const;
    qint64 mileageAllowanceAmount(const CalculationRequest& request, double kilometres) const;
};
