#include "shell/SiblingApplications.h"

#include "shell/MakerAddresses.h"

#include <algorithm>
#include <array>

namespace siblings {
namespace {

// Key, launcher position, help number, scripts folder, guides beside the application.
constexpr std::array<Sibling, 46> kSiblings = {{
    {u"Ecritures", 0, 1, true, false},
    {u"Factures", 1, 2, true, false},
    {u"Devis", 2, 8, false, false},
    {u"Paie", 3, 3, true, false},
    {u"Conges", 4, kNotListed, false, false},
    {u"Planning", 5, kNotListed, false, false},
    {u"Temps", 6, kNotListed, false, false},
    {u"Frais", 7, kNotListed, false, false},
    {u"Odovia", 8, 11, false, false},
    {u"Immobilisations", 9, 4, false, false},
    {u"Emprunts", 10, kNotListed, false, false},
    {u"Tresorerie", 11, 5, false, false},
    {u"Banque", 12, kNotListed, false, false},
    {u"Rapprochement", 13, kNotListed, false, false},
    {u"Echeancier", 14, kNotListed, false, false},
    {u"Relances", 15, kNotListed, false, false},
    {u"Caisse", 16, 9, false, false},
    {u"Stocks", 17, kNotListed, false, false},
    {u"Inventaire", 18, kNotListed, false, false},
    {u"Budget", 19, 10, false, false},
    {u"Analyse", 20, kNotListed, false, false},
    {u"Statistiques", 21, kNotListed, false, false},
    {u"Bilan", 22, 7, false, false},
    {u"Liasse", 23, 6, false, false},
    {u"TVA", 24, kNotListed, false, false},
    {u"Declarations", 25, kNotListed, false, false},
    {u"Honoraires", 26, kNotListed, false, false},
    {u"Patrimoine", 27, kNotListed, false, false},
    {u"Indemnites", 28, kNotListed, false, false},
    {u"Associations", 29, kNotListed, false, false},
    {u"Syndic", 30, kNotListed, false, false},
    {u"Agricole", 31, kNotListed, false, false},
    {u"Contacts", 32, kNotListed, false, false},
    {u"Courrier", 33, kNotListed, false, false},
    {u"Agenda", 34, kNotListed, false, false},
    {u"Notes", 35, kNotListed, false, false},
    {u"Archives", 36, kNotListed, false, true},
    {u"Convertisseur", 37, kNotListed, false, true},
    {u"Utilitaires", 38, kNotListed, false, false},
    {u"Transfert", 39, kNotListed, false, false},
    {u"Sauvegarde", 40, kNotListed, false, false},
    {u"MiseAJour", 41, kNotListed, false, false},
    {u"Serveur", kNotListed, 13, true, false},
    {u"Licences", kNotListed, kNotListed, false, false},
    {u"Assistant", kNotListed, kNotListed, false, false},
    {u"Installation", kNotListed, kNotListed, false, false},
}};

constexpr QStringView kBackupKey = u"Sauvegarde";
constexpr QStringView kUpdateKey = u"MiseAJour";

} // namespace

std::span<const Sibling> all()
{
    return kSiblings;
}

const Sibling* withKey(QStringView key)
{
    const auto found =
        std::find_if(kSiblings.begin(), kSiblings.end(), [key](const Sibling& row) { return row.key == key; });
    return found == kSiblings.end() ? nullptr : &*found;
}

const Sibling* withBundleIdentifier(const QString& bundleIdentifier)
{
    const QString prefix = maker::bundleIdentifierPrefix();
    if (!bundleIdentifier.startsWith(prefix))
        return nullptr;
    return withKey(QStringView(bundleIdentifier).mid(prefix.size()));
}

const Sibling* atLauncherPosition(qint64 position)
{
    const auto found = std::find_if(kSiblings.begin(), kSiblings.end(),
                                    [position](const Sibling& row) { return row.launcherPosition == position; });
    return position < 0 || found == kSiblings.end() ? nullptr : &*found;
}

QString bundleIdentifier(const Sibling& sibling)
{
    return maker::bundleIdentifierPrefix() + sibling.key.toString();
}

QString scriptsFolderName(const Sibling& sibling)
{
    return sibling.hasScriptsFolder ? sibling.key.toString() + QStringLiteral(" Scripts") : QString();
}

const Sibling& backupApplication()
{
    return *withKey(kBackupKey);
}

const Sibling& updateApplication()
{
    return *withKey(kUpdateKey);
}

QString backupBundleEnding()
{
    return QLatin1Char(' ') + kBackupKey.toString() + QStringLiteral(".app");
}

QString updateBundleEnding()
{
    return QStringLiteral("BRENVIK Mise a\u0300 jour.app");
}

} // namespace siblings
